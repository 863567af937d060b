// The report kit's hooks, filled from the application: the user's debit and credit colours of
// the current appearance (read anew on every call, so a change shows at the next drawing), the
// log folder for pictures, and no preview search while the front window shows the invoices page.
#include "app/ReportKitHooks.h"

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "platform/reportkit/Hooks.h"

namespace {
constexpr qint64 kInvoicesPage = 6;
}

void InstallReportKitHooks() {
  ReportKit::Hooks hooks;
  hooks.amountColour = [](bool negative) {
    const auto colours = Preferences::AmountColors(app().IsBlackMode());
    return Preferences::ToQColor(negative ? colours.debit : colours.credit);
  };
  hooks.imageFolder = [] { return Data::GetLogFolder(); };
  hooks.showSearchField = [] {
    const auto& window = app().MainWindowPointer;
    return !(window && window->CurrentPage == kInvoicesPage);
  };
  ReportKit::setHooks(std::move(hooks));
}
