// The reminder editor's form as a value: loaded from nothing, from a transaction or from a
// stored reminder, checked, and written as one Reminders row with its tags and split lines in
// one transaction. The window only shows it, so the loading, the checks and the row are tested
// without a window against real data files.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "data/SplitLine.h"
#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace Transactions {
using SplitLine = Data::SplitLine;
using SplitLines = Data::SplitLines;  // as the split editor names them
}  // namespace Transactions

namespace Reminders {

enum class ReminderKind { Transaction, Memo, Loan };

// The recurrence controls' values. kindCode is the Repeat text's field 0: 4 once, 0 every N
// days, 1 weekly, 2 monthly, 3 annually.
struct RecurrenceChoice {
  qint64 kindCode = 2;
  QString daysText = QStringLiteral("1");
  qint64 weekCode = 0;               // 0 every week, 1..5 the n-th, 6 the last
  std::array<bool, 7> weekdays{};    // Sunday first
  qint64 monthCode = 0;              // 0..4: every 1, 2, 3, 4, 6 months
  std::array<bool, 32> monthDays{};  // day 1 first; the last entry is the month's last day
  bool repeatUntil = false;          // the box is ticked (ignored for once)
  QDate endDate;
  bool operator==(const RecurrenceChoice&) const = default;

  // The end date written: only while the box is ticked and the kind is not once.
  bool hasEndDate() const { return repeatUntil && kindCode != 4; }
};

// The Repeat text of the choice: "4", "0,N", "1,F,d…", "2,M,d…", "3".
QString RepeatText(const RecurrenceChoice& choice);
// The choice a stored Repeat text shows. Fields are read as decimal numbers ("01" is 1);
// values outside a kind's range are left out; an unreadable kind keeps the monthly default.
RecurrenceChoice RecurrenceFromText(const QString& repeat, const QDate& endDate = {});

struct ReminderForm {
  qint64 id = -1;  // the stored reminder, -1 for a new one
  ReminderKind kind = ReminderKind::Transaction;
  QString description;
  QDate nextDate;
  RecurrenceChoice recurrence;
  bool autoRecord = false;
  QString autoRecordDays = QStringLiteral("0");

  // Transaction page. Ids are -1 where nothing is selected.
  qint64 accountId = -1;
  QString payeeText;
  qint64 payeeId = -1;
  QString categoryText;
  qint64 categoryId = -1;
  QString number;
  QString debitText;
  QString creditText;
  // The stored amounts at full precision (the texts show them at the base decimals).
  std::optional<double> storedWithdrawal;
  std::optional<double> storedDeposit;
  QString memo;
  QList<qint64> tagIds;
  Transactions::SplitLines splits;
  QList<qint64> deletedSplitIds;  // stored lines removed, appended across split editor visits

  // Memo page.
  QString memoText;

  // Loan page.
  qint64 loanSourceAccountId = -1;
  qint64 loanAccountId = -1;
  QString loanPayeeText;
  qint64 loanPayeeId = -1;
  QString loanInterestText;
  qint64 loanInterestCategoryId = -1;
  QString loanEscrowCategoryText;
  qint64 loanEscrowCategoryId = -1;
  QString loanNumber;
  QString loanPaymentText;
  QString loanEscrowText;
  QString paymentsPerYear = QStringLiteral("12");
  double storedLoanPayment = 0;
  double storedLoanEscrow = 0;
  QString loanMemo;
  QList<qint64> loanTagIds;
  bool lending = false;  // the loan account is one the user has lent

  // Online bill pay.
  QString ofxPayeeListId;
  QString ofxPayeeAccountNumber;
  QString ofxPaymentMemo;

