// The main window's construction: the frame, the sidebar list, the navigation bar, the page
// panel with its titles and the overview's cards, the status bar, the splitter, the hidden
// budget totals and the timers, in the order the layout creates them.
#include <QDragEnterEvent>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <cmath>
#include <functional>

#include "app/menus/MainMenuBar.h"
#include "core/strings/Strings.h"
#include "mainwindow/BudgetTitle.h"
#include "mainwindow/FirstFrame.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/NavigationTabs.h"
#include "mainwindow/pages/MainWindowPage.h"
#include "mainwindow/sidebar/SidebarRows.h"
#include "platform/badge/Badge.h"
#include "platform/segmented/SegmentedButton.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/statusbar/StatusBar.h"
#include "platform/timer/Timer.h"
#include "ui/InlineEditors.h"
#include "ui/ScreenFit.h"
#include "ui/WidgetPlacing.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/OpenableControl.h"

using Platform::AnchorLayout;
using namespace Platform;

namespace {

// The design's window coordinates of the page panel's controls, moved with the panel.
QRect onPanel(const QRect& designRect) {
  return designRect.translated(-MainWindow::kPagePanelLeft, -MainWindow::kPagePanelTop);
}

Timer* timer(QObject* owner, const char* name, int periodMs) {
  auto* t = new Timer(owner, periodMs);
  t->setObjectName(QLatin1String(name));
  return t;
}

template <typename Control>
Control* named(Control* control, const char* name) {
  control->setObjectName(QLatin1String(name));
  return control;
}

// Tells the window when the pointer's left button takes and lets go of the watched bar (global x).
class BarHold : public QObject {
 public:
  BarHold(QObject* owner, std::function<void(bool, int)> held)
      : QObject(owner), mHeld(std::move(held)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (press || event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) mHeld(press, qRound(mouse->globalPosition().x()));
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(bool, int)> mHeld;
};

}  // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindowBase(parent, false) {
  buildFrame();
  buildNavigationBar();
  buildStatusBarAndSplitter();
  buildPages();
  openControls();
}

MainWindow::~MainWindow() {
  // An e-mail still being sent dies with its window: its wait cursor goes with it.
  if (AttachmentTimer && AttachmentTimer->RunMode() != 0) UI::ShowWaitCursor(false);
}

void MainWindow::buildFrame() {
  setMenuBar(MainMenuBar::Shared().CreateMenuBar(this));
  setWindowTitle(QString());
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  setAcceptDrops(true);
  auto* content = new QWidget(this);
  content->setObjectName(QStringLiteral("MainWindowContent"));
  content->setAutoFillBackground(true);
  QPalette p = content->palette();
  p.setColor(QPalette::Window, QColor(QRgb(0xEFF0F6)));
  content->setPalette(p);
  setCentralWidget(content);
  mWindowLayout = new AnchorLayout(content, QSize(kDesignWidth, kDesignHeight));
  resize(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height());
  // Centred on the main screen, and no larger than it; its border is known once it is shown,
  // and it is fitted again then: a window that opens in front of it (a prompt at the start)
  // holds off its first activation.
  PlaceFirstFrame(QMargins());
  mFirstFramePending = true;

  DoubleClickTimer = timer(this, "DoubleClickTimer", 50);
  ViewCalendarReminderTimer = timer(this, "ViewCalendarReminderTimer", 50);
  ViewCalendarReminderTimer->onAction = [this](Timer*) { ViewCalendarReminderTimer_Action(); };

  ShortcutsList = named(new CustomListBox(content), "ShortcutsList");
  mWindowLayout->Place(ShortcutsList, QRect(0, 43, 220, 723), AnchorLTB);
  ShortcutsList->ColumnCount(1);
  ShortcutsList->HasHeader(false);
  ShortcutsList->Hierarchical(true);
  ShortcutsList->HierarchicalFullRowHighlight = true;
  // A folder's name, and an account's beside a short balance, takes the room the balance
  // column leaves empty.
  ShortcutsList->FirstColumnRunsOver(true);
  // In a sidebar dragged narrow a name keeps its first characters; the balances give way.
  ShortcutsList->onFirstColumnRoom = [this, rows = Sidebar::RowsMeasure()](int, int room,
                                                                           int rowWidth) mutable {
    return Sidebar::NameRoomOf(*ShortcutsList, room, rowWidth, rows);
  };
  ShortcutsList->GridLinesHorizontal(0);
  ShortcutsList->GridLinesVertical(0);
  ShortcutsList->HasBorder(false);
  ShortcutsList->ScrollBarVertical(true);
  ShortcutsList->ScrollBarHorizontal(false);
  ShortcutsList->AutoHideScrollbars(false);
  ShortcutsList->RowSelectionType(ListBox::SelectionSingle);
  ShortcutsList->RequiresSelection(false);
  // Tab reaches the sidebar from the page, so the keyboard can change accounts and pages.
  ShortcutsList->setFocusPolicy(Qt::StrongFocus);
  ShortcutsList->ColumnsResizable(false);
  ShortcutsList->HasCustomBgColor = true;
  ShortcutsList->CustomBgColor = QColor(QRgb(0xEBEBEB));
  ShortcutsList->CustomBgColor2 = QColor(QRgb(0xEBEBEB));
  ShortcutsList->HasCustomTextColor = true;
  ShortcutsList->CustomTextColor = QColor(QRgb(0x000000));
  ShortcutsList->onOpen = [this] { ShortcutsList_Open(); };
  ShortcutsList->onCellTextPaint = [this](CellGraphics& g, int row, int column, int x, int y) {
    return ShortcutsList_CellTextPaint(g, row, column, x, y);
  };
  ShortcutsList->onCompareRows = [this](int row1, int row2, int column, int& result) {
    return ShortcutsList_CompareRows(row1, row2, column, result);
  };

  // The sidebar's part of the top bar; its segmented button comes with the sidebar's controls.
  rectButtons = named(new Rectangle(content), "rectButtons");
  rectButtons->FillColor(QColor(QRgb(0xFFFFFF)));
  mWindowLayout->Place(rectButtons, QRect(0, 0, 220, 43), AnchorLT);
}

