// The archive dialog's rules.
#include "datawindows/ArchiveRules.h"

#include <QDir>

#include "core/strings/Strings.h"
#include "data/DataFiles.h"

namespace ArchiveDialog {

// Goes to the first of the month and one day back, so month lengths, leap years and the turn of
// the year come out right: 15 March 2024 gives 1 March, then 29 February 2024, and a day in
// January gives 31 December of the year before.
QDate DefaultArchiveDate(const QDate& today) {
  return QDate(today.year(), today.month(), 1).addDays(-1);
}

QString SuggestedArchiveName(const QString& openFileName, const QDate& date) {
  QString base = openFileName;
  // The search ignores case, so "Household.CWD" is found at 9 and loses four characters to leave
  // "Household". A name without the extension stays whole.
  const qsizetype at = base.indexOf(QLatin1String(".cwd"), 0, Qt::CaseInsensitive);
  if (at >= 0) base.remove(at, 4);
  return base + QLatin1Char(' ') + Strings::kArchive() + QLatin1Char(' ') +
         date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".cwd");
}

QString ArchiveTargetPath(const QString& chosenPath) {
  const QString trimmed = chosenPath.trimmed();
  if (trimmed.right(3).compare(QLatin1String("cwd"), Qt::CaseInsensitive) != 0)
    return trimmed + QStringLiteral(".cwd");
  return chosenPath;
}

bool IsOpenDataFile(const QString& path, const QString& openFile) {
  // Without this test two empty paths would compare as equal and count as the open file.
  if (path.isEmpty() || openFile.isEmpty()) return false;
  return Data::CanonicalPath(path) == Data::CanonicalPath(openFile);
}

QString ArchivedText(int transactions, const QString& archiveFile, bool removedFromOpenFile) {
  const QString where = QStringLiteral(" archived to:\n") + QDir::toNativeSeparators(archiveFile);
  // Zero returns early, since the sentence about what became of the transactions has nothing to
  // speak of; removedFromOpenFile then plays no part.
  if (transactions == 0)
    return QStringLiteral("No transaction was dated up to that day: none was") + where;
  const QString what = transactions == 1 ? QStringLiteral("1 transaction was")
                                         : QStringLiteral("%1 transactions were").arg(transactions);
  const QString open =
      removedFromOpenFile
          ? (transactions == 1 ? QStringLiteral("It was removed from the open file; every "
                                                "account keeps its balance.")
                               : QStringLiteral("They were removed from the open file; every "
                                                "account keeps its balance."))
          : (transactions == 1 ? QStringLiteral("It stays in the open file too.")
                               : QStringLiteral("They stay in the open file too."));
  return what + where + QLatin1Char('\n') + open;
}

}  // namespace ArchiveDialog
