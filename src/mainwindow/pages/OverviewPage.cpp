// The overview page's period button, viewport, container and scroll bar, and their handlers.
#include "mainwindow/pages/OverviewPage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <tuple>

#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/OverviewPageLayout.h"
#include "platform/shapes/Shapes.h"
#include "platform/timer/Timer.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"

using namespace Platform;

OverviewContainerControl::OverviewContainerControl(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

// The fill comes first, since the other order would cover what the handler draws. Without a
// background colour nothing is filled; without a handler the paint ends there. The painter lives
// for this call, so a handler must not keep it.
void OverviewContainerControl::paintEvent(QPaintEvent*) {
  QPainter g(this);
  if (HasBackgroundColor) g.fillRect(rect(), BackgroundColor);
  if (onPaint) onPaint(g);
}

OverviewPage::OverviewPage(MainWindow* window, QWidget* parent)
    : MainWindowPage(window, 7, parent) {}

namespace {

// The period button's place in the window's design, at the heading row's right end.
const QRect kPeriodDesign(916, 129, 180, 22);

template <typename Control>
Control* named(Control* control, const char* name) {
  control->setObjectName(QLatin1String(name));
  return control;
}

}  // namespace

// Builds the two lower cards, each a canvas with an AnchorLayout of its own that holds a caption,
// an amount and a list. It must run before BuildCashFlowPanel, which adds handlers to the budget
// card's caption and list. The places given here are the design's; PlaceCards sizes the cards to
// the page and to their lists' columns.
void OverviewPage::BuildCards() {
  MainWindow* w = Window();
  cnvBillsDue = named(new Canvas(), "cnvBillsDue");
  Place(cnvBillsDue, QRect(230, 497, 626, 250), AnchorLT);
  cnvBillsDue->onPaint = [w](QPainter& g) { w->cnvBillsDue_Paint(g); };
  auto* billsDue = new AnchorLayout(cnvBillsDue, QSize(626, 250));
  // Shifts a rectangle from the window's design to the card's own coordinates: the list at 250,
  // 604 lands at 20, 107, and its 584 x 123 leaves 22 free on the right and 20 below.
  auto inBillsDue = [](const QRect& r) { return r.translated(-230, -497); };

  auto amount = [](Label* label) {
    label->TextSize(35);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
  };
  auto caption = [](Label* label) {
    label->TextSize(16);
    label->Bold(true);
    label->TextColor(QColor(QRgb(0x999999)));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
  };
  // Set-up common to both cards' lists. PlaceCards counts on four columns for the bills and three
  // for the budget, and reckons no width for a list that still has the single column given here.
  auto cardList = [](CustomListBox* list) {
    list->ColumnCount(1);
    list->HasHeader(true);
    list->HasBorder(true);
    list->ScrollBarVertical(true);
    list->ScrollBarHorizontal(true);
    list->RowSelectionType(ListBox::SelectionSingle);
    list->RequiresSelection(false);
    list->ColumnsResizable(false);
    list->HasCustomBgColor = true;
    list->CustomBgColor = QColor(QRgb(0x000000));
    list->CustomBgColor2 = QColor(QRgb(0x000000));
    list->HasCustomTextColor = true;
    list->CustomTextColor = QColor(QRgb(0x000000));
    list->HasCustomTextSize = true;
    list->CustomTextSize = 0;
    list->CustomGridLineColor = QColor(QRgb(0xE7E9ED));
    list->HasCustomHorizontalGridLines = false;
    list->HasCustomVerticalGridLines = false;
    list->HasCustomInactiveBgColor = false;
    list->IgnoreLostFocus = false;
  };

  lblBillsDue = named(new Label(QString(), cnvBillsDue), "lblBillsDue");
  amount(lblBillsDue);
  billsDue->Place(lblBillsDue, inBillsDue(QRect(242, 545, 606, 40)), AnchorLTR);
  lstReminders = named(new CustomListBox(cnvBillsDue), "lstReminders");
  cardList(lstReminders);
  billsDue->Place(lstReminders, inBillsDue(QRect(250, 604, 584, 123)), AnchorAll);
  lstReminders->onCellTextPaint = [w](CellGraphics& g, int row, int column, int x, int y) {
    return w->lstReminders_CellTextPaint(g, row, column, x, y);
  };
  lstReminders->onCellBackgroundPaint = [](CellGraphics&, int, int) { return false; };
  lstReminders->onOpen = [w] { w->lstReminders_Open(); };
  lstReminders->onMouseDown = [w](int x, int y) { return w->lstReminders_MouseDown(x, y); };
  lstReminders->onKeyDown = [w](const QString& key) { return w->lstReminders_KeyDown(key); };
  lstReminders->onCompareRows = [w](int row1, int row2, int column, int& result) {
    return w->lstReminders_CompareRows(row1, row2, column, result);
  };
  lstReminders->onHeaderContentPaint = [w](CellGraphics& g, int column) {
    return w->lstReminders_HeaderContentPaint(g, column);
  };
  lblBillsDueSmall = named(new Label(Strings::kBillsDue(), cnvBillsDue), "lblBillsDueSmall");
  caption(lblBillsDueSmall);
  billsDue->Place(lblBillsDueSmall, inBillsDue(QRect(242, 524, 606, 20)), AnchorLTR);

  cnvBudget = named(new Canvas(), "cnvBudget");
  Place(cnvBudget, QRect(876, 497, 220, 250), AnchorLT);
  cnvBudget->onPaint = [w](QPainter& g) { w->cnvBudget_Paint(g); };
  auto* budget = new AnchorLayout(cnvBudget, QSize(220, 250));
  auto inBudget = [](const QRect& r) { return r.translated(-876, -497); };
  lstBudget = named(new CustomListBox(cnvBudget), "lstBudget");
  cardList(lstBudget);
  lstBudget->Hierarchical(true);
  budget->Place(lstBudget, inBudget(QRect(896, 604, 178, 123)), AnchorAll);
  lstBudget->onOpen = [w] { w->lstBudget_Open(); };
  // Painted as the budget page's list: the usage bar, and the difference in the debit colour
  // when over budget, else the credit colour.
  lstBudget->onCellTextPaint = [this](CellGraphics& g, int row, int column, int, int) {
    // Tags are read by row, so a row outside the list is turned away first. A row without a valid
    // tag in column 0 gets no usage bar.
    if (row < 0 || row >= lstBudget->RowCount()) return false;
    if (column == 0 && lstBudget->CellTagRef(row, 0).isValid())
      BudgetPage::DrawUsageBar(g, lstBudget->CellTagRef(row, 0).value<Platform::Currency>());
    // The sign of the tag picks the colour, not the shown text: -0.01 takes the debit colour, 0
    // and above the credit colour.
    if (column == 2 && lstBudget->CellTag(row, 2).isValid()) {
      const auto colours = Preferences::AmountColors(UI::shell().IsBlackMode());
      g.ForeColor(Preferences::ToQColor(
          lstBudget->CellTag(row, 2).toDouble() < 0 ? colours.debit : colours.credit));
    }
    return false;
  };
  lstBudget->onCellBackgroundPaint = [this](CellGraphics& g, int row, int column) {
    if (row < 0 || row >= lstBudget->RowCount() || column < 0) return false;
    BudgetPage::PaintRowBackground(g, *lstBudget, row, UI::shell().IsBlackMode());
    return false;
  };
  lstBudget->onHeaderContentPaint = [w](CellGraphics& g, int column) {
    return w->lstBudget_HeaderContentPaint(g, column);
  };
  lblBudgetLeft = named(new Label(QString(), cnvBudget), "lblBudgetLeft");
  amount(lblBudgetLeft);
  budget->Place(lblBudgetLeft, inBudget(QRect(883, 545, 204, 40)), AnchorLTR);
  lblBudgetSmall = named(new Label(QStringLiteral("BUDGET"), cnvBudget), "lblBudgetSmall");
  caption(lblBudgetSmall);
  budget->Place(lblBudgetSmall, inBudget(QRect(883, 524, 204, 20)), AnchorLTR);
  lblBudgetSmall->onMouseDown = [w](int x, int y) { return w->lblBudgetSmall_MouseDown(x, y); };
}

// Fills the scrolling container, which must already exist, with the three figures, the two
// choosers and the chart. Rectangles here are in the container's own coordinates, not the window's
// as in BuildCards. The figures' tops and text sizes are starting values that PlaceFigures
// replaces.
void OverviewPage::BuildCashFlowPanel() {
  QWidget* panel = OverviewContainerControl1;
  auto* in = new AnchorLayout(panel, QSize(866, kContainerHeight));
  auto small = [&](const QString& text, const char* name, const QRect& r) {
    auto* l = named(new Label(UI::SmartTitleCase(text), panel), name);
    l->TextSize(16);
    l->Bold(true);
    l->TextColor(QColor(QRgb(0x999999)));
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    in->Place(l, r, AnchorLT);
    return l;
  };
  auto amount = [&](const char* name, const QRect& r) {
    auto* l = named(new Label(QString(), panel), name);
    l->TextSize(35);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setCursor(Qt::PointingHandCursor);
    l->onMouseDown = [](int, int) { return true; };
    l->onMouseUp = [this](int, int) { GenerateReport(); };
    in->Place(l, r, AnchorLT);
    return l;
  };
  lblIncomeSmall = small(Strings::kIncome(), "lblIncomeSmall", QRect(106, 42, 153, 20));
  lblIncome = amount("lblIncome", QRect(20, 63, 305, 50));
  lblExpenseSmall = small(Strings::kExpense(), "lblExpenseSmall", QRect(106, 136, 153, 20));
  lblExpense = amount("lblExpense", QRect(20, 157, 305, 50));
  lblDifferenceSmall =
      small(Strings::kDifference(), "lblDifferenceSmall", QRect(106, 230, 153, 20));
  lblDifference = amount("lblDifference", QRect(20, 251, 305, 50));
  auto chooser = [&](const QString& caption, const char* name, const QRect& r) {
    auto* b = Pages::CommandButton(caption + QStringLiteral("..."), name);
    b->setParent(panel);
    in->Place(b, r, AnchorLT);
    return b;
  };
  btnChooseAccounts =
      chooser(Strings::kChooseAccounts(), "btnChooseAccounts", QRect(94, 326, 160, 20));
  connect(btnChooseAccounts, &MyBevelButton::Action, this, &OverviewPage::btnChooseAccounts_Action);
  btnChooseCategories =
      chooser(Strings::kChooseCategories(), "btnChooseCategories", QRect(94, 354, 160, 20));
  connect(btnChooseCategories, &MyBevelButton::Action, this,
          &OverviewPage::btnChooseCategories_Action);

  cnvExpense = named(new OverviewPieCanvas(panel), "cnvExpense");
  // The chart canvas follows the container's width; its height stays the design's.
  in->Place(cnvExpense, QRect(337, 10, 527, 406), AnchorLTR);
  cnvExpense->onPaint = [this](QPainter& g) { cnvExpense_Paint(g); };
  cnvExpense->onMouseMove = [this](QPoint at) { cnvExpense_MouseMove(at); };
  cnvExpense->onMouseExit = [this] {
    if (mHoverSector) {
      mHoverSector.reset();
      cnvExpense->update();
    }
  };
  cnvExpense->onMouseUp = [this](QPoint at) { cnvExpense_MouseUp(at); };
  lblExpensesByCategory =
      named(new Label(Strings::kExpensesByCategory() + QStringLiteral(" \u25BE"), cnvExpense),
            "lblExpensesByCategory");
  lblExpensesByCategory->TextSize(16);
  lblExpensesByCategory->Bold(true);
  lblExpensesByCategory->TextColor(QColor(QRgb(0x999999)));
  lblExpensesByCategory->setAlignment(Qt::AlignCenter);
  lblExpensesByCategory->setAttribute(Qt::WA_TranslucentBackground);
  lblExpensesByCategory->setCursor(Qt::PointingHandCursor);
  lblExpensesByCategory->setGeometry(0, kChartTitleTop, 397, kChartTitleHeight);
  lblExpensesByCategory->onMouseDown = [](int, int) { return true; };
  lblExpensesByCategory->onMouseUp = [this](int, int) { lblExpensesByCategory_MouseUp(); };
  lblNoExpenses = named(new Label(QString(), cnvExpense), "lblNoExpenses");
  lblNoExpenses->TextSize(14);
  lblNoExpenses->TextColor(QColor(QRgb(0x999999)));
  lblNoExpenses->setAlignment(Qt::AlignCenter);
  lblNoExpenses->setWordWrap(true);
  lblNoExpenses->setAttribute(Qt::WA_TranslucentBackground);
  lblNoExpenses->hide();

  lblBudgetSmall->onMouseUp = [this](int, int) { lblBudgetSmall_MouseUp(); };
  lstBudget->onMouseDown = [this](int x, int y) { return lstBudget_MouseDown(x, y); };
  lstBudget->onKeyDown = [this](const QString& key) { return lstBudget_KeyDown(key); };
}

// The order matters: the cash flow panel needs the cards and the container it is built into, and
// the scroll bars are made after the controls they must stack above. Nothing is fitted yet;
// ResizeOverviewScreen does that when the page is resized or shown.
void OverviewPage::Build() {
  BuildCards();
  mPeriodCaption = Strings::kThisMonth();
  btnOverviewPeriod = Pages::CommandButton(mPeriodCaption, "btnOverviewPeriod");
  Place(btnOverviewPeriod, kPeriodDesign, AnchorTop | AnchorRight);
  connect(btnOverviewPeriod, &MyBevelButton::Action, this, &OverviewPage::btnOverviewPeriod_Action);
  connect(btnOverviewPeriod, &MyBevelButton::Open, this, &OverviewPage::btnOverviewPeriod_Open);

  const QRect canvas(230, 169, 866, 316);
  cnvOverview = new Canvas();
  cnvOverview->setObjectName(QStringLiteral("cnvOverview"));
  cnvOverview->setFocusPolicy(Qt::NoFocus);
  Place(cnvOverview, canvas, AnchorAll);
  cnvOverview->onPaint = [this](QPainter& g) { cnvOverview_Paint(g); };
  cnvOverview->installEventFilter(this);
  auto* inCanvas = new AnchorLayout(cnvOverview, canvas.size());

  // The canvas clips this child. It is not anchored to the bottom, so a lower canvas shows less of
  // it instead of squeezing it, and scrolling is a matter of moving its top edge above the
  // canvas's.
  OverviewContainerControl1 = new OverviewContainerControl(cnvOverview);
  OverviewContainerControl1->setObjectName(QStringLiteral("OverviewContainerControl1"));
  Pages::PlaceIn(inCanvas, OverviewContainerControl1, canvas,
                 QRect(230, 169, 866, kContainerHeight), AnchorLTR);
  OverviewContainerControl1->onPaint = [this](QPainter& g) { OverviewContainerControl1_Paint(g); };
  BuildCashFlowPanel();

  scrollOverview = new QScrollBar(Qt::Vertical, cnvOverview);
  scrollOverview->setObjectName(QStringLiteral("scrollOverview"));
  Pages::PlaceIn(inCanvas, scrollOverview, canvas, QRect(1081, 169, 15, 316),
                 AnchorTop | AnchorRight | AnchorBottom);
  scrollOverview->setRange(0, 0);
  scrollOverview->setValue(0);
  scrollOverview->setSingleStep(1);
  scrollOverview->setPageStep(20);
  // With tracking off, a dragged slider reports its value on release, so the contents move then
  // and not during the drag; setValue, as the wheel uses it, still reports at once.
  scrollOverview->setTracking(false);
  scrollOverview->setFocusPolicy(Qt::StrongFocus);
  connect(scrollOverview, &QScrollBar::valueChanged, this,
          &OverviewPage::scrollOverview_ValueChanged);

  // Not one of the layout's controls: it stays where it is while they scroll.
  scrollPage = new QScrollBar(Qt::Vertical, this);
  scrollPage->setObjectName(QStringLiteral("scrollPage"));
  scrollPage->setRange(0, 0);
  scrollPage->setSingleStep(20);
  // Tab goes to the controls, which scroll into view themselves.
  scrollPage->setFocusPolicy(Qt::NoFocus);
  scrollPage->hide();
  connect(scrollPage, &QScrollBar::valueChanged, this, &OverviewPage::ScrollPageTo);
  // A control reached by Tab below the page's foot scrolls into view.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // The signal comes for focus changes in the whole application, so a hidden page ignores it,
    // and ScrollPageToShow turns away null (the focus left the application) and controls outside
    // this page.
    if (isVisible()) ScrollPageToShow(now);
  });
}

