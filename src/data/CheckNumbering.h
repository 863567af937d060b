// The next check number of an account: one rule for the transaction form's "Next check
// number", a reminder's check, Print Checks' first number and the numbers of a print run.
//
// A check number is a whole number of at most nine digits, leading zeros aside ("0042" is 42).
// A longer number is a bank's reference that came in with an import (a QIF N line, an OFX
// check number field the bank filled with its own reference): the file keeps no trace of where a
// QIF row came from, so the length decides, whoever stored the row. Words (ATM, EFT, DEP) are
// no numbers at all.
//
// The next number is one past the highest check number among the five newest rows that hold
// one, by transaction date (1 when none is above 0), so a new checkbook started below an old one
// goes on from its own numbers; then the first number from there that no row of the account
// holds, check or reference, so no number is ever given twice. The last number of the 64-bit
// type is never given: nothing would come after it.
#pragma once

#include <QSet>
#include <QStringList>
#include <optional>

namespace Data {

class CWDatabase;

// A Number text that is a plain whole number: blanks around an optional sign and decimal digits,
// within 64 bits.
std::optional<qint64> NumberTextValue(const QString& text);
// Whether a number is a check's rather than a bank's reference.
bool IsCheckNumber(qint64 value);

class CheckNumbering {
 public:
  // The Number texts of one account's rows, newest transaction date first.
  explicit CheckNumbering(const QStringList& numbersNewestFirst);

  // The number to offer for the account's next check.
  qint64 Next() const;
  // The number for the check after `number` in a print run: the first above it that no row of
  // the account holds; nothing when the type's end leaves none.
  std::optional<qint64> After(qint64 number) const;
  // A check of a run took the number.
  void Hold(qint64 number) { mHeld.insert(number); }
  // Whether a row of the account holds the number.
  bool Holds(qint64 number) const { return mHeld.contains(number); }

  // The last number ever given.
  static qint64 LastNumber();

 private:
  std::optional<qint64> firstFreeFrom(qint64 number) const;

  qint64 mStart = 1;  // one past the highest of the newest checks
  QSet<qint64> mHeld;
};

// The numbering of the account's rows as the file holds them. A failed read has been shown and
// raises Data::CWDatabaseException.
CheckNumbering ReadCheckNumbering(CWDatabase& db, qint64 accountId);

// The account's row whose Number reads as the number (the newest of several); -1 for none. A
// failed read has been shown and raises Data::CWDatabaseException.
qint64 RowHoldingNumber(CWDatabase& db, qint64 accountId, qint64 number);

}  // namespace Data
