#include "app/ErrorReporting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "core/strings/Strings.h"
#include "platform/services/RuntimeException.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace ErrorReporting {

QString MessageLine(const QString& message, qint64 code) {
  return message + QStringLiteral(" (") + QString::number(code) + QLatin1Char(')');
}

std::optional<QString> RefusedSchemaUseText(const QString& message) {
  // SQLite's words when a schema object calls a function only the program's statements may
  // (or a virtual table the file may not use), and when it calls one of ours with another count
  // of arguments than it is made for, or before the program made it on that connection; and the
  // opener's own words when it finds such a call in the file before reading it.
  static const QRegularExpression refused(
      QStringLiteral("\\bunsafe use of |\\bwrong number of arguments to function cw_|"
                     "\\bno such function: cw_|\\bcalls the program's function cw_"));
  if (!message.contains(refused)) return std::nullopt;
  return QCoreApplication::translate(
      "Errors",
      "This data file uses something the program does not allow: a view or trigger of its own "
      "calls one of the program's functions. Nothing was changed.");
}

QString BuildReport(const QString& message, qint64 code, const QString& where,
                    const QString& version, const QString& osVersion) {
  const QChar eol = QLatin1Char('\n');
  return Strings::kErrorReport() + eol + QStringLiteral("Version:  ") + version + eol +
         QStringLiteral("OS:  ") + osVersion + eol + QStringLiteral("Error:  ") +
         MessageLine(message, code) + eol + QStringLiteral("Stack:  ") + where;
}

QString RedactCredentials(const QString& text) {
  // <USERPASS>secret  or  <USERPASS>secret</USERPASS>: the value ends at the next tag or line.
  static const QRegularExpression element(
      QStringLiteral("(<\\s*(?:NEWUSERPASS|USERPASS|USERKEY|AUTHTOKEN|ACCESSTOKEN|ACCESSKEY|"
                     "SESSCOOKIE)\\s*>)[^<\\r\\n]*"),
      QRegularExpression::CaseInsensitiveOption);
  QString out = text;
  out.replace(element, QStringLiteral("\\1***"));
  return Platform::SQLiteDatabase::redactSecrets(out);
}

QString WithOfxLog(const QString& report, const QString& logFolder) {
  if (!report.contains(QStringLiteral("ofx"), Qt::CaseInsensitive) || logFolder.isEmpty())
    return report;
  QFile log(QDir(logFolder).filePath(OfxLogName()));
  if (!log.exists()) return report;
  // A log that is there but cannot be read is a failure of its own, reported as such.
  if (!log.open(QIODevice::ReadOnly))
    throw Platform::RuntimeException(
        QStringLiteral("Cannot read ") + log.fileName() + QStringLiteral(": ") + log.errorString(),
        qint64(log.error()));
  QString contents = QString::fromUtf8(log.readAll());
  contents.remove(QChar(0));
  return report + RedactCredentials(contents);
}

QString WithPlatformLineEndings(const QString& text) {
  QString out = text;
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
#ifdef Q_OS_WIN
  out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
#endif
  return out;
}

}  // namespace ErrorReporting
