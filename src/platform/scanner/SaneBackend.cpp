// The SANE backend: the library is loaded and set up at a backend's first listing or open (most
// runs never scan, and it maps a good deal with it), devices are listed with sane_get_devices,
// and a scan sets the source, the colour mode, depth 8, the smallest resolution from the one
// asked up and the whole scan area, then reads each page's frames into an image, each frame's
// parameters checked before its bytes are read.
#include <dlfcn.h>
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QMutex>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/scanner/Scanner.h"

namespace Platform::Scanner {

namespace {

// The library's functions the backend calls; the header gives their types.
struct SaneApi {
  decltype(&::sane_init) init;
  decltype(&::sane_exit) exit;
  decltype(&::sane_get_devices) get_devices;
  decltype(&::sane_open) open;
  decltype(&::sane_close) close;
  decltype(&::sane_cancel) cancel;
  decltype(&::sane_get_option_descriptor) get_option_descriptor;
  decltype(&::sane_control_option) control_option;
  decltype(&::sane_start) start;
  decltype(&::sane_get_parameters) get_parameters;
  decltype(&::sane_read) read;
  decltype(&::sane_strstatus) strstatus;
};

// A SANE library loaded once and kept for the run: its functions are never unmapped while a
// backend or a reader thread of one of its backends may still be in them.
struct SaneLibrary {
  SaneApi api{};
  // sane_init and sane_exit pair up over every backend of the process that uses it.
  QMutex initMutex;
  int users = 0;
  SANE_Status initStatus = SANE_STATUS_GOOD;
};

QString notLoaded(const QString& path, const char* why) {
  return QStringLiteral("The scanner library (%1) could not be loaded: %2")
      .arg(path, why ? QString::fromLocal8Bit(why) : QStringLiteral("unknown reason"));
}

template <typename F>
bool resolve(void* handle, const char* name, F* out) {
  *out = reinterpret_cast<F>(dlsym(handle, name));
  return *out != nullptr;
}

// The library at `path`, loaded at its first use; null with the reason when it cannot be loaded
// or lacks a function. A failure is not kept, so a later listing tries again.
SaneLibrary* loadSane(const QString& path, QString* error) {
  static QMutex mutex;
  // Never freed: a backend may outlive the statics at exit.
  static auto& loaded = *new std::map<QString, SaneLibrary*>;
  QMutexLocker lock(&mutex);
  if (const auto it = loaded.find(path); it != loaded.end()) return it->second;
  dlerror();
  void* handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    *error = notLoaded(path, dlerror());
    return nullptr;
  }
  SaneApi api{};
  const bool whole =
      resolve(handle, "sane_init", &api.init) && resolve(handle, "sane_exit", &api.exit) &&
      resolve(handle, "sane_get_devices", &api.get_devices) &&
      resolve(handle, "sane_open", &api.open) && resolve(handle, "sane_close", &api.close) &&
      resolve(handle, "sane_cancel", &api.cancel) &&
      resolve(handle, "sane_get_option_descriptor", &api.get_option_descriptor) &&
      resolve(handle, "sane_control_option", &api.control_option) &&
      resolve(handle, "sane_start", &api.start) &&
      resolve(handle, "sane_get_parameters", &api.get_parameters) &&
      resolve(handle, "sane_read", &api.read) && resolve(handle, "sane_strstatus", &api.strstatus);
  if (!whole) {
    *error = notLoaded(path, dlerror());
    dlclose(handle);
    return nullptr;
  }
  auto* library = new SaneLibrary;
  library->api = api;
  loaded.emplace(path, library);
  return library;
}

int unitOfSource(const QString& source) {
  const QString s = source.toLower();
  if (s.contains(QLatin1String("negative"))) return NegativeTransparency;
  if (s.contains(QLatin1String("transparen")) || s.contains(QLatin1String("slide")) ||
      s.contains(QLatin1String("positive")) || s.contains(QLatin1String("film")))
    return PositiveTransparency;
  if (s.contains(QLatin1String("adf")) || s.contains(QLatin1String("feeder")) ||
      s.contains(QLatin1String("duplex")))
    return DocumentFeeder;
  if (s.contains(QLatin1String("flatbed")) || s.contains(QLatin1String("normal"))) return Flatbed;
  return -1;
}

// The most bytes one frame of a page may take: more than a letter page in colour at 1200 dpi.
constexpr qint64 kMaxPageBytes = qint64(1) << 30;

bool isChannel(SANE_Frame format) {
  return format == SANE_FRAME_RED || format == SANE_FRAME_GREEN || format == SANE_FRAME_BLUE;
}

QString tooMuchSent() {
  return QStringLiteral("The scanner sent more than %1 MB for one page.")
      .arg(kMaxPageBytes >> 20);
}

// Why a frame cannot be read as its parameters describe it, alone and beside the page's first
// frame (null for the first itself); empty when it can. A backend, or a scanner server on the
// network, says what it likes: a line wider than its bytes would read past them.
QString frameProblem(const SANE_Parameters& p, const SANE_Parameters* first) {
  if (p.format != SANE_FRAME_GRAY && p.format != SANE_FRAME_RGB && !isChannel(p.format))
    return QStringLiteral("The scanner sent a frame of a kind that is not read (%1).")
        .arg(int(p.format));
  if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0 || p.lines < -1)
    return QStringLiteral("The scanner's page does not add up: %1 pixels a line in %2 bytes, "
                          "%3 lines.")
        .arg(p.pixels_per_line)
        .arg(p.bytes_per_line)
        .arg(p.lines);
  const qint64 channels = p.format == SANE_FRAME_RGB ? 3 : 1;
  const qint64 needed = (qint64(p.pixels_per_line) * p.depth * channels + 7) / 8;
  if (p.bytes_per_line < needed)
    return QStringLiteral("The scanner's page does not add up: a line of %1 pixels needs %2 "
                          "bytes, more than the %3 it gives a line.")
        .arg(p.pixels_per_line)
        .arg(needed)
        .arg(p.bytes_per_line);
  if (p.lines > 0 && qint64(p.lines) * p.bytes_per_line > kMaxPageBytes)
    return QStringLiteral("The scanner's page is larger than a page may be (%1 lines of %2 "
                          "bytes, at most %3 MB).")
        .arg(p.lines)
        .arg(p.bytes_per_line)
        .arg(kMaxPageBytes >> 20);
  // A page is one grey or colour frame, or one frame for each colour, all of the same size.
  const bool alone = !first && p.last_frame;
  const bool matches = first && isChannel(first->format) && isChannel(p.format) &&
                       p.depth == first->depth && p.pixels_per_line == first->pixels_per_line &&
                       p.bytes_per_line == first->bytes_per_line && p.lines == first->lines;
  if (!alone && !matches && !(!first && isChannel(p.format)))
    return QStringLiteral("The scanner's frames of one page do not match.");
  return {};
}

