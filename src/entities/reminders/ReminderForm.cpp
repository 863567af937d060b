// Loading, checking and storing the reminder form.
#include "entities/reminders/ReminderForm.h"

#include <cmath>

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "entities/AmountText.h"
#include "scheduling/AdvanceReminder.h"
#include "scheduling/AutoRecord.h"

namespace Reminders {

namespace {

const QString kTagSeparator = QStringLiteral("**********");

// A field read as a decimal integer; nothing for blanks or other text.
std::optional<qint64> fieldNumber(const QString& field) {
  bool ok = false;
  // toLongLong clears ok on overflow as well, so digits too long for 64 bits read as nothing.
  const qint64 v = field.trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(v) : std::nullopt;
}

// Only negative ids become NULL; 0 is stored as 0. LoadStoredReminder turns a NULL escrow category
// back into -1, so "none" survives a save and a load.
QVariant nullIfNegative(qint64 id) { return id < 0 ? QVariant() : QVariant(id); }

QVariant dayText(const QDate& d) {
  return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

}  // namespace

// The links come back in row order, and SaveReminder writes them in list order, so the tags keep
// their sequence. IdxField counts columns from 1.
QList<qint64> ReminderTagIds(Data::CWDatabase& db, qint64 reminderId) {
  QList<qint64> ids;
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT TagID FROM TransactionTags WHERE ReminderID = ? ORDER BY ID"),
      {reminderId});
  for (; !rs->AfterLastRow(); rs->MoveNext()) ids.append(rs->IdxField(1).IntegerValue());
  return ids;
}

// The category text alone decides, not the splits list: a form with split lines but another text
// is not split here. Case is ignored, surrounding blanks are not.
bool ReminderForm::isSplit() const {
  return categoryText.compare(Strings::kSplit2(), Qt::CaseInsensitive) == 0;
}

// Writes the Repeat column as comma-separated numbers: the kind, then its code or day count, then
// the ticked days counted from 1. Kind 1 with weekCode 0 and flags 1 and 3 ticked gives "1,0,2,4".
// RecurrenceFromText reads this back, so both must change together.
QString RepeatText(const RecurrenceChoice& c) {
  switch (c.kindCode) {
    case 4:
      return QStringLiteral("4");
    case 0:
      // The count is stored as typed. ValidateReminder looks only at its leading number, so "10
      // days" goes in whole.
      return QStringLiteral("0,") + c.daysText;
    case 1: {
      QString text = QStringLiteral("1,") + QString::number(c.weekCode);
      for (int d = 0; d < 7; ++d)
        if (c.weekdays[d]) text += QLatin1Char(',') + QString::number(d + 1);
      return text;
    }
    case 2: {
      QString text = QStringLiteral("2,") + QString::number(c.monthCode);
      // There are 32 flags, one more than the longest month has days: the 31st is index 30, and
      // index 31 is written as 32.
      for (int d = 0; d < 32; ++d)
        if (c.monthDays[d]) text += QLatin1Char(',') + QString::number(d + 1);
      return text;
    }
    // A kind outside 0 to 4 is also written as 3 and will be read back as 3.
    default:
      return QStringLiteral("3");
  }
}

// Reads text leniently: a missing, non-numeric or out-of-range field leaves the default of
// RecurrenceChoice in place instead of failing. The end date comes separately because it has its
// own column.
RecurrenceChoice RecurrenceFromText(const QString& repeat, const QDate& endDate) {
  RecurrenceChoice c;
  const QStringList fields = repeat.split(QLatin1Char(','));
  // value() gives an empty string past the end of the list, so short text needs no size check
  // here.
  const std::optional<qint64> kind = fieldNumber(fields.value(0));
  if (kind && *kind >= 0 && *kind <= 4) c.kindCode = *kind;
  const std::optional<qint64> f1 = fieldNumber(fields.value(1));
  if (c.kindCode == 0 && fields.size() > 1) c.daysText = fields[1];
  if (c.kindCode == 1 || c.kindCode == 2) {
    // The second field is weekCode, 0 to 6, for kind 1 and monthCode, 0 to 4, for kind 2.
    const qint64 top = c.kindCode == 1 ? 6 : 4;
    if (f1 && *f1 >= 0 && *f1 <= top) (c.kindCode == 1 ? c.weekCode : c.monthCode) = *f1;
    // Days start at the third field and are shifted to 0-based flags: "2,0,1,15" ticks
    // monthDays[0] and monthDays[14]. A repeated day just sets its flag again, and an unreadable
    // one is skipped.
    for (qsizetype i = 2; i < fields.size(); ++i) {
      const std::optional<qint64> d = fieldNumber(fields[i]);
      if (!d) continue;
      if (c.kindCode == 1 && *d >= 1 && *d <= 7) c.weekdays[size_t(*d - 1)] = true;
      if (c.kindCode == 2 && *d >= 1 && *d <= 32) c.monthDays[size_t(*d - 1)] = true;
    }
  }
  // An invalid date means no end, so repeatUntil keeps its default.
  if (endDate.isValid()) {
    c.repeatUntil = true;
    c.endDate = endDate;
  }
  return c;
}

// Serves two sources: a transactionId of -1 reads the reminder's own lines, while any other value
// reads that transaction's lines as a template and ignores reminderId.
Transactions::SplitLines LoadSplitLines(Data::CWDatabase& db, qint64 reminderId,
                                        qint64 transactionId) {
  const bool own = transactionId == -1;
  Transactions::SplitLines lines;
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      own ? QStringLiteral("SELECT ID, CategoryID, Withdrawal, Deposit, Memo FROM Splits WHERE "
                           "ReminderID = ? ORDER BY ID")
          : QStringLiteral("SELECT ID, CategoryID, Withdrawal, Deposit, Memo FROM Splits WHERE "
                           "TransactionID = ? ORDER BY ID"),
      {own ? reminderId : transactionId});
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    Transactions::SplitLine line;
    const qint64 rowId = rs->IdxField(1).IntegerValue();
    // Lines taken from a transaction get -1, so saveSplitLine inserts new rows for the reminder.
    // Keeping rowId would make it overwrite the transaction's own lines.
    line.id = own ? rowId : -1;
    line.categoryId = rs->IdxField(2).IntegerValue();
    // Withdrawal wins when it is not NULL and becomes negative: Withdrawal 25 gives -25, while
    // NULL with Deposit 30 gives 30. saveSplitLine reverses this.
    line.amount = rs->IdxField(3).IsNull()
                      ? Platform::Currency::fromDouble(rs->IdxField(4).DoubleValue())
                      : -Platform::Currency::fromDouble(rs->IdxField(3).DoubleValue());
    line.memo = rs->IdxField(5).StringValue();
    // Tags are looked up by the real rowId, not by line.id, so copied lines bring their tag names
    // along.
    Data::RecordSetPtr tags = db.SQLSelectSafe(
        QStringLiteral("SELECT Tags.Name FROM TransactionTags JOIN Tags ON Tags.ID = "
                       "TransactionTags.TagID WHERE TransactionTags.SplitID = ? ORDER BY "
                       "TransactionTags.ID"),
        {rowId});
    for (; !tags->AfterLastRow(); tags->MoveNext())
      line.tagNames.append(tags->IdxField(1).StringValue());
    lines.push_back(line);
  }
  return lines;
}

