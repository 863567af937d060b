// How the reminder window lays its content out for the room beside its owner and on its screen:
// the fields give way, the day boxes and captions re-lay, the window sized for what it shows.
#include "entities/reminders/ReminderWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <climits>
#include <optional>
#include "app/App.h"
#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "datawindows/SmallControls.h"
#include "entities/reminders/LoanPayment.h"
#include "entities/reminders/ReminderWindowRoom.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "scheduling/AutoRecord.h"
#include "ui/AmountFormat.h"
#include "ui/Choosers.h"
#include "ui/ComboSelection.h"
#include "ui/FieldRoom.h"
#include "ui/FormTextSize.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/ElidingPopupMenu.h"
#include "ui/controls/Labels.h"
#include "ui/controls/NotesFieldKeys.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

void ReminderWindow::fitToScreen() {
  const QWidget* owner = UI::OwnerToOpenOver(this);
  if (owner && !owner->isVisible()) owner = nullptr;
  const QScreen* shown = owner && owner->screen() ? owner->screen()
                         : screen()               ? screen()
                                                  : QGuiApplication::primaryScreen();
  if (mTextSized.empty()) {
    for (QWidget* w : laidOutWidgets()) {
      mTextSized.emplace_back(w, w->geometry());
      if (auto* label = qobject_cast<QLabel*>(w))
        mTextSizedAlignments.emplace_back(label, label->alignment());
    }
    mTextSizedContent = mContent->size();
  }
  if (shown) {
    std::optional<QSize> ownerFrame;
    // The owner's frame as the window manager drew it: the widget's may still be its bare window.
    if (owner && !(owner->windowState() & Qt::WindowMinimized))
      ownerFrame = owner->windowHandle() ? owner->windowHandle()->frameGeometry().size()
                                         : owner->frameGeometry().size();
    LayOutWithin(shown->availableGeometry().size(), ownerFrame, UI::NormalFrameBeside(owner));
  } else {
    LayOutWithin(QSize(1 << 20, 1 << 20), std::nullopt, QMargins());
  }
  UI::PlaceOverOwner(*this, owner);
}

QSize ReminderWindow::LayOutWithin(const QSize& screenFree, const std::optional<QSize>& ownerFrame,
                                   const QMargins& frame) {
  const QSize strip(0, kButtonStripHeight);
  const QSize screenRoom = screenFree.shrunkBy(frame) - strip;
  const QSize room = ReminderWindowRoom::RoomBeside(
      screenRoom, ownerFrame ? ownerFrame->shrunkBy(frame) - strip : screenRoom);
  mRoomAcross = room.width();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  int stripGives = 0;
  // Lays the content out as `how` says, given way to the room beside the owner; whether it then
  // fits `within` across (beside a scroll bar where it is taller than `within`).
  const auto layOut = [&](const ReminderWindowRoom::ReLaying& how, const QSize& within) {
    for (const auto& [w, at] : mTextSized) {
      w->setGeometry(at);
      if (auto* stack = qobject_cast<QStackedWidget*>(w))
        for (int k = 0; k < stack->count(); ++k) stack->widget(k)->setGeometry(stack->rect());
    }
    for (const auto& [label, alignment] : mTextSizedAlignments) label->setAlignment(alignment);
    mContent->setFixedSize(mTextSizedContent);
    reLay(how);
    // Down first: a content that then still scrolls down leaves the bar's width less across.
    giveWay(0, mContent->height() - room.height());
    // What the rows still lack the strip gives from its blank under the buttons.
    stripGives = std::clamp(mContent->height() - room.height(), 0, kStripSpare);
    const bool scrollsDown = mContent->height() > within.height() + stripGives;
    giveWay(mContent->width() + (scrollsDown ? bar : 0) - room.width(), 0);
    widenForSourceName(room.width() - mContent->width() - (scrollsDown ? bar : 0));
    settleSourceRow();
    return mContent->width() + (scrollsDown ? bar : 0) <= within.width();
  };
  // Beside an owner smaller than the screen, the first laying that fits the owner's frame, as on
  // a screen that small, the rest scrolling down; where none does, the first that the screen
  // holds across, the design's columns wherever it holds them.
  QSize within = screenRoom;
  bool laid = false;
  if (room != screenRoom)
    for (const ReminderWindowRoom::ReLaying& how : ReminderWindowRoom::kReLayings)
      if ((laid = layOut(how, room))) {
        within = room;
        break;
      }
  if (!laid)
    for (const ReminderWindowRoom::ReLaying& how : ReminderWindowRoom::kReLayings)
      if (layOut(how, screenRoom)) break;
  const QSize size =
      ReminderWindowRoom::WindowSize(mContent->size(), within + QSize(0, stripGives), bar);
  setFixedSize(size + strip - QSize(0, stripGives));
  mScroll->setGeometry(QRect(QPoint(0, 0), size));
  // The strip of buttons under the content: Help and bill pay on the left, Cancel and Save on the
  // right edge.
  const int down = size.height() - kContentDesignSize.height();
  for (QWidget* w : std::initializer_list<QWidget*>{HelpButton, ConfigureBillPayButton})
    w->move(w->x(), w->y() + down - mStripShift.height());
  RecordButtonsContainer1->move(
      RecordButtonsContainer1->x() + size.width() - kContentDesignSize.width() - mStripShift.width(),
      RecordButtonsContainer1->y() + down - mStripShift.height());
  mStripShift = QSize(size.width() - kContentDesignSize.width(), down);
  return this->size();
}

