// winScanMac: scans paper into the attachments of the window that opened it. It lists the
// scanners as the scanner layer finds them (on its worker thread), opens a session with the
// one picked, offers its scan modes, runs one scan into JPEG pages named by the date and their
// number, hands each page to the attachment window and closes itself.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "platform/scanner/Scanner.h"
#include "ui/controls/HighContrastFriendlyWindow.h"

class AttachmentWindow;
class CustomListBox;
class CustomPushButton;
class QComboBox;
class QLabel;
class QProgressBar;

namespace Platform {
class Timer;
}

class winScanMac : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit winScanMac(QWidget* parent = nullptr);
  ~winScanMac() override;

  // Where the backend comes from: SANE unless a test says otherwise.
  using BackendFactory = std::function<std::unique_ptr<Platform::Scanner::Backend>()>;
  static void SetBackendFactory(BackendFactory factory);

  QPointer<AttachmentWindow> winAttach;

  QLabel* ScannersLabel = nullptr;
  CustomListBox* List = nullptr;
  // Over the empty list once a listing found no scanner.
  QLabel* NoScannerLabel = nullptr;
  QLabel* ModeLabel = nullptr;
  QComboBox* PopupMode = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  CustomPushButton* OpenButton = nullptr;
  CustomPushButton* ScanButton = nullptr;
  Platform::Timer* ProgressTimer = nullptr;

  // The page names of a scan on that day: "Scan 2025-01-31 1.jpg", "Scan 2025-01-31 2.jpg"...
  static QString DocumentName(const QDate& day);
  static QString PageFileName(const QDate& day, int page);

  // The selected row's device name; empty when no row is selected.
  QString selectedScanner() const;
  void StartScan();
  // The folder the pages are written to before they are attached; emptied before and after.
  static QString WorkingFolder();

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void AddDevice(const Platform::Scanner::Device& device);
  // The label with the device's name after it, the label cut with "…" where both do not fit,
  // so the name that tells two devices of one model apart stays in sight.
  QString labelWithName(const QString& label, const QString& name) const;
  void didRemoveDevice(const Platform::Scanner::Device& device);
  void deviceDidBecomeReady(const Platform::Scanner::Session& session);
  void sessionFailed(const QString& error);
  void didCompleteScan(const Platform::Scanner::ScanResult& result);
  void List_Change();
  void PopupMode_Change();
  void openCloseSession();
  void showProgress(bool visible);

  std::unique_ptr<Platform::Scanner::Scanner> mScanner;
  Platform::Scanner::Session mSession;  // of the last scanner that became ready
  bool mHasSession = false;
  bool mWaiting = false;  // the wait cursor is shown for a session request
  int mPercent = 0;
  bool mFilling = false;  // the mode popup is being refilled
};