void OverviewPage::resizeEvent(QResizeEvent* event) {
  MainWindowPage::resizeEvent(event);
  ResizeOverviewScreen();
}

// Repeats the layout on showing because FitPeriodButton does not measure a hidden page, so the
// heading row of a page resized out of sight is still to be fitted.
void OverviewPage::showEvent(QShowEvent* event) {
  MainWindowPage::showEvent(event);
  ResizeOverviewScreen();
}

// Puts the controls where they stand at offset 0 but keeps mPageOffset, so that RescrollPage can
// bring them back. Placing is done between the two calls; otherwise the scroll offset would be
// taken for part of a control's place.
void OverviewPage::UnscrollPage() {
  if (mPageOffset != 0) Layout()->setGeometry(rect());
}

// Moves the layout's whole rectangle up by the offset: at 120 it starts at -120 and the controls
// go with it. The bar is raised to stay above them. Before Build there is no bar and nothing to
// do.
void OverviewPage::RescrollPage() {
  if (!scrollPage) return;
  if (mPageOffset != 0) Layout()->setGeometry(rect().translated(0, -mPageOffset));
  scrollPage->raise();
}

void OverviewPage::ScrollPageTo(int offset) {
  // A hidden bar means there is nothing to scroll, so the limit is then 0. isHidden tells whether
  // the bar itself was hidden, not its page, so a page merely out of sight keeps its offset.
  offset = std::clamp(offset, 0, scrollPage->isHidden() ? 0 : scrollPage->maximum());
  if (offset != scrollPage->value()) {
    // Unblocked, the bar's valueChanged would enter this method again.
    const QSignalBlocker quiet(scrollPage);
    scrollPage->setValue(offset);
  }
  if (offset == mPageOffset) return;
  // Unscrolling must come before the new offset is stored. From 50 back to 0, storing first would
  // make UnscrollPage and RescrollPage both see 0 and skip the layout, leaving the controls 50 too
  // high.
  UnscrollPage();
  mPageOffset = offset;
  RescrollPage();
}