namespace {

// A label shows its caption cut to its tab: the whole caption is kept beside it, and a text set
// anew since it was last cut is the new caption.
constexpr const char* kNavCaption = "navCaption";
constexpr const char* kNavShown = "navCaptionShown";

QString navCaption(const Platform::Label& label) {
  const QVariant shown = label.property(kNavShown);
  return shown.isValid() && label.text() == shown.toString() ? label.property(kNavCaption).toString()
                                                             : label.text();
}

}  // namespace

QList<int> MainWindow::NavBadgeRooms() const {
  // A badge shown takes its room beside its tab.
  QList<int> badgeRooms(6, 0);
  if (BadgeReminder && !BadgeReminder->isHidden())
    badgeRooms[2] = MainWindowLayout::NavBadgeRoom(BadgeReminder->width());
  if (BadgeInvoice && !BadgeInvoice->isHidden())
    badgeRooms[5] = MainWindowLayout::NavBadgeRoom(BadgeInvoice->width());
  return badgeRooms;
}

int MainWindow::NavTabsWholeWidthNow() const {
  QList<int> captionWidths;
  for (const Platform::Label* label : {NavOverviewLabel, NavAccountsLabel, NavRemindersLabel,
                                       NavBudgetLabel, NavReportsLabel, NavInvoicesLabel}) {
    if (!label) return 0;
    captionWidths.append(
        int(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(navCaption(*label)))));
  }
  return MainWindowLayout::NavTabsWholeWidth(captionWidths, NavBadgeRooms());
}

