// The installed application hooks and their defaults.
#include "platform/reportkit/Hooks.h"

namespace ReportKit {

namespace {
Hooks& installed() {
  static Hooks h;
  return h;
}
}  // namespace

const Hooks& hooks() { return installed(); }

void setHooks(Hooks h) { installed() = std::move(h); }

QColor amountColour(bool negative) {
  if (installed().amountColour) return installed().amountColour(negative);
  // The initial light colours of the preferences.
  return negative ? QColor(0x80, 0x00, 0x00) : QColor(0x00, 0x80, 0x00);
}

}  // namespace ReportKit