void OverviewPage::ScrollPageToShow(const QWidget* control) {
  if (!control || scrollPage->isHidden() || !isAncestorOf(control)) return;
  // A card's list shows with its card.
  for (const QWidget* card : std::initializer_list<const QWidget*>{cnvBillsDue, cnvBudget})
    if (card && card->isAncestorOf(control)) control = card;
  // mapTo answers the place as now scrolled, so the distances below are added to mPageOffset.
  const QRect at(control->mapTo(this, QPoint(0, 0)), control->size());
  // A control at -30 with the offset at 100 takes the page to 70. On a page 600 high, a card 250
  // high at 420 has its bottom at 669 and moves the page by 669 + 1 - 600 = 70. Taking the smaller
  // of that and the top shows a card taller than the page from its beginning: 700 high at 50 moves
  // it by 50, not 150.
  if (at.top() < 0)
    ScrollPageTo(mPageOffset + at.top());
  else if (at.bottom() >= height())
    ScrollPageTo(mPageOffset + std::min(at.top(), at.bottom() + 1 - height()));
}

// The base class goes first, because a layout request it answers would undo a rescroll made before
// it. While mPlacingPage is set, the method that set it rescrolls at its end; doing so here would
// shift controls that are still being placed.
bool OverviewPage::event(QEvent* event) {
  const bool done = MainWindowPage::event(event);
  // A request the page's layout answered put its controls back where they stand unscrolled.
  if (event->type() == QEvent::LayoutRequest && !mPlacingPage) RescrollPage();
  return done;
}

