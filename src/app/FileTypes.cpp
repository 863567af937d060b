/*
 * Builds the six file types once, on first use, and keeps a separate list of those that have been
 * converted to text. The conversion itself puts a type on that list, so _Initialize converts each
 * in turn, and ByName and Registered see a type only after that. Matching and dialog filters read
 * the extension list directly and need no registration.
 */
#include "app/FileTypes.h"

#include <QList>

namespace {

// The list holds bare pointers, so a registered type must outlive it and stay in place; the six
// live in the static of members().
QList<const FileType*>& registry() {
  static QList<const FileType*> types;
  return types;
}

struct Members {
  FileType CoinwickData, QIF, CoinwickBackup, OFX, CSV, Any;
};

FileType make(const char* name, const char* extensions, const char* macType, const char* creator) {
  FileType t;
  t.Name = QString::fromLatin1(name);
  t.Extensions = QString::fromLatin1(extensions);
  t.MacType = QString::fromLatin1(macType);
  t.MacCreator = QString::fromLatin1(creator);
  t.Imported = true;
  t.ConformsTo = QStringLiteral(", public.data");
  return t;
}

Members& members() {
  static Members m = [] {
    Members out;
    out.CoinwickData = make("Coinwick Data", "cwd;CWD", "", "cwd");
    out.QIF = make("QIF/QMTF", "qif;qmtf;QIF;QMTF", "", "qif");
    out.CoinwickBackup = make("Coinwick Backup", "cwb;CWB", "", "cwb");
    out.OFX = make("OFX/QFX/QBO", "ofx;qfx;qbo;OFX;QFX;QBO", "", "ofx");
    out.CSV = make("CSV", "csv;CSV", "", "csv");
    out.Any = make("special/any", "*", "????", "");
    out.Any.UTI = QStringLiteral("public.data");
    return out;
  }();
  return m;
}

}  // namespace

FileType::operator QString() const {
  if (!mRegistered) {
    mRegistered = true;
    registry().append(this);
  }
  return Name;
}

// The catch-all has "*" as its list, so this gives ".*".
QString FileType::Extension() const { return QLatin1Char('.') + Extensions.left(3); }

QStringList FileType::ExtensionList() const {
  return Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

bool FileType::Matches(const QString& fileName) const {
  for (const QString& e : ExtensionList()) {
    if (e == QLatin1String("*")) return true;
    // The dot is part of the test: "a.cwd" matches "cwd", while "acwd" does not.
    if (fileName.endsWith(QLatin1Char('.') + e, Qt::CaseInsensitive)) return true;
  }
  return false;
}

QString FileType::Filter() const {
  QStringList patterns;
  for (const QString& e : ExtensionList())
    patterns << (e == QLatin1String("*") ? QStringLiteral("*") : QStringLiteral("*.") + e);
  return Name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

namespace MainFileTypes {

const FileType& CoinwickData() { return members().CoinwickData; }
const FileType& QIF() { return members().QIF; }
const FileType& CoinwickBackup() { return members().CoinwickBackup; }
const FileType& OFX() { return members().OFX; }
const FileType& CSV() { return members().CSV; }
const FileType& Any() { return members().Any; }

// A second run adds nothing, since mRegistered is already set.
void _Initialize() {
  for (const FileType* t : {&CoinwickData(), &QIF(), &CoinwickBackup(), &OFX(), &CSV(), &Any()})
    (void)QString(*t);
}

QList<const FileType*> Registered() { return registry(); }

// Case counts: "csv" finds nothing, "CSV" finds the type.
const FileType* ByName(const QString& name) {
  for (const FileType* t : registry())
    if (t->Name == name) return t;
  return nullptr;
}

}  // namespace MainFileTypes
