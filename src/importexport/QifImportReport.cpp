/*
 * Turns the counts, line lists and names gathered in a report into English text for the user. Both
 * methods only read the report: each collects its sentences in a list, adding one just where its
 * count or list is not empty, and joins them at the end. A report with nothing to tell therefore
 * gives an empty string.
 */
#include "importexport/QifImportReport.h"

#include "ui/AmountFormat.h"

namespace ImportExport::QIFImport {

QString Report::skippedMessage() const {
  // The lists hold only the first lines while the counters hold the full number, so the texts say
  // "the first at" and the two may differ.
  const auto joined = [](const QList<int>& lines) {
    QStringList texts;
    for (int l : lines) texts << QString::number(l);
    return texts.join(QStringLiteral(", "));
  };
  QStringList parts;
  if (skipped > 0)
    parts << QStringLiteral(
                 "%1 record(s) of the file could not be read (a date, an amount or an "
                 "investment action that is not one) and were skipped; the first at "
                 "line(s) %2.")
                 .arg(skipped)
                 .arg(joined(skippedLines));
  if (otherKind > 0)
    parts << (intoInvestmentAccount
                  ? QStringLiteral("%1 record(s) of a bank, cash, card or other register were not "
                                   "imported: the account chosen is an investment account. The "
                                   "first at line(s) %2. Import the file again into an account "
                                   "of that kind to take them.")
                  : QStringLiteral("%1 record(s) of an investment register were not imported: "
                                   "the account chosen is not an investment account. The first "
                                   "at line(s) %2. Import the file again into an investment "
                                   "account to take them."))
                 .arg(otherKind)
                 .arg(joined(otherKindLines));
  // A single record can be named by both its start and its end; for several, only the end lines
  // are listed. value(0) gives 0 on an empty list, where at(0) would assert.
  if (unclosed == 1)
    parts << QStringLiteral(
                 "The record that starts at line %1 ends without its \"^\" at line "
                 "%2 and a field of it cannot be read, so it was not imported.")
                 .arg(unclosedStartLine)
                 .arg(unclosedEndLines.value(0));
  else if (unclosed > 1)
    parts << QStringLiteral(
                 "%1 records end without their \"^\" and a field of each cannot be "
                 "read, so they were not imported; the first end at line(s) %2.")
                 .arg(unclosed)
                 .arg(joined(unclosedEndLines));
  if (cutOff > 0)
    parts << QStringLiteral(
                 "The file ends inside the record that starts at line %1: it is cut "
                 "off, so it was not imported.")
                 .arg(cutOffLine);
  // The three texts go into one arg call, which fills all places in one pass, so an account name
  // that contains "%2" stays as it is.
  for (const KeptOpening& o : openingsKept)
    parts << QStringLiteral(
                 "The file gives \"%1\" an opening balance of %2; the account has one "
                 "of %3 already and keeps it, so the file's was not added.")
                 .arg(o.account, UI::FormatAmount(o.fileAmount, false, 2),
                      UI::FormatAmount(o.heldAmount, false, 2));
  return parts.join(u'\n');
}

QString Report::addedMessage() const {
  QStringList sentences;
  if (const qsizetype n = accountsAdded.size(); n > 0) {
    // The end's box wraps, so every name the user may look for is said; only a list longer
    // than ten, which would crowd out the rest of the end, gives nine and how many more.
    constexpr qsizetype kNamed = 10;
    QStringList names = n > kNamed ? accountsAdded.mid(0, kNamed - 1) : accountsAdded;
    // The last name is taken off to stand after "and"; n > 0 ensures there is one.
    QString last = names.takeLast();
    if (n > kNamed) {
      // With 12 accounts, names held nine; the ninth goes back and "3 more" (12 - 9) takes the
      // last place. As ten are still named in full, the least is "2 more", at 11.
      names << last;
      last = QStringLiteral("%1 more").arg(n - (kNamed - 1));
    }
    // One account leaves names empty here, so it stands alone without "and".
    const QString listed =
        names.isEmpty() ? last : QStringLiteral("%1 and %2").arg(names.join(QStringLiteral(", ")), last);
    // The count is filled in before the names, so a "%" in a name is not taken for a place.
    sentences << (n == 1 ? QStringLiteral("1 account was added: %1.").arg(listed)
                         : QStringLiteral("%1 accounts were added: %2.").arg(n).arg(listed));
  }
  if (categoriesAdded > 0)
    sentences << (categoriesAdded == 1
                      ? QStringLiteral("1 category was added.")
                      : QStringLiteral("%1 categories were added.").arg(categoriesAdded));
  return sentences.join(u' ');
}

}  // namespace ImportExport::QIFImport