// Ids of 0 or below mean no account and are answered without a query. An account that is not
// found, or a null record set, also counts as not lent.
bool IsLendingLoan(Data::CWDatabase& db, qint64 accountId) {
  if (accountId <= 0) return false;
  Data::RecordSetPtr rs =
      db.SQLSelect(QStringLiteral("SELECT LendingLoan FROM Accounts WHERE ID = ?"), {accountId});
  return rs && !rs->AfterLastRow() && rs->IdxField(1).BooleanValue();
}

// The value passes through the money type first, so the text shows the amount as that type rounds
// it, not the raw double.
QString AmountFieldText(double value) {
  return Entities::FormatAmountForEditing(Platform::Currency::fromDouble(value), -1);
}

double AmountFieldValue(const QString& text) { return Entities::AmountTextValue(text); }

QString AutoRecordDaysMessage() {
  // As the chooser keeps it: a typed entry below one day becomes 1 when the field is left.
  return QStringLiteral("Days in advance must be a whole number up to %1; an entry below 1 "
                        "becomes 1.")
      .arg(Data::kMaxAutoRecordDays);
}

// Takes the whole number at the start of the text and ignores what follows: "12 days" gives 12,
// "-3" gives -3. Blank or other text gives 0, and so does a number too long for 64 bits, because
// toLongLong then returns 0.
qint64 LeadingCount(const QString& text) {
  static const QRegularExpression lead(QStringLiteral("^\\s*[+-]?\\d+"));
  const QRegularExpressionMatch m = lead.match(text);
  return m.hasMatch() ? m.captured(0).trimmed().toLongLong() : 0;
}

