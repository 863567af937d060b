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
};

// Writes exportLines to path, replacing a file (or a link) of that name.
Result Export(Data::CWDatabase& db, const QString& path);

}  // namespace ImportExport::QIFExport
