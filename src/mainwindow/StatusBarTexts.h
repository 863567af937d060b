// The texts of the main window's status bar as a function of what the window shows: the left
// part, the right part and the left part's help tag. Amounts arrive already formatted, so the
// composition needs neither the data file nor a window.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

namespace StatusBarTexts {

struct PageState {
  qint64 page = -1;
  qint64 accountId = -1;
  // Accounts page.
  qint64 accountCount = 0;
  QString accountTotal;
  // Register page: its row count (the untagged entry row alone counts none), selected rows,
  // the date-range setting, the selection sums and the cleared balance.
  qint64 registerRows = 0;
  qint64 registerSelected = 0;
  qint64 registerRange = 0;
  QString selectedWithdrawals;
  QString selectedDeposits;
  QString clearedBalance;
  // Reminders, budget, reports and invoices pages.
  qint64 reminderCount = 0;
  qint64 reminderDue = 0;
  qint64 budgetCategoryCount = 0;
  qint64 budgetOverExpense = 0;
  qint64 budgetOverTransfer = 0;
  qint64 savedReportCount = 0;
  qint64 invoiceCount = 0;
  qint64 dueInvoicesCount = 0;
  QString dueInvoicesBalance;
  // The overview's "last updated" stamp (none when it could not be read) and today.
  std::optional<QDateTime> lastUpdated;
  QDate today;
  // What a job on this page just said it did: it stands in the left part instead of the page's
  // own text.
  QString doneNote;
  // The same in fewer words, for a bar too narrow for it; may be empty.
  QString doneNoteFewer;
  QLocale locale;
};

struct Texts {
  QString left;
  // A job's note in fewer words, led as `left` is; empty without one.
  QString leftFewer;
  bool leftIsReport = false;
  QString right;
  QString helpTag;
};

// The register's date-range name for a range setting; empty for a code without a name.
QString RangeName(qint64 rangeCode);

// The three texts, the left one already led by six blanks and the right one followed by six.
Texts Compose(const PageState& state);

}  // namespace StatusBarTexts