std::vector<QWidget*> ReminderWindow::laidOutWidgets() const {
  std::vector<QWidget*> out;
  const std::function<void(QWidget*)> walk = [&](QWidget* parent) {
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w->isWindow()) continue;
      out.push_back(w);
      if (qobject_cast<QGroupBox*>(w)) walk(w);
      if (auto* stack = qobject_cast<QStackedWidget*>(w))
        for (int k = 0; k < stack->count(); ++k) walk(stack->widget(k));
    }
  };
  walk(mContent);
  return out;
}

void ReminderWindow::reLay(const ReminderWindowRoom::ReLaying& how) {
  const auto relay = [](const auto& boxes, int count, int pitch) {
    std::vector<QRect> cells;
    int bottom = INT_MIN;
    for (const QCheckBox* b : boxes) {
      cells.push_back(b->geometry());
      bottom = std::max(bottom, b->geometry().bottom());
    }
    const int gap = cells[1].left() - cells[0].right() - 1;
    const std::vector<QRect> places = ReminderWindowRoom::InColumns(cells, count, pitch, gap);
    int now = INT_MIN;
    for (size_t i = 0; i < places.size(); ++i) {
      boxes[i]->setGeometry(places[i]);
      now = std::max(now, places[i].bottom());
    }
    // The rows take the blank under them on their page first.
    return std::max(0, now - std::max(bottom, boxes[0]->parentWidget()->height() - 1));
  };
  // The month's rows stand as far apart as the design put them; the week's second row as far
  // below its first.
  const int pitch = MonthCheckBoxes[8]->y() - MonthCheckBoxes[0]->y();
  const int scheduleRight = pagesRight(FrequencyPagePanel), kindsRight = pagesRight(RPanel);
  const int weekGrows =
      how.week < int(WeeklyCheckBoxes.size()) ? relay(WeeklyCheckBoxes, how.week, pitch) : 0;
  const int monthGrows = how.month < 8 ? relay(MonthCheckBoxes, how.month, pitch) : 0;
  reshapeBox(GroupBox1, FrequencyPagePanel, std::max(weekGrows, monthGrows),
             scheduleRight - pagesRight(FrequencyPagePanel));
  if (!how.captionsAbove) return;
  // Each kind's captions above their fields, their texts drawn from their left.
  int kindsGrow = 0;
  for (int k = 0; k < RPanel->count(); ++k) {
    QWidget* page = RPanel->widget(k);
    std::vector<QWidget*> controls;
    std::vector<ReminderWindowRoom::RowPiece> rows;
    int bottom = INT_MIN;
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w->isWindow()) continue;
      const auto* label = qobject_cast<QLabel*>(w);
      const bool caption = label && (label->alignment() & Qt::AlignRight);
      controls.push_back(w);
      rows.push_back({w->geometry(), caption, caption ? UI::TextWidthOf(*w) : 0,
                      !qobject_cast<QPushButton*>(w)});
      bottom = std::max(bottom, w->geometry().bottom());
    }
    const std::vector<QRect> places = ReminderWindowRoom::CaptionsAbove(rows, 8, 2);
    int now = INT_MIN;
    for (size_t i = 0; i < controls.size(); ++i) {
      controls[i]->setGeometry(places[i]);
      if (rows[i].caption)
        static_cast<QLabel*>(controls[i])->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      now = std::max(now, places[i].bottom());
    }
    kindsGrow = std::max(kindsGrow, now - std::max(bottom, page->height() - 1));
  }
  reshapeBox(RGroup, RPanel, kindsGrow, kindsRight - pagesRight(RPanel));
}

