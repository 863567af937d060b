// The application's named file types: data file, backup, QIF/QMTF, OFX/QFX/QBO, CSV and a
// catch-all. Open and save dialogs are limited by a type's filter, new file names end in its
// extension, and drop targets accept the joined names of MainFileTypes::All.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

class FileType {
 public:
  QString Name;
  QString Extensions;  // without dots, ";"-separated
  QString MacType;
  QString MacCreator;
  QString MIMEType;
  bool Imported = false;
  QString ConformsTo;
  QString UTI;
  QIcon Icon;

  // The type as text is its name; the first conversion registers the type.
  operator QString() const;
  // "." and the first three characters of Extensions: ".cwd".
  QString Extension() const;
  // Every extension of the list ("cwd", "CWD").
  QStringList ExtensionList() const;
  // Whether the file name ends in one of the extensions (the catch-all matches every name).
  bool Matches(const QString& fileName) const;
  // The open or save dialog filter: "Coinwick Data (*.cwd *.CWD)".
  QString Filter() const;
  bool IsRegistered() const { return mRegistered; }

 private:
  mutable bool mRegistered = false;
};

namespace MainFileTypes {

const FileType& CoinwickData();
const FileType& QIF();
const FileType& CoinwickBackup();
const FileType& OFX();
const FileType& CSV();
const FileType& Any();
// The accepted names of a window that takes dropped files of any kind.
inline QString All() {
  return QStringLiteral("Coinwick Data;QIF/QMTF;Coinwick Backup;OFX/QFX/QBO;CSV;special/any");
}
// Defines the six types, in their order; the early start-up runs it once.
void _Initialize();
// The registered types, in order of registration.
QList<const FileType*> Registered();
// The type of a registered name, or null.
const FileType* ByName(const QString& name);

}  // namespace MainFileTypes