// Prefills a form from a transaction, or returns nothing if the row does not exist. The id is not
// set, so saving does not aim at an existing reminder. Only ids are filled for payee and category;
// the texts, including the one isSplit reads, are left to the caller.
std::optional<ReminderForm> LoadFromTransaction(Data::CWDatabase& db, qint64 transactionId) {
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT TransactionDate, AccountID, PayeeID, CategoryID, Number, "
                     "Withdrawal, Deposit, Memo FROM Transactions WHERE ID = ?"),
      {transactionId});
  if (rs->AfterLastRow()) return std::nullopt;
  ReminderForm f;
  f.nextDate = Data::ReminderDay(rs->IdxField(1).StringValue());
  f.accountId = rs->IdxField(2).IntegerValue();
  f.payeeId = rs->IdxField(3).IntegerValue();
  f.categoryId = rs->IdxField(4).IntegerValue();
  f.number = rs->IdxField(5).StringValue();
  // A NULL side leaves its text empty rather than "0", since ValidateReminder tells a blank side
  // from a filled one.
  if (!rs->IdxField(6).IsNull()) f.debitText = AmountFieldText(rs->IdxField(6).DoubleValue());
  if (!rs->IdxField(7).IsNull()) f.creditText = AmountFieldText(rs->IdxField(7).DoubleValue());
  f.memo = rs->IdxField(8).StringValue();
  rs.reset();
  f.splits = LoadSplitLines(db, -1, transactionId);
  return f;
}

// Reads one Reminders row into the form, or returns nothing if it is gone. The field numbers below
// follow the SELECT's column order from 1, so a column inserted in the middle shifts every later
// number. AccountID, PayeeID, Number and Memo are shared by several kinds and go to different form
// fields depending on the kind.
std::optional<ReminderForm> LoadStoredReminder(Data::CWDatabase& db, qint64 reminderId) {
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT PayeeID, OfxPayeeListId, OfxPayeeAccountNumber, OfxPaymentMemo, "
                     "ReminderDate, Description, AutoRecord, AutoRecordDays, "
                     "TransactionReminder, LoanReminder, AccountID, CategoryID, Number, "
                     "Withdrawal, Deposit, Memo, LoanAccountID, LoanInterestCategoryID, "
                     "LoanEscrowCategoryID, LoanPayment, LoanEscrow, LoanPaymentsPerYear, "
                     "Repeat, EndDate FROM Reminders WHERE ID = ?"),
      {reminderId});
  if (rs->AfterLastRow()) return std::nullopt;
  // The lambda holds rs by reference, so it must not be called after rs.reset() below.
  auto field = [&rs](int i) { return rs->IdxField(i); };
  ReminderForm f;
  f.id = reminderId;
  // Held back until the kind is known, because transactions and loans keep their payee in separate
  // form fields.
  const qint64 payee = field(1).IntegerValue();
  f.ofxPayeeListId = field(2).StringValue();
  f.ofxPayeeAccountNumber = field(3).StringValue();
  f.ofxPaymentMemo = field(4).StringValue();
  f.nextDate = Data::ReminderDay(field(5).StringValue());
  f.description = field(6).StringValue();
  f.autoRecord = field(7).BooleanValue();
  f.autoRecordDays = QString::number(field(8).IntegerValue());
  // TransactionReminder is looked at first, so it wins if both flags are set. With neither set the
  // row is a memo, which is how rowColumns writes one.
  f.kind = field(9).BooleanValue()    ? ReminderKind::Transaction
           : field(10).BooleanValue() ? ReminderKind::Loan
                                      : ReminderKind::Memo;
  const QDate end = field(24).IsNull() ? QDate() : Data::ReminderDay(field(24).StringValue());
  f.recurrence = RecurrenceFromText(field(23).StringValue(), end);
  switch (f.kind) {
    case ReminderKind::Transaction:
      f.accountId = field(11).IntegerValue();
      f.payeeId = payee;
      f.categoryId = field(12).IntegerValue();
      f.number = field(13).StringValue();
      if (!field(14).IsNull()) {
        // The raw double is kept beside the text, which has been rounded by the money type and
        // formatted.
        f.storedWithdrawal = field(14).DoubleValue();
        f.debitText = AmountFieldText(*f.storedWithdrawal);
      }
      if (!field(15).IsNull()) {
        f.storedDeposit = field(15).DoubleValue();
        f.creditText = AmountFieldText(*f.storedDeposit);
      }
      f.memo = field(16).StringValue();
      break;
    case ReminderKind::Memo:
      f.memoText = field(16).StringValue();
      break;
    case ReminderKind::Loan:
      f.loanSourceAccountId = field(11).IntegerValue();
      f.loanAccountId = field(17).IntegerValue();
      f.loanPayeeId = payee;
      f.loanInterestCategoryId = field(18).IntegerValue();
      // -1 is the form's "no escrow category"; nullIfNegative makes it NULL again on saving.
      f.loanEscrowCategoryId = field(19).IsNull() ? -1 : field(19).IntegerValue();
      f.loanNumber = field(13).StringValue();
      f.storedLoanPayment = field(20).DoubleValue();
      f.storedLoanEscrow = field(21).DoubleValue();
      f.loanPaymentText = AmountFieldText(f.storedLoanPayment);
      f.loanMemo = field(16).StringValue();
      // NULL becomes empty text, and rowColumns turns empty text back into NULL, so an unset
      // number of payments stays distinct from a stored 0.
      f.paymentsPerYear = field(22).IsNull() ? QString() : field(22).StringValue();
      f.loanEscrowText = AmountFieldText(field(21).DoubleValue());
      break;
  }
  rs.reset();
  // This needs loanAccountId, so it follows the switch. The flag steers the escrow checks in
  // ValidateReminder.
  if (f.kind == ReminderKind::Loan) {
    f.lending = IsLendingLoan(db, f.loanAccountId);
    // A lent loan has no escrow: the form shows none, whatever the row holds.
    if (f.lending) {
      f.loanEscrowText.clear();
      f.loanEscrowCategoryId = -1;
    }
    f.loanTagIds = ReminderTagIds(db, reminderId);
  } else if (f.kind == ReminderKind::Transaction) {
    f.tagIds = ReminderTagIds(db, reminderId);
  }
  f.splits = LoadSplitLines(db, reminderId, -1);
  // A split reminder is stored with a NULL category, so its lines are what reveal it. Setting the
  // text makes isSplit() true; without it, saving would write category 0.
  if (f.kind == ReminderKind::Transaction && !f.splits.empty()) f.categoryText = Strings::kSplit2();
  return f;
}

