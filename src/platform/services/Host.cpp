// The installed host, or a built-in recording one before the application installs its own.
#include "platform/services/Host.h"

namespace Platform {

namespace {
Host* gHost = nullptr;

Host& builtInHost() {
  static RecordingHost h;
  return h;
}
}  // namespace

Host& host() { return gHost ? *gHost : builtInHost(); }

void setHost(Host* h) { gHost = h; }

}  // namespace Platform
