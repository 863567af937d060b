// The sidebar's row tags as typed values: what kind of row it is and the id it stands for
// (an account, a saved report, or an account type for a type folder). The text forms
// ("accounts folder", "account;12", "report;3") are produced from them for display and tests.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

struct SidebarTag {
  enum Kind { None, FavoritesFolder, AccountsFolder, ReportsFolder, TypeFolder, Account, Report };
  Kind kind = None;
  // The account id (0: all transactions), the saved report's id, or the type folder's type code.
  qint64 id = -1;

  bool isFolder() const {
    return kind == FavoritesFolder || kind == AccountsFolder || kind == ReportsFolder ||
           kind == TypeFolder;
  }
  bool operator==(const SidebarTag&) const = default;

  static SidebarTag folder(Kind kind) { return {kind, -1}; }
  static SidebarTag typeFolder(int type) { return {TypeFolder, type}; }
  static SidebarTag account(qint64 id) { return {Account, id}; }
  static SidebarTag report(qint64 id) { return {Report, id}; }

  // The tag's text form; empty for none.
  QString text() const;
  // The typed tag of a text form (case-blind); none for any other text.
  static SidebarTag fromText(const QString& text);
  // A row tag as the list holds it.
  QVariant toVariant() const { return QVariant::fromValue(*this); }
  // The tag a list row holds; none for a row without one or with a foreign value.
  static SidebarTag fromVariant(const QVariant& value);
};

Q_DECLARE_METATYPE(SidebarTag)

namespace SidebarTags {

// A type folder's text tag ("bank folder", ...).
QString TypeFolderText(int type);

// A sub-account's caption: the last piece of its full name, led by five blanks per ancestor.
QString IndentedCaption(const QString& fullName);

}  // namespace SidebarTags
