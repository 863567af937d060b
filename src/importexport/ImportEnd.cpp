/*
 * Builds the sentences that tell the user how an import ended, and the figures behind them.
 * ImportEndText joins one phrase chosen from the outcome's counts and flags with one about copies
 * removed from earlier imports. MarkGuesses collects through note() while amounts are read, and
 * message() makes one sentence of it afterwards. KeptIds and CountKept ask the database which rows
 * still exist, so their answer depends on being called after any deletion it should reflect.
 */
#include "importexport/ImportEnd.h"

#include "data/CWDatabase.h"
#include "data/TransactionAccounts.h"
#include "importexport/ImportReading.h"
#include "platform/text/FileText.h"
#include "ui/AmountFormat.h"

namespace ImportExport {

namespace {

// "A, B and C".
QString listed(const QStringList& items) {
  // value(0) gives an empty string for an empty list, where front() would be out of range.
  if (items.size() <= 1) return items.value(0);
  return QStringLiteral("%1 and %2")
      .arg(items.mid(0, items.size() - 1).join(QStringLiteral(", ")), items.back());
}

}  // namespace

namespace {

// Declared ahead because ImportEndText calls it before its definition; the unnamed namespace
// blocks of one source file are the same namespace.
QString importEndText(const ImportOutcome& outcome, bool somethingDone);

}  // namespace

QString EarlierCopiesRemovedText(const QList<CopiesRemoved>& removed) {
  QList<CopiesRemoved> from;
  int total = 0;
  for (const CopiesRemoved& r : removed) {
    // Accounts with nothing removed are dropped before the wording is chosen: Checking 2 and
    // Savings 0 leave one entry, so the text ends "removed from Checking" instead of listing a
    // zero.
    if (r.rows <= 0) continue;
    total += r.rows;
    from << r;
  }
  if (total <= 0) return {};
  const QString copies = total == 1
                             ? QStringLiteral("1 copy an earlier import left was removed")
                             : QStringLiteral("%1 copies an earlier import left were removed")
                                   .arg(total);
  if (from.size() == 1) return QStringLiteral("%1 from %2").arg(copies, from.front().account);
  QStringList each;
  for (const CopiesRemoved& r : from)
    each << QStringLiteral("%1 from %2").arg(r.rows).arg(r.account);
  return QStringLiteral("%1: %2").arg(copies, listed(each));
}

QString ImportEndText(const ImportOutcome& outcome) {
  // Made first because it decides the other half's wording: once copies were removed, that half
  // may no longer say that nothing was done.
  const QString removed = EarlierCopiesRemovedText(outcome.earlierCopiesRemoved);
  if (removed.isEmpty()) return importEndText(outcome, false);
  return importEndText(outcome, true) + QStringLiteral("; ") + removed;
}

namespace {

QString importEndText(const ImportOutcome& outcome, bool somethingDone) {
  // Kept rows outrank the flags: an outcome with 3 imported rows reports those 3 even when
  // cancelled or failed is set. After that the order is cancelled, failed, already held, and last
  // the plain "none" wording.
  if (outcome.imported > 0) {
    QString where;
    const QStringList& a = outcome.accounts;
    // Rows that went into more than one account are counted for each of them.
    if (a.size() > 1 && outcome.accountRows.size() == a.size()) {
      QStringList each;
      for (qsizetype i = 0; i < a.size(); ++i)
        each << QStringLiteral("%1 into %2").arg(outcome.accountRows[i]).arg(a[i]);
      return QStringLiteral("%1 transactions imported: %2").arg(outcome.imported).arg(listed(each));
    }
    if (a.size() == 1) where = a.front();
    else if (a.size() == 2) where = QStringLiteral("%1 and %2").arg(a[0], a[1]);
    else if (a.size() > 2) where = QStringLiteral("%1 accounts").arg(a.size());
    const QString rows = outcome.imported == 1
                             ? QStringLiteral("1 transaction")
                             : QStringLiteral("%1 transactions").arg(outcome.imported);
    return where.isEmpty() ? QStringLiteral("%1 imported").arg(rows)
                           : QStringLiteral("%1 imported into %2").arg(rows, where);
  }
  // "Nothing" only while nothing at all was done.
  const QString none = somethingDone ? QStringLiteral("no new transactions were imported")
                                     : QStringLiteral("nothing was imported");
  if (outcome.cancelled) return QStringLiteral("Import cancelled: ") + none;
  if (outcome.failed) return QStringLiteral("Import stopped: ") + none;
  if (outcome.alreadyHeld > 0)
    return QStringLiteral("No new transactions: every row was imported before");
  return somethingDone ? QStringLiteral("No new transactions were imported")
                       : QStringLiteral("No transactions were imported");
}

}  // namespace

QString SectionsNotImportedText(const QStringList& sections) {
  if (sections.isEmpty()) return {};
  QString names = sections.back();
  if (sections.size() > 1)
    names =
        QStringLiteral("%1 and %2")
            .arg(sections.mid(0, sections.size() - 1).join(QStringLiteral(", ")), sections.back());
  return sections.size() == 1
             ? QStringLiteral("The file's %1 section was not imported.").arg(names)
             : QStringLiteral("The file's %1 sections were not imported.").arg(names);
}

QString PageGuessedText(const QString& pageName, bool pageSure) {
  // An empty page name gives no line either, since the sentence would have nothing to name.
  if (pageSure || pageName.isEmpty()) return {};
  return QStringLiteral(
             "The file was read as %1: too few of its letters are beyond ASCII to tell its "
             "code page.")
      .arg(Platform::encodingCaption(pageName));
}

// The inner join finds no row when the account's currency is missing, which ends as nullopt, like
// a NULL.
std::optional<int> accountCurrencyDecimals(Data::CWDatabase& db, qint64 accountId) {
  const QVariant d = db.SelectValue(
      QStringLiteral("SELECT c.Decimals FROM Accounts a JOIN Currencies c ON c.ID = a.CurrencyID "
                     "WHERE a.ID = ?"),
      {accountId});
  if (d.isNull() || !d.isValid()) return std::nullopt;
  bool ok = false;
  const qint64 decimals = d.toLongLong(&ok);
  // Text that is no number and values outside 0 to 4 count as unknown, so callers get either a
  // usable number of places or nothing.
  if (!ok || decimals < 0 || decimals > 4) return std::nullopt;
  return int(decimals);
}

namespace {

// The amount as read with its mark the decimal mark, and with every mark grouping, each in the
// user's own marks with the decimals it has.
struct TwoReadings {
  QString asDecimal, asGrouping;
};
// The two calls differ only in the third argument, none against 0 decimals, which makes "120,000"
// come out once as 120 with three decimals and once as 120 thousand. A reading that fails shows
// the text as it stands, so the sentence never has a gap.
TwoReadings twoReadings(QStringView text) {
  const auto decimal = ImportExport::readAmount(text, std::nullopt, std::nullopt, nullptr);
  const auto grouping = ImportExport::readAmount(text, std::nullopt, 0, nullptr);
  return {decimal ? UI::FormatAmount(*decimal, false, 3) : text.toString(),
          grouping ? UI::FormatAmount(*grouping, false, 0) : text.toString()};
}

}  // namespace

// Each call counts, but only the first keeps its line and text, as the example for message(). The
// text is copied because a view may not outlive the line it points into.
void MarkGuesses::note(QStringView text, int line) {
  if (count++ > 0) return;
  firstLine = line;
  firstText = text.trimmed().toString();
}

QString MarkGuesses::message() const {
  if (count == 0) return {};
  const TwoReadings r = twoReadings(firstText);
  // lastIndexOf gives -1 for a mark that is absent, so the larger index is the last mark present:
  // in "120,000" the point gives -1 and the comma 3, and the comma is named.
  const qsizetype at = qMax(firstText.lastIndexOf(u'.'), firstText.lastIndexOf(u','));
  const QString mark = at < 0 ? QString() : QString(firstText[at]);
  const QString amounts =
      count == 1 ? QStringLiteral("1 amount of the file does not show its decimal mark")
                 : QStringLiteral("%1 amounts of the file do not show their decimal mark").arg(count);
  // Each arg call fills the lowest numbers still open: the three strings take %1 to %3, the line
  // %4 and the readings %5 and %6. Changing the order of the calls would swap the figures.
  return QStringLiteral("%1, nor does the account's currency: \"%2\" was taken as it, so \"%3\" "
                        "(line %4) reads as %5, not %6.")
      .arg(amounts, mark, firstText)
      .arg(firstLine)
      .arg(r.asDecimal, r.asGrouping);
}

// The grouping reading comes first here and the decimal one second, the reverse of message(),
// because the sentence names the currencies without three decimals first.
QString unsettledAmountNote(QStringView text, int line) {
  const TwoReadings r = twoReadings(text);
  return QStringLiteral("The amounts do not show their decimal mark: \"%1\" (line %2) reads as %3 "
                        "in an account whose currency has no decimals or two, and as %4 in one "
                        "with three.")
      .arg(text.trimmed().toString())
      .arg(line)
      .arg(r.asGrouping, r.asDecimal);
}

QList<qint64> KeptIds(Data::CWDatabase& db, const QList<qint64>& ids) {
  QList<qint64> kept;
  if (ids.isEmpty()) return kept;
  // The ids travel as one JSON array in a single bound value, so a long import does not run into
  // the limit on bound parameters. Ids whose rows were deleted drop out, and an id given twice
  // comes back once.
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Transactions WHERE ID IN (SELECT "
                                            "value FROM json_each(?)) ORDER BY ID"),
                             {Data::IdArrayText(ids)});
  for (; rs && !rs->AfterLastRow(); rs->MoveNext())
    kept << rs->Field(QStringLiteral("ID")).IntegerValue();
  return kept;
}

// Counts rows, not list entries, so a repeated id counts once; an empty list is answered without a
// query.
int CountKept(Data::CWDatabase& db, const QList<qint64>& ids) {
  if (ids.isEmpty()) return 0;
  return db
      .SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE ID IN (SELECT value "
                                  "FROM json_each(?))"),
                   {Data::IdArrayText(ids)})
      .toInt();
}

}  // namespace ImportExport