void MainWindow::relayNavigationTabs() {
  if (!mNavigationBarLayout || !NavigationRect) return;
  Platform::RoundRectangle* rects[] = {NavOverviewRect, NavAccountsRect, NavRemindersRect,
                                       NavBudgetRect,   NavReportsRect,  NavInvoicesRect};
  Platform::Label* labels[] = {NavOverviewLabel, NavAccountsLabel, NavRemindersLabel,
                               NavBudgetLabel,   NavReportsLabel,  NavInvoicesLabel};
  QString captions[6];
  QList<int> captionWidths, leastWidths;
  for (int i = 0; i < 6; ++i) {
    if (!labels[i]) return;
    captions[i] = navCaption(*labels[i]);
    const QFontMetricsF metrics(labels[i]->font());
    captionWidths.append(int(std::ceil(metrics.horizontalAdvance(captions[i]))));
    leastWidths.append(int(std::ceil(
        metrics.horizontalAdvance(captions[i].trimmed().left(1) + QChar(0x2026)))));
  }
  const QList<int> badgeRooms = NavBadgeRooms();
  // A bar wider than designed keeps the designed tabs; a narrower one gives way.
  const QList<QRect> tabs = MainWindowLayout::NavTabRects(
      std::min(NavigationRect->width(), MainWindowLayout::kNavigationBarWidth), captionWidths,
      leastWidths, badgeRooms);
  const QList<QRect> designed = MainWindowLayout::NavTabRects();
  for (int i = 0; i < 6; ++i) {
    if (rects[i] && rects[i]->geometry() != tabs[i])
      mNavigationBarLayout->SetCurrentGeometry(rects[i], tabs[i]);
    const QFontMetricsF metrics(labels[i]->font());
    const QString shown = MainWindowLayout::NavTabCaption(
        captions[i], tabs[i].width(),
        [&](const QString& text) { return int(std::ceil(metrics.horizontalAdvance(text))); });
    labels[i]->setProperty(kNavCaption, captions[i]);
    labels[i]->setProperty(kNavShown, shown);
    if (labels[i]->text() != shown) labels[i]->setText(shown);
    labels[i]->setToolTip(shown == captions[i] ? QString() : captions[i]);
  }
  // A badge keeps its place beside its own tab.
  const struct {
    Platform::Badge* badge;
    int tab;
    QRect at;
  } badges[] = {{BadgeReminder, 2, QRect(527, 1, 20, 20)},
                {BadgeInvoice, 5, QRect(571, 1, 20, 20)}};
  for (const auto& b : badges)
    if (b.badge)
      mNavigationBarLayout->SetCurrentGeometry(
          b.badge, b.at.translated(tabs[b.tab].right() - designed[b.tab].right(), 0));
  placeNavBadges();
}

