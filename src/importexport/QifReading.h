// The QIF readers that turn text into values, with no data file: the record a register's lines
// fill, the amount and fraction readers, the investment action words and the text form of
// amounts in transfer keys.
#pragma once

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "importexport/ImportReading.h"
#include "importexport/ImportStatement.h"
#include "platform/currency/Currency.h"

namespace ImportExport::QIFImport {

using Platform::Currency;

// The amount and date rules every reader shares.
using ImportExport::amountKeyText;
using ImportExport::DateOrder;
using ImportExport::DateOrderFit;
using ImportExport::dateOrderNote;
using ImportExport::dateOrders;
using ImportExport::dateOrderFromTag;
using ImportExport::GetCorrectCentury;
using ImportExport::negatedAmountText;
using ImportExport::readAmount;
using ImportExport::proposeDateOrder;
using ImportExport::readDate;

// "3/8" → 0.375 at four decimals; each side cut to a whole number first. Nothing for a text
// without "/" or a denominator of 0.
std::optional<Currency> GetDoubleFromFraction(QStringView text);

// A price of the prices section: the amount rule, or a whole part and a fraction ("12 3/8",
// "1 15/16", "3/8").
std::optional<Currency> readPrice(QStringView value, std::optional<QChar> fileDecimal);

// The amount texts of a file's lines that decide its decimal separator (T, U, $, I, Q, O).
QStringList amountTexts(const QList<QStringView>& lines);

// One split of a transaction as its lines give it: each line a marker ('C' category, 'M' memo,
// 'A' amount as key text) and its value, in the file's order.
struct SplitLine {
  QChar marker;
  QString value;
};
using SplitEntry = QList<SplitLine>;
// The last line with the marker, else the entry's first line; empty for an empty entry.
QString splitValue(const SplitEntry& entry, QChar marker);
bool hasSplitLine(const SplitEntry& entry, QChar marker);

// The register reader's current record.
struct QIFRecordState {
  QString dateText;  // the "D" value; empty when none
  QString checkNumber;
  QString actionName;
  QString payee;
  QString memo;
  Currency amount;
  QString category;
  QStringList tagNames;
  bool cleared = false;
  QString securityName;
  Currency price;
  Currency quantity;
  Currency commission;
  QList<SplitEntry> splitParts;
  QStringList splitTags;  // parallel to splitParts
  bool splitStarted = false;
  QChar opener;           // the code whose lines open a new split entry
  bool unreadable = false;  // an amount that is no number
  bool namesOwnAccount = false;  // the "L" line named the register's own account
  int firstLine = -1;       // 0-based index of the record's first line
  int dateLine = -1;        // 0-based index of its "D" line; -1 when none

  void reset();
};

// A finished register record of a bank, card or cash account as the shared row store takes
// it, dated date: its split lines (a category or bracketed account, memo and amount each, an
// absent one empty or 0) and tags. Its category is the store's to settle.
ImportRow cashRow(const QIFRecordState& record, const QDate& date);

// One line's code and value into the record. accountType 6 is an investment register. The
// money amounts (T, $, O) of a file whose amounts do not settle its decimal mark read by the
// decimals of the account's currency (nothing: not known); guessed, when given, is set when
// the line's mark was taken as the decimal mark on a guess.
void ApplyQIFLineCode(QIFRecordState& record, QChar letter, QStringView value, qint64 accountType,
                      const QString& accountName, std::optional<QChar> fileDecimal,
                      std::optional<int> currencyDecimals = std::nullopt,
                      bool* guessed = nullptr);

// Tag names of an "L" or "S" text after its "/", cut at "-"; blanks around a name and empty
// names make no tags ("Trip--Kids" is two tags).
QStringList tagNamesOf(const QString& text);

// Whether a category text names an account: "[" ... "]".
bool IsAccount(QStringView field);

// The investment action of an "N" word: the action code and the amount re-signed. Nothing for
// a word outside the table (also the stock-split words, which the caller tests first).
struct InvestmentAction {
  qint64 code = 0;
  Currency amount;
};
std::optional<InvestmentAction> investmentAction(QStringView word, Currency amount,
                                                 QStringView category);
bool isStockSplit(QStringView word);

// The record's date by the chosen order ("mmddyy", "ddmmyy", "yymmdd"); nothing when the
// numbers make no calendar date. A month written as a word (the short date of a language with
// month names, as the export writes it there) is read whatever the order: "1 Nov 2026".
std::optional<QDate> recordDate(const QString& dateText, QStringView order);

// How well each order reads a file's dates: those of its registers' "D" lines and of its
// prices. The three orders, in the popup's order. lines are the file's lines.
QList<DateOrderFit> fitDateOrders(const QList<QStringView>& lines);

}  // namespace ImportExport::QIFImport