// ---- Checks ----------------------------------------------------------------------------------

bool StoredNamesHost::resolvePayee(ReminderForm& form, bool loan) {
  // The references select the loan's or the transaction's pair, so the code below writes straight
  // into the form.
  QString& text = loan ? form.loanPayeeText : form.payeeText;
  qint64& id = loan ? form.loanPayeeId : form.payeeId;
  text = text.trimmed();
  // An empty payee is no payee: nothing is looked up or added.
  if (text.isEmpty()) {
    id = 0;
    return true;
  }
  // A positive id is accepted as it stands, without comparing it with the text. Whoever changes
  // the text must therefore reset the id, or the old payee is kept.
  if (id > 0) return true;
  // -1 signals failure and turns into false, which ValidateReminder answers with an empty Refusal.
  id = mDb.AddPayeeToDB(text, true);
  return id != -1;
}

// Unlike a payee, a category is not added here: without a positive id the text is cleared and the
// check fails. Callers skip this for an empty text where a category is optional.
bool StoredNamesHost::resolveCategory(ReminderForm& form, Category role) {
  qint64& id = role == Category::Transaction    ? form.categoryId
               : role == Category::LoanInterest ? form.loanInterestCategoryId
                                                : form.loanEscrowCategoryId;
  QString& text = role == Category::Transaction    ? form.categoryText
                  : role == Category::LoanInterest ? form.loanInterestText
                                                   : form.loanEscrowCategoryText;
  if (id > 0) return true;
  text.clear();
  return false;
}

// Ticks the next date's own day when a weekly or monthly choice has none, and tells whether it
// did. Choices with a day already ticked, and the other kinds, are left alone.
bool TickNextDateDay(RecurrenceChoice& r, const QDate& nextDate) {
  if (!nextDate.isValid()) return false;
  const auto none = [](const auto& days) {
    return std::none_of(days.begin(), days.end(), [](bool b) { return b; });
  };
  if (r.kindCode == 1 && none(r.weekdays)) {
    // Qt counts Monday as 1 to Sunday as 7, so the remainder moves Sunday to index 0 and leaves
    // Wednesday at 3.
    r.weekdays[size_t(nextDate.dayOfWeek() % 7)] = true;  // Sunday first
    return true;
  }
  if (r.kindCode == 2 && none(r.monthDays)) {
    // Days count from 1 and flags from 0: the 15th ticks index 14.
    r.monthDays[size_t(nextDate.day() - 1)] = true;
    return true;
  }
  return false;
}

