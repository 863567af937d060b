// The securities an import names, found or added by one routine for every importer: by the
// symbol (OFX, the bank-connection service), by the name or else the symbol (a QIF record), by
// name and symbol together (a QIF security list), or by the exact symbol (a QIF prices
// section). The file's securities and its base currency are read once per object; one object
// serves one transaction of an import, since a rollback takes the securities it added along.
#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

#include "platform/services/RuntimeException.h"

namespace Data {
class CWDatabase;
}

namespace ImportExport {

// A security an import could not add; the message is what the user is told. The import then
// keeps nothing of what this security's transaction belongs to.
class SecurityCreationFailed : public Platform::RuntimeException {
 public:
  // shown: the security as the message names it.
  SecurityCreationFailed(const QString& shown, const QString& databaseError);
  QString TypeName() const override { return QStringLiteral("ImportExport.SecurityCreationFailed"); }
};

class ImportSecurities {
 public:
  // today: the price date of a security it adds (the clock's day when invalid).
  explicit ImportSecurities(Data::CWDatabase& db, const QDate& today = QDate());

  // The first security (lowest id) whose symbol is this one, letter case ignored; else one
  // added with the symbol as its name and symbol. The failure names the symbol upper-cased.
  qint64 bySymbol(const QString& symbol);
  // The first security of this name, else of this symbol, letter case ignored; else one added
  // with the text as its name and, when withSymbol, as its symbol. The failure names the text.
  qint64 byNameOrSymbol(const QString& text, bool withSymbol);
  // With no symbol, the security of this name; with one, the security of this symbol when its
  // name is this name (another name gets a security of its own); else one added with both. The
  // failure names the name.
  qint64 byNameAndSymbol(const QString& name, const QString& symbol);
  // A security the statement lists without a ticker, by its unique id (a CUSIP, or the
  // statement's own id): the security an earlier import filed under that id (its symbol, marked
  // in ImportSecurityIds as a unique id); else one of the list's name that has no symbol and no
  // other id of this run took; else one added with the list's name (the id when the list names
  // none) and the id as its symbol, so that two ids are never one security. A unique id is only
  // ever matched against unique ids: never against a ticker or a typed symbol, and a security
  // filed under one is found by no symbol.
  qint64 byUniqueId(const QString& uniqueId, const QString& name);
  // The security bySymbol or byUniqueId would give without adding one; none when they would add.
  std::optional<qint64> existingBySymbol(const QString& symbol);
  std::optional<qint64> existingByUniqueId(const QString& uniqueId, const QString& name);

  // The first security whose symbol is exactly this text (letter case counts); else one added
  // with the symbol alone, whose price its caller writes.
  qint64 byExactSymbol(const QString& symbol);

 private:
  void load();
  qint64 findOrAdd(const QString& name, const QString& symbol, const QString& shown);
  // A new security priced 0 on the day in the base currency, or with the symbol alone.
  qint64 add(const QString& name, const QString& symbol, const QString& shown, bool symbolOnly,
             bool uniqueId = false);
  void remember(qint64 id, const QString& name, const QString& symbol, bool haveName,
                bool uniqueId = false);
  // The securities earlier imports filed under a unique id, by id, each still under that id.
  QSet<qint64> readUniqueIds();
  void markUniqueId(qint64 id, const QString& uniqueId);

  Data::CWDatabase& mDb;
  QDate mToday;
  std::optional<qint64> mBaseCurrency;
  bool mLoaded = false;
  // Keys are Text::NameKey forms; the first security (lowest id) of each.
  QHash<QString, qint64> mByName, mBySymbol, mByUniqueId;
  QHash<QString, qint64> mByExactSymbol;
  QHash<qint64, QString> mNames;
  QHash<qint64, QString> mSymbols;
  QHash<qint64, QString> mUniqueIdOf;  // securities byUniqueId gave, and the id each took
};

}  // namespace ImportExport