void MainWindow::buildNavigationBar() {
  QWidget* content = centralWidget();
  NavigationRect = named(new Rectangle(content), "NavigationRect");
  NavigationRect->FillColor(QColor(QRgb(0x243F68)));
  mWindowLayout->Place(NavigationRect, QRect(220, 0, 890, 43), AnchorLTR);
  auto* bar = new AnchorLayout(NavigationRect, QSize(890, 43));
  mNavigationBarLayout = bar;

  const QList<QRect> tabs = MainWindowLayout::NavTabRects();
  struct Tab {
    RoundRectangle** rect;
    Label** label;
    const char* rectName;
    const char* labelName;
    QRgb fill;
    QRgb text;
    int labelOffset;
    bool (MainWindow::*mouseDown)(int, int);
  } order[] = {
      {&NavOverviewRect, &NavOverviewLabel, "NavOverviewRect", "NavOverviewLabel", 0x254069,
       0xFFFEFE, 0, &MainWindow::NavOverviewLabel_MouseDown},
      {&NavAccountsRect, &NavAccountsLabel, "NavAccountsRect", "NavAccountsLabel", 0x243F68,
       0xFFFEFE, 2, &MainWindow::NavAccountsLabel_MouseDown},
      {&NavRemindersRect, &NavRemindersLabel, "NavRemindersRect", "NavRemindersLabel", 0x243F68,
       0xFFFFFF, 0, &MainWindow::NavRemindersLabel_MouseDown},
      {&NavBudgetRect, &NavBudgetLabel, "NavBudgetRect", "NavBudgetLabel", 0x243F68, 0xFFFFFF, 0,
       &MainWindow::NavBudgetLabel_MouseDown},
      {&NavReportsRect, &NavReportsLabel, "NavReportsRect", "NavReportsLabel", 0x243F68, 0xFFFFFF,
       0, &MainWindow::NavReportsLabel_MouseDown},
      {&NavInvoicesRect, &NavInvoicesLabel, "NavInvoicesRect", "NavInvoicesLabel", 0x254069,
       0xFFFFFF, 0, &MainWindow::NavInvoicesLabel_MouseDown},
  };
  for (int i = 0; i < 6; ++i) {
    const Tab& t = order[i];
    auto* rect = named(new RoundRectangle(NavigationRect), t.rectName);
    rect->CornerWidth = 10;
    rect->CornerHeight = 10;
    rect->FillColor(QColor(t.fill));
    bar->Place(rect, tabs[i], AnchorLT);
    auto* inTab = new AnchorLayout(rect, tabs[i].size());
    auto* label = named(new Label(QString(), rect), t.labelName);
    label->Bold(true);
    label->setAlignment(Qt::AlignCenter);
    label->TextColor(QColor(t.text));
    inTab->Place(label, QRect(t.labelOffset, 4, tabs[i].width(), 18), AnchorAll);
    const auto handler = t.mouseDown;
    label->onMouseDown = [this, handler](int x, int y) { return (this->*handler)(x, y); };
    // A tab answers beside a typed entry: it asks about the entry before its page shows.
    rect->setProperty(kTakesClicksBesideInlineEntry, true);
    *t.rect = rect;
    *t.label = label;
  }

  UI::followResizes(NavigationRect, [this] { relayNavigationTabs(); });

  BadgeReminder = named(new Badge(NavigationRect), "BadgeReminder");
  bar->Place(BadgeReminder, QRect(527, 1, 20, 20), AnchorLT);
  BadgeInvoice = named(new Badge(NavigationRect), "BadgeInvoice");
  bar->Place(BadgeInvoice, QRect(571, 1, 20, 20), AnchorLT);
  for (Badge* badge : {BadgeReminder, BadgeInvoice}) {
    badge->Value(0);
    badge->Active(false);
    badge->IsDarkAppearance = [this] { return IsBlackMode(); };
    badge->hide();
  }

  btnBackForward = named(new SegmentedButton(NavigationRect), "btnBackForward");
  bar->Place(btnBackForward, QRect(10, 9, 37, 24), AnchorLT);
  btnBackForward->SelectionStyle = SegmentedButton::SelectNone;
  btnBackForward->ButtonStyle = 1;
  btnBackForward->AddSegment({QStringLiteral("❮"), {}, 18});
  btnBackForward->AddSegment({QStringLiteral("❯"), {}, 18});
  btnBackForward->ResizeSegmentsToFit();
  connect(btnBackForward, &SegmentedButton::Pressed, this, &MainWindow::btnBackForward_Pressed);
  btnBackForward->setProperty(kTakesClicksBesideInlineEntry, true);

  rectNavBorder = named(new Rectangle(NavigationRect), "rectNavBorder");
  rectNavBorder->FillColor(QColor(QRgb(0xFFFFFF)));
  bar->Place(rectNavBorder, QRect(10, 42, 870, 1), AnchorLRB);

  tmrSoftwareUpdate = timer(this, "tmrSoftwareUpdate", 100);
  tmrSoftwareUpdate->onAction = [this](Timer* t) { tmrSoftwareUpdate_Action(t); };
  tmrProcessReminders = timer(this, "tmrProcessReminders", 100);
  AttachmentTimer = timer(this, "AttachmentTimer", 100);
  AttachmentTimer->onAction = [this](Timer*) { AttachmentTimer_Action(); };
}