// Returns the first refusal found, or nothing if the form may be stored. The form is changed on
// the way: the host trims names and fills in ids, and StoredNamesHost may add a payee to the
// database even when a later check refuses. A Refusal without text means the host declined.
std::optional<Refusal> ValidateReminder(Data::CWDatabase& db, ReminderForm& form,
                                        ValidationHost& host) {
  using Category = ValidationHost::Category;
  const auto blank = [](const QString& name, FormField focus) {
    return Refusal{QString(Strings::kFieldCantBeBlank()).replace(QStringLiteral("%1"), name),
                   focus};
  };
  const QString description = form.description.trimmed();
  if (description.isEmpty()) return blank(Strings::kDescription(), FormField::Description);
  // A day the calendar does not have (29 February of a common year) is no date at all.
  if (!form.nextDate.isValid()) return blank(Strings::kDate(), FormField::None);
  {
    // Both sides are upper-cased so that names differing only in case collide, and the form's own
    // id is excluded so that a stored reminder can keep its name. The enclosing braces release the
    // record set before the host does its own database work.
    Data::RecordSetPtr rs = db.SQLSelectSafe(
        QStringLiteral("SELECT ID FROM Reminders WHERE UPPER(Description) = ? AND ID <> ?"),
        {description.toUpper(), form.id});
    if (!rs->AfterLastRow()) return Refusal{Strings::kItemAlreadyExists(), FormField::Description};
  }
  // The end must lie strictly after the next date, so the same day is refused too. Kind 4 is
  // exempt, whatever end date the form holds.
  if (form.recurrence.repeatUntil && form.recurrence.kindCode != 4 &&
      !(form.recurrence.endDate > form.nextDate))
    return Refusal{Strings::kEndDateCantBeBeforeStartDate(), FormField::EndDate};
  if (form.kind == ReminderKind::Transaction) {
    if (form.accountId <= 0) return blank(Strings::kSourceAccount(), FormField::SourceAccount);
    if (!host.resolvePayee(form, false)) return Refusal{};
    // Split lines carry their own categories, so the form's single category is neither resolved
    // nor compared.
    if (!form.isSplit()) {
      if (!form.categoryText.isEmpty() && !host.resolveCategory(form, Category::Transaction))
        return Refusal{};
      // Category and account ids are compared directly, which stops a transaction from being
      // booked against its own account. It runs after resolveCategory, which may have set the id.
      // Without a category name the id is ignored, as it is on saving.
      if (!form.categoryText.trimmed().isEmpty() && form.categoryId == form.accountId)
        return Refusal{Strings::kCategoryCantBeTheSameAsTheSourceAccount(), FormField::Category};
    }
    // One filled side is enough; whether it is a readable number is decided further down.
    if (form.debitText.isEmpty() && form.creditText.isEmpty())
      return blank(Strings::kAmount(), FormField::Debit);
  } else if (form.kind == ReminderKind::Loan) {
    if (form.loanSourceAccountId <= 0)
      return blank(Strings::kSourceAccount(), FormField::LoanSourceAccount);
    if (form.loanAccountId <= 0) return blank(Strings::kLoanAccount(), FormField::LoanAccount);
    if (!host.resolvePayee(form, true)) return Refusal{};
    // The loan, its interest and its escrow must each differ from the paying account, and the two
    // categories must also differ from the loan account itself.
    if (form.loanAccountId == form.loanSourceAccountId)
      return Refusal{Strings::kCategoryCantBeTheSameAsTheSourceAccount(), FormField::LoanAccount};
    if (form.loanInterestText.trimmed().isEmpty())
      return blank(Strings::kInterestCategory(), FormField::LoanInterestCategory);
    if (!host.resolveCategory(form, Category::LoanInterest)) return Refusal{};
    if (form.loanInterestCategoryId == form.loanSourceAccountId ||
        form.loanInterestCategoryId == form.loanAccountId)
      return Refusal{Strings::kCategoryCantBeTheSameAsTheSourceAccount(),
                     FormField::LoanInterestCategory};
    if (!form.lending) {
      // A category is demanded only when there is escrow to book: "25" without one is refused,
      // while "0" without one passes.
      if (AmountFieldValue(form.loanEscrowText) != 0 &&
          form.loanEscrowCategoryText.trimmed().isEmpty())
        return blank(Strings::kEscrowCategory(), FormField::LoanEscrowCategory);
      if (!form.loanEscrowCategoryText.isEmpty()) {
        if (!host.resolveCategory(form, Category::LoanEscrow)) return Refusal{};
        if (form.loanEscrowCategoryId == form.loanSourceAccountId ||
            form.loanEscrowCategoryId == form.loanAccountId)
          return Refusal{Strings::kCategoryCantBeTheSameAsTheSourceAccount(),
                         FormField::LoanEscrowCategory};
      }
    }
    if (form.loanPaymentText.isEmpty())
      return blank(Strings::kLoanPayment(), FormField::LoanPayment);
  }
  // Amounts are read as the transaction form reads them: no number, or one beyond the money
  // type, is refused here too, so automatic recording never meets it.
  const struct {
    // Each row says whether the field belongs to the current kind, so leftover text in another
    // kind's fields cannot block saving. The texts are references into the form, not copies.
    bool used;
    const QString& text;
    FormField field;
  } amounts[] = {
      {form.kind == ReminderKind::Transaction, form.debitText, FormField::Debit},
      {form.kind == ReminderKind::Transaction, form.creditText, FormField::Credit},
      {form.kind == ReminderKind::Loan, form.loanPaymentText, FormField::LoanPayment},
      {form.kind == ReminderKind::Loan && !form.lending, form.loanEscrowText,
       FormField::LoanEscrow},
  };
  // Rows are tried in order, so with two bad amounts the debit is reported before the credit.
  for (const auto& a : amounts) {
    if (!a.used) continue;
    const QString message = MoneyText::RefusalMessage(MoneyText::readAmountText(a.text), a.text);
    if (!message.isEmpty()) return Refusal{message, a.field};
  }
  if (form.autoRecord) {
    // Blank or non-numeric text counts as 0 and passes; a negative count or one above the maximum
    // is refused. rowColumns stores the number through the same function.
    const qint64 days = LeadingCount(form.autoRecordDays);
    if (days < 0 || days > Data::kMaxAutoRecordDays)
      return Refusal{AutoRecordDaysMessage(), FormField::AutoRecordDays};
  }
  const RecurrenceChoice& r = form.recurrence;
  // A count below 1 never moves the reminder on: recorded automatically it would repeat.
  if (r.kindCode == 0 && LeadingCount(r.daysText) < 1)
    return blank(Strings::kDays2(), FormField::Days);
  // Kinds 1 and 2 need at least one ticked day. ValidateReminderToRecord ticks one beforehand, so
  // its callers do not normally end here.
  if (r.kindCode == 1 &&
      std::none_of(r.weekdays.begin(), r.weekdays.end(), [](bool b) { return b; }))
    return blank(Strings::kDay(), FormField::None);
  if (r.kindCode == 2 &&
      std::none_of(r.monthDays.begin(), r.monthDays.end(), [](bool b) { return b; }))
    return blank(Strings::kDay(), FormField::None);
  return std::nullopt;
}

