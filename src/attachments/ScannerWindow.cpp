/*
 * Lists the scanners found, opens a session with the selected one, scans, and hands the pages as
 * JPEG files to the attachment window. Open connects the Scanner's signals and starts browsing;
 * selecting a row asks for a session, deviceDidBecomeReady fills the modes and enables ScanButton,
 * StartScan sends the request, and didCompleteScan saves the pages, passes them to winAttach and
 * closes the window. These steps share mSession and mHasSession, the session last reported, and
 * mWaiting, which is true while a wait cursor still has to be taken away.
 */
#include "attachments/ScannerWindow.h"

#include <syslog.h>

#include <algorithm>

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>

#include "attachments/AttachmentWindow.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/sqlite/PrivateFiles.h"
#include "platform/timer/Timer.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

using namespace Platform::Scanner;

namespace {

// Returns a reference so that SetBackendFactory can assign through it. The function-local static
// is built at first use and starts empty, which Open takes as a request for the SANE backend.
winScanMac::BackendFactory& backendFactory() {
  static winScanMac::BackendFactory factory;
  return factory;
}

// The one line each scanner event leaves in the system log.
void logEvent(const char* name) { syslog(LOG_INFO, "MyImageCaptureEvents.%s", name); }

// The scan modes' texts, fixed and not translated.
QString unitText(int unit) {
  switch (unit) {
    case Flatbed:
      return QStringLiteral("Flatbed");
    case PositiveTransparency:
      return QStringLiteral("Postive Transparency");
    case NegativeTransparency:
      return QStringLiteral("Negative Transparency");
    case DocumentFeeder:
      return QStringLiteral("Document Feeder");
    default:
      // An empty text marks a unit this window does not offer; deviceDidBecomeReady leaves such
      // units out of the menu.
      return {};
  }
}

// Removes what is in the folder but keeps the folder itself. Hidden and system entries are listed
// too, since they would otherwise stay behind.
void emptyFolder(const QString& folder) {
  QDir dir(folder);
  for (const QFileInfo& item : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                 QDir::Hidden | QDir::System)) {
    // isDir() follows symbolic links, so a link to a folder is singled out and removed as a link;
    // removing it recursively could delete files outside this folder.
    if (item.isDir() && !item.isSymLink())
      QDir(item.absoluteFilePath()).removeRecursively();
    else
      QFile::remove(item.absoluteFilePath());
  }
}

}  // namespace

// Open reads the factory, so a change affects windows opened afterwards and not one that already
// has its Scanner.
void winScanMac::SetBackendFactory(BackendFactory factory) { backendFactory() = std::move(factory); }

QString winScanMac::DocumentName(const QDate& day) {
  return Strings::kScan() + QLatin1Char(' ') + day.toString(QStringLiteral("yyyy-MM-dd"));
}

// Pages count from 1: where kScan reads "Scan", the second page on 5 March 2024 is "Scan
// 2024-03-05 2.jpg". A second scan that day produces the same names again.
QString winScanMac::PageFileName(const QDate& day, int page) {
  return DocumentName(day) + QLatin1Char(' ') + QString::number(page) + QStringLiteral(".jpg");
}

// Empty when there is no log folder or the folder cannot be made; callers have to test for that
// before building a path from it.
QString winScanMac::WorkingFolder() {
  const QString log = Data::GetLogFolder();
  if (log.isEmpty()) return {};
  const QString folder = QDir(log).filePath(QStringLiteral("scans"));
  if (!Platform::makePrivateFolders(folder)) return {};
  // Set on every call, so a folder that already existed with wider permissions is also narrowed to
  // the user alone (0700).
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder;
}