int ReminderWindow::pagesRight(const QStackedWidget* stack) {
  int right = INT_MIN;
  for (int k = 0; k < stack->count(); ++k)
    for (const QWidget* w : stack->widget(k)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!w->isWindow()) right = std::max(right, w->geometry().right());
  return right;
}

void ReminderWindow::reshapeBox(QGroupBox* box, QStackedWidget* stack, int grown, int narrowed) {
  grown = std::max(0, grown);
  narrowed = std::max(0, narrowed);
  if (grown == 0 && narrowed == 0) return;
  const int below = box->geometry().bottom();
  // The box keeps its margin beyond the stack and holds the rest of what it holds.
  const int margin = box->width() - 1 - stack->geometry().right();
  stack->resize(stack->width() - narrowed, stack->height() + grown);
  for (int k = 0; k < stack->count(); ++k) stack->widget(k)->setGeometry(stack->rect());
  int right = stack->geometry().right();
  for (const QWidget* w : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->isWindow()) right = std::max(right, w->geometry().right());
  box->resize(std::min(box->width(), right + 1 + margin), box->height() + grown);
  if (grown == 0) return;
  for (QWidget* w : mContent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->isWindow() && w->y() > below) w->move(w->x(), w->y() + grown);
  mContent->setFixedSize(mContent->width(), mContent->height() + grown);
}

namespace {

// The blank kept between controls side by side once they give way.
constexpr int kLeastGap = 6;

// Twelve digits and the field's frame and arrow: an amount or a date reads whole.
int fieldLeast(const QWidget& w) {
  return QFontMetrics(w.font()).horizontalAdvance(QStringLiteral("000000000000")) + 30;
}

// The width a chooser that is also typed in needs to show a text `textWidth` wide whole.
int comboWidthFor(const QComboBox& box, int textWidth) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.editable = box.isEditable();
  return box.style()
      ->sizeFromContents(QStyle::CT_ComboBox, &option,
                         QSize(textWidth, QFontMetrics(box.font()).height()), &box)
      .width();
}

// The width it needs to show its widest row whole.
int rowsWidthOf(const QComboBox& box) {
  const QFontMetrics metrics(box.font());
  int widest = 0;
  for (int i = 0; i < box.count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(box.itemText(i)));
  return comboWidthFor(box, widest);
}

// The least a number box shows whole: its text, and, however short that is, a check number of
// six digits.
int shownWidthOf(const QComboBox& box) {
  const QFontMetrics metrics(box.font());
  return comboWidthFor(box, std::max(metrics.horizontalAdvance(box.currentText()),
                                     metrics.horizontalAdvance(QStringLiteral("000000"))));
}

}  // namespace

namespace {

// The row of the source account and the number as shareSourceRow shares it. With the captions
// above their fields the number's caption heads its box's column, and the two fields keep the
// gap that laying gave them.
ReminderWindowRoom::RowToShare sourceRow(const ReminderWindow& w, bool numberToItsText) {
  const bool above = w.NumberLabel->geometry().bottom() < w.NumberCombo->y();
  const int text = UI::TextWidthOf(*w.NumberLabel);
  const int rows = rowsWidthOf(*w.NumberCombo);
  const int least = numberToItsText ? shownWidthOf(*w.NumberCombo) : rows;
  ReminderWindowRoom::RowToShare row;
  row.first = w.SourceAccountPopup->geometry();
  row.caption = w.NumberLabel->geometry();
  row.second = w.NumberCombo->geometry();
  row.firstNeed = UI::ChooserWidthOf(*w.SourceAccountPopup);
  row.firstLeast = fieldLeast(*w.SourceAccountPopup);
  if (above) {
    row.secondNeed = std::max(rows, text);
    row.secondLeast = std::max(least, text);
    row.gap = std::max(0, w.NumberCombo->x() - w.SourceAccountPopup->geometry().right() - 1);
  } else {
    row.secondNeed = rows;
    row.secondLeast = least;
    row.captionText = text;
    row.gap = kLeastGap;
    row.captionGap = std::max(0, w.NumberCombo->x() - w.NumberLabel->geometry().right() - 1);
  }
  return row;
}

}  // namespace

