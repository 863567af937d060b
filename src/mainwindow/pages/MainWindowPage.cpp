// The page base's placing of controls, the pages' button looks and their pop-up menus.
#include "mainwindow/pages/MainWindowPage.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QMenu>
#include <QSignalBlocker>
#include <algorithm>
#include <numeric>

#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/reminders/ReminderPane.h"
#include "platform/anchors/RowRoom.h"
#include "platform/listbox/KeyText.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/reportkit/Preview.h"
#include "platform/searchfield/SearchField.h"
#include "platform/services/Clock.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/DatePrompts.h"
#include "ui/DateTexts.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

// Gives the pages one coordinate scheme and the helpers that work within it. A page owns an
// AnchorLayout of the design size. Place records design rectangles there, OrderKeyboardStops
// derives the Tab order from them, and FitButtonRow sets a button row's current geometry for the
// page's present width. The list and zoom helpers carry values from Preferences into controls, and
// FillZoomRows has to run before SelectZoom, which looks for the stored zoom among the filled
// rows. Both menu functions end in PopupUnder, where an installed answer function takes the menu's
// place.
MainWindowPage::MainWindowPage(MainWindow* window, int pageCode, QWidget* parent)
    : QWidget(parent),
      mWindow(window),
      mPageCode(pageCode),
      mLayout(new Platform::AnchorLayout(this, QSize(kDesignWidth, kDesignHeight))) {
  setObjectName(QStringLiteral("MainPanelPage%1").arg(pageCode));
}

// Callers give rectangles in the coordinates of the larger design, so one at (kDesignLeft,
// kDesignTop) lands at the page's 0,0. FitButtonRow applies the same shift to its buttons; the two
// must agree or a fitted row jumps.
void MainWindowPage::Place(QWidget* control, const QRect& designRect, Platform::Anchors anchors) {
  mLayout->Place(control, designRect.translated(-kDesignLeft, -kDesignTop), anchors);
}