  bool isNew() const { return id == -1; }
  bool isSplit() const;  // the category reads "Split"
};

// The split lines of a reminder (their ids kept) or of a transaction (ids -1, so they are
// stored as the new reminder's own), with their tag names.
Transactions::SplitLines LoadSplitLines(Data::CWDatabase& db, qint64 reminderId,
                                        qint64 transactionId);
// Whether the account is a loan the user has lent; false when it cannot be read.
bool IsLendingLoan(Data::CWDatabase& db, qint64 accountId);
// The reminder's own tags (not its split lines'), in the order they were stored.
QList<qint64> ReminderTagIds(Data::CWDatabase& db, qint64 reminderId);

// A new reminder made from a transaction: payee, date, account, category, number, amount side
// and memo, and its split lines; nothing when the transaction is gone.
std::optional<ReminderForm> LoadFromTransaction(Data::CWDatabase& db, qint64 transactionId);
// A stored reminder, every column of its kind, its own tags and split lines; nothing when the
// row is gone. Raises CWDatabaseException (already shown) when it cannot be read.
std::optional<ReminderForm> LoadStoredReminder(Data::CWDatabase& db, qint64 reminderId);

// The number choosers' rows: the data file's presets (one per line, each ending in a line end)
// plus the print and next-number markers, sorted.
QStringList NumberChoices(const QString& presets);

// Amount texts as the form's fields show them for editing (base decimals, no grouping).
QString AmountFieldText(double value);
// The field's number; empty or unreadable text gives 0.
double AmountFieldValue(const QString& text);
// The number the text begins with, its fraction cut off; 0 when it begins with none.
qint64 LeadingCount(const QString& text);

// Which control a refusal sends the user to.
enum class FormField {
  None,
  Description,
  EndDate,
  Category,
  Debit,
  Credit,
  SourceAccount,
  LoanSourceAccount,
  LoanAccount,
  LoanInterestCategory,
  LoanEscrowCategory,
  LoanPayment,
  LoanEscrow,
  Days,
  AutoRecordDays,
};

// The refusal of days in advance beyond 0 to Data::kMaxAutoRecordDays.
QString AutoRecordDaysMessage();

struct Refusal {
  QString message;  // empty: a dialog has already told the user
  FormField focus = FormField::None;
};

// The steps of the checks that need the user or the choosers: the window resolves them on its
// controls, the headless host against the data file.
class ValidationHost {
 public:
  virtual ~ValidationHost() = default;
  // Brings the payee of the page (loan or transaction) to a stored payee, adding a typed name;
  // false when it cannot be stored (already told). An empty text passes with no payee.
  virtual bool resolvePayee(ReminderForm& form, bool loan) = 0;
  // Brings the category chooser of the role to a row, offering to create a typed one; false
  // when the user declined (the text is then empty).
  enum class Category { Transaction, LoanInterest, LoanEscrow };
  virtual bool resolveCategory(ReminderForm& form, Category role) = 0;
};

// The headless host: payees found or added by name, categories only when they exist.
class StoredNamesHost : public ValidationHost {
 public:
  explicit StoredNamesHost(Data::CWDatabase& db) : mDb(db) {}
  bool resolvePayee(ReminderForm& form, bool loan) override;
  bool resolveCategory(ReminderForm& form, Category role) override;

 private:
  Data::CWDatabase& mDb;
};

// A weekly or monthly reminder with no day ticked repeats on its next date's day: that day
// (its weekday, or its day of the month) is ticked. True when a day was ticked.
bool TickNextDateDay(RecurrenceChoice& recurrence, const QDate& nextDate);

// The checks in their order; nothing when the form may be stored. The end date and the next
// date are days already, so no time of day plays a part.
std::optional<Refusal> ValidateReminder(Data::CWDatabase& db, ReminderForm& form,
                                        ValidationHost& host);

// The checks as Record runs them: a weekly or monthly reminder with no day ticked is checked on
// its Next date's day, and the form keeps that day only when nothing is refused, so a refused
// Record leaves the days as the user left them (a later Next date then gives its own day).
std::optional<Refusal> ValidateReminderToRecord(Data::CWDatabase& db, ReminderForm& form,
                                                ValidationHost& host);

// Stores the form in one transaction: the row (one INSERT or UPDATE setting every column of
// its kind), the reminder's own tags, removed and current split lines and the payee's memory.
// Answers the reminder's id, or -1 without writing anything when the next date is no calendar
// day; on a database failure (already shown) everything is rolled back
// and CWDatabaseException raised. lastReminderAccountId receives the account of a new
// reminder and of a stored loan reminder.
qint64 SaveReminder(Data::CWDatabase& db, const ReminderForm& form, qint64& lastReminderAccountId);

}  // namespace Reminders