// The page's image of `lines` lines; false with the reason when none that large can be made.
bool makeImage(const SANE_Parameters& p, int lines, QImage* out, QString* said) {
  const bool rgb = p.format == SANE_FRAME_RGB || isChannel(p.format);
  *out = QImage(p.pixels_per_line, lines, rgb ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
  if (!out->isNull()) return true;
  *said = QStringLiteral("The scanner's page of %1 \u00D7 %2 pixels is too large to be made into "
                         "an image.")
              .arg(p.pixels_per_line)
              .arg(lines);
  return false;
}

class SaneBackend : public Backend {
 public:
  explicit SaneBackend(QString library) : mLibraryPath(std::move(library)) {}
  ~SaneBackend() override {
    close();
    if (!mLibrary) return;
    QMutexLocker lock(&mLibrary->initMutex);
    if (--mLibrary->users == 0) mApi->exit();
  }

  QList<Device> devices(QString* error) override {
    QList<Device> out;
    QString why;
    if (!ready(&why)) {
      if (error) *error = why;
      return out;
    }
    const SANE_Device** list = nullptr;
    const SANE_Status status = mApi->get_devices(&list, SANE_FALSE);
    if (status != SANE_STATUS_GOOD) {
      if (error) *error = statusText(status);
      return out;
    }
    if (error) error->clear();
    for (int i = 0; list && list[i]; ++i)
      out.append(Device{QString::fromUtf8(list[i]->name), QString::fromUtf8(list[i]->vendor),
                        QString::fromUtf8(list[i]->model), QString::fromUtf8(list[i]->type)});
    return out;
  }

  bool open(const QString& device, Session* session, QString* error) override {
    close();
    if (!ready(error)) return false;
    const SANE_Status status = mApi->open(device.toUtf8().constData(), &mHandle);
    if (status != SANE_STATUS_GOOD) {
      mHandle = nullptr;
      *error = statusText(status);
      return false;
    }
    mDevice = device;
    *session = describe();
    return true;
  }

  bool selectUnit(int unit, Session* session, QString* error) override {
    if (!mHandle) {
      *error = QStringLiteral("No scanner session is open.");
      return false;
    }
    if (!setSourceFor(unit, error)) return false;
    *session = describe();
    return true;
  }

  ScanResult scan(const ScanRequest& request, const std::function<void(int)>& percent,
                  const std::atomic<bool>& cancel) override {
    ScanResult result;
    if (!mHandle) {
      result.error = QStringLiteral("No scanner session is open.");
      return result;
    }
    QString error;
    if (request.unit >= 0 && !setSourceFor(request.unit, &error)) {
      result.error = error;
      return result;
    }
    const int unit = currentUnit();
    setString(SANE_NAME_SCAN_MODE, request.colour ? SANE_VALUE_SCAN_MODE_COLOR
                                                  : SANE_VALUE_SCAN_MODE_GRAY);
    setNumber(SANE_NAME_BIT_DEPTH, 8);
    result.resolution = chooseResolution(request.minResolution);
    if (result.resolution > 0) setNumber(SANE_NAME_SCAN_RESOLUTION, result.resolution);
    // The whole scanning surface.
    for (const char* name : {SANE_NAME_SCAN_TL_X, SANE_NAME_SCAN_TL_Y})
      setToEnd(name, false);
    for (const char* name : {SANE_NAME_SCAN_BR_X, SANE_NAME_SCAN_BR_Y}) setToEnd(name, true);
    for (auto it = request.options.begin(); it != request.options.end(); ++it)
      setVariant(it.key(), it.value());

    for (int page = 0; page < request.maxPages; ++page) {
      if (cancel) {
        result.cancelled = true;
        break;
      }
      QImage image;
      QString said;
      const SANE_Status status = scanPage(&image, &said, percent, cancel);
      if (status == SANE_STATUS_NO_DOCS && page > 0) break;  // the feeder is empty
      if (status == SANE_STATUS_CANCELLED || cancel) {
        result.cancelled = true;
        break;
      }
      if (status != SANE_STATUS_GOOD) {
        result.error = said.isEmpty() ? statusText(status) : said;
        break;
      }
      result.pages.append(image);
      if (unit != DocumentFeeder) break;
    }
    mApi->cancel(mHandle);
    // A cancelled or failed run hands over no pages, so nothing half-done is attached.
    if (result.cancelled || !result.error.isEmpty()) result.pages.clear();
    return result;
  }

  void close() override {
    if (mHandle) mApi->close(mHandle);
    mHandle = nullptr;
    mDevice.clear();
  }

 private:
  // The library loaded and set up for this backend, at its first need; false with the reason
  // when it cannot be.
  bool ready(QString* error) {
    if (!mLibrary) {
      SaneLibrary* library = loadSane(mLibraryPath, error);
      if (!library) return false;
      QMutexLocker lock(&library->initMutex);
      if (library->users++ == 0) {
        SANE_Int version = 0;
        library->initStatus = library->api.init(&version, nullptr);
      }
      mInitStatus = library->initStatus;
      mLibrary = library;
      mApi = &library->api;
    }
    if (mInitStatus == SANE_STATUS_GOOD) return true;
    *error = statusText(mInitStatus);
    return false;
  }

  QString statusText(SANE_Status status) const {
    return QString::fromUtf8(mApi->strstatus(status));
  }

  // The option's number and descriptor, or -1 when the device has none active by that name.
  int option(const QString& name, const SANE_Option_Descriptor** descriptor = nullptr) const {
    for (SANE_Int i = 1;; ++i) {
      const SANE_Option_Descriptor* d = mApi->get_option_descriptor(mHandle, i);
      if (!d) return -1;
      if (d->name && name == QLatin1String(d->name) && SANE_OPTION_IS_ACTIVE(d->cap)) {
        if (descriptor) *descriptor = d;
        return i;
      }
    }
  }

  QStringList stringList(const QString& name) const {
    const SANE_Option_Descriptor* d = nullptr;
    QStringList out;
    if (option(name, &d) < 0 || d->constraint_type != SANE_CONSTRAINT_STRING_LIST) return out;
    for (int i = 0; d->constraint.string_list[i]; ++i)
      out.append(QString::fromUtf8(d->constraint.string_list[i]));
    return out;
  }

  QString stringValue(const QString& name) const {
    const SANE_Option_Descriptor* d = nullptr;
    const int n = option(name, &d);
    if (n < 0 || d->type != SANE_TYPE_STRING) return {};
    QByteArray buffer(d->size + 1, '\0');
    if (mApi->control_option(mHandle, n, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) !=
        SANE_STATUS_GOOD)
      return {};
    return QString::fromUtf8(buffer.constData());
  }

  bool setString(const QString& name, const QString& value) {
    const SANE_Option_Descriptor* d = nullptr;
    const int n = option(name, &d);
    if (n < 0 || d->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(d->cap)) return false;
    QByteArray buffer = value.toUtf8();
    buffer.resize(std::max<qsizetype>(d->size, buffer.size() + 1), '\0');
    return mApi->control_option(mHandle, n, SANE_ACTION_SET_VALUE, buffer.data(), nullptr) ==
           SANE_STATUS_GOOD;
  }

  bool setNumber(const QString& name, double value) {
    const SANE_Option_Descriptor* d = nullptr;
    const int n = option(name, &d);
    if (n < 0 || !SANE_OPTION_IS_SETTABLE(d->cap) || d->size < int(sizeof(SANE_Word))) return false;
    SANE_Word word;
    if (d->type == SANE_TYPE_FIXED) word = SANE_FIX(value);
    else if (d->type == SANE_TYPE_INT || d->type == SANE_TYPE_BOOL) word = SANE_Word(std::lround(value));
    else return false;
    // Array options take the value in every element.
    std::vector<SANE_Word> words(size_t(d->size) / sizeof(SANE_Word), word);
    return mApi->control_option(mHandle, n, SANE_ACTION_SET_VALUE, words.data(), nullptr) ==
           SANE_STATUS_GOOD;
  }

  void setVariant(const QString& name, const QVariant& value) {
    const SANE_Option_Descriptor* d = nullptr;
    if (option(name, &d) < 0) return;
    if (d->type == SANE_TYPE_STRING) setString(name, value.toString());
    else setNumber(name, value.typeId() == QMetaType::Bool ? (value.toBool() ? 1 : 0)
                                                           : value.toDouble());
  }

  double toNumber(const SANE_Option_Descriptor* d, SANE_Word w) const {
    return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w);
  }

  // Sets a geometry option to the start (or the end) of its range.
  void setToEnd(const char* name, bool end) {
    const SANE_Option_Descriptor* d = nullptr;
    if (option(QString::fromLatin1(name), &d) < 0) return;
    if (d->constraint_type == SANE_CONSTRAINT_RANGE)
      setNumber(QString::fromLatin1(name),
                toNumber(d, end ? d->constraint.range->max : d->constraint.range->min));
  }

  void readResolutions(Session* s) const {
    const SANE_Option_Descriptor* d = nullptr;
    if (option(QStringLiteral(SANE_NAME_SCAN_RESOLUTION), &d) < 0) return;
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
      for (int i = 1; i <= d->constraint.word_list[0]; ++i)
        s->resolutions.append(int(std::lround(toNumber(d, d->constraint.word_list[i]))));
    } else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
      s->minResolution = int(std::lround(toNumber(d, d->constraint.range->min)));
      s->maxResolution = int(std::lround(toNumber(d, d->constraint.range->max)));
    }
  }

  // The smallest resolution the device takes from `least` up, else its largest; 0 when it has
  // no resolution option.
  int chooseResolution(int least) const {
    Session s;
    readResolutions(&s);
    if (!s.resolutions.isEmpty()) {
      QList<int> sorted = s.resolutions;
      std::sort(sorted.begin(), sorted.end());
      for (int r : sorted)
        if (r >= least) return r;
      return sorted.last();
    }
    if (s.maxResolution > 0) return std::clamp(least, s.minResolution, s.maxResolution);
    return 0;
  }

  int currentUnit() const {
    if (option(QStringLiteral(SANE_NAME_SCAN_SOURCE)) < 0) return Flatbed;
    return unitOfSource(stringValue(QStringLiteral(SANE_NAME_SCAN_SOURCE)));
  }

  bool setSourceFor(int unit, QString* error) {
    for (const QString& source : stringList(QStringLiteral(SANE_NAME_SCAN_SOURCE)))
      if (unitOfSource(source) == unit && setString(QStringLiteral(SANE_NAME_SCAN_SOURCE), source))
        return true;
    if (unit == Flatbed && option(QStringLiteral(SANE_NAME_SCAN_SOURCE)) < 0) return true;
    *error = QStringLiteral("The scanner does not offer that scan mode.");
    return false;
  }

  Session describe() const {
    Session s;
    s.device = mDevice;
    const QStringList sources = stringList(QStringLiteral(SANE_NAME_SCAN_SOURCE));
    for (const QString& source : sources) {
      const int unit = unitOfSource(source);
      if (unit >= 0 && !s.units.contains(unit)) s.units.append(unit);
    }
    if (sources.isEmpty()) s.units = {Flatbed};
    s.unit = currentUnit();
    readResolutions(&s);
    return s;
  }

  // One page: every frame read into the image (three-pass frames into their channel). A frame's
  // parameters are checked before a byte of it is read; `said` tells why a page was refused.
  SANE_Status scanPage(QImage* image, QString* said, const std::function<void(int)>& percent,
                       const std::atomic<bool>& cancel) {
    QByteArray data;
    QByteArray channels[3];
    SANE_Parameters p{};
    SANE_Parameters first{};
    QImage out;
    bool unended = false;
    for (int index = 0;; ++index) {
      SANE_Status status = mApi->start(mHandle);
      if (status != SANE_STATUS_GOOD) return status;
      status = mApi->get_parameters(mHandle, &p);
      if (status != SANE_STATUS_GOOD) return status;
      if (p.depth != 8 && p.depth != 1 && p.depth != 16) return SANE_STATUS_UNSUPPORTED;
      if (const QString why = frameProblem(p, index == 0 ? nullptr : &first); !why.isEmpty()) {
        *said = why;
        return SANE_STATUS_INVAL;
      }
      if (index == 0) first = p;
      const qint64 expected = p.lines > 0 ? qint64(p.bytes_per_line) * p.lines : -1;
      // A page of known size has its image before it is read, so one that cannot be made is
      // refused before its bytes come.
      if (index == 0 && expected > 0 && !makeImage(p, p.lines, &out, said))
        return SANE_STATUS_INVAL;
      QByteArray frame;
      if (expected > 0) frame.reserve(expected);
      percent(0);
      SANE_Byte buffer[65536];
      bool ended = false;
      qint64 received = 0;
      for (;;) {
        if (cancel) {
          mApi->cancel(mHandle);
          return SANE_STATUS_CANCELLED;
        }
        // The last frame's end is read once its page is made: a backend may stop its reader
        // thread at the end of the data, and a thread stopped while it still frees its buffer
        // leaves the allocator locked for every other thread.
        if (p.last_frame && expected > 0 && frame.size() >= expected) break;
        SANE_Int length = 0;
        status = mApi->read(mHandle, buffer, sizeof buffer, &length);
        if (status == SANE_STATUS_EOF) {
          ended = true;
          break;
        }
        if (status != SANE_STATUS_GOOD) return status;
        if (length < 0 || length > SANE_Int(sizeof buffer)) return SANE_STATUS_IO_ERROR;
        received += length;
        if (received > kMaxPageBytes) {
          *said = tooMuchSent();
          return SANE_STATUS_INVAL;
        }
        // Only the bytes that came, and of those only the ones the frame was said to hold.
        const qint64 keep =
            expected > 0 ? std::min<qint64>(length, expected - frame.size()) : qint64(length);
        if (keep > 0) frame.append(reinterpret_cast<const char*>(buffer), qsizetype(keep));
        if (expected > 0) percent(int(std::min<qint64>(100, frame.size() * 100 / expected)));
      }
      switch (p.format) {
        case SANE_FRAME_RED: channels[0] = frame; break;
        case SANE_FRAME_GREEN: channels[1] = frame; break;
        case SANE_FRAME_BLUE: channels[2] = frame; break;
        default: data = frame; break;
      }
      if (p.last_frame) {
        unended = !ended;
        break;
      }
    }
    percent(100);
    const int width = p.pixels_per_line;
    const int bpl = p.bytes_per_line;
    const bool threePass = isChannel(p.format);
    const qsizetype size = threePass ? channels[0].size() : data.size();
    const int lines = int(size / bpl);
    if (lines <= 0) return SANE_STATUS_IO_ERROR;
    if (out.isNull()) {
      if (!makeImage(p, lines, &out, said)) return SANE_STATUS_INVAL;
    } else if (lines < out.height()) {
      out = out.copy(0, 0, width, lines);  // the whole lines that came
    }
    const bool rgb = p.format == SANE_FRAME_RGB || threePass;
    // Every line read holds bpl bytes, at least the pixels' own (frameProblem).
    const auto sample = [&](const QByteArray& bytes, int y, int x, int channel, int stride) -> uchar {
      const char* row = bytes.constData() + qsizetype(y) * bpl;
      if (p.depth == 8) return uchar(row[x * stride + channel]);
      if (p.depth == 16) {  // the high byte, in the machine's order
        quint16 v;
        std::memcpy(&v, row + (qsizetype(x) * stride + channel) * 2, 2);
        return uchar(v >> 8);
      }
      // Depth 1: a set bit is black.
      const qsizetype bit = qsizetype(x) * stride + channel;
      return (uchar(row[bit / 8]) & (0x80 >> (bit % 8))) ? 0 : 255;
    };
    for (int y = 0; y < lines; ++y) {
      uchar* line = out.scanLine(y);
      for (int x = 0; x < width; ++x) {
        if (threePass) {
          for (int c = 0; c < 3; ++c)
            line[x * 3 + c] = channels[c].size() >= qsizetype(y + 1) * bpl ? sample(channels[c], y, x, 0, 1) : 0;
        } else if (rgb) {
          for (int c = 0; c < 3; ++c) line[x * 3 + c] = sample(data, y, x, c, 3);
        } else {
          line[x] = sample(data, y, x, 0, 1);
        }
      }
    }
    *image = out;
    if (unended) {
      // The page is whole; any bytes past the ones its parameters promised are not part of it,
      // up to as many as a page may hold.
      SANE_Byte rest[4096];
      SANE_Int length = 0;
      SANE_Status status;
      qint64 drained = 0;
      do {
        status = mApi->read(mHandle, rest, sizeof rest, &length);
        drained += std::clamp<qint64>(length, 1, sizeof rest);
      } while (status == SANE_STATUS_GOOD && !cancel && drained <= kMaxPageBytes);
      if (drained > kMaxPageBytes) {
        *said = tooMuchSent();
        return SANE_STATUS_INVAL;
      }
      if (status != SANE_STATUS_EOF && status != SANE_STATUS_GOOD) return status;
    }
    return SANE_STATUS_GOOD;
  }

  const QString mLibraryPath;
  SaneLibrary* mLibrary = nullptr;
  const SaneApi* mApi = nullptr;
  SANE_Handle mHandle = nullptr;
  QString mDevice;
  SANE_Status mInitStatus = SANE_STATUS_GOOD;
};

}  // namespace

std::unique_ptr<Backend> makeSaneBackend(const QString& library) {
  return std::make_unique<SaneBackend>(library);
}

}  // namespace Platform::Scanner
