// Scanning: the scanners that can be reached, a session with one of them, its scan modes
// (functional units: flatbed, transparency units, document feeder) and one scan of every page
// it gives into images in memory, with progress and cancel. The device work is blocking and, with
// network backends, slow: it runs on a worker thread of its own, and the Scanner object reports
// to the thread that made it through queued signals. A Backend does the device work: SANE on
// this system, a fake in tests.
#pragma once

#include <QImage>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace Platform::Scanner {

// Functional unit codes, as the scanner window's scan modes name them.
enum Unit : int { Flatbed = 0, PositiveTransparency = 1, NegativeTransparency = 2, DocumentFeeder = 3 };

struct Device {
  QString name;  // the backend's device name, which identifies it ("test:0")
  QString vendor;
  QString model;
  QString type;
  // What a list shows: vendor and model, or the name when the backend gives neither.
  QString label() const;
  bool operator==(const Device& o) const { return name == o.name; }
};

struct Session {
  QString device;
  QList<int> units;  // the units the device offers, in its order
  int unit = -1;     // the one selected, -1 when none
  QList<int> resolutions;  // dpi the device takes; empty when it gives a range
  int minResolution = 0;   // the range, when it gives one
  int maxResolution = 0;
};

struct ScanRequest {
  int unit = -1;            // the unit to scan from; -1 keeps the selected one
  int minResolution = 100;  // the smallest resolution the device takes from this one up
  bool colour = true;       // colour, else grey
  // Device-specific options by their backend names, set before the scan (tests use these).
  QMap<QString, QVariant> options;
  // The most pages a feeder run takes.
  int maxPages = 100;
};

struct ScanResult {
  QList<QImage> pages;
  bool cancelled = false;
  QString error;  // empty when the scan went well
  int resolution = 0;
};

// The device work, always called on the scanner's worker thread, one call at a time.
class Backend {
 public:
  virtual ~Backend() = default;
  // Every scanner reachable now; an error leaves the list empty with the reason.
  virtual QList<Device> devices(QString* error) = 0;
  virtual bool open(const QString& device, Session* session, QString* error) = 0;
  virtual bool selectUnit(int unit, Session* session, QString* error) = 0;
  // Scans every page (one from a flatbed, until the feeder is empty from a feeder); percent
  // runs 0..100 for each page. Stops soon after cancel becomes true.
  virtual ScanResult scan(const ScanRequest& request, const std::function<void(int)>& percent,
                          const std::atomic<bool>& cancel) = 0;
  virtual void close() = 0;
};

// The SANE library's backends (the system's configuration, or SANE_CONFIG_DIR's). The library
// is loaded at the first call that needs it and kept for the run, so a run that never scans
// never maps it; one that cannot be loaded is told as any other SANE failure.
inline constexpr const char* kSaneLibrary = "libsane.so.1";
std::unique_ptr<Backend> makeSaneBackend(
    const QString& library = QString::fromLatin1(kSaneLibrary));

// A scanner of images given, for tests: devices come and go as the test says, and a scan hands
// over the pages after `stepsPerPage` progress steps, each waiting for `stepGate` when set.
class FakeBackend : public Backend {
 public:
  QList<Device> devices(QString* error) override;
  bool open(const QString& device, Session* session, QString* error) override;
  bool selectUnit(int unit, Session* session, QString* error) override;
  ScanResult scan(const ScanRequest& request, const std::function<void(int)>& percent,
                  const std::atomic<bool>& cancel) override;
  void close() override;

  // What the fake offers; guarded, since a test changes it while the worker reads it.
  void setDevices(const QList<Device>& devices);
  void setPages(const QList<QImage>& pages);
  void setFailure(const QString& error);  // every open and scan fails with it while set
  QList<int> units = {Flatbed, DocumentFeeder};
  int stepsPerPage = 4;
  std::function<void()> stepGate;
  // What was asked, for the test to read after the signals came.
  QList<ScanRequest> requests;
  QString opened;

 private:
  QMutex mMutex;
  QList<Device> mDevices;
  QList<QImage> mPages;
  QString mFailure;
  int mUnit = Flatbed;
};

class Scanner : public QObject {
  Q_OBJECT

 public:
  // Takes the backend; nothing runs until a call asks for it.
  explicit Scanner(std::unique_ptr<Backend> backend, QObject* parent = nullptr);
  // Cancels a running scan and waits for the worker to end.
  ~Scanner() override;

  // Lists the devices now and then every intervalMs, reporting arrivals and departures.
  void startBrowsing(int intervalMs = 2000);
  void stopBrowsing();
  // The devices known from the last listing.
  QList<Device> devices() const { return mDevices; }

  void openSession(const QString& device);
  void selectUnit(int unit);
  void startScan(const ScanRequest& request = {});
  // Asks a running scan to stop; it ends with scanFinished, cancelled.
  void cancelScan();
  bool isScanning() const { return mScanning; }

 signals:
  void deviceAdded(const Platform::Scanner::Device& device);
  void deviceRemoved(const Platform::Scanner::Device& device);
  void browseFailed(const QString& error);
  // After each listing, its arrivals and departures reported: how many devices it found.
  void listed(int devices);
  void sessionReady(const Platform::Scanner::Session& session);
  void sessionFailed(const QString& error);
  void unitSelected(const Platform::Scanner::Session& session);
  void progress(int percent);
  void scanFinished(const Platform::Scanner::ScanResult& result);

 private:
  void onListed(const QList<Device>& now, const QString& error);
  // Runs the work on the worker thread, in order.
  void post(std::function<void()> work);

  std::unique_ptr<Backend> mBackend;
  QThread* mThread = nullptr;
  QObject* mWorker = nullptr;  // lives on mThread
  class QTimer* mBrowse = nullptr;  // lives on mThread
  QList<Device> mDevices;
  std::atomic<bool> mCancel{false};
  bool mScanning = false;
  bool mListing = false;
};

}  // namespace Platform::Scanner

Q_DECLARE_METATYPE(Platform::Scanner::Device)
Q_DECLARE_METATYPE(Platform::Scanner::Session)
Q_DECLARE_METATYPE(Platform::Scanner::ScanResult)
