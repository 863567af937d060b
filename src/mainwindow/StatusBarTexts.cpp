// Composition of the status bar's texts, page by page.
#include "mainwindow/StatusBarTexts.h"

#include "core/strings/Strings.h"
#include "ui/DateTexts.h"

namespace StatusBarTexts {

namespace {

// Builds the status bar's texts from a PageState alone. Compose picks the left and right parts by
// page code, lets a job's note replace the left one, and adds the outer blanks last, so that
// whichever text won is padded once. RangeName serves the register's text.
QString T(const QString& text) { return UI::SmartTitleCase(text); }

// The singular text for exactly one, the plural for every other count, none included.
QString counted(qint64 n, const QString& singular, const QString& plural) {
  // Only the noun is title-cased; the number is written in plain digits, without the locale's
  // grouping.
  return QString::number(n) + QLatin1Char(' ') + T(n == 1 ? singular : plural);
}

const QString kInfo = QStringLiteral("ⓘ ");
const QString kCheck = QStringLiteral("✅ ");
const QString kCalendar = QStringLiteral("📅 ");

}  // namespace

QString RangeName(qint64 rangeCode) {
  switch (rangeCode) {
    case 0:
      return T(Strings::kAllTransactions());
    case 1:
      return T(Strings::kThisMonth());
    case 2:
      return T(Strings::kThisYearsTransactions());
    case 3:
      return T(Strings::kCustomDateRange());
    case 4:
      return T(Strings::kThisWeeksTransactions());
    case 8:
      return T(Strings::kLast12Months());
    default:
      // Codes such as 5 to 7 land here; the register's text then has nothing between the range's
      // colon and the blank before its last words.
      return {};
  }
}

Texts Compose(const PageState& s) {
  Texts t;
  const QString today = s.locale.toString(s.today, QLocale::LongFormat);
  // Shared by the reminders and invoices pages.
  const QString dueLabel = T(Strings::kDue()) + QLatin1Char('/') + T(Strings::kPastDue());
  switch (s.page) {
    case 7:
      // A file with no change since it was made has nothing to tell here: no lone sign.
      if (s.lastUpdated && s.lastUpdated->isValid())
        t.left = kInfo + T(Strings::kLastUpdated()) + QStringLiteral(": ") +
                 s.locale.toString(s.lastUpdated->date(), QLocale::LongFormat) + QLatin1Char(' ') +
                 s.locale.toString(s.lastUpdated->time(), QLocale::ShortFormat);
      t.right = kCalendar + today;
      break;
    case 5:
      t.left = kInfo + counted(s.accountCount, Strings::kAccount(), Strings::kAccounts());
      t.right = kCheck + T(Strings::kTotal()) + QStringLiteral(": ") + s.accountTotal;
      break;
    case 4:
      // A single selected row still shows the row count and date range; the sums start at two
      // rows.
      if (s.registerSelected >= 2) {
        t.left = kInfo + QString::number(s.registerSelected) + QStringLiteral(" selected (") +
                 Strings::kWithdrawal() + QStringLiteral(": ") + s.selectedWithdrawals +
                 QStringLiteral(", ") + Strings::kDeposit() + QStringLiteral(": ") +
                 s.selectedDeposits + QLatin1Char(')');
      } else {
        t.left = kInfo + T(Strings::kTransactionCount()) + QStringLiteral(": ") +
                 QString::number(s.registerRows) + QStringLiteral(" • ") +
                 T(Strings::kDateRange()) + QStringLiteral(": ") + RangeName(s.registerRange) +
                 QLatin1Char(' ') + T(Strings::kCustomize()) + QStringLiteral(" >");
        // Set only beside the date-range text; with two or more rows selected the tag stays empty.
        t.helpTag = Strings::kClickHereToChangeDateRange();
      }
      // For account id 0 the right part holds no balance, just the closing blanks.
      if (s.accountId != 0)
        t.right = kCheck + T(Strings::kClearedBalance()) + QStringLiteral(": ") + s.clearedBalance;
      break;
    case 1:
      t.left = kInfo + counted(s.reminderCount, Strings::kReminder(), Strings::kReminders());
      t.right = kCheck + counted(s.reminderDue, Strings::kReminder(), Strings::kReminders()) +
                QLatin1Char(' ') + dueLabel;
      break;
    case 3: {
      // Expense and transfer categories count together, and the sum picks the noun: 1 and 0 give
      // the singular, 1 and 1 the plural.
      const qint64 over = s.budgetOverExpense + s.budgetOverTransfer;
      t.left = kInfo + counted(s.budgetCategoryCount, Strings::kCategory(), Strings::kCategories());
      t.right = kCheck + counted(over, Strings::kCategory(), Strings::kCategories()) +
                QLatin1Char(' ') + T(Strings::kOverBudget());
      break;
    }
    case 2:
      // Unlike the counts made by counted, this one keeps the plural noun even for 1.
      t.left = kInfo + QString::number(s.savedReportCount) + QLatin1Char(' ') +
               T(Strings::kSavedReports());
      t.right = kCalendar + today;
      break;
    case 6:
      t.left = kInfo + QString::number(s.invoiceCount) + QLatin1Char(' ') + T(Strings::kInvoices());
      t.right = kCheck + QString::number(s.dueInvoicesCount) + QLatin1Char(' ') +
                T(Strings::kInvoices()) + QLatin1Char(' ') + dueLabel + QStringLiteral(": ") +
                s.dueInvoicesBalance;
      break;
    default:
      break;
  }
  // Runs after the switch so that it overrides any page's left part; the right part stays the
  // page's own. The help tag goes too, since it describes the date-range text that the note has
  // replaced.
  if (!s.doneNote.isEmpty()) {
    t.left = kInfo + s.doneNote;
    // Left empty without a shorter note, so a lone sign never passes for one.
    if (!s.doneNoteFewer.isEmpty()) t.leftFewer = kInfo + s.doneNoteFewer;
    t.leftIsReport = true;
    t.helpTag.clear();
  }
  const QString six(6, QLatin1Char(' '));
  t.left.prepend(six);
  // The check keeps an absent short text empty; six blanks alone would look like a text.
  if (!t.leftFewer.isEmpty()) t.leftFewer.prepend(six);
  t.right.append(six);
  return t;
}

}  // namespace StatusBarTexts