winScanMac::winScanMac(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setWindowTitle(UI::SmartTitleCase(Strings::kScanner()));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(576, 221);

  ScannersLabel = new QLabel(Strings::kScanners() + QLatin1Char(':'), this);
  ScannersLabel->setGeometry(20, 14, 100, 20);
  List = new CustomListBox(this);
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(20, 46, 233, 155);
  List->ColumnCount(2);
  List->HasHeader(false);
  // The first column would hold a device's picture; scanners here come with none, so the
  // name takes the whole row rather than starting after an empty stretch.
  List->ColumnWidths(QStringLiteral("0,*"));
  List->DefaultRowHeight(50);
  List->ScrollBarVertical(true);
  List->HasBorder(true);
  ScannersLabel->setBuddy(List);
  NoScannerLabel = new QLabel(tr("No scanner was found"), this);
  NoScannerLabel->setObjectName(QStringLiteral("NoScannerLabel"));
  NoScannerLabel->setGeometry(List->geometry().adjusted(8, 8, -8, -8));
  NoScannerLabel->setAlignment(Qt::AlignCenter);
  NoScannerLabel->setWordWrap(true);
  NoScannerLabel->hide();

  ModeLabel = new QLabel(Strings::kScanMode() + QLatin1Char(':'), this);
  ModeLabel->setGeometry(244, 14, 100, 20);
  ModeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PopupMode = new QComboBox(this);
  PopupMode->setObjectName(QStringLiteral("PopupMode"));
  PopupMode->setGeometry(356, 16, 200, 20);
  PopupMode->setEnabled(false);
  ModeLabel->setBuddy(PopupMode);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(265, 109, 291, 20);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->hide();

  OpenButton = new CustomPushButton(Strings::kOpen(), this);
  OpenButton->setGeometry(356, 181, 80, 20);
  OpenButton->setEnabled(false);
  // The button stays hidden and serves as the route from a list selection to a session:
  // List_Change clicks it in code, which works on a hidden button as long as it is enabled.
  OpenButton->hide();
  ScanButton = new CustomPushButton(Strings::kScan(), this);
  ScanButton->setObjectName(QStringLiteral("ScanButton"));
  ScanButton->setGeometry(476, 181, 80, 20);
  ScanButton->setEnabled(false);
  ScanButton->setDefault(true);

  ProgressTimer = new Platform::Timer(this, 500);
  // The progress signal just stores mPercent; the bar follows at the timer's pace.
  ProgressTimer->onAction = [this](Platform::Timer*) {
    if (!selectedScanner().isEmpty() && mHasSession) ProgressBar1->setValue(mPercent);
  };

  List->onChange = [this] { List_Change(); };
  connect(PopupMode, &QComboBox::currentIndexChanged, this, [this] { PopupMode_Change(); });
  connect(OpenButton, &QPushButton::clicked, this, [this] {
    mWaiting = true;
    UI::ShowWaitCursor(true);
    openCloseSession();
  });
  connect(ScanButton, &QPushButton::clicked, this, [this] { StartScan(); });
  setTabOrder(List, PopupMode);
  setTabOrder(PopupMode, ScanButton);
}

winScanMac::~winScanMac() {
  // If the window goes while a session is still being opened, neither the ready nor the failed
  // handler will run to restore the cursor.
  if (mWaiting) UI::ShowWaitCursor(false);
}

void winScanMac::Open() {
  mScanner = std::make_unique<Scanner>(backendFactory() ? backendFactory()() : makeSaneBackend());
  connect(mScanner.get(), &Scanner::deviceAdded, this, [this](const Device& d) {
    logEvent("deviceBrowserDidAddDevice");
    AddDevice(d);
  });
  connect(mScanner.get(), &Scanner::deviceRemoved, this, [this](const Device& d) {
    logEvent("deviceDidRemove");
    didRemoveDevice(d);
  });
  connect(mScanner.get(), &Scanner::sessionReady, this, [this](const Session& s) {
    logEvent("deviceDidBecomeReady");
    deviceDidBecomeReady(s);
  });
  connect(mScanner.get(), &Scanner::unitSelected, this, [this](const Session& s) {
    logEvent("deviceDidReceiveStatusInformation");
    // This is the answer to selectUnit: from here mSession.unit holds the new mode, against which
    // PopupMode_Change compares.
    mSession = s;
  });
  connect(mScanner.get(), &Scanner::sessionFailed, this, [this](const QString& e) {
    logEvent("deviceDidEncounterError");
    sessionFailed(e);
  });
  connect(mScanner.get(), &Scanner::browseFailed, this,
          [](const QString&) { logEvent("deviceDidEncounterError"); });
  connect(mScanner.get(), &Scanner::progress, this, [this](int percent) { mPercent = percent; });
  // An empty list says why once a listing has ended.
  connect(mScanner.get(), &Scanner::listed, this,
          [this](int) { NoScannerLabel->setVisible(List->RowCount() == 0); });
  connect(mScanner.get(), &Scanner::scanFinished, this, [this](const ScanResult& r) {
    logEvent("scannerDeviceDidCompleteScanWithError");
    didCompleteScan(r);
  });
  PopupMode->clear();
  PopupMode->setEnabled(false);
  ProgressTimer->RunMode(2);
  // Browsing starts after all the connections are made, so a scanner reported at once is not
  // missed.
  mScanner->startBrowsing();
}