void ReminderWindow::shareSourceRow(bool numberToItsText) {
  const bool above = NumberLabel->geometry().bottom() < NumberCombo->y();
  const int text = UI::TextWidthOf(*NumberLabel);
  const ReminderWindowRoom::SharedRow row =
      ReminderWindowRoom::ShareRow(sourceRow(*this, numberToItsText));
  SourceAccountPopup->setGeometry(row.first);
  NumberCombo->setGeometry(row.second);
  NumberLabel->setGeometry(above ? QRect(row.second.left(), NumberLabel->y(), text,
                                         NumberLabel->height())
                                 : row.caption);
  // A box narrower than its rows still lists them whole.
  QAbstractItemView& list = *NumberCombo->view();
  const int bar = NumberCombo->count() > NumberCombo->maxVisibleItems()
                      ? list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list)
                      : 0;
  list.setMinimumWidth(list.sizeHintForColumn(0) + 2 * list.frameWidth() + bar);
}

void ReminderWindow::settleSourceRow() {
  mSourceRowLaid = {SourceAccountPopup->geometry(), NumberLabel->geometry(),
                    NumberCombo->geometry()};
  shareSourceRow(true);
}

void ReminderWindow::reshareSourceRow() {
  if (!mSourceRowLaid) return;
  SourceAccountPopup->setGeometry((*mSourceRowLaid)[0]);
  NumberLabel->setGeometry((*mSourceRowLaid)[1]);
  NumberCombo->setGeometry((*mSourceRowLaid)[2]);
  // A wider text in the number box takes what the name then lacks from the room the window
  // still has beside its owner, as a window opened with it would; a shorter one gives nothing
  // back, so the window never narrows under the user.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const bool scrollsDown = mContent->height() > mScroll->height();
  const int by = widenForSourceName(mRoomAcross - mContent->width() - (scrollsDown ? bar : 0));
  settleSourceRow();
  if (by <= 0) return;
  const UI::KeepsItsCentre overItsOwner(*this);
  setFixedSize(width() + by, height());
  mScroll->resize(mScroll->width() + by, mScroll->height());
  RecordButtonsContainer1->move(RecordButtonsContainer1->x() + by, RecordButtonsContainer1->y());
  mStripShift.rwidth() += by;
}

int ReminderWindow::widenForSourceName(int spare) {
  // The number box at its least for what it holds now: a check number of six digits, or its
  // text where that is wider (a row chosen from its menu, a longer number typed).
  const int lack = ReminderWindowRoom::ShareRowLack(sourceRow(*this, true));
  if (lack <= 0) return 0;
  // A page's rows that end at its right edge end `by` further on (ReminderWindowRoom::WidenedRows).
  const auto widenPage = [](QWidget* page, int by) {
    std::vector<QWidget*> controls;
    std::vector<ReminderWindowRoom::RowPiece> rows;
    int right = INT_MIN;
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w->isWindow()) continue;
      const auto* label = qobject_cast<QLabel*>(w);
      controls.push_back(w);
      rows.push_back({w->geometry(), label && (label->alignment() & Qt::AlignRight), 0,
                      !qobject_cast<QPushButton*>(w)});
      right = std::max(right, w->geometry().right());
    }
    const std::vector<QRect> places = ReminderWindowRoom::WidenedRows(rows, by);
    for (size_t i = 0; i < controls.size(); ++i) controls[i]->setGeometry(places[i]);
    return right;
  };
  // First the blank a wider kind's page leaves beside the source account's page.
  QWidget* page = SourceAccountPopup->parentWidget();
  const int pageRight = widenPage(page, 0);
  const ReminderWindowRoom::Widening widening = ReminderWindowRoom::WideningFor(
      lack, pagesRight(RPanel) - pageRight,
      GroupBox1->geometry().right() - RGroup->geometry().right(), spare);
  widenPage(page, widening.page);
  // Then the blank the schedule's wider box leaves beside the kinds' box: every kind's page
  // ends its rows further on, the box with them.
  if (widening.box > 0) {
    for (int k = 0; k < RPanel->count(); ++k) widenPage(RPanel->widget(k), widening.box);
    RPanel->resize(RPanel->width() + widening.box, RPanel->height());
    for (int k = 0; k < RPanel->count(); ++k) RPanel->widget(k)->setGeometry(RPanel->rect());
    RGroup->resize(RGroup->width() + widening.box, RGroup->height());
  }
  const int by = widening.window;
  if (by > 0) {
    // Then the window: each kind's page ends its rows further on, both boxes with them, the
    // kinds and the links on the content's right edge, the description's field following them
    // as when the content narrows.
    for (int k = 0; k < RPanel->count(); ++k) widenPage(RPanel->widget(k), by);
    RPanel->resize(RPanel->width() + by, RPanel->height());
    for (int k = 0; k < RPanel->count(); ++k) RPanel->widget(k)->setGeometry(RPanel->rect());
    for (QGroupBox* box : {RGroup, GroupBox1}) box->resize(box->width() + by, box->height());
    for (QWidget* w : std::initializer_list<QWidget*>{TransactionRadio, LoanRadio, GeneralRadio,
                                                      lblReminderOptions, lblTransferHowTo})
      w->move(w->x() + by, w->y());
    DescriptionField->resize(DescriptionField->width() + by, DescriptionField->height());
    mContent->setFixedSize(mContent->width() + by, mContent->height());
  }
  // The number's box widened; the row's share hands what it took to the name.
  shareSourceRow(false);
  return by;
}