// Validates like ValidateReminder but first fills in a missing weekday or month day from the next
// date. That must come first, as the plain check refuses an empty choice. On success the tick
// stays in the form and is saved with it.
std::optional<Refusal> ValidateReminderToRecord(Data::CWDatabase& db, ReminderForm& form,
                                                ValidationHost& host) {
  const RecurrenceChoice asLeft = form.recurrence;
  TickNextDateDay(form.recurrence, form.nextDate);
  std::optional<Refusal> refusal = ValidateReminder(db, form, host);
  // Only the recurrence is put back; names and ids that the host resolved stay changed.
  if (refusal) form.recurrence = asLeft;
  return refusal;
}

// ---- Storing ---------------------------------------------------------------------------------

namespace {

using Columns = QList<QPair<QString, QVariant>>;

// Inserts or updates one line and rewrites its tags. Nothing is committed here: SaveReminder's
// transaction covers it.
void saveSplitLine(Data::CWDatabase& db, qint64 reminderId, const Transactions::SplitLine& line) {
  // The sign picks the column and the other one becomes NULL: -25 is Withdrawal 25, 30 is Deposit
  // 30. Zero goes to Withdrawal, so one of the two is filled in every case.
  const QVariant withdrawal =
      line.amount.count() <= 0 ? QVariant((-line.amount).toDouble()) : QVariant();
  const QVariant deposit = line.amount.count() > 0 ? QVariant(line.amount.toDouble()) : QVariant();
  // Qt tells a null string from an empty one; the memo is passed on as an empty string, not a null
  // one.
  const QString memo = line.memo.isNull() ? QStringLiteral("") : line.memo;
  qint64 splitId = line.id;
  if (splitId == -1) {
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Splits (ReminderID, CategoryID, Withdrawal, "
                                     "Deposit, Memo) VALUES (?, ?, ?, ?, ?)"),
                      {reminderId, line.categoryId, withdrawal, deposit, memo},
                      Data::CommitFlag::No);
    // Must be read before the tag inserts below, which create rows of their own.
    splitId = db.LastRowID();
  } else {
    db.SQLExecuteSafe(QStringLiteral("UPDATE Splits SET CategoryID = ?, Withdrawal = ?, Deposit = "
                                     "?, Memo = ? WHERE ID = ?"),
                      {line.categoryId, withdrawal, deposit, memo, splitId}, Data::CommitFlag::No);
    // The old links are dropped and the loop below writes the current ones, so a tag removed from
    // the line disappears. A new line has none to drop.
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE SplitID = ?"), {splitId},
                      Data::CommitFlag::No);
  }
  for (const QString& name : line.tagNames) {
    if (name.isEmpty()) continue;
    const qint64 tagId = db.GetTagID(name);
    // A name that names no tag would leave a link to nothing.
    if (tagId <= 0) continue;
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO TransactionTags (TagID, SplitID) VALUES (?, ?)"),
                      {tagId, splitId}, Data::CommitFlag::No);
  }
}