void OverviewPage::wheelEvent(QWheelEvent* event) {
  if (scrollPage && !scrollPage->isHidden()) {
    QCoreApplication::sendEvent(scrollPage, event);
    return;
  }
  MainWindowPage::wheelEvent(event);
}

bool OverviewPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cnvOverview && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    // With nothing of its own to scroll, the area scrolls the page.
    if (scrollOverview->isHidden() && !scrollPage->isHidden()) {
      wheelEvent(wheel);
      return true;
    }
    const QPoint at = wheel->position().toPoint();
    // The wheel's steps of 1/8 degree, as lines: a notch moves three.
    const int lines = -wheel->angleDelta().y() / 40;
    // A notch away from the user gives an angle of 120 and so -120 / 40 = -3, which lowers the
    // bar's value and shows what lies above. Answering true afterwards keeps the event from the
    // canvas itself.
    cnvOverview_MouseWheel(at.x(), at.y(), 0, lines);
    return true;
  }
  return MainWindowPage::eventFilter(watched, event);
}

// Lays the page out for its present size. The order follows what the steps read: the canvas's
// height is set first, PlaceCards then takes the canvas's new geometry for the cards below it, and
// the figures, chart, heading row and pie come after. Before Build has made the canvas it returns
// at once.
void OverviewPage::ResizeOverviewScreen() {
  if (!cnvOverview) return;
  // Laid out where the controls stand unscrolled, then scrolled again as far as the new
  // layout allows.
  const bool placing = mPlacingPage;
  // Tells event and FitPeriodButton that the controls stand unscrolled for now. The earlier value
  // is kept and restored, so a call made within another placement does not end that one early.
  mPlacingPage = true;
  UnscrollPage();
  const auto rescroll = qScopeGuard([this, placing] {
    RescrollPage();
    mPlacingPage = placing;
  });
  const int height =
      Overview::ShareHeight(Window()->MainPanel->height(), ChooserSize(),
                            CardRoom(cnvBillsDue, lstReminders), CardRoom(cnvBudget, lstBudget))
          .area;
  const QRect now = cnvOverview->geometry();
  // The height alone changes; the rest is read from the control. That needs UnscrollPage to have
  // run, since on a scrolled page the top would carry the offset into the layout.
  Layout()->SetCurrentGeometry(cnvOverview, QRect(now.x(), now.y(), now.width(), height));
  PlaceCards();
  // The scroll bar is anchored to the canvas's top and bottom, so it is as high as the canvas.
  if (const int range = Overview::ScrollRange(height, ChooserSize()); range > 0) {
    scrollOverview->setMaximum(range);
    scrollOverview->show();
  } else {
    scrollOverview->hide();
    // Going to 0 moves a scrolled container back to the top through valueChanged; without it the
    // upper figures would stay out of view with no bar to bring them back.
    scrollOverview->setValue(0);
  }
  PlaceFigures(height);
  LayOutChartTitle();
  FitPeriodButton();
  // The pie's labels are laid out for the part of the canvas the page shows.
  if (!mSlices.empty() && mPie.image().size() != PieArea() * Charts::kScale) {
    // Reached when the image no longer has the size of the pie's area times Charts::kScale, so a
    // resize that leaves the area alone keeps the picture. The hovered sector belongs to the old
    // drawing and is dropped with it.
    DrawPie();
    mHoverSector.reset();
    cnvExpense->update();
  }
}