void MainWindow::buildStatusBarAndSplitter() {
  QWidget* content = centralWidget();
  DoubleClickAccountTimer = timer(this, "DoubleClickAccountTimer", 50);
  tmrDrop = timer(this, "tmrDrop", 100);
  tmrDrop->onAction = [this](Timer* t) { tmrDrop_Action(t); };

  NavShortcutsSplitter = named(new WindowSplitter(content), "NavShortcutsSplitter");
  // The bar the pointer takes lies along the sidebar's edge, where its line is drawn.
  mWindowLayout->Place(NavShortcutsSplitter,
                       WindowSplitter::HandleBeside(QRect(0, 43, 220, 723), 0, 766,
                                                    WindowSplitter::PlatformHandleWidth(*this)),
                       AnchorLTB);
  NavShortcutsSplitter->MinBeforeArea = 110;
  NavShortcutsSplitter->MinAfterArea = 200;
  NavShortcutsSplitter->DockBefore = false;
  NavShortcutsSplitter->DockAfter = false;
  NavShortcutsSplitter->DockBeforeSize = 10;
  NavShortcutsSplitter->DockAfterSize = 10;
  NavShortcutsSplitter->DoubleClickAction = 0;
  NavShortcutsSplitter->MacStyle = NavShortcutsSplitter->WinStyle =
      NavShortcutsSplitter->LinuxStyle = 2;
  NavShortcutsSplitter->CursorSmoothing = false;
  NavShortcutsSplitter->WinLiveMove = false;
  connect(NavShortcutsSplitter, &WindowSplitter::Open, this,
          &MainWindow::NavShortcutsSplitter_Open);
  NavShortcutsSplitter->onPaint = [this](QPainter& g, bool flag) {
    NavShortcutsSplitter_Paint(g, flag);
  };
  connect(NavShortcutsSplitter, &WindowSplitter::SplitterMoved, this,
          &MainWindow::NavShortcutsSplitter_SplitterMoved);
  // The user's drag stops where the page shown keeps its least; where it ended, the sidebar
  // keeps what a drag may not take from its names.
  NavShortcutsSplitter->installEventFilter(
      new BarHold(NavShortcutsSplitter, [this](bool press, int x) {
        if (press) {
          SidebarBarPressed(x);
          return;
        }
        SidebarBarReleased(x);
        if (NavShortcutsSplitter->Dragged) KeepSidebarTextsWhole();
      }));

  StatusBar1 = named(new StatusBar(content), "StatusBar1");
  mWindowLayout->Place(StatusBar1, QRect(223, 743, 887, 23), AnchorLRB);
  StatusBar1->Style = 0;
  StatusBar1->ShowSeparators(true);
  StatusBar1->TextSize(12);
  connect(StatusBar1, &StatusBar::Open, this, &MainWindow::StatusBar1_Open);

  tmrResizeOverview = timer(this, "tmrResizeOverview", 100);

  ccBudgetTitle1 = named(new ccBudgetTitle(content), "ccBudgetTitle1");
  mWindowLayout->Place(ccBudgetTitle1, QRect(1130, 133, 478, 86), AnchorLT);
  ccBudgetTitle1->setAutoFillBackground(false);
  ccBudgetTitle1->setFocusPolicy(Qt::NoFocus);
  ccBudgetTitle1->hide();

  // Started by the splitter's drag; the pages that need a re-layout after it bind its action.
  tmrSplitter = timer(this, "tmrSplitter", 500);
}

void MainWindow::buildPages() {
  QWidget* content = centralWidget();
  MainPanel = named(new QStackedWidget(content), "MainPanel");
  mWindowLayout->Place(MainPanel, QRect(220, 43, 890, 701), AnchorAll);
  for (int page = 0; page < kPageCount; ++page) {
    auto* w = static_cast<MainWindowPage*>(CreatePage(page, MainPanel));
    mPageLayouts.append(w->Layout());
    MainPanel->addWidget(w);
  }
  MainPanel->setCurrentIndex(0);

  auto title = [this](auto* label, const char* name, int page, int width, Anchors anchors) {
    named(label, name);
    QFont f = label->font();
    // The design's sizes are in the window's points, one logical pixel each.
    f.setPixelSize(25);
    f.setBold(true);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(QRgb(0x000000)));
    label->setPalette(p);
    PlaceOnPage(label, page, QRect(230, 119, width, 40), anchors);
    return label;
  };
  AccountNameLabel = title(new AmpersandSafeLabel(), "AccountNameLabel", 4, 633, AnchorLTR);
  AccountsLabel = title(new Label(Strings::kAccounts()), "AccountsLabel", 5, 470, AnchorLT);
  BudgetLabel = title(new AmpersandSafeLabel(Strings::kBudget()), "BudgetLabel", 3, 679, AnchorLT);
  ReportsLabel = title(new Label(Strings::kReports()), "ReportsLabel", 2, 227, AnchorLT);
  InvoicesLabel = title(new Label(Strings::kInvoices()), "InvoicesLabel", 6, 452, AnchorLT);
  OverviewLabel = title(new Label(Strings::kOverview()), "OverviewLabel", 7, 470, AnchorLT);

  lblNetWorth = named(new Label(QString()), "lblNetWorth");
  lblNetWorth->TextSize(16);
  lblNetWorth->Bold(true);
  lblNetWorth->TextColor(QColor(QRgb(0x000000)));
  lblNetWorth->setAlignment(Qt::AlignCenter);
  PlaceOnPage(lblNetWorth, 7, QRect(595, 130, 316, 20), AnchorTop | AnchorRight);

  RemindersLabel = title(new Label(Strings::kReminders()), "RemindersLabel", 1, 360, AnchorLT);

  btnFind = named(new MyBevelButton(Strings::kAdvancedFind()), "btnFind");
  QFont small = btnFind->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  btnFind->setFont(small);
  btnFind->GrayBackground = true;
  btnFind->setFocusPolicy(Qt::TabFocus);
  PlaceOnPage(btnFind, 4, QRect(962, 159, 140, 20), AnchorTop | AnchorRight);
  connect(btnFind, &MyBevelButton::Action, this, &MainWindow::btnFind_Action);
  connect(btnFind, &MyBevelButton::Open, this, &MainWindow::btnFind_Open);

  buildPageControls();
  connectNavigationControls();

  // The splitter and the hidden container lie over the page panel.
  NavShortcutsSplitter->raise();
}

