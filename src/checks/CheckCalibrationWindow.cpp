#include "checks/CheckCalibrationWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <cmath>

#include "app/App.h"
#include "checks/CheckPrinting.h"
#include "core/strings/Strings.h"
#include "datawindows/SmallControls.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/prompts/Prompts.h"
#include "platform/reportkit/Designer.h"
#include "platform/reportkit/Json.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/Yield.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "reports/ReportTemplates.h"
#include "ui/DateTexts.h"
#include "ui/FormTextSize.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

namespace Checks {

namespace {

constexpr QSize kDesign(1100, 600);
constexpr QSize kLeast(500, 400);

// The frame the window manager draws around a window: that of a window it has framed (it
// frames them alike), else none.
QMargins expectedFrame(const QWidget& window) {
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == &window || !other->isVisible()) continue;
    const QRect f = other->frameGeometry(), own = other->geometry();
    const QMargins m(own.left() - f.left(), own.top() - f.top(), f.right() - own.right(),
                     f.bottom() - own.bottom());
    if (!m.isNull()) return m;
  }
  return {};
}

// The pointer is held to one US Letter page, whatever the orientation.
constexpr qint64 kPageWidth = 612;
constexpr qint64 kPageHeight = 792;

const QString& reportRun() {
  static const QString name = QStringLiteral("ReportRun");
  return name;
}
const QString& updateToolbar() {
  static const QString name = QStringLiteral("UpdateToolbar");
  return name;
}

// The check band: the design's second band.
ReportKit::PrintBand* checkBand(ReportKit::DesignerCC* design) {
  const auto bands = design->Scroller->Designer->Bands();
  return bands.size() > 1 ? bands[1] : nullptr;
}

}  // namespace

CalibrationWindowRoom FitCalibrationWindow(const QSize& design, const QSize& least,
                                           const QSize& room) {
  const QSize usable = room.expandedTo(QSize(1, 1));
  return {design.boundedTo(usable), least.boundedTo(usable)};
}

