// Text forms of the sidebar's row tags.
#include "mainwindow/sidebar/SidebarTags.h"

#include <QStringList>

#include "data/AccountTypes.h"

namespace SidebarTags {

// The type code is the index into the table, so the order of the texts is part of the code's
// meaning: 0 is "bank folder", 6 "investment folder". The texts stay in lower case, since fromText
// compares them with lowered input.
QString TypeFolderText(int type) {
  static const char* const kTexts[Data::kAccountTypeCount] = {
      "bank folder",        "credit card folder",     "cash folder",      "loan folder",
      "other asset folder", "other liability folder", "investment folder"};
  if (type < 0 || type >= Data::kAccountTypeCount) return {};
  return QString::fromLatin1(kTexts[type]);
}

// "Assets:Bank:Savings" has three pieces and becomes ten blanks and "Savings". A name without a
// colon is a single piece and gets no indent; split() gives at least one piece, so last() has one
// to take.
QString IndentedCaption(const QString& fullName) {
  const QStringList pieces = fullName.split(QLatin1Char(':'));
  return QString(5 * (pieces.size() - 1), QLatin1Char(' ')) + pieces.last();
}

}  // namespace SidebarTags

// A type folder whose id is no known type code gives an empty text, as None does.
QString SidebarTag::text() const {
  switch (kind) {
    case FavoritesFolder:
      return QStringLiteral("favorites folder");
    case AccountsFolder:
      return QStringLiteral("accounts folder");
    case ReportsFolder:
      return QStringLiteral("reports folder");
    case TypeFolder:
      return SidebarTags::TypeFolderText(int(id));
    case Account:
      return QStringLiteral("account;") + QString::number(id);
    case Report:
      return QStringLiteral("report;") + QString::number(id);
    case None:
      break;
  }
  return {};
}

SidebarTag SidebarTag::fromText(const QString& text) {
  const QString t = text.trimmed().toLower();
  if (t == QLatin1String("favorites folder")) return folder(FavoritesFolder);
  if (t == QLatin1String("accounts folder")) return folder(AccountsFolder);
  if (t == QLatin1String("reports folder")) return folder(ReportsFolder);
  // Compared with the very texts text() writes, so both directions share one table.
  for (int type = 0; type < Data::kAccountTypeCount; ++type)
    if (t == SidebarTags::TypeFolderText(type)) return typeFolder(type);
  bool ok = false;
  if (t.startsWith(QLatin1String("account;"))) {
    // 8 is the length of "account;". Id 0 is accepted, while "account;-1" and "account;x" end as
    // no tag.
    const qint64 id = t.mid(8).toLongLong(&ok);
    if (ok && id >= 0) return account(id);
  } else if (t.startsWith(QLatin1String("report;"))) {
    const qint64 id = t.mid(7).toLongLong(&ok);
    if (ok && id >= 0) return report(id);
  }
  return {};
}

// canConvert() alone would also accept a type that merely converts to a tag; the type comparison
// demands a stored SidebarTag.
SidebarTag SidebarTag::fromVariant(const QVariant& value) {
  if (value.canConvert<SidebarTag>() && value.metaType() == QMetaType::fromType<SidebarTag>())
    return value.value<SidebarTag>();
  return {};
}
