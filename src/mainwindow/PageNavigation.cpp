// The page-to-tab map of the navigation bar.
#include "mainwindow/PageNavigation.h"

namespace PageNavigation {

// Maps page codes to tab codes and back. The register shares tab 0 with the accounts list, so
// going from kRegister to its tab and back gives kAccounts.
int TabOfPage(qint64 page) {
  switch (page) {
    case kRegister:
    case kAccounts:
      return 0;
    case kReminders:
      return 1;
    case kBudget:
      return 2;
    case kReports:
      return 3;
    case kInvoices:
      return 4;
    case kOverview:
      return 5;
    default:
      return -1;
  }
}

qint64 PageOfTab(int tab) {
  // Indexed by tab code, in the order TabOfPage answers.
  static const qint64 kPages[] = {kAccounts, kReminders, kBudget, kReports, kInvoices, kOverview};
  return tab >= 0 && tab <= 5 ? kPages[tab] : kNoPage;
}

}  // namespace PageNavigation
