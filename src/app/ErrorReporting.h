// The error report: its text, the OFX traffic log that a report about OFX carries, and the
// masking of sign-on secrets in any text that is shown, copied or written.
#pragma once

#include <QString>
#include <optional>

namespace ErrorReporting {

// The message line of the error window: the message, " (", the code and ")".
QString MessageLine(const QString& message, qint64 code);
// The program's words for a failure the data file's own schema made by using what the program
// does not allow (a view or trigger calling one of its functions), whatever statement met it;
// nothing for any other message. SQLite's text then goes to the report alone.
std::optional<QString> RefusedSchemaUseText(const QString& message);
// The five report lines: "Error report", "Version:  ", "OS:  ", "Error:  " and "Stack:  ".
QString BuildReport(const QString& message, qint64 code, const QString& where,
                    const QString& version, const QString& osVersion);

// Masks the values of OFX sign-on elements that carry secrets (USERPASS, NEWUSERPASS, USERKEY,
// AUTHTOKEN, ACCESSTOKEN, ACCESSKEY, SESSCOOKIE), in SGML (value up to the next tag or line end)
// and XML form alike, and key literals of SQL statements.
QString RedactCredentials(const QString& text);

// The name of the OFX library's traffic log in the log folder.
inline QString OfxLogName() { return QStringLiteral("ofxlog.txt"); }
// A report whose text mentions "ofx" in any case gets the log's contents appended, without
// NUL characters and with its secrets masked; without the log the report stays as it is. A log
// that exists but cannot be read raises Platform::RuntimeException.
QString WithOfxLog(const QString& report, const QString& logFolder);

// Every CR LF, CR or LF as the platform's line ending.
QString WithPlatformLineEndings(const QString& text);

}  // namespace ErrorReporting