void winScanMac::closeEvent(QCloseEvent* event) {
  // Browsing and any scan end with the window: nothing reaches it once it is gone.
  ProgressTimer->RunMode(0);
  if (mScanner) {
    // Disconnecting comes first: a scanFinished raised by cancelScan would otherwise reach
    // didCompleteScan while the window is closing.
    mScanner->disconnect(this);
    mScanner->stopBrowsing();
    mScanner->cancelScan();
  }
  HighContrastFriendlyWindow::closeEvent(event);
}

void winScanMac::AddDevice(const Device& device) {
  // Two scanners of one model are told apart by their device names, both of them.
  const QString label = device.label();
  bool twin = false;
  for (int row = 0; row < List->RowCount(); ++row) {
    if (List->CellTag(row, 1).toString() != label) continue;
    twin = true;
    // With "Model X" listed as usb:001 and a second "Model X" arriving as usb:002, the first row
    // becomes "Model X (usb:001)" and the new one "Model X (usb:002)". The row's tag supplies the
    // name of the device already listed.
    List->Cell(row, 1, labelWithName(label, List->RowTag(row).toString()));
  }
  List->AddRow(QStringList{QString(), twin ? labelWithName(label, device.name) : label});
  List->RowTag(List->LastIndex(), device.name);
  // The plain label is kept apart from the displayed text, which may carry a suffix or be
  // shortened, so that later arrivals can still be compared with it.
  List->CellTag(List->LastIndex(), 1, label);
  NoScannerLabel->hide();
}

QString winScanMac::labelWithName(const QString& label, const QString& name) const {
  const QString suffix = QStringLiteral(" (") + name + QLatin1Char(')');
  const QFontMetrics metrics(List->listFont());
  // The cell's room: its column less the margins the list draws the text within.
  const int room = List->ColumnWidthActual(1) - 12;
  if (metrics.horizontalAdvance(label + suffix) <= room) return label + suffix;
  // The label gives way before the name does: with a room of 220, a label of 150 and a suffix of
  // 90, the label is cut to 130 and the suffix stays whole. A suffix of 230 makes left -10, and
  // the name is then shown alone.
  const int left = room - metrics.horizontalAdvance(suffix);
  // A name longer than the whole room keeps its end, where names of one kind differ.
  if (left < metrics.horizontalAdvance(QStringLiteral("…")))
    return metrics.elidedText(name, Qt::ElideLeft, room);
  return metrics.elidedText(label, Qt::ElideRight, left) + suffix;
}

void winScanMac::didRemoveDevice(const Device& device) {
  // Going from the last row up means that removing a row does not shift those still to be checked.
  for (int row = List->RowCount() - 1; row >= 0; --row)
    if (List->RowTag(row).toString() == device.name) List->RemoveRow(row);
}

QString winScanMac::selectedScanner() const {
  const int row = List->ListIndex();
  return row >= 0 ? List->RowTag(row).toString() : QString();
}

void winScanMac::List_Change() {
  OpenButton->setEnabled(List->ListIndex() >= 0);
  if (OpenButton->isEnabled()) OpenButton->click();
}

void winScanMac::openCloseSession() {
  const QString device = selectedScanner();
  if (device.isEmpty()) return;
  // Selecting the scanner that already has the session opens nothing anew; the stored session is
  // put through the ready handler, which refills the modes and ends the wait cursor.
  if (mHasSession && mSession.device == device) {
    deviceDidBecomeReady(mSession);
    return;
  }
  mScanner->openSession(device);
}

