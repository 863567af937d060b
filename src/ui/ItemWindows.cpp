// The item editor opener as installed by the editors, and its notice while none is.
#include "ui/ItemWindows.h"

#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"

namespace UI {

namespace {

ItemWindowOpener& opener() {
  static ItemWindowOpener o;
  return o;
}

QString kindName(qint64 kind) {
  switch (kind) {
    case 0:
      return Strings::kAccount();
    case 1:
      return Strings::kTransaction();
    case 2:
      return Strings::kReminder();
    case 3:
      return Strings::kBudget();
    case 4:
      return Strings::kCategory();
    case 5:
      return Strings::kPayee();
    case 7:
      return Strings::kImportFilters();
    default:
      return QString::number(kind);
  }
}

}  // namespace

qint64 OpenItemWindow(const ItemWindowRequest& request) {
  if (opener()) return opener()(request);
  Platform::msgBox(Strings::kWindowNotAvailable().arg(kindName(request.kind)));
  return 1;
}

void setItemWindowOpener(ItemWindowOpener o) { opener() = std::move(o); }

ItemWindowOpener itemWindowOpener() { return opener(); }

}  // namespace UI
