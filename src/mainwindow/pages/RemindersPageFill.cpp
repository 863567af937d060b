// The reminders page's fill: the calendar's events, the list's rows and the search over them.
#include <QDateTime>
#include <QHash>
#include <QScopeGuard>

#include "app/Resources.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/reminders/RemindersLayout.h"
#include "mainwindow/sidebar/SidebarRoom.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/searchfield/SearchField.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/ColumnMeasure.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/register/RegisterFill.h"

using namespace Platform;
using ReminderPane::ReminderRow;

namespace {

using RemindersLayout::kAmountColumn;
using RemindersLayout::kDateColumn;
using RemindersLayout::kDescriptionColumn;
using RemindersLayout::kStatusColumn;

constexpr qint64 kEpochJulianDay = 2440588;  // 1 January 1970
constexpr qint64 kMsecsPerDay = 86400000;

}  // namespace

void RemindersPage::PopulateReminders() {
  Data::CWDatabase* db = UI::shell().MainDatabase();
  ReminderList->AutoHideScrollbars(false);
  UI::WaitCursorScope wait;
  // Once filled, the splitter follows the list's new texts (a first reminder into an empty
  // list, the last one deleted) rather than waiting for the window's next resize.
  const auto restore = qScopeGuard([this] {
    ReminderList->AutoHideScrollbars(true);
    // Fitted again without the scroll bar the fill kept shown: a list filled while its page was
    // hidden would otherwise keep the room that bar took from its descriptions.
    fitListColumns();
    Window()->KeepRemindersCalendarRoom();
  });
  // A refill shows every reminder: the search starts again from nothing.
  {
    const QSignalBlocker quiet(sfReminders);
    sfReminders->setText(QString());
  }
  if (!db) {
    mRows.clear();
    ReminderList->DeleteAllRows();
    ReminderCalendar->DeleteAllEvents();
    return;
  }
  ReminderPane::ReminderList data = ReminderPane::LoadReminders(*db, Clock::today());
  PopulateReminderCalendar(data.rows, true);
  PopulateReminderList(std::move(data));
  Window()->UpdateStatusBar();
}

void RemindersPage::PopulateReminderCalendar(const std::vector<ReminderRow>& rows, bool display) {
  CalendarView& c = *ReminderCalendar;
  const QDate today = Clock::today();
  c.Freeze(true);
  // Whatever happens while filling, the calendar draws again afterwards.
  const auto thaw = qScopeGuard([&c] {
    c.Freeze(false);
    c.Redisplay(false);
  });
  c.DeleteAllEvents();
  c.SetStyle(CalendarStyleLight);
  c.Border(false);
  c.ViewType(CalendarView::ViewMonth);
  c.DisplayWeeknumber(false);
  c.DragEvents = false;
  c.CreateWithDrag = false;
  const QColor white(QRgb(0xFFFFFF)), text(QRgb(0x333333)), days(QRgb(0x777777));
  c.MyColors.WeekdayBackground = white;
  c.MyColors.WeekendBackground = white;
  c.MyColors.HeaderBackground = white;
  c.MyColors.MonthTitle = text;
  c.MyColors.WeekdayName = text;
  c.MyColors.DayNumber = days;
  c.MyColors.DayNumberOtherMonth = days;
  c.MyColors.GridLine = QColor(QRgb(0xE7E9ED));
  CalendarLeftLabel->TextColor(QColor(QRgb(0xB3B3B3)));
  CalendarRightLabel->TextColor(QColor(QRgb(0xB3B3B3)));
  if (UI::shell().IsBlackMode()) {
    c.SetStyle(CalendarStyleDark);
    c.MyColors.MonthTitle = white;
    c.MyColors.Today = text;
  }
  const int size = int(UI::GetTextSizePreference(false));
  c.MyStyle.EventTextSize = size;
  c.MyStyle.EventLineHeight = int(size * 1.2);
  c.MyStyle.EventBold = true;
  c.MyStyle.EventSpacing = 1;

  QDate first;
  for (const ReminderRow& r : rows) {
    if (!first.isValid() || r.date < first) first = r.date;
    // The calendar shows the amount of transaction reminders only, as stored (loans have none).
    const QString location = r.transactionReminder ? r.amountText : QString();
    const QString id = QString::number(r.id);
    for (const QDate& day : ReminderPane::CalendarDates(r.date, r.repeat, r.endDate)) {
      CalendarEvent e;
      e.ID = id;
      e.Title = r.description;
      if (!location.isEmpty()) e.Location = location;
      // Midnight as a plain day: a local time would look the time zone up for every event, and
      // UTC midnight is whole days from the epoch, with nothing to look up at all.
      e.StartDate = QDateTime::fromMSecsSinceEpoch(
          (day.toJulianDay() - kEpochJulianDay) * kMsecsPerDay, Qt::UTC);
      e.EndDate = e.StartDate;
      e.EventColor = day == today ? c.MyColors.Today : c.MyColors.WeekdayBackground;
      c.AddEvent(std::move(e));
    }
  }
  if (display && first.isValid()) c.DisplayDate(first);
}