// Measures a card's demand for height as a fixed part, the height of a row and the number of rows,
// from which ShareHeight reckons the canvas's height. For the bills card the fixed part starts
// with 250 - 123 = 127 points of margins. A card without an anchor layout, or without a list,
// gives an empty CardRoom.
Overview::CardRoom OverviewPage::CardRoom(const QWidget* card, const CustomListBox* list) {
  const auto* in = card ? dynamic_cast<const AnchorLayout*>(card->layout()) : nullptr;
  if (!in || !list) return {};
  // The card's designed margins around its list (the list follows the card's four edges), the
  // list's frame, header and scroll bar beside the rows.
  const int margins = in->DesignSize().height() - in->DesignRect(list).height();
  return {margins + 2 * list->frameWidth() + list->HeaderHeight() +
              list->HorizontalScrollbarHeight() + list->RowsRoomAbove() + list->RowsRoomBelow(),
          list->RowHeight(), list->RowCount()};
}

// Divides the width between the cards by three widths for each: needed, with one text column cut
// short; least, with the texts cut to two characters; and whole, with nothing cut. LayOutCards
// decides from them, also whether the cards stand one under the other. The page's scroll range,
// the lists' margins and the amounts' sizes follow, since they depend on that result.
void OverviewPage::PlaceCards() {
  MainWindow* w = Window();
  CustomListBox& bills = *w->lstReminders;
  CustomListBox& budget = *w->lstBudget;
  // A card's list fills it but for the card's margins; they, the list's frame and scroll bar,
  // and its columns' least. The margins count as designed: they give way only after the split.
  const auto beside = [](const CustomListBox& list) {
    return Overview::kCardListLeft + Overview::kCardListRight + list.width() -
           list.ColumnsAreaWidth();
  };
  const auto needed = [&beside](const QWidget&, const CustomListBox& list, int columns,
                                const std::vector<int>& whole, int cut, int cutDigits, int fixed) {
    // A list not yet filled has too few columns to measure, so it demands nothing; the check also
    // keeps the column indexes below in range.
    if (list.ColumnCount() < columns) return 0;
    int need = beside(list) + fixed + UI::DigitsWidth(list, cut, cutDigits);
    for (const int width : UI::WidestCellWidths(list, whole)) need += width;
    return need;
  };
  // The bills' dates, amounts and due texts whole beside a description's first characters; the
  // budget's usage bar and differences whole beside a category's first characters.
  // A description short of its heading takes that from the due texts too (BillColumnRoles).
  const int billsNeeded =
      needed(*w->cnvBillsDue, bills, 4, {0, 2, 3}, 1, Overview::kBillDescriptionLeast, 0) +
      (bills.ColumnCount() < 4 ? 0
                               : std::max(0, bills.HeadingWidthNeeded(Overview::kBillDescription) -
                                                 UI::DigitsWidth(bills, Overview::kBillDescription,
                                                                 Overview::kBillDescriptionLeast)));
  // The usage bar is painted and has no text to measure, so column 0 counts with its present
  // width. The column count is checked here too, because the argument is worked out before the
  // lambda reaches its own check.
  const int budgetNeeded = needed(*w->cnvBudget, budget, 3, {2}, 1, Overview::kBudgetCategoryLeast,
                                  budget.ColumnCount() > 0 ? budget.ColumnWidthActual(0) : 0);
  // At the least, the figures whole and the texts down to their first letter and "…".
  const auto least = [&beside](const QWidget&, const CustomListBox& list, int columns,
                               const std::vector<int>& whole, const std::vector<int>& texts,
                               int fixed) {
    if (list.ColumnCount() < columns) return 0;
    int need = beside(list) + fixed;
    for (const int width : UI::WidestCellWidths(list, whole)) need += width;
    for (const int text : texts) need += UI::DigitsWidth(list, text, 2);
    return need;
  };
  // Compared with billsNeeded, the due text in column 3 moves from the whole columns to the cut
  // ones; dates and amounts stay whole even at the least.
  const int billsLeast = least(*w->cnvBillsDue, bills, 4, {0, 2}, {1, 3}, 0);
  const int budgetLeast = least(*w->cnvBudget, budget, 3, {2}, {1},
                                budget.ColumnCount() > 0 ? budget.ColumnWidthActual(0) : 0);
  // Every column at its widest text: room beyond it is blank that the other card's texts take.
  const auto whole = [&beside](const QWidget&, const CustomListBox& list, int columns,
                               const std::vector<int>& texts, int fixed) {
    if (list.ColumnCount() < columns) return 0;
    int need = beside(list) + fixed;
    for (const int width : UI::WidestCellWidths(list, texts)) need += width;
    return need;
  };
  const int billsWhole = whole(*w->cnvBillsDue, bills, 4, {0, 1, 2, 3}, 0);
  const int budgetWhole = whole(*w->cnvBudget, budget, 3, {1, 2},
                                budget.ColumnCount() > 0 ? budget.ColumnWidthActual(0) : 0);
  const int pageWidth = w->MainPanel->width();
  const QRect canvas = cnvOverview->geometry();
  const Overview::CardWidths cards =
      Overview::LayOutCards(pageWidth, canvas.width(), billsNeeded, budgetNeeded, billsLeast,
                            budgetLeast, billsWhole, budgetWhole);
  // QRect::bottom() is the last row inside the rectangle: a canvas at 56 and 316 high has its
  // bottom at 371, so the + 1 gives the first free row, 372, before the gap.
  const int cardTop = canvas.bottom() + 1 + Overview::kCardGap;
  // Both cards get this height, also when they stand one under the other. A panel 631 high with a
  // canvas of 316 gives 225; one of 380 would give -26 and is held at 0.
  const int cardHeight = std::max(0, w->MainPanel->height() - canvas.height() - 90);
  Layout()->SetCurrentGeometry(w->cnvBillsDue, QRect(canvas.x(), cardTop, cards.bills, cardHeight));
  Layout()->SetCurrentGeometry(
      w->cnvBudget, cards.oneColumn ? QRect(canvas.x(), cardTop + cardHeight + Overview::kCardGap,
                                            cards.budget, cardHeight)
                                    : QRect(canvas.x() + cards.bills + Overview::kCardGap, cardTop,
                                            cards.budget, cardHeight));
  // The page scrolls down to the lower card in the margin right of the area and the cards.
  const int range = Overview::PageScrollRange(height(), cardTop, cardHeight, cards.oneColumn);
  // The margin right of the canvas: with a page 890 wide and a canvas from 10 to 875, it is 890 -
  // 875 - 1 = 14.
  const int barWidth = std::max(0, width() - canvas.right() - 1);
  scrollPage->setGeometry(width() - barWidth, 0, barWidth, height());
  scrollPage->setRange(0, range);
  scrollPage->setPageStep(std::max(1, height()));
  scrollPage->setVisible(range > 0);
  // The range may have shrunk, so the offset is cut to it before the caller's RescrollPage uses
  // it: 120 in a range of 80 becomes 80.
  mPageOffset = std::clamp(mPageOffset, 0, range);
  {
    const QSignalBlocker quiet(scrollPage);
    scrollPage->setValue(mPageOffset);
  }
  // A card short of its list's whole texts gives its margins to them.
  for (const auto& [card, list, wholeWidth] :
       {std::tuple{w->cnvBillsDue, w->lstReminders, billsWhole},
        {w->cnvBudget, w->lstBudget, budgetWhole}}) {
    auto* in = dynamic_cast<AnchorLayout*>(card->layout());
    if (!in || !in->Contains(list)) continue;
    const Overview::CardListSides sides = Overview::CardListMargins(card->width(), wholeWidth);
    // Top and height come from the layout at the card's present size; left and right alone come
    // from CardListMargins, so the list still follows the card's height.
    const QRect placed = in->GeometryAt(list, card->size());
    const QRect at(sides.left, placed.y(), card->width() - sides.left - sides.right,
                   placed.height());
    if (list->geometry() != at) in->SetCurrentGeometry(list, at);
  }
  FitCardAmounts();
}