winReportDesigner::winReportDesigner(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setObjectName(QStringLiteral("winReportDesigner"));
  setWindowTitle(Strings::kCalibrateCheckPrinting());
  Platform::AnchorLayout* frame = SetUpResizableFrame(kDesign, kLeast);
  // A modal dialog with a zoom box only: leaving goes through Save or Cancel.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMaximizeButtonHint);
  using namespace Platform;

  Page = new QScrollArea(this);
  Page->setObjectName(QStringLiteral("Page"));
  Page->setFrameShape(QFrame::NoFrame);
  Page->setWidgetResizable(true);
  auto* content = new QWidget;
  content->setMinimumSize(kLeast);
  Page->setWidget(content);
  frame->Place(Page, QRect(QPoint(), kDesign), AnchorAll);
  auto* layout = new AnchorLayout(content, kDesign);
  // Whatever brings a control the focus (Tab, a mnemonic, a refusal's setFocus) shows it; the
  // sample check as a whole stands for what is chosen inside it.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!now || !Page->widget()->isAncestorOf(now)) return;
    Page->ensureWidgetVisible(DesignSpace->isAncestorOf(now) ? DesignSpace : now, 8, 8);
  });

  DesignSpace = new ReportKit::DesignerCC(this);
  DesignSpace->setObjectName(QStringLiteral("DesignSpace"));
  layout->Place(DesignSpace, QRect(0, 0, 1100, 509), AnchorAll);
  ColonLabel1 = new ColonLabel(Strings::kCheckBottomMargincm(), this);
  ColonLabel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->Place(ColonLabel1, QRect(3, 521, 216, 20), AnchorLeft | AnchorBottom);
  BottomMarginTextField = new QLineEdit(QStringLiteral("1"), this);
  BottomMarginTextField->setObjectName(QStringLiteral("BottomMarginTextField"));
  BottomMarginTextField->setAccessibleName(Strings::kCheckBottomMargincm());
  ColonLabel1->setBuddy(BottomMarginTextField);
  layout->Place(BottomMarginTextField, QRect(224, 521, 60, 23), AnchorLeft | AnchorBottom);
  BottomMarginTextFieldUpDownArrows = new DataWindows::UpDownArrows(this);
  layout->Place(BottomMarginTextFieldUpDownArrows, QRect(284, 521, 13, 23),
                AnchorLeft | AnchorBottom);
  TestButton = new CustomPushButton(Strings::kPrintTest(), this);
  TestButton->setObjectName(QStringLiteral("TestButton"));
  TestButton->setAutoDefault(false);
  layout->Place(TestButton, QRect(902, 521, 163, 24), AnchorRight | AnchorBottom);
  HelpButton = new CustomHelpButton(this);
  HelpButton->setToolTip(Strings::kHelp());
  layout->Place(HelpButton, QRect(9, 567, 34, 20), AnchorLeft | AnchorBottom);
  lblLoadStatus = new QLabel(this);
  lblLoadStatus->setObjectName(QStringLiteral("lblLoadStatus"));
  layout->Place(lblLoadStatus, QRect(55, 569, 773, 17), AnchorLeft | AnchorRight | AnchorBottom);
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  // Escape is Cancel: the window has no close box.
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);
  layout->Place(OKCancelButtonsContainer1, QRect(849, 563, 221, 32), AnchorRight | AnchorBottom);

  ppView = new QStackedWidget(this);
  ppView->addWidget(new QWidget);
  PreviewCC1 = new ReportKit::PreviewCC;
  ppView->addWidget(PreviewCC1);
  ppView->setGeometry(-2000, -2000, 100, 100);
  ppView->hide();
  Placard1 = new QFrame(this);
  Placard1->setGeometry(-2000, -2000, 10, 10);
  Placard1->hide();
  ProgressWheel2 = new ReportKit::ProgressWheel(this);
  ProgressWheel2->setGeometry(-2000, -2000, 16, 16);
  ProgressWheel2->hide();

  // At its design size until shown, so that its opening may fit its row to the text size.
  content->resize(kDesign);

  setTabOrder(DesignSpace->Scroller->Designer, BottomMarginTextField);
  setTabOrder(BottomMarginTextField, TestButton);
  setTabOrder(TestButton, HelpButton);
  setTabOrder(HelpButton, OKCancelButtonsContainer1);

  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::Open, this, [this] {
    OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kSave()));
    OKCancelButtonsContainer1->CancelButton()->setText(UI::SmartTitleCase(Strings::kCancel()));
  });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          [this] { OKCancelButtonsContainer1_OKAction(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { close(); });
  connect(HelpButton, &CustomHelpButton::Action, this, [] { app().OpenHelpManual(20); });
  connect(TestButton, &CustomPushButton::clicked, this, [this] { TestButton_Action(); });
  connect(BottomMarginTextFieldUpDownArrows, &DataWindows::UpDownArrows::Down, this,
          [this] { BottomMarginTextFieldUpDownArrows_Down(); });
  connect(BottomMarginTextFieldUpDownArrows, &DataWindows::UpDownArrows::Up, this,
          [this] { BottomMarginTextFieldUpDownArrows_Up(); });
  // The arrows take no focus; the arrow keys in the field step alike.
  BottomMarginTextField->installEventFilter(this);
  connect(DesignSpace, &ReportKit::DesignerCC::MouseCoordinates, this,
          [this](qint64 x, qint64 y) { DesignSpace_MouseCoordinates(x, y); });
  connect(DesignSpace, &ReportKit::DesignerCC::LoadStatusUpdate, this,
          [this](const QString& text) { DesignSpace_LoadStatusUpdate(text); });
  // An item moved or chosen from the keyboard shows its place without a pointer move.
  const auto refresh = [this] { DesignSpace_MouseCoordinates(mPointerX, mPointerY); };
  connect(DesignSpace->Scroller->Designer, &ReportKit::DesignCanvas::ItemsMoved, this, refresh);
  connect(DesignSpace->Scroller->Designer, &ReportKit::DesignCanvas::SelectionChanged, this,
          refresh);
}

