// The page codes of a main window (its CurrentPage and SwitchPage's page), by name for every
// folder that asks which page a window shows; the codes 0 to 7 are also the panels of the
// page panel.
#pragma once

#include <QtGlobal>

namespace PageNavigation {

enum Page : qint64 {
  kNoPage = -1,
  kStartPage = 0,
  kReminders = 1,
  kReports = 2,
  kBudget = 3,
  kRegister = 4,
  kAccounts = 5,
  kInvoices = 6,
  kOverview = 7,
};

}  // namespace PageNavigation