void OverviewPage::FitCardAmounts() {
  // The amounts keep the cards' designed margin of 10 on either side.
  for (const auto& [amount, card] :
       {std::pair{lblBillsDue, cnvBillsDue}, {lblBudgetLeft, cnvBudget}}) {
    if (!amount || !card) continue;
    QFont f = amount->font();
    const QString text = amount->text();
    // Trial sizes are set on a copy of the font, so the label changes once, to the size found. A
    // budget card at its designed 220 leaves 200 for the amount. PlaceCards calls this last
    // because it needs the cards' final widths.
    amount->TextSize(Overview::FittingTextSize(
        [&](int size) {
          f.setPixelSize(size);
          return QFontMetrics(f).horizontalAdvance(text) + 1;
        },
        card->width() - 20));
  }
}

// Shares the heading row among heading, net worth and period button. It must run before
// FitButtonRow, whose room begins where the net worth's text ends. With the net worth on another
// parent its coordinates would not be this page's, so the row is left alone.
void OverviewPage::PlaceHeadingRow() {
  MainWindow* w = Window();
  Platform::Label* heading = w->OverviewLabel;
  Platform::Label* worth = w->lblNetWorth;
  if (!heading || !worth || !btnOverviewPeriod || worth->parentWidget() != this) return;
  // A text other than the one last shown here was set from outside and is the new whole heading.
  // Without the check, a heading already shortened with an ellipsis would be taken as whole and
  // could not grow back.
  if (heading->text() != mHeadingShown) mHeadingText = heading->text();
  // The net worth's designed box, kept right of the page as its anchors keep it (the layout's own
  // record of it follows the moved box); the period button keeps its designed width, or its
  // caption's where that is less.
  if (mWorthDesign.isNull()) mWorthDesign = Layout()->DesignRect(worth);
  const QRect box = mWorthDesign.translated(width() - Layout()->DesignSize().width(), 0);
  const QRect button = Layout()->GeometryAt(btnOverviewPeriod, size());
  const QFontMetrics headingMetrics = heading->fontMetrics();
  const int worthText = worth->fontMetrics().horizontalAdvance(worth->text()) + 1;
  // The last argument is where the button's room begins, counted back from its right end: with
  // that end at 876 and a caption of 84, min(180, 84 + 16) = 100 gives 776; a caption of 200 is
  // held to 180 and gives 696.
  const Overview::HeadingRow row = Overview::LayOutHeadingRow(
      heading->x(), headingMetrics.horizontalAdvance(mHeadingText) + 1, box.x(), box.width(),
      worthText,
      button.x() + button.width() -
          std::min(180, btnOverviewPeriod->fontMetrics().horizontalAdvance(mPeriodCaption) + 16));
  const QRect worthAt(row.worthLeft, box.y(), row.worthWidth, box.height());
  if (worth->geometry() != worthAt) Layout()->SetCurrentGeometry(worth, worthAt);
  // Remembered before it goes to the label, so the next call knows the shortened text as its own.
  // The tooltip carries the whole heading while it is cut and is cleared once it fits.
  mHeadingShown = headingMetrics.elidedText(mHeadingText, Qt::ElideRight, row.headingRoom);
  if (heading->text() != mHeadingShown) heading->setText(mHeadingShown);
  heading->setToolTip(mHeadingShown == mHeadingText ? QString() : mHeadingText);
}