void MainWindow::openControls() {
  // The window opens its controls once they all exist: the platform's own controls first, then
  // the program's.
  NavShortcutsSplitter->RunOpen();
  StatusBar1->RunOpen();
  btnBackForward->RunOpen();
  for (CustomListBox* list : {ShortcutsList, lstReminders, lstBudget}) list->Open();
  openControlsUnder(this);
  lblBillsDue_Open();
  lblBillsDueSmall_Open();
  lblBudgetLeft_Open();
  lblBudgetSmall_Open();
}

void MainWindow::PlaceFirstFrame(const QMargins& border) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QSize designed(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height());
  const QRect inner = MainWindowLayout::FirstFrame(
      designed, UI::BorderToFitBy(border, screen->devicePixelRatio()),
      screen->availableGeometry(), minimumSize(), QSize(FirstWidthWanted(), designed.height()));
  // Framed, the window is placed by its own area: the toolkit's figure of its frame may lag the
  // window manager's border it was fitted by.
  if (!border.isNull() && isVisible()) {
    if (geometry() != inner) setGeometry(inner);
    return;
  }
  if (inner.size() != size()) resize(inner.size());
  // The window's position is its frame's, by the border the toolkit adds back to it.
  const QPoint frameAt = inner.topLeft() - QPoint(border.left(), border.top());
  if (pos() != frameAt) move(frameAt);
}

QWidget* MainWindow::Page(int pageCode) const {
  return pageCode >= 0 && pageCode < kPageCount ? MainPanel->widget(pageCode) : nullptr;
}

AnchorLayout* MainWindow::PageLayout(int pageCode) const {
  return pageCode >= 0 && pageCode < mPageLayouts.size() ? mPageLayouts[pageCode] : nullptr;
}

void MainWindow::PlaceOnPage(QWidget* control, int pageCode, const QRect& designRect,
                             Anchors anchors) {
  if (AnchorLayout* layout = PageLayout(pageCode))
    layout->Place(control, onPanel(designRect), anchors);
}

RoundRectangle* MainWindow::NavTabRect(int tab) const {
  switch (tab) {
    case 0:
      return NavAccountsRect;
    case 1:
      return NavRemindersRect;
    case 2:
      return NavBudgetRect;
    case 3:
      return NavReportsRect;
    case 4:
      return NavInvoicesRect;
    case 5:
      return NavOverviewRect;
    default:
      return nullptr;
  }
}

Label* MainWindow::NavTabLabel(int tab) const {
  switch (tab) {
    case 0:
      return NavAccountsLabel;
    case 1:
      return NavRemindersLabel;
    case 2:
      return NavBudgetLabel;
    case 3:
      return NavReportsLabel;
    case 4:
      return NavInvoicesLabel;
    case 5:
      return NavOverviewLabel;
    default:
      return nullptr;
  }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  // Only the first item of a drag is taken; one that is no file leaves no file to import.
  const QList<QUrl> urls = event->mimeData()->urls();
  Event_DropObject(!urls.isEmpty() && urls.first().isLocalFile() ? urls.first().toLocalFile()
                                                                 : QString());
  event->acceptProposedAction();
}