// Builds the name and value pairs that SaveReminder uses for both INSERT and UPDATE. The kind
// flags and the NULLs for other kinds' columns are added only for a new row, so an update leaves
// the stored kind as it was. lastAccount changes for a new transaction reminder and for any loan.
Columns rowColumns(Data::CWDatabase& db, const ReminderForm& f, qint64& lastAccount) {
  const bool isNew = f.isNew();
  Columns c;
  const auto set = [&c](const char* name, const QVariant& v) {
    c.append({QString::fromLatin1(name), v});
  };
  // The amount fields take no sign (the page's side carries it), so a "-" typed into one
  // counts for nothing, as the field itself drops it.
  const auto amount = [](const QString& text) {
    // Blank gives NULL, not 0, so the field loads as blank again.
    return text.isEmpty() ? QVariant() : QVariant(std::fabs(AmountFieldValue(text)));
  };
  set("OfxPayeeListId", f.ofxPayeeListId);
  set("OfxPayeeAccountNumber", f.ofxPayeeAccountNumber);
  set("OfxPaymentMemo", f.ofxPaymentMemo);
  set("Description", f.description.trimmed());
  set("ReminderDate", dayText(f.nextDate));
  set("AutoRecord", f.autoRecord ? 1 : 0);
  set("AutoRecordDays", LeadingCount(f.autoRecordDays));
  const QVariant null;
  switch (f.kind) {
    case ReminderKind::Memo:
      if (isNew) {
        set("TransactionReminder", 0);
        set("LoanReminder", null);
        for (const char* col :
             {"AccountID", "PayeeID", "Number", "CategoryID", "Withdrawal", "Deposit",
              "LoanAccountID", "LoanInterestCategoryID", "LoanEscrowCategoryID", "LoanPayment",
              "LoanEscrow", "LoanPaymentsPerYear"})
          set(col, null);
      }
      set("Memo", f.memoText.trimmed());
      break;
    case ReminderKind::Transaction:
      if (isNew) {
        set("TransactionReminder", 1);
        set("LoanReminder", null);
        // Only a new transaction reminder moves the remembered account; editing a stored one
        // leaves it.
        lastAccount = f.accountId;
        for (const char* col : {"LoanAccountID", "LoanInterestCategoryID", "LoanEscrowCategoryID",
                                "LoanPayment", "LoanEscrow", "LoanPaymentsPerYear"})
          set(col, null);
      }
      set("AccountID", f.accountId);
      set("PayeeID", f.payeeText.isEmpty() ? 0 : f.payeeId);
      set("Number", f.number.trimmed());
      set("CategoryID", f.isSplit()                           ? null
                        : !f.categoryText.trimmed().isEmpty() ? QVariant(f.categoryId)
                                                              : QVariant(0));
      set("Withdrawal", amount(f.debitText));
      set("Deposit", amount(f.creditText));
      set("Memo", f.memo.trimmed());
      break;
    case ReminderKind::Loan: {
      // Asked of the database again rather than taken from f.lending, so the columns follow the
      // account's present state.
      const bool lent = IsLendingLoan(db, f.loanAccountId);
      const double payment = std::fabs(AmountFieldValue(f.loanPaymentText));
      // Money lent comes in and money borrowed goes out with escrow on top: a payment of 500 with
      // escrow 120 stores Withdrawal 620, while the same payment on a lent loan stores Deposit 500
      // and drops the escrow.
      const double escrow = std::fabs(AmountFieldValue(f.loanEscrowText));
      if (isNew) {
        set("TransactionReminder", null);
        set("LoanReminder", 1);
        set("CategoryID", null);
      }
      lastAccount = f.loanSourceAccountId;
      set("LoanAccountID", f.loanAccountId);
      set("AccountID", f.loanSourceAccountId);
      set("PayeeID", f.loanPayeeText.isEmpty() ? 0 : f.loanPayeeId);
      set("Number", f.loanNumber.trimmed());
      set("LoanInterestCategoryID", f.loanInterestCategoryId);
      set("LoanEscrowCategoryID", !lent ? nullIfNegative(f.loanEscrowCategoryId) : null);
      set("LoanPayment", payment);
      set("LoanEscrow", !lent ? QVariant(escrow) : isNew ? null : QVariant(0.0));
      set("Memo", f.loanMemo.trimmed());
      set("LoanPaymentsPerYear",
          f.paymentsPerYear.isEmpty() ? null : QVariant(f.paymentsPerYear.toLongLong()));
      set("Deposit", lent ? QVariant(payment) : null);
      set("Withdrawal", lent ? null : QVariant(escrow + payment));
      break;
    }
  }
  set("Repeat", RepeatText(f.recurrence));
  set("EndDate", f.recurrence.hasEndDate() ? dayText(f.recurrence.endDate) : null);
  return c;
}

}  // namespace