namespace Pages {

namespace {

// A function-local static exists from its first use, so an answer can be set before any menu
// opens. SetPopupAnswer and PopupUnder share this one object through the reference.
PopupAnswer& popupAnswer() {
  static PopupAnswer answer;
  return answer;
}

// An item with neither text nor submenu becomes a separator. One with a submenu recurses, and its
// own tag, enabled and checked values are not read; only leaf items carry them.
void addItems(QMenu& menu, const QList<PopupItem>& items) {
  for (const PopupItem& item : items) {
    if (item.text.isEmpty() && item.submenu.isEmpty()) {
      menu.addSeparator();
      continue;
    }
    if (!item.submenu.isEmpty()) {
      QMenu* sub = menu.addMenu(item.text);
      addItems(*sub, item.submenu);
      continue;
    }
    QAction* action = menu.addAction(item.text);
    action->setData(item.tag);
    action->setEnabled(item.enabled);
    if (item.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
  }
}

}  // namespace

// TabFocus lets Tab reach the button while a click leaves the focus where it was, and it makes the
// button a stop for OrderKeyboardStops. The button has no parent yet; placing it in a layout gives
// it one.
MyBevelButton* CommandButton(const QString& caption, const char* name) {
  auto* button = new MyBevelButton(caption);
  button->setObjectName(QLatin1String(name));
  button->GrayBackground = true;
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

MyBevelButton* OutputButton(const QString& caption, const char* name) {
  auto* button = new MyBevelButton(caption);
  button->setObjectName(QLatin1String(name));
  button->WhiteBackground = true;
  button->setFocusPolicy(Qt::TabFocus);
  // The button's open makes every caption bold; these stay plain.
  QObject::connect(button, &MyBevelButton::Open, button, [button] {
    QFont f = button->font();
    f.setBold(false);
    button->setFont(f);
  });
  return button;
}

// Returns indexes into `places`, line by line from the top and left to right within a line. `last`
// may be shorter than `places`: a missing entry counts as false.
QList<int> ReadingOrder(const QList<QRect>& places, const QList<bool>& last) {
  const auto isLast = [&](int i) { return i < last.size() && last[i]; };
  QList<int> byTop(places.size());
  std::iota(byTop.begin(), byTop.end(), 0);
  std::stable_sort(byTop.begin(), byTop.end(),
                   [&](int a, int b) { return places[a].top() < places[b].top(); });
  QList<int> order;
  for (qsizetype first = 0; first < byTop.size();) {
    qsizetype end = first + 1;
    // The slack is measured from the line's topmost rectangle, not from the previous one, so small
    // steps cannot chain into one line. With a slack of S, tops 0 and S share a line and 2S starts
    // the next.
    const int top = places[byTop[first]].top();
    while (end < byTop.size() && places[byTop[end]].top() - top <= kLineSlack) ++end;
    QList<int> line = byTop.mid(first, end - first);
    std::stable_sort(line.begin(), line.end(), [&](int a, int b) {
      // False sorts before true, so entries marked last close their own line, not the whole order;
      // the left edge decides among the rest.
      return std::pair(isLast(a), places[a].left()) < std::pair(isLast(b), places[b].left());
    });
    order << line;
    first = end;
  }
  return order;
}

namespace {

// The mask also accepts StrongFocus, which includes the Tab bit, and turns down ClickFocus and
// NoFocus.
bool isStop(const QWidget& w) { return (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

bool holdsStops(const QWidget& w) {
  const QList<QWidget*> inside = w.findChildren<QWidget*>();
  return std::any_of(inside.begin(), inside.end(), [](const QWidget* c) { return isStop(*c); });
}

}  // namespace

void OrderKeyboardStops(QWidget& container) {
  // Holders further in order their own stops first: a holder moves in the chain as one block.
  for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!isStop(*child)) OrderKeyboardStops(*child);
  // The design rectangles to sort by exist only in an AnchorLayout. Without one this level keeps
  // its order, though the children above have already been put in theirs.
  auto* layout = qobject_cast<Platform::AnchorLayout*>(container.layout());
  if (!layout) return;
  QList<QWidget*> stops;
  QList<QRect> places;
  QList<bool> holders;
  for (int i = 0; i < layout->count(); ++i) {
    QWidget* w = layout->itemAt(i)->widget();
    if (!w) continue;
    const bool holder = !isStop(*w);
    // A label or an empty panel has nothing for Tab to reach and would only break the chain.
    if (holder && !holdsStops(*w)) continue;
    stops << w;
    // Design places keep the order the same at every window width and however FitButtonRow has
    // squeezed a row.
    places << layout->DesignRect(w);
    holders << holder;
  }
  const QList<int> order = ReadingOrder(places, holders);
  // Each pair builds on the one before it (a to b, then b to c), so the pairs must be linked in
  // this order.
  for (qsizetype i = 0; i + 1 < order.size(); ++i)
    QWidget::setTabOrder(stops[order[i]], stops[order[i + 1]]);
}

RowKey RowKeyOf(int keyCode, bool rowSelected) {
  if (!rowSelected) return RowKey::None;
  if (keyCode == Platform::Keys::Return || keyCode == Platform::Keys::Enter) return RowKey::Open;
  if (keyCode == Platform::Keys::Delete || keyCode == Platform::Keys::Backspace)
    return RowKey::Delete;
  return RowKey::None;
}

// The design width is the ceiling: with a design of 80, a caption of 52 gives 62 and a caption of
// 75 gives 80, not 85.
int OutputButtonLeast(const MyBevelButton& button, int design) {
  // The caption and the face's rounded ends.
  return std::min(design, button.fontMetrics().horizontalAdvance(button.text()) + 10);
}

// FitButtonRow finds the menu mark in this caption and takes the one character before it as part
// of the mark, so the space and the mark must stay together at the end.
QString MenuCaption(const QString& caption) {
  return QStringLiteral(" ") + caption + QStringLiteral(" ▾");
}

// Measures each button at the page's present width, then either sets the row as designed, where it
// fits, or has RowRoom::GiveWay share out the room. The result holds for the present width and
// captions only; a change in either needs another call.
void FitButtonRow(const QList<RowButton>& row, int gap, Platform::AnchorLayout& layout,
                  int roomLeft, int roomRight) {
  if (row.isEmpty()) return;
  QWidget* page = layout.parentWidget();
  const int moved = page ? page->width() - layout.DesignSize().width() : 0;
  // The face's rounded ends beside the caption: a menu's, a command's.
  constexpr int kMenuEnds = 16, kCommandEnds = 10;
  struct Measured {
    QRect now;  // the design at the page's present width
    int caption = 0, least = 0, ends = 0;
    QString head, tail;  // a menu's words and its mark
  };
  QList<Measured> m;
  for (const RowButton& b : row) {
    Measured x;
    x.now = b.design.translated(-MainWindowPage::kDesignLeft, -MainWindowPage::kDesignTop);
    // A button anchored at both sides counts as a left one here: it is neither moved nor stretched
    // with the page.
    const bool right = (b.anchors & Platform::AnchorRight) && !(b.anchors & Platform::AnchorLeft);
    if (right) x.now.translate(moved, 0);
    const QFontMetrics metrics = b.button->fontMetrics();
    x.caption = metrics.horizontalAdvance(b.caption);
    x.ends = b.menu ? kMenuEnds : kCommandEnds;
    // A command offers no shorter caption than its whole one; only a menu's least may be smaller.
    x.least = x.caption;
    if (b.menu) {
      // " Print ▾" splits into the head " Print" and the tail " ▾", and its least becomes " P… ▾".
      // Words of one or two letters keep their whole caption as the least.
      const qsizetype mark = b.caption.lastIndexOf(QChar(0x25BE));
      x.tail = mark > 0 ? b.caption.mid(mark - 1) : QString();
      x.head = mark > 0 ? b.caption.left(mark - 1) : b.caption;
      const QString trimmed = x.head.trimmed();
      if (trimmed.size() > 2)
        x.least = std::min(x.caption, metrics.horizontalAdvance(x.head.left(x.head.indexOf(
                                                                     trimmed.front()) + 1) +
                                                                 QChar(0x2026) + x.tail));
    }
    // A button wider than its design where its caption is: its right edge kept when it sits at
    // the row's right end.
    const int width = std::max(x.now.width(), x.caption + x.ends);
    // QRect::right() is the last pixel inside, hence the + 1. A button from 100 to 179 that needs
    // 90 pixels gets its left at 90 and still ends at 179.
    if (right) x.now.setLeft(x.now.right() + 1 - width);
    else x.now.setWidth(width);
    m.append(x);
  }
  // Only the head is elided, so a shortened menu keeps its mark. The tooltip then holds the whole
  // caption and is cleared again once the caption fits.
  const auto show = [](const RowButton& b, const Measured& x, int captionRoom) {
    QString shown = b.caption;
    if (captionRoom < x.caption) {
      const QFontMetrics metrics = b.button->fontMetrics();
      shown = metrics.elidedText(x.head, Qt::ElideMiddle,
                                 captionRoom - metrics.horizontalAdvance(x.tail)) +
              x.tail;
    }
    b.button->setText(shown);
    if (b.menu) b.button->setToolTip(shown == b.caption ? QString() : b.caption.trimmed());
  };
  // A negative room means the row's own edge. `roomRight` can only cut the row short; a larger one
  // does not move its end outwards.
  const int left = roomLeft >= 0 ? roomLeft : m.front().now.left(),
            right = roomRight >= 0 ? std::min(roomRight, m.back().now.right() + 1)
                                   : m.back().now.right() + 1;
  // A row that lies at its right end given way from there: its room's left is a text's end.
  bool atRight = true;
  for (const RowButton& b : row)
    atRight = atRight && (b.anchors & Platform::AnchorRight) && !(b.anchors & Platform::AnchorLeft);
  // The design's gaps beyond `gap` give way as the buttons' padding does; the one before a
  // button at the row's right end is whatever the page's width leaves.
  std::vector<Platform::RowRoom::Control> controls;
  // Spacers shift the positions in `controls`: three buttons with a spacer after the first stand
  // at 0, 2 and 3.
  std::vector<int> buttonAt;
  int used = 0;
  for (qsizetype i = 0; i < row.size(); ++i) {
    if (i > 0) {
      const bool stretch = row[i].anchors != row[i - 1].anchors;
      // With a gap of 6, a design gap of 20 becomes 6, a spacer of 8 and 6. One of 10 gets no
      // spacer and closes straight to 6 once the row gives way.
      const int designGap = stretch ? gap : m[i].now.left() - m[i - 1].now.right() - 1;
      used += designGap;
      // Between two gaps of the rule's, a spacer of no caption whose padding is the rest.
      if (designGap > 2 * gap) controls.push_back({0, 0, 0, designGap - 2 * gap});
    }
    const Measured& x = m[i];
    buttonAt.push_back(int(controls.size()));
    controls.push_back({x.caption, x.least, x.ends, x.now.width() - x.caption - x.ends});
    used += x.now.width();
  }
  // A page that is not visible takes the design places whatever its width, so its captions are not
  // shortened for a size nobody sees.
  if (!page || !page->isVisible() || used <= right - left) {
    for (qsizetype i = 0; i < row.size(); ++i) {
      show(row[i], m[i], m[i].caption);
      layout.SetCurrentGeometry(row[i].button, m[i].now);
    }
    return;
  }
  const Platform::RowRoom::Fitted fitted = Platform::RowRoom::GiveWay(controls, gap, right - left);
  int x = atRight ? right - fitted.used : left;
  for (size_t k = 0, i = 0; k < controls.size(); ++k) {
    // Controls from fitted.shown on get no width and do not advance x, so their buttons collapse
    // to nothing. Spacers advance x without setting any button.
    const int width = int(k) < fitted.shown ? fitted.widths[k] : 0;
    if (i < buttonAt.size() && buttonAt[i] == int(k)) {
      show(row[qsizetype(i)], m[qsizetype(i)], fitted.captions[k]);
      layout.SetCurrentGeometry(row[qsizetype(i)].button,
                                QRect(x, m[qsizetype(i)].now.y(), width, m[qsizetype(i)].now.height()));
      ++i;
    }
    if (int(k) < fitted.shown) x += width + gap;
  }
}

// Both rectangles share one coordinate system: a child at (310, 120) in a container at (300, 100)
// is placed at (10, 20).
void PlaceIn(Platform::AnchorLayout* layout, QWidget* child, const QRect& containerDesign,
             const QRect& childDesign, Platform::Anchors anchors) {
  layout->Place(child, childDesign.translated(-containerDesign.topLeft()), anchors);
}

// FilterDueList depends on this column order: it reads four cells and passes 2 as the amount's
// column.
void SetUpDueList(CustomListBox& list, const QString& textHeading) {
  using Platform::ListBox;
  list.ColumnCount(4);
  const QString headings[] = {Strings::kDate(), textHeading, Strings::kAmount(),
                              Strings::kStatus()};
  for (int column = 0; column < 4; ++column)
    list.Heading(column, UI::SmartTitleCase(headings[column]));
  list.HeaderType(3, ListBox::HeaderNotSortable);
  list.CustomTextSize = UI::GetTextSizePreference(false);
  list.DefaultRowHeight(int(UI::GetTextSizePreferenceRowHeight()));
  ApplyListColours(list);
  list.Bold(Preferences::TextBold);
  for (const int column : {0, 2, 3}) list.ColumnAlignment(column, ListBox::AlignRight);
  list.ColumnAlignmentOffset(0, -5);
  list.ColumnAlignmentOffset(1, 5);
  list.ColumnAlignmentOffset(2, -5);
}

void FilterDueList(CustomListBox& list, const QString& text) {
  const QString separator = UI::GetThousandsSeparator();
  // Only the shown texts are compared; the predicate reads nothing but its row.
  list.FilterRows([&text, &separator](const Platform::ListRow& row) {
    QStringList cells;
    for (int column = 0; column < 4; ++column) {
      const Platform::ListCell* cell = row.cellAt(column);
      // A missing cell still adds an empty text, or the amount would slip from index 2.
      cells << (cell ? cell->text : QString());
    }
    return ReminderPane::RowMatchesSearch(cells, text, separator, 2);
  });
}

Platform::SearchField* PageSearchField(const char* name) {
  auto* field = new Platform::SearchField();
  field->setObjectName(QLatin1String(name));
  field->Hint(Strings::kSearch());
  field->AllowRecentItems = false;
  field->MaximumRecentItems = -1;
  field->RecentItemsValue = Strings::kRecentSearches();
  field->ClearMenuItemValue = Strings::kClear();
  // Unlike the page's buttons, a field to type in has to take the focus on a click as well as by
  // Tab.
  field->setFocusPolicy(Qt::StrongFocus);
  return field;
}

// Reads the mode and the preferences as they are now; a later change of either shows only after
// another call.
void ApplyListColours(CustomListBox& list) {
  const bool dark = UI::shell().IsBlackMode();
  list.CustomBgColor =
      Preferences::ToQColor(dark ? Preferences::BackColorDark : Preferences::BackColor);
  list.CustomBgColor2 =
      Preferences::ToQColor(dark ? Preferences::BackColorDark2 : Preferences::BackColor2);
  list.CustomTextColor =
      Preferences::ToQColor(dark ? Preferences::TextColorDark : Preferences::TextColor_);
  list.InvalidateCell(-1, -1);
}

void FillZoomRows(ReportKit::PreviewCC& preview, bool normalWithinWidth) {
  using Kind = ReportKit::PreviewCC::ZoomKind;
  {
    // Clearing changes the combo box's current index, and with its signals on that would pass for
    // a zoom being chosen.
    QSignalBlocker block(preview.pmSize);
    preview.pmSize->clear();
  }
  // The second argument is the code kept in Preferences::ReportZoom and matched by SelectZoom.
  // Rows may change places, but a code must keep its meaning or saved choices turn into other
  // zooms.
  preview.addZoomRow(Strings::kNormal(), qint64(0),
                     normalWithinWidth ? Kind::ScaleWithinWidth : Kind::Scale, 1.25);
  preview.addZoomRow(Strings::kLarge(), qint64(1), Kind::Scale, 1.5);
  preview.addZoomRow(Strings::kLarger(), qint64(2), Kind::Scale, 1.75);
  preview.addZoomRow(Strings::kFitWidth(), qint64(3), Kind::FitWidth);
  preview.addZoomRow(Strings::kFitPage(), qint64(4), Kind::FitPage);
  ReportKit::PreviewCC* p = &preview;
  QObject::connect(p, &ReportKit::PreviewCC::ZoomChanged, p, [p](int row) {
    Preferences::ReportZoom = p->pmSize->itemData(row).toLongLong();
  });
}

void SelectZoom(ReportKit::PreviewCC& preview) {
  QComboBox* rows = preview.pmSize;
  int row = -1;
  for (int r = 0; r < rows->count() && row < 0; ++r)
    if (rows->itemData(r).toLongLong() == Preferences::ReportZoom) row = r;
  if (row < 0) {
    // A zoom no row has (a preferences file edited by hand) leaves the kit's scale.
    QSignalBlocker block(rows);
    rows->setCurrentIndex(-1);
    return;
  }
  // The chooser says nothing when the row stays the same, yet the new report needs its zoom.
  if (rows->currentIndex() == row)
    preview.applyZoomRow(row);
  else
    rows->setCurrentIndex(row);
}

// Blocks until the menu closes. No value means it was dismissed; a tag of 0 is a real answer, so
// callers must test the optional and not the number.
std::optional<int> PopupUnder(QWidget* control, const QList<PopupItem>& items) {
  if (popupAnswer()) return popupAnswer()(control, items);
  QMenu menu(control);
  addItems(menu, items);
  const QAction* chosen = menu.exec(control->mapToGlobal(QPoint(0, control->height())));
  if (!chosen || !chosen->data().isValid()) return std::nullopt;
  return chosen->data().toInt();
}

// Returns the chosen period's code. Only the custom range (3) touches `start` and `end`; for the
// other codes the caller works out the dates. Dismissing the menu or cancelling the dialog gives
// no value.
std::optional<int> ChoosePeriod(QWidget* under, int current, QDate& start, QDate& end) {
  struct Period {
    QString text;
    int code;
  };
  const Period periods[] = {{Strings::kThisMonth(), 1}, {Strings::kLastMonth(), 5},
                            {Strings::kThisWeek(), 4},  {Strings::kLastWeek(), 7},
                            {Strings::kThisYear(), 2},  {Strings::kYearToDate(), 12},
                            {Strings::kLastYear(), 11}, {Strings::kCustomDateRange(), 3}};
  QList<PopupItem> items;
  for (const Period& p : periods)
    items.append({UI::SmartTitleCase(p.text), p.code, true, current == p.code});
  const std::optional<int> chosen = PopupUnder(under, items);
  if (!chosen || *chosen != 3) return chosen;
  const QDateTime now = Platform::Clock::now();
  // Missing custom dates become today's and stay so, even when the dialog is cancelled.
  if (!start.isValid()) start = now.date();
  if (!end.isValid()) end = now.date();
  // The dialog takes date-times, so both dates borrow the present time of day; only the dates are
  // read back.
  QDateTime from(start, now.time());
  QDateTime to(end, now.time());
  if (!UI::OpenDateRangeWindow(from, to)) return std::nullopt;
  start = from.date();
  end = to.date();
  return chosen;
}

// Replaces the menus of every caller of PopupUnder, ChoosePeriod included, until an empty answer
// brings them back.
void SetPopupAnswer(PopupAnswer answer) { popupAnswer() = std::move(answer); }

}  // namespace Pages
