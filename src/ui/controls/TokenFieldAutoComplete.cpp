// The token field's autocomplete list.
#include "ui/controls/TokenFieldAutoComplete.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/controls/KeyPress.h"

namespace {
// Shows rows in a QListWidget and reports a chosen tag, or a wish to be hidden, by signal; whoever
// listens does the hiding and uses the tag. Fill keeps the rows and builds one item for each, with
// the tag stored on the item so that a mouse press or Return can send it. WidestRowText measures
// the rows of the latest Fill, so it has to be asked after it. The key filter acts on the selected
// row, which Fill clears and ReceiveFocus sets.
constexpr int kRowHeight = 24;
constexpr int kTagRole = Qt::UserRole + 1;
// Beyond this many measured texts the kept widths start again (a file's tags are far fewer).
constexpr qsizetype kMostWidthsKept = 50000;
}  // namespace

TokenFieldAutoCompleteListBoxCC::TokenFieldAutoCompleteListBoxCC(QWidget* window)
    : QWidget(window) {
  setObjectName(QStringLiteral("TokenFieldAutoCompleteListBoxCC"));
  resize(300, 300);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  mList = new QListWidget(this);
  mList->setObjectName(QStringLiteral("L"));
  mList->setSelectionMode(QAbstractItemView::SingleSelection);
  mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mList->setUniformItemSizes(true);
  mList->setAttribute(Qt::WA_MacShowFocusRect, false);
  layout->addWidget(mList);
  // While the list has the focus its keys go to the inner widget, so they are caught there before
  // it handles them itself.
  mList->installEventFilter(this);
  connect(mList, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
    if (item) emit SelectedAutoComplete(this, item->data(kTagRole).toString());
  });
  // An explicit hide keeps this child from appearing along with its window; it stays out of sight
  // until someone shows it.
  hide();
}

void TokenFieldAutoCompleteListBoxCC::Fill(
    const QList<std::tuple<QString, QString, QColor>>& rows) {
  // A keystroke that leaves the same matches keeps the rows; only the choice and scroll go back.
  if (rows != mRows || mList->count() != rows.size()) {
    mList->clear();
    mRows = rows;
    fillRows(rows);
  }
  mList->setCurrentRow(-1);
  mList->clearSelection();
  mList->scrollToTop();
}

void TokenFieldAutoCompleteListBoxCC::fillRows(
    const QList<std::tuple<QString, QString, QColor>>& rows) {
  for (const auto& [text, tag, color] : rows) {
    // Made whole before it joins the list, so the list hears of each row once.
    auto* item = new QListWidgetItem(text);
    item->setData(kTagRole, tag);
    item->setSizeHint(QSize(0, kRowHeight));
    // Black counts as no colour: 0xFF000000 masked with 0xFFFFFF gives 0, so the row keeps the
    // list's own background.
    if (color.isValid() && (color.rgb() & 0xFFFFFF) != 0) item->setBackground(color);
    mList->addItem(item);
  }
}

QStringList TokenFieldAutoCompleteListBoxCC::RowTags() const {
  QStringList tags;
  for (int i = 0; i < mList->count(); ++i) tags << mList->item(i)->data(kTagRole).toString();
  return tags;
}

int TokenFieldAutoCompleteListBoxCC::WidestRowText() const {
  const QFont& font = mList->font();
  // Widths hold for one font only. The size is checked before measuring, so a single call may
  // still take the store past the limit; the next call empties it.
  if (font != mWidthsFont || mTextWidths.size() > kMostWidthsKept) {
    mTextWidths.clear();
    mWidthsFont = font;
  }
  const QFontMetricsF metrics(font);
  qreal widest = 0;
  for (const auto& row : mRows) {
    const QString& text = std::get<0>(row);
    auto kept = mTextWidths.constFind(text);
    if (kept == mTextWidths.constEnd())
      kept = mTextWidths.insert(text, metrics.horizontalAdvance(text));
    widest = std::max(widest, *kept);
  }
  // Rounding up keeps a fraction of a pixel from being cut off: 80.2 gives 81. Without rows the
  // answer is 0.
  return int(std::ceil(widest));
}

int TokenFieldAutoCompleteListBoxCC::RoomBesideText() const {
  // The rows draw their text as the style's item views do, a margin in from either side.
  const int margin = mList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, mList) + 1;
  return 2 * margin + 2 * mList->frameWidth();
}

bool TokenFieldAutoCompleteListBoxCC::RowsScroll(int rows, int height) const {
  // With a frame of 1 and a height of 100 there are 98 pixels for rows: four take 96 and fit, five
  // take 120 and scroll. This holds only while fillRows gives each row kRowHeight.
  return qint64(rows) * kRowHeight > height - 2 * mList->frameWidth();
}

void TokenFieldAutoCompleteListBoxCC::ReceiveFocus() {
  mList->setFocus(Qt::OtherFocusReason);
  // In single selection mode making a row current also selects it, so Return works at once. An
  // existing selection is kept, and an empty list just takes the focus.
  if (mList->selectedItems().isEmpty() && mList->count() > 0) mList->setCurrentRow(0);
}

bool TokenFieldAutoCompleteListBoxCC::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mList && event->type() == QEvent::KeyPress) {
    const UI::KeyPress key = UI::ReadKeyPress(static_cast<QKeyEvent*>(event));
    // The current item counts only while something is selected, so Return can't choose a row that
    // isn't highlighted.
    QListWidgetItem* current = mList->selectedItems().isEmpty() ? nullptr : mList->currentItem();
    switch (key.code) {
      case Platform::Keys::Escape:
        emit WantsHide(this);
        return true;
      case Platform::Keys::Return:
      case 10:
      case Platform::Keys::Enter:
        if (!current) return false;
        emit SelectedAutoComplete(this, current->data(kTagRole).toString());
        return true;
      case Platform::Keys::Up:
        // Up hides the list when no row is selected as well as on row 0; from lower rows the key
        // goes on to the list, which moves the selection.
        if (!current || mList->row(current) == 0) {
          emit WantsHide(this);
          return true;
        }
        return false;
      default:
        return false;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TokenFieldAutoCompleteListBoxCC::enterEvent(QEnterEvent* event) {
  mMouseIsWithin = true;
  QWidget::enterEvent(event);
}

void TokenFieldAutoCompleteListBoxCC::leaveEvent(QEvent* event) {
  mMouseIsWithin = false;
  QWidget::leaveEvent(event);
}