void winScanMac::deviceDidBecomeReady(const Session& session) {
  mSession = session;
  mHasSession = true;
  // Clearing and filling the menu changes its current index, which calls PopupMode_Change;
  // mFilling keeps that from being taken for the user's choice.
  mFilling = true;
  PopupMode->setEnabled(false);
  PopupMode->clear();
  for (int unit : session.units) {
    const QString text = unitText(unit);
    if (text.isEmpty()) continue;
    PopupMode->addItem(text, unit);
    // The first item added becomes current by itself, so it stays selected when the session's unit
    // is not among those offered.
    if (unit == session.unit) PopupMode->setCurrentIndex(PopupMode->count() - 1);
  }
  if (PopupMode->count() > 0) PopupMode->setEnabled(true);
  mFilling = false;
  ScanButton->setEnabled(true);
  if (mWaiting) {
    mWaiting = false;
    UI::ShowWaitCursor(false);
  }
}

void winScanMac::sessionFailed(const QString& error) {
  // The wait cursor goes with the failed request, and the user hears why.
  if (mWaiting) {
    mWaiting = false;
    UI::ShowWaitCursor(false);
  }
  Platform::msgBox(error);
}

void winScanMac::PopupMode_Change() {
  if (mFilling || !PopupMode->isEnabled() || PopupMode->currentIndex() < 0) return;
  if (selectedScanner().isEmpty() || !mHasSession || mSession.unit < 0) return;
  const int unit = PopupMode->currentData().toInt();
  // Choosing the mode already in use sends no request.
  if (unit != mSession.unit) mScanner->selectUnit(unit);
}

void winScanMac::showProgress(bool visible) {
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setVisible(visible);
}

void winScanMac::StartScan() {
  const QString folder = WorkingFolder();
  // Pages left by a scan that did not finish its work are cleared before new ones take the same
  // names.
  if (!folder.isEmpty()) emptyFolder(folder);
  if (selectedScanner().isEmpty() || !mHasSession || mSession.unit < 0) return;
  // ScanButton also stops a running scan. A result marked as cancelled attaches nothing in
  // didCompleteScan and closes the window.
  if (mScanner->isScanning()) {
    mScanner->cancelScan();
    return;
  }
  ScanRequest request;
  // The mode shown is the one scanned from, also while the scanner is still switching to it.
  request.unit = PopupMode->isEnabled() && PopupMode->currentIndex() >= 0
                     ? PopupMode->currentData().toInt()
                     : mSession.unit;
  request.minResolution = 100;
  request.colour = true;
  // Reset so that the timer does not show the last percentage of an earlier scan.
  mPercent = 0;
  mScanner->startScan(request);
  showProgress(true);
  ProgressTimer->RunMode(2);
}

void winScanMac::didCompleteScan(const ScanResult& result) {
  showProgress(false);
  ProgressTimer->RunMode(0);
  if (!result.error.isEmpty() && !result.cancelled) {
    // A failed scan attaches nothing: its pages may be cut short.
    Platform::msgBox(result.error);
    // The window stays open after a failure, so the user can scan again with the same session.
    return;
  }
  const QString folder = WorkingFolder();
  if (!result.cancelled && !folder.isEmpty()) {
    const QDate day = Platform::Clock::today();
    QStringList written;
    // All pages are saved before the first is attached. If page 3 of 5 cannot be saved, the loop
    // stops there, and pages 1 and 2 are still attached.
    for (int i = 0; i < result.pages.size(); ++i) {
      const QString path = QDir(folder).filePath(PageFileName(day, i + 1));
      if (!result.pages[i].save(path, "JPEG", 90)) {
        Platform::msgBox(QStringLiteral("Error writing to file: ") + path);
        break;
      }
      QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
      written.append(path);
    }
    for (const QString& path : written)
      if (winAttach) winAttach->AddFile(path, QFileInfo(path).fileName());
    // The pages are in the data file now; no copy stays behind in the clear.
    emptyFolder(folder);
  }
  // Reached after a completed or a cancelled scan; closeEvent then stops browsing and the timer.
  close();
}
