// The overview page's period button, viewport, container and scroll bar, and their handlers.
#include "mainwindow/pages/OverviewPage.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "platform/shapes/Shapes.h"
#include "platform/timer/Timer.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/controls/MyBevelButton.h"

using namespace Platform;

OverviewContainerControl::OverviewContainerControl(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void OverviewContainerControl::paintEvent(QPaintEvent*) {
  QPainter g(this);
  if (HasBackgroundColor) g.fillRect(rect(), BackgroundColor);
  if (onPaint) onPaint(g);
}

OverviewPage::OverviewPage(MainWindow* window, QWidget* parent)
    : MainWindowPage(window, 7, parent) {}

void OverviewPage::Build() {
  btnOverviewPeriod = Pages::CommandButton(Strings::kThisMonth(), "btnOverviewPeriod");
  Place(btnOverviewPeriod, QRect(916, 129, 180, 22), AnchorTop | AnchorRight);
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

  OverviewContainerControl1 = new OverviewContainerControl(cnvOverview);
  OverviewContainerControl1->setObjectName(QStringLiteral("OverviewContainerControl1"));
  Pages::PlaceIn(inCanvas, OverviewContainerControl1, canvas,
                 QRect(230, 169, 866, kContainerHeight), AnchorLTR);
  OverviewContainerControl1->onPaint = [this](QPainter& g) { OverviewContainerControl1_Paint(g); };

  scrollOverview = new QScrollBar(Qt::Vertical, cnvOverview);
  scrollOverview->setObjectName(QStringLiteral("scrollOverview"));
  Pages::PlaceIn(inCanvas, scrollOverview, canvas, QRect(1081, 169, 15, 316),
                 AnchorTop | AnchorRight | AnchorBottom);
  scrollOverview->setRange(0, 0);
  scrollOverview->setValue(0);
  scrollOverview->setSingleStep(1);
  scrollOverview->setPageStep(20);
  scrollOverview->setTracking(false);
  scrollOverview->setFocusPolicy(Qt::StrongFocus);
  connect(scrollOverview, &QScrollBar::valueChanged, this,
          &OverviewPage::scrollOverview_ValueChanged);
}

void OverviewPage::resizeEvent(QResizeEvent* event) {
  MainWindowPage::resizeEvent(event);
  ResizeOverviewScreen();
}

void OverviewPage::showEvent(QShowEvent* event) {
  MainWindowPage::showEvent(event);
  ResizeOverviewScreen();
}

bool OverviewPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cnvOverview && event->type() == QEvent::Wheel) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint at = wheel->position().toPoint();
    // The wheel's steps of 1/8 degree, as lines: a notch moves three.
    const int lines = -wheel->angleDelta().y() / 40;
    cnvOverview_MouseWheel(at.x(), at.y(), 0, lines);
    return true;
  }
  return MainWindowPage::eventFilter(watched, event);
}

void OverviewPage::ResizeOverviewScreen() {
  if (!cnvOverview) return;
  const int height = std::min(Window()->MainPanel->height() / 2 - 40, kContainerHeight);
  const QRect now = cnvOverview->geometry();
  Layout()->SetCurrentGeometry(cnvOverview, QRect(now.x(), now.y(), now.width(), height));
  // The bills-due and budget cards share the rest of the page below it.
  const QRect canvas = cnvOverview->geometry();
  const int cardTop = canvas.bottom() + 1 + 15;
  const int cardHeight = std::max(0, Window()->MainPanel->height() - height - 90);
  const int billsWidth = int(Window()->MainPanel->width() * 0.55) - 40;
  const int budgetWidth = int(Window()->MainPanel->width() * 0.45);
  Layout()->SetCurrentGeometry(Window()->cnvBillsDue,
                               QRect(canvas.x(), cardTop, billsWidth, cardHeight));
  Layout()->SetCurrentGeometry(
      Window()->cnvBudget, QRect(canvas.x() + billsWidth + 15, cardTop, budgetWidth, cardHeight));
  // The scroll bar is anchored to the canvas's top and bottom, so it is as high as the canvas.
  if (height < kContainerHeight - 1) {
    scrollOverview->setMaximum(kContainerHeight - 1 - height);
    scrollOverview->show();
  } else {
    scrollOverview->hide();
    scrollOverview->setValue(0);
  }
}

// ---- Handlers -------------------------------------------------------------------------------

void OverviewPage::btnOverviewPeriod_Action() {
  const std::optional<int> chosen = Pages::ChoosePeriod(
      btnOverviewPeriod, int(Preferences::OverviewTxRange), Preferences::OverviewTxRangeStartDate,
      Preferences::OverviewTxRangeEndDate);
  // The overview pane recomputes every overview page for the new period.
  if (chosen) Preferences::OverviewTxRange = *chosen;
}

void OverviewPage::btnOverviewPeriod_Open() {
  btnOverviewPeriod->setText(Pages::MenuCaption(btnOverviewPeriod->text()));
}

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
  const int top = -OverviewContainerControl1->y();
  g.drawRect(0, top, OverviewContainerControl1->width() - 1, cnvOverview->height() - 1);
}

void OverviewPage::scrollOverview_ValueChanged() {
  const QRect now = OverviewContainerControl1->geometry();
  // Through the canvas's layout, so that a resize keeps the scrolled place.
  static_cast<AnchorLayout*>(cnvOverview->layout())
      ->SetCurrentGeometry(OverviewContainerControl1,
                           QRect(now.x(), -scrollOverview->value(), now.width(), now.height()));
  OverviewContainerControl1->update();
}