winReportDesigner::~winReportDesigner() {
  ReportKit::Notifications::unregisterObserver(reportRun(), this);
  ReportKit::Notifications::unregisterObserver(updateToolbar(), this);
}

bool winReportDesigner::eventFilter(QObject* watched, QEvent* event) {
  if (watched == BottomMarginTextField && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      if (key->key() == Qt::Key_Up) {
        BottomMarginTextFieldUpDownArrows_Up();
        return true;
      }
      if (key->key() == Qt::Key_Down) {
        BottomMarginTextFieldUpDownArrows_Down();
        return true;
      }
    }
  }
  return HighContrastFriendlyWindow::eventFilter(watched, event);
}

void winReportDesigner::SwitchView(int view) {
  ppView->setCurrentIndex(view == 0 ? 0 : 1);
  if (view == 0) DesignSpace->Scroller->Designer->setFocus();
}

void winReportDesigner::FitToScreen() {
  QScreen* on = screen();
  if (!on) return;
  const QMargins border = expectedFrame(*this);
  const QRect area = on->availableGeometry();
  const QSize room(area.width() - border.left() - border.right(),
                   area.height() - border.top() - border.bottom());
  const CalibrationWindowRoom fit =
      FitCalibrationWindow(kDesign + mTextRoom, kLeast + mTextRoom, room);
  setMinimumSize(fit.least);
  // Only sized: its opening rule places it over its owner at whatever size it takes, before it
  // shows and as its open step grows it. Moved here, it stood centred on the screen instead.
  if (fit.size != size()) resize(fit.size);
}

void winReportDesigner::Open() {
  MakeHighContrastFriendly();
  ReportKit::Notifications::registerObserver(reportRun(), this, [] {});
  ReportKit::Notifications::registerObserver(updateToolbar(), this,
                                             [this] { UpdateToolbarMenuItems(); });
  UpdateToolbarMenuItems();
  // The margin's row in the text size the user chose (its caption with its colon by now), as
  // the entry windows take it; the window is then fitted for the room that row takes.
  QWidget& content = *Page->widget();
  const QSize designed = content.minimumSize();
  if (UI::FitFormToTextSize(content)) {
    mTextRoom = content.minimumSize() - designed;
    FitToScreen();
  }
  DesignSpace->Scroller->Designer->setFocus();
}

void winReportDesigner::closeEvent(QCloseEvent* event) {
  ReportKit::Notifications::unregisterObserver(reportRun(), this);
  ReportKit::Notifications::unregisterObserver(updateToolbar(), this);
  HighContrastFriendlyWindow::closeEvent(event);
}

void winReportDesigner::DesignSpace_LoadStatusUpdate(const QString& text) {
  lblLoadStatus->setText(text);
  lblLoadStatus->setVisible(!text.isEmpty());
}

void winReportDesigner::DesignSpace_MouseCoordinates(qint64 x, qint64 y) {
  mPointerX = x;
  mPointerY = y;
  if (lblLoadStatus->isHidden()) {
    lblLoadStatus->show();
    ProgressWheel2->hide();
  }
  x = std::clamp<qint64>(x, 0, kPageWidth);
  y = std::clamp<qint64>(y, 0, kPageHeight);
  // A selected check item shows where it stands, wherever the pointer is.
  if (ReportKit::PrintBand* band = checkBand(DesignSpace)) {
    for (const ReportKit::DesignItem* item : band->Items()) {
      if (!item->Selected) continue;
      x = qint64(std::trunc(item->Left));
      y = qint64(std::trunc(item->Top));
      break;
    }
  }
  lblLoadStatus->setText(PointerReadout(double(x), double(y)));
}