// Spreads the figures over the height the canvas shows, not the container's full height. The
// captions keep their own heights, while the three amounts share one height and one text size.
void OverviewPage::PlaceFigures(int shownHeight) {
  const Overview::FigureColumn column = Overview::LayOutFigures(shownHeight, ChooserSize());
  auto* in = static_cast<AnchorLayout*>(OverviewContainerControl1->layout());
  auto moveTop = [in](QWidget* control, int top, int height) {
    const QRect now = control->geometry();
    in->SetCurrentGeometry(control, QRect(now.x(), top, now.width(), height));
  };
  Label* captions[] = {lblIncomeSmall, lblExpenseSmall, lblDifferenceSmall};
  Label* amounts[] = {lblIncome, lblExpense, lblDifference};
  for (size_t i = 0; i < 3; ++i) {
    moveTop(captions[i], column.captionTops[i], captions[i]->height());
    moveTop(amounts[i], column.amountTops[i], column.amountHeight);
    amounts[i]->TextSize(column.textSize);
  }
  MyBevelButton* choosers[] = {btnChooseAccounts, btnChooseCategories};
  for (size_t i = 0; i < 2; ++i)
    in->SetCurrentGeometry(choosers[i], QRect(column.chooserLefts[i], column.chooserTops[i],
                                              choosers[i]->width(), choosers[i]->height()));
  // Comes last, because the chart's left edge is measured from the amounts at their new text size
  // and the choosers at their new places.
  PlaceChart();
}

void OverviewPage::PlaceChart() {
  auto* in = static_cast<AnchorLayout*>(OverviewContainerControl1->layout());
  if (!in || !cnvExpense) return;
  // The amounts and captions are centred in their boxes; the choosers end where they stand.
  int figuresRight = 0;
  // A centred text ends at the box's left plus half of box and text together: in the box at 20,
  // 305 wide, a text of 120 ends at 20 + (305 + 121) / 2 = 233. Measuring the text and not the box
  // leaves the blank part of the box to the chart.
  for (Label* l :
       {lblIncomeSmall, lblExpenseSmall, lblDifferenceSmall, lblIncome, lblExpense, lblDifference})
    figuresRight =
        std::max(figuresRight,
                 l->x() + (l->width() + l->fontMetrics().horizontalAdvance(l->text()) + 1) / 2);
  for (const MyBevelButton* b : {btnChooseAccounts, btnChooseCategories})
    figuresRight = std::max(figuresRight, b->geometry().right() + 1);
  const int container = OverviewContainerControl1->width();
  const int left = Overview::ChartLeft(container, figuresRight);
  const QRect now = cnvExpense->geometry();
  // The right edge stays while the left one moves: with the edge at 864, going from 337 to 300
  // widens the chart from 527 to 564. The width is held at 1 or more when there is hardly any
  // room.
  const QRect at(left, now.y(), std::max(1, now.right() + 1 - left), now.height());
  if (at == now) return;
  in->SetCurrentGeometry(cnvExpense, at);
  LayOutChartTitle();
  if (!mSlices.empty() && mPie.image().size() != PieArea() * Charts::kScale) {
    DrawPie();
    mHoverSector.reset();
    cnvExpense->update();
  }
}

