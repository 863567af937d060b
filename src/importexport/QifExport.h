// The QIF export: the whole open data file (categories, securities, accounts, every account's
// register) written as one QIF file. The lines are built first and the file is written whole,
// so a failure leaves the user's previous file as it was.
#pragma once

#include <QString>
#include <QStringList>

namespace Data {
class CWDatabase;
}

namespace ImportExport::QIFExport {

// The memo of the record that carries an account's opening balance; the import knows such a
// record by it.
inline constexpr char16_t kOpeningMemo[] = u"Coinwick Initial Account Balance";

// The text behind "L" or "S": an account's display name in square brackets, a category's full
// name as it stands.
QString GenerateCategoryLine(Data::CWDatabase& db, qint64 id);

// The file's lines in their section order. Line breaks inside values become blanks, so a
// value never starts a record of its own.
QStringList exportLines(Data::CWDatabase& db);

struct Result {
  bool ok = false;
  QString error;  // the system's reason when the file could not be written
  int code = 0;   // the platform's error code with it
  // What the file holds: the accounts and their own rows (a transfer's other side, written in
  // the account it went to, is no transaction of its own). None when nothing was written.
  int accounts = 0, transactions = 0;
};

// Writes exportLines to path, replacing a file (or a link) of that name.
Result Export(Data::CWDatabase& db, const QString& path);

// What a written export says at its end: "2 accounts and 3 transactions were exported to:" and
// the file's path on a line of its own.
QString ExportEndText(const Result& result, const QString& path);

}  // namespace ImportExport::QIFExport
