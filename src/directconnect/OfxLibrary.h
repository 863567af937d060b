// The OFX client library as the Direct Connect requests call it: entries looked up by name at
// each call, as the program has always called its OFX library. Six families keep their own
// settings (Config), last error (GetLastError2, repeated until their next operation) and the
// results of their last request, read by counts and 0-based getters right after it.
//
// Requests: the entry's name and its arguments in the entry's own order, each a text except
// the account type code, which goes as a qint64. An entry the library does not have raises
// FunctionNotFoundException, which no request catches.
//
// The program's library is OfxClient (real requests to banks' servers); tests install a
// recording fake behind the same interface.
#pragma once

#include <QString>
#include <QVariantList>

#include "platform/services/RuntimeException.h"

namespace Ofx {
class StatementFamily;
}

namespace ImportExport::OfxImport {

enum class Family { BankStatement, CCStatement, InvStatement, FiProfile, Account, BillPayment };

// "BankStatement_", "CCStatement_", ...: the prefix of the family's entries.
QString familyPrefix(Family family);

class FunctionNotFoundException : public Platform::RuntimeException {
 public:
  explicit FunctionNotFoundException(const QString& entry)
      : RuntimeException(QStringLiteral("Function not found: %1").arg(entry)) {}
  QString TypeName() const override { return QStringLiteral("FunctionNotFoundException"); }
};

class OfxLibrary {
 public:
  virtual ~OfxLibrary() = default;

  virtual void Initialize() = 0;
  // One "Key=Value" setting of the family.
  virtual void Config(Family family, const QString& setting) = 0;
  virtual QString GetLastError2(Family family) = 0;

  // A request answering an integer, 0 on success ("FiProfile_GetProfile", ...).
  virtual qint64 Call(const QString& entry, const QVariantList& arguments) = 0;
  // The two bill-pay synchronisations, which answer a token text.
  virtual QString CallText(const QString& entry, const QVariantList& arguments) = 0;
  // Readers: a count ("Account_GetAccCount"), a flag with its integer argument
  // ("FiProfile_SignonClientUIdReq"), a text without index (-1) or at an index.
  virtual qint64 Count(const QString& entry) = 0;
  virtual bool Flag(const QString& entry, qint64 argument) = 0;
  virtual QString Text(const QString& entry, qint64 index) = 0;
  // The statement family whose last statement the statement reader reads.
  virtual const Ofx::StatementFamily& Statement(Family family) = 0;
};

// The library the requests use: the installed one, else the program's OfxClient.
OfxLibrary& library();
// Installs a library (not owned); nullptr puts the program's own back.
void setLibrary(OfxLibrary* library);

}  // namespace ImportExport::OfxImport