void RemindersPage::PopulateReminderList(ReminderPane::ReminderList&& data) {
  CustomListBox& list = *ReminderList;
  MainWindow* w = Window();
  w->mReminderCount = 0;
  w->mReminderDue = 0;
  mRows = std::move(data.rows);
  list.DeleteAllRows();
  Pages::SetUpDueList(list, Strings::kDescription());

  bool anyAutomatic = false;
  std::vector<ListRow> rows;
  rows.reserve(mRows.size());
  const QPixmap check = ::checkmark_16();
  // Reminders share their days (the first of the month, a payday): each day's texts are made
  // once per fill.
  struct DayTexts {
    QString shown, stored, due;
  };
  QHash<QDate, DayTexts> dayTexts;
  for (int i = 0; i < int(mRows.size()); ++i) {
    const ReminderRow& r = mRows[i];
    auto day = dayTexts.constFind(r.date);
    if (day == dayTexts.constEnd())
      day = dayTexts.insert(r.date, {UI::SafeShortDate(r.date), r.date.toString(Qt::ISODate),
                                     ReminderPane::DueText(r.dueDays)});
    ListRow row;
    row.source = i;
    row.setTag(r.id);
    row.cell(kDateColumn).text = day->shown;
    row.cell(kDateColumn).tag = day->stored;
    row.cell(kDescriptionColumn).text = r.description.trimmed();
    if (r.amount) {
      row.cell(kAmountColumn).text = r.amountText;
      row.cell(kAmountColumn).tag = r.amount->toDouble();
    }
    row.cell(kStatusColumn).text = day->due;
    if (r.autoRecord) {
      row.setPicture(std::make_unique<QPixmap>(check));
      anyAutomatic = true;
    }
    rows.push_back(std::move(row));
  }
  list.AppendRows(std::move(rows));
  w->mReminderCount = qint64(mRows.size());
  w->mReminderDue = data.dueCount;

  list.ColumnSortDirection(kDateColumn, ListBox::SortAscending);
  list.SortedColumn(kDateColumn);
  list.Sort();
  QStringList widths;
  for (int column = 0; column < 4; ++column) {
    int width = list.SmartColumnWidth(column, -1) + 5;
    if (column == kDateColumn && anyAutomatic) width += check.width() + 5;
    widths << (list.ColumnWidthChosen(column) ? list.ColumnWidthExpression(column)
                                                             : QString::number(width));
  }
  // The description gives way when the texts are wider than the list, so
  // the status never hides behind the scroll bar; a wide list gives it the room left.
  if (!list.ColumnWidthChosen(kDescriptionColumn)) widths[1] = QStringLiteral("*");
  list.ColumnWidths(widths.join(QLatin1Char(',')));
  fitListColumns();
  list.scrollToTop();
}

void RemindersPage::fitListColumns() {
  CustomListBox& list = *ReminderList;
  // Dates, amounts and states as wide as their texts in the font in use, and no wider: the
  // descriptions take the rest, their first letters at least where the list scrolls sideways.
  UI::ColumnRoles roles = RemindersLayout::ListColumnRoles(
      UI::ShortHeadingWidth(list, RemindersLayout::kAmountColumn),
      RemindersLayout::FirstLettersWidth(list, RemindersLayout::kDescriptionColumn));
  // Their thirty characters before the figures' headings take more, as a register's payees do.
  roles.claim.insert(RemindersLayout::kDescriptionColumn,
                     UI::ReadWholeWidth(list, RemindersLayout::kDescriptionColumn));
  UI::KeepTextsWhole(list, roles);
}

int RemindersPage::DescriptionsLeastPastHeading() const {
  if (!ReminderList) return 0;
  const CustomListBox& list = *ReminderList;
  const int column = RemindersLayout::kDescriptionColumn;
  if (column >= list.ColumnCount()) return 0;
  return SidebarRoom::TextsLeastPastHeading(list.HeadingWidthNeeded(column),
                                            UI::PayeeLeastWidth(list, column),
                                            UI::WidestCellWidths(list, {column}).front());
}

const ReminderRow* RemindersPage::RowReminder(int row) const {
  if (row < 0 || row >= ReminderList->RowCount()) return nullptr;
  const int source = ReminderList->RowSource(row);
  if (source < 0 || source >= int(mRows.size())) return nullptr;
  return &mRows[source];
}

QList<qint64> RemindersPage::SelectedReminderIds() const {
  QList<qint64> ids;
  for (int row = 0; row < ReminderList->RowCount(); ++row)
    if (ReminderList->Selected(row) && ReminderList->RowTagRef(row).isValid())
      ids.append(ReminderList->RowTagRef(row).toLongLong());
  return ids;
}

void RemindersPage::PerformSearchReminders(const QString& text) {
  Pages::FilterDueList(*ReminderList, text);
}

void RemindersPage::ReapplyCalendarOffset() {
  if (mCalendarScrollX != 0) ReminderCalendar->Scroll(mCalendarScrollX, 0);
}
