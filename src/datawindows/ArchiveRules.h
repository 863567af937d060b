// The archive dialog's rules without its widgets: the default cut-off date, the suggested file
// name, the chosen path made a data-file path, and the test that keeps the open file from being
// the archive.
#pragma once

#include <QDate>
#include <QString>

namespace ArchiveDialog {

// The last day of the month before today's.
QDate DefaultArchiveDate(const QDate& today);
// "Household.cwd" and 28 February 2025 give "Household Archive 2025-02-28.cwd".
QString SuggestedArchiveName(const QString& openFileName, const QDate& date);
// A chosen path whose trimmed form does not end in "cwd" (any case) gets ".cwd" after the
// trimmed path; any other stays as chosen.
QString ArchiveTargetPath(const QString& chosenPath);
// Whether the path names the open data file itself (links and relative parts resolved).
bool IsOpenDataFile(const QString& path, const QString& openFile);
// What a written archive says at its end: how many transactions it holds, the file's path on a
// line of its own, and whether they left the open file ("3 transactions were archived to:\n…").
QString ArchivedText(int transactions, const QString& archiveFile, bool removedFromOpenFile);

}  // namespace ArchiveDialog
