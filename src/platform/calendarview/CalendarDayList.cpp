// The pop-up list of a day's events.
#include "CalendarDayList.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

namespace Platform {

CalendarDayList::CalendarDayList(QWidget* parent) : QFrame(parent, Qt::Popup) {
  setFrameShape(QFrame::StyledPanel);
  // Closing only hides the pop-up, so the same object can be filled and shown again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  mHeading = new QLabel(this);
  QFont bold = mHeading->font();
  bold.setBold(true);
  mHeading->setFont(bold);
  mList = new QListWidget(this);
  mList->setFrameShape(QFrame::NoFrame);
  mList->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(mHeading);
  layout->addWidget(mList);
  connect(mList, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Choose(mList->row(item)); });
  connect(mList, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { Choose(mList->row(item)); });
}

void CalendarDayList::Fill(const QDate& day,
                           const std::vector<std::pair<int, CalendarEvent>>& events,
                           const CalendarColors& colors, const CalendarTextStyle& style) {
  mDay = day;
  mHeading->setText(QLocale().toString(day, QLocale::LongFormat));
  mList->clear();
  QFont font = mList->font();
  // One pixel larger than the calendar's event text but never under 9: a size of 11 gives 12, a
  // size of 5 gives 9.
  font.setPixelSize(std::max(9, style.EventTextSize + 1));
  mList->setFont(font);
  for (const auto& [index, event] : events) {
    QString text = event.Title;
    if (!event.Location.isEmpty()) text += QStringLiteral("   ") + event.Location;
    auto* item = new QListWidgetItem(text, mList);
    // The row number is not the event's index: event 7 may stand in row 0, and Choose has to
    // report 7.
    item->setData(Qt::UserRole, index);
    item->setToolTip(text);
  }
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colors.WeekdayBackground);
  palette.setColor(QPalette::Base, colors.WeekdayBackground);
  palette.setColor(QPalette::WindowText, colors.MonthTitle);
  palette.setColor(QPalette::Text, colors.DayNumber);
  setPalette(palette);
  mList->setPalette(palette);
  // Without this the frame would not paint the Window colour set above.
  setAutoFillBackground(true);
  const int rows = std::max(1, int(events.size()));
  const int rowHeight = std::max(18, QFontMetrics(font).height() + 4);
  // With a heading 16 high and rows of 20, three events give 16 + 60 + 24 = 100. Twenty would give
  // 440 and are held at 360, where the list scrolls. An empty day still gets the height of one
  // row.
  resize(240, std::min(360, mHeading->sizeHint().height() + rows * rowHeight + 24));
}

int CalendarDayList::Count() const { return mList->count(); }

QString CalendarDayList::ItemText(int row) const {
  QListWidgetItem* item = mList->item(row);
  return item ? item->text() : QString();
}

void CalendarDayList::Choose(int row) {
  // A row out of range gives null here, so nothing is hidden or reported.
  QListWidgetItem* item = mList->item(row);
  if (!item) return;
  const int index = item->data(Qt::UserRole).toInt();
  // The index is read and the pop-up hidden before the callback runs, so whatever the callback
  // opens does not compete with a pop-up still on screen.
  hide();
  if (onChosen) onChosen(index);
}

}  // namespace Platform