// Writes the row, its tags and its split lines in one transaction, and returns the reminder's id,
// or -1 for an invalid next date. Other rules are not checked here, so the form should have passed
// ValidateReminder first.
qint64 SaveReminder(Data::CWDatabase& db, const ReminderForm& f, qint64& lastReminderAccountId) {
  if (!f.nextDate.isValid()) return -1;  // a row without its date would never come due
  // A working copy, so the caller's value changes only once the commit is done.
  qint64 lastAccount = lastReminderAccountId;
  Data::Transaction transaction(db);
  const Columns columns = rowColumns(db, f, lastAccount);
  QStringList names;
  QVariantList values;
  // Names and values stay in step, as each placeholder is matched to its value by position.
  for (const auto& [name, value] : columns) {
    names.append(name);
    values.append(value);
  }
  qint64 id = f.id;
  if (f.isNew()) {
    // Only the column names, all literals from rowColumns, enter the SQL text; the values are
    // bound.
    db.SQLExecuteSafe(
        QStringLiteral("INSERT INTO Reminders (%1) VALUES (%2)")
            .arg(names.join(QStringLiteral(", ")),
                 QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
        values, Data::CommitFlag::No);
    // Read before any tag or split insert, since those rows would change the last id.
    id = db.LastRowID();
  } else {
    // The id goes last to match the closing WHERE. The join puts " = ?, " between names and the
    // pattern adds the final " = ?".
    values.append(f.id);
    db.SQLExecuteSafe(QStringLiteral("UPDATE Reminders SET %1 = ? WHERE ID = ?")
                          .arg(names.join(QStringLiteral(" = ?, "))),
                      values, Data::CommitFlag::No);
  }
  if (f.kind != ReminderKind::Memo) {
    // Links are replaced as a whole, so tags taken off the form vanish. A new reminder has none
    // yet.
    if (!f.isNew())
      db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE ReminderID = ?"), {id},
                        Data::CommitFlag::No);
    // A split reminder's tags are its lines' own.
    if (!(f.kind == ReminderKind::Transaction && f.isSplit())) {
      QList<qint64> written;
      for (const qint64 tag : f.kind == ReminderKind::Loan ? f.loanTagIds : f.tagIds) {
        // Ids of 0 or below and repeats are skipped: 5, 0, 5, 8 writes 5 and 8.
        if (tag <= 0 || written.contains(tag)) continue;
        written.append(tag);
        db.SQLExecuteSafe(
            QStringLiteral("INSERT INTO TransactionTags (TagID, ReminderID) VALUES (?, ?)"),
            {tag, id}, Data::CommitFlag::No);
      }
    }
  }
  if (f.kind == ReminderKind::Transaction) {
    for (const qint64 removed : f.deletedSplitIds) {
      // -1 marks a line that was never stored, so there is nothing to delete.
      if (removed == -1) continue;
      db.SQLExecuteSafe(QStringLiteral("DELETE FROM Splits WHERE ID = ? AND ReminderID = ?"),
                        {removed, id}, Data::CommitFlag::No);
      db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE SplitID = ?"), {removed},
                        Data::CommitFlag::No);
    }
    // Every line in splits is written without asking isSplit(), so a form switched to a single
    // category has to arrive with the list emptied and the old ids in deletedSplitIds. Otherwise
    // the next load sees a split again.
    for (const Transactions::SplitLine& line : f.splits) saveSplitLine(db, id, line);
    // Remembers the category for this payee, but only when there is a single named category and a
    // real payee.
    if (!f.isSplit() && !f.categoryText.trimmed().isEmpty() && f.payeeId > 0)
      db.SaveLastPayeeCategoryToDB(f.payeeId, f.categoryId);
  }
  transaction.commit();
  lastReminderAccountId = lastAccount;
  return id;
}

}  // namespace Reminders
