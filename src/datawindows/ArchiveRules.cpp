// The archive dialog's rules.
#include "datawindows/ArchiveRules.h"

#include <QFileInfo>

#include "core/strings/Strings.h"

namespace ArchiveDialog {

QDate DefaultArchiveDate(const QDate& today) {
  return QDate(today.year(), today.month(), 1).addDays(-1);
}

QString SuggestedArchiveName(const QString& openFileName, const QDate& date) {
  QString base = openFileName;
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
  if (path.isEmpty() || openFile.isEmpty()) return false;
  const QFileInfo target(path), open(openFile);
  if (target.exists() && open.exists())
    return target.canonicalFilePath() == open.canonicalFilePath();
  return target.absoluteFilePath() == open.absoluteFilePath();
}

}  // namespace ArchiveDialog
