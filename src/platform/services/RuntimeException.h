// The program's runtime exception: an error number, a message and the call stack where it was
// made.
#pragma once

#include <QString>
#include <QStringList>
#include <exception>

namespace Platform {

class RuntimeException : public std::exception {
 public:
  RuntimeException(const QString& message = {}, qint64 errorNumber = 0);
  const char* what() const noexcept override { return mWhat.constData(); }
  // The dotted type name shown in error reports ("Data.CWDatabaseException").
  virtual QString TypeName() const;

  qint64 ErrorNumber = 0;
  QString Message;
  QStringList Stack;  // innermost first

 protected:
  void setMessage(const QString& message);

 private:
  QByteArray mWhat;
};

// The current call stack, innermost first, demangled where possible.
QStringList captureStack(int skip = 1);
// "Data::CWDatabaseException" as "Data.CWDatabaseException".
QString dottedTypeName(const std::type_info& type);

}  // namespace Platform