void winReportDesigner::BottomMarginTextFieldUpDownArrows_Down() {
  const double v = ReadCentimetres(BottomMarginTextField->text()).value_or(0);
  if (v > 0)
    BottomMarginTextField->setText(CentimetresText(v - 0.1));
  else
    Platform::beep();
}

void winReportDesigner::BottomMarginTextFieldUpDownArrows_Up() {
  const double v = ReadCentimetres(BottomMarginTextField->text()).value_or(0);
  if (v < kMaximumBottomMarginCentimetres)
    BottomMarginTextField->setText(CentimetresText(v + 0.1));
  else
    Platform::beep();
}

std::optional<double> winReportDesigner::marginPoints() const {
  const QString text = BottomMarginTextField->text();
  // Shown rounded to a tenth, the stored margin would move on every save untouched.
  if (text == Options.BottomMarginText) return Options.Layout.BottomMargin;
  const auto centimetres = ReadCentimetres(text);
  if (!centimetres) return std::nullopt;
  return *centimetres * kPointsPerCentimetre;
}

void winReportDesigner::readLayout(CheckLayout& layout) const {
  if (const ReportKit::PrintBand* band = checkBand(DesignSpace))
    ReadCheckBand(band->SerializeJSON(), layout);
}

void winReportDesigner::OKCancelButtonsContainer1_OKAction() {
  const auto centimetres = ReadCentimetres(BottomMarginTextField->text());
  if (!centimetres || *centimetres < 0 || *centimetres > kMaximumBottomMarginCentimetres) {
    Platform::msgBox(Strings::kTheBottomMarginYouSpecifiedIsInvalid());
    BottomMarginTextField->setText(CentimetresText(0));
    BottomMarginTextField->setFocus();
    return;
  }
  CheckLayout layout = CheckLayout::Preset(Options.Preset);
  readLayout(layout);
  layout.BottomMargin = *marginPoints();
  layout.StorePreset(Options.Preset);
  close();
}

void winReportDesigner::TestButton_Action() {
  PrintRequest request;
  request.TransactionIds.clear();
  request.FirstNumber = 101;
  request.Test = true;
  request.ChecksOnFirstPage = Options.ChecksFirstPage;
  // As in the real print, stubs take the place of vouchers.
  request.Vouchers = Options.Stub ? 0 : Options.Vouchers;
  request.Landscape = Options.Landscape;
  request.PayeeAddress = Options.PayeeAddress;
  request.Stubs = Options.Stub;
  request.FontName = Options.FontName;
  request.FontSize = Options.FontSize;
  // An item the design lacks prints at the check's corner.
  for (const CheckItem& item : CheckItems())
    request.Layout.*item.left = request.Layout.*item.top = 0;
  readLayout(request.Layout);
  // No range test here: the test shows what any margin does.
  request.Layout.BottomMargin = marginPoints().value_or(0);
  Print(request, nullptr);
}

void OpenCheckCalibration(const CalibrationHandOver& handOver) {
  const QString file = Reporting::Templates::ChecksReport();
  QJsonObject report;
  try {
    report = ReportKit::Json::parseTemplate(Reporting::CleanUpText(Reporting::TemplateText(file)));
  } catch (const ReportKit::TemplateError&) {
    report = {};
  }
  // Only a damaged installation lacks the sample check.
  if (!PatchCheckTemplate(report, handOver.Layout)) {
    UI::ReportWindowNotAvailable(Strings::kCalibrateCheckPrinting());
    return;
  }
  winReportDesigner window;
  window.Options = handOver;
  window.BottomMarginTextField->setText(handOver.BottomMarginText);
  window.DesignSpace->Init();
  window.DesignSpace->ConnectSQLite(app().ReportStaging());
  window.DesignSpace->LoadReport(report);
  window.SwitchView(0);
  window.FitToScreen();
  UI::OpenWindow(&window, true, false, nullptr);
}

void InstallCheckCalibration() {
  UI::windowOpeners().Register<OpenCalibration>(QStringLiteral("winReportDesigner"),
                                                &OpenCheckCalibration);
}

}  // namespace Checks
