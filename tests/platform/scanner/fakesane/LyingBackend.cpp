// A SANE backend for tests that describes its pages as the test says, truthfully or not. The
// dll backend loads it like any other: the test names "cwlying" in a dll.conf of its own and
// puts this library's folder on LD_LIBRARY_PATH. Its one device, "cwlying:page", scans the frames
// of CW_LYING_PAGE, read at each page's first frame: frames parted by ';', each
// "format depth pixels bytesPerLine lines sent" (format: gray, rgb, red, green, blue) and, when
// it is not the page's last, a trailing "more". Byte i of every frame is i % 251.
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Frame {
  SANE_Parameters parameters{};
  long long sent = 0;
};

struct Device {
  std::vector<Frame> frames;
  size_t next = 0;          // the frame the next sane_start begins
  size_t frame = 0;         // the one being read
  bool started = false;
  long long position = 0;  // bytes of it handed over
};

SANE_Device gDevice{"page", "Test", "Lying", "flatbed scanner"};
const SANE_Device* gDevices[] = {&gDevice, nullptr};

SANE_Option_Descriptor gCount{SANE_NAME_NUM_OPTIONS, SANE_TITLE_NUM_OPTIONS, SANE_DESC_NUM_OPTIONS,
                              SANE_TYPE_INT, SANE_UNIT_NONE, sizeof(SANE_Word),
                              SANE_CAP_SOFT_DETECT, SANE_CONSTRAINT_NONE, {nullptr}};

std::vector<Frame> readPage() {
  std::vector<Frame> frames;
  const char* text = std::getenv("CW_LYING_PAGE");
  std::string all = text ? text : "";
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find(';', start);
    if (end == std::string::npos) end = all.size();
    const std::string one = all.substr(start, end - start);
    start = end + 1;
    char format[16] = {};
    char more[8] = {};
    long long depth = 0, pixels = 0, bytes = 0, lines = 0, sent = 0;
    if (std::sscanf(one.c_str(), "%15s %lld %lld %lld %lld %lld %7s", format, &depth, &pixels,
                    &bytes, &lines, &sent, more) < 6)
      continue;
    Frame f;
    const std::string name = format;
    f.parameters.format = name == "rgb"     ? SANE_FRAME_RGB
                          : name == "red"   ? SANE_FRAME_RED
                          : name == "green" ? SANE_FRAME_GREEN
                          : name == "blue"  ? SANE_FRAME_BLUE
                          : name == "gray"  ? SANE_FRAME_GRAY
                                            : SANE_Frame(std::atoi(format));
    f.parameters.depth = SANE_Int(depth);
    f.parameters.pixels_per_line = SANE_Int(pixels);
    f.parameters.bytes_per_line = SANE_Int(bytes);
    f.parameters.lines = SANE_Int(lines);
    f.parameters.last_frame = std::strcmp(more, "more") == 0 ? SANE_FALSE : SANE_TRUE;
    f.sent = sent;
    frames.push_back(f);
  }
  return frames;
}

}  // namespace

extern "C" {

SANE_Status sane_cwlying_init(SANE_Int* version, SANE_Auth_Callback) {
  if (version) *version = SANE_VERSION_CODE(1, 0, 0);
  return SANE_STATUS_GOOD;
}

void sane_cwlying_exit() {}

SANE_Status sane_cwlying_get_devices(const SANE_Device*** list, SANE_Bool) {
  *list = gDevices;
  return SANE_STATUS_GOOD;
}

SANE_Status sane_cwlying_open(SANE_String_Const name, SANE_Handle* handle) {
  if (std::strcmp(name, "page") != 0 && name[0] != '\0') return SANE_STATUS_INVAL;
  *handle = new Device;
  return SANE_STATUS_GOOD;
}

void sane_cwlying_close(SANE_Handle handle) { delete static_cast<Device*>(handle); }

const SANE_Option_Descriptor* sane_cwlying_get_option_descriptor(SANE_Handle, SANE_Int option) {
  return option == 0 ? &gCount : nullptr;
}

SANE_Status sane_cwlying_control_option(SANE_Handle, SANE_Int option, SANE_Action action,
                                        void* value, SANE_Int* info) {
  if (info) *info = 0;
  if (option != 0 || action != SANE_ACTION_GET_VALUE) return SANE_STATUS_INVAL;
  *static_cast<SANE_Word*>(value) = 1;
  return SANE_STATUS_GOOD;
}

SANE_Status sane_cwlying_start(SANE_Handle handle) {
  Device* d = static_cast<Device*>(handle);
  if (d->next == 0) d->frames = readPage();
  if (d->next >= d->frames.size()) return SANE_STATUS_NO_DOCS;
  d->frame = d->next++;
  d->started = true;
  d->position = 0;
  return SANE_STATUS_GOOD;
}

SANE_Status sane_cwlying_get_parameters(SANE_Handle handle, SANE_Parameters* p) {
  Device* d = static_cast<Device*>(handle);
  if (!d->started) return SANE_STATUS_INVAL;
  *p = d->frames[d->frame].parameters;
  return SANE_STATUS_GOOD;
}

SANE_Status sane_cwlying_read(SANE_Handle handle, SANE_Byte* data, SANE_Int max, SANE_Int* length) {
  Device* d = static_cast<Device*>(handle);
  *length = 0;
  if (!d->started || d->frame >= d->frames.size()) return SANE_STATUS_INVAL;
  const long long left = d->frames[d->frame].sent - d->position;
  if (left <= 0) return SANE_STATUS_EOF;
  const SANE_Int n = SANE_Int(left < max ? left : max);
  for (SANE_Int i = 0; i < n; ++i) data[i] = SANE_Byte((d->position + i) % 251);
  d->position += n;
  *length = n;
  return SANE_STATUS_GOOD;
}

void sane_cwlying_cancel(SANE_Handle handle) {
  Device* d = static_cast<Device*>(handle);
  d->next = 0;
  d->started = false;
}

SANE_Status sane_cwlying_set_io_mode(SANE_Handle, SANE_Bool blocking) {
  return blocking ? SANE_STATUS_GOOD : SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_cwlying_get_select_fd(SANE_Handle, SANE_Int*) { return SANE_STATUS_UNSUPPORTED; }

}  // extern "C"
