// OFX client identifiers, one per OFX user id, kept as "key*****uid" lines in the settings row.
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

#include "data/CWDatabase.h"

namespace Data {

namespace {

const QString kSeparator = QStringLiteral("*****");

QStringList splitLines(const QString& text) {
  QString normal = text;
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return normal.split(QLatin1Char('\n'));
}

// A key that would break its line apart or run into the separator ("a*" followed by "*****"
// reads as the key "a"): such a key could never find its own line and could pose as another's.
void refuseUnstorableKey(CWDatabase& db, const QString& key, const QString& method) {
  if (!key.contains(QLatin1Char('\n')) && !key.contains(QLatin1Char('\r')) &&
      !key.contains(kSeparator) && !key.endsWith(QLatin1Char('*')))
    return;
  db.setError(21 /* SQLITE_MISUSE */,
              QStringLiteral("The OFX user id holds a line break or a \"*\" where the separator "
                             "of its stored line goes."));
  db.ReportAndRaise(QStringLiteral("Error storing the OFX client id:"), method, QString(), false);
}

RecordSetPtr selectIds(CWDatabase& db) {
  return db.SQLSelectSafe(QStringLiteral("SELECT OFXClientUIds FROM Hollenmark WHERE id = '1'"));
}

}  // namespace

QString CWDatabase::GenerateOFXClientUId() {
  QString text = QUuid::createUuid().toString(QUuid::WithoutBraces);
  if (QUuid::fromString(text).isNull() || QUuid::fromString(text).version() != QUuid::Random) {
    // No usable UUID service: a version-4 UUID from the cryptographic random source.
    QByteArray bytes(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
    bytes[6] = char((uchar(bytes[6]) & 0x0F) | 0x40);
    bytes[8] = char((uchar(bytes[8]) & 0x3F) | 0x80);
    text = QString::fromLatin1(bytes.toHex());
  }
  return text.toLower().remove(QLatin1Char('-'));
}

QString CWDatabase::GetOFXClientId(const QString& key) {
  refuseUnstorableKey(*this, key, QStringLiteral("Data.CWDatabase.GetOFXClientId"));
  RecordSetPtr rs = selectIds(*this);
  const QString stored = rs->Field(QStringLiteral("OfxClientUIds")).StringValue();
  for (const QString& line : splitLines(stored)) {
    const QStringList parts = line.split(kSeparator);
    if (parts.size() >= 2 && parts[0].compare(key, Qt::CaseInsensitive) == 0) return parts[1];
  }
  const QString id = GenerateOFXClientUId();
  EditSafe(*rs, *this);
  rs->Field(QStringLiteral("OfxClientUIds"))
      .setStringValue(stored + key + kSeparator + id + QLatin1Char('\n'));
  UpdateSafe(*rs, *this, true);
  return id;
}

void CWDatabase::ResetOFXClientId(const QString& key) {
  refuseUnstorableKey(*this, key, QStringLiteral("Data.CWDatabase.ResetOFXClientId"));
  RecordSetPtr rs = selectIds(*this);
  QStringList lines = splitLines(rs->Field(QStringLiteral("OfxClientUIds")).StringValue());
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QStringList parts = lines[i].split(kSeparator);
    if (parts.size() >= 2 && parts[0].compare(key, Qt::CaseInsensitive) == 0) {
      lines.removeAt(i);
      break;
    }
  }
  EditSafe(*rs, *this);
  rs->Field(QStringLiteral("OfxClientUIds")).setStringValue(lines.join(QLatin1Char('\n')));
  UpdateSafe(*rs, *this, true);
}

}  // namespace Data