void ReminderWindow::giveWay(int across, int down) {
  if (across <= 0 && down <= 0) return;
  // The boxes the controls stand in, then every control of each. A stack's pages are as large
  // as the stack: its controls stand in the stack, each page's apart from the others'.
  std::vector<QWidget*> widgets;
  std::vector<ReminderWindowRoom::Piece> pieces;
  const auto leastAcross = [&](QWidget* w) {
    int least = w->width();
    if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      if (const int text = UI::TextWidthOf(*w); text > 0) least = text;
    } else if (auto* date = qobject_cast<CustomDateControl*>(w)) {
      least = date->LeastWidth();
    } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable()) {
      if (const int rows = UI::ChooserWidthOf(*w); rows > 0) least = rows;
    } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
               qobject_cast<TagFieldContainer*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
      least = fieldLeast(*w);
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      least = button->sizeHint().width();
    }
    return std::min(least, w->width());
  };
  const auto leastDown = [&](QWidget* w) {
    // A text of several lines keeps three of them; every other control its own height.
    if (qobject_cast<QPlainTextEdit*>(w))
      return std::min(w->height(), 3 * w->fontMetrics().lineSpacing() + 10);
    return w->height();
  };
  int pages = 0;
  const std::function<void(QWidget*, int, int)> collect = [&](QWidget* parent, int box, int page) {
    auto* stack = qobject_cast<QStackedWidget*>(parent);
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w->isWindow()) continue;
      if (stack) {
        collect(w, box, pages++);
        continue;
      }
      const bool isBox = qobject_cast<QGroupBox*>(w) || qobject_cast<QStackedWidget*>(w);
      widgets.push_back(w);
      ReminderWindowRoom::Piece p;
      p.at = QRect(w->mapTo(mContent, QPoint()), w->size());
      p.least = isBox ? 0 : across > 0 ? leastAcross(w) : leastDown(w);
      p.box = box;
      p.page = page;
      // The kinds and the links hang on the content's right edge.
      p.hangs = w == TransactionRadio || w == LoanRadio || w == GeneralRadio ||
                w == lblReminderOptions || w == lblTransferHowTo;
      // The description's field ends where the kinds' blank begins, so it follows them.
      p.stretches = w == DescriptionField;
      pieces.push_back(p);
      if (isBox) collect(w, int(pieces.size()) - 1, page);
    }
  };
  collect(mContent, -1, -1);
  const ReminderWindowRoom::Narrowed given =
      across > 0 ? ReminderWindowRoom::NarrowedBy(pieces, across, kLeastGap)
                 : ReminderWindowRoom::LoweredBy(pieces, down, 3);
  if (given.given <= 0) return;
  for (size_t i = 0; i < widgets.size(); ++i) {
    const int box = pieces[i].box;
    const QPoint origin = box < 0 ? QPoint() : given.places[size_t(box)].topLeft();
    widgets[i]->setGeometry(given.places[i].translated(-origin));
    if (auto* stack = qobject_cast<QStackedWidget*>(widgets[i]))
      for (int k = 0; k < stack->count(); ++k) stack->widget(k)->setGeometry(stack->rect());
  }
  mContent->setFixedSize(mContent->size() - (across > 0 ? QSize(given.given, 0)
                                                         : QSize(0, given.given)));
  // What the row of the source account gave is shared again by its fields' needs.
  if (across > 0) shareSourceRow(false);
}