// Takes the larger width and the larger height separately: 160 x 20 and 170 x 18 give 170 x 20,
// which holds either button.
QSize OverviewPage::ChooserSize() const {
  return btnChooseAccounts->size().expandedTo(btnChooseCategories->size());
}

// ---- Handlers -------------------------------------------------------------------------------

void OverviewPage::btnOverviewPeriod_Action() {
  // The dates are handed over by reference, so a confirmed custom range is written straight into
  // the preferences; the range code comes back as the result and is stored below, before the
  // refresh.
  const std::optional<int> chosen = Pages::ChoosePeriod(
      btnOverviewPeriod, int(Preferences::OverviewTxRange), Preferences::OverviewTxRangeStartDate,
      Preferences::OverviewTxRangeEndDate);
  if (!chosen) return;
  Preferences::OverviewTxRange = *chosen;
  RefreshEveryOverview();
}

void OverviewPage::btnOverviewPeriod_Open() {
  ShowPeriodCaption(Pages::MenuCaption(mPeriodCaption));
}

// Keeps the whole caption apart from the button's text, which FitButtonRow may shorten, so that a
// wider row can show it in full again.
void OverviewPage::ShowPeriodCaption(const QString& caption) {
  mPeriodCaption = caption;
  FitPeriodButton();
}

void OverviewPage::FitPeriodButton() {
  if (!btnOverviewPeriod || !cnvOverview) return;
  if (mPageOffset != 0 && !mPlacingPage) {
    // The row is measured with the page unscrolled. The flag makes the inner call pass this branch
    // by, so the method calls itself once; within a placement already under way the controls stand
    // unscrolled and this is not needed.
    mPlacingPage = true;
    UnscrollPage();
    FitPeriodButton();
    RescrollPage();
    mPlacingPage = false;
    return;
  }
  // A hidden page has no row to measure yet; it is fitted when it shows.
  if (!isVisible()) {
    btnOverviewPeriod->setText(mPeriodCaption);
    btnOverviewPeriod->setToolTip(QString());
    return;
  }
  PlaceHeadingRow();
  // The row runs from the canvas's left edge, or from the net worth's text beside the button.
  int left = cnvOverview->x();
  // The net worth limits the row when it is visible, has a text and shares the button's parent, so
  // that their coordinates compare. Its text is centred: one 200 wide about 600 ends at 600 + 201
  // / 2 = 700, and a clearance of 8 starts the row at 708.
  const Platform::Label* worth = Window()->lblNetWorth;
  if (worth && worth->isVisible() && !worth->text().isEmpty() &&
      worth->parentWidget() == btnOverviewPeriod->parentWidget())
    left = std::max(left, worth->geometry().center().x() +
                              (worth->fontMetrics().horizontalAdvance(worth->text()) + 1) / 2 + 8);
  // A row of its own, given way as every row is from the net worth's end.
  Pages::FitButtonRow(
      {{btnOverviewPeriod, kPeriodDesign, AnchorTop | AnchorRight, mPeriodCaption, true}}, 0,
      *Layout(), left);
}

// A positive deltaY raises the value and shows what lies below. setValue holds the result within
// the bar's range, so turning on at either end changes nothing.
bool OverviewPage::cnvOverview_MouseWheel(int, int, int, int deltaY) {
  if (scrollOverview->isVisible()) scrollOverview->setValue(scrollOverview->value() + deltaY);
  return false;
}

void OverviewPage::cnvOverview_Paint(QPainter& g) {
  g.fillRect(QRect(QPoint(0, 0), cnvOverview->size()), QColor(QRgb(0xFFFFFF)));
}

void OverviewPage::OverviewContainerControl1_Paint(QPainter& g) {
  // The frame stays around the part the viewport shows while the contents scroll under it.
  const bool dark = UI::shell().IsBlackMode();
  g.setPen(QColor(QRgb(dark ? 0x4C4C4C : 0xD6D6D6)));
  // Painting is in the container's coordinates: scrolled by 40 its y is -40, and drawing from 40
  // puts the frame at the canvas's top. Width and height lose 1 because the line drawn by drawRect
  // runs one point beyond the size given.
  const int top = -OverviewContainerControl1->y();
  g.drawRect(0, top, OverviewContainerControl1->width() - 1, cnvOverview->height() - 1);
}

void OverviewPage::scrollOverview_ValueChanged() {
  const QRect now = OverviewContainerControl1->geometry();
  // Through the canvas's layout, so that a resize keeps the scrolled place.
  static_cast<AnchorLayout*>(cnvOverview->layout())
      ->SetCurrentGeometry(OverviewContainerControl1,
                           QRect(now.x(), -scrollOverview->value(), now.width(), now.height()));
  // Moving a widget can carry its painted pixels along, and the frame would travel with them; the
  // repaint draws it around the part now shown.
  OverviewContainerControl1->update();
}
