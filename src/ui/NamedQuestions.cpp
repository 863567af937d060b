// Questions that name what they ask about.
#include "ui/NamedQuestions.h"

#include <QFileInfo>
#include <QStringList>

#include "core/strings/Strings.h"
#include "ui/controls/RegisterListBox.h"

namespace UI {

bool YesNoAbout(const QString& question, const QString& about, bool yesIsDefault,
                Platform::MessageIcon icon) {
  return Platform::yesNo(question, {}, yesIsDefault, icon, about);
}

QString OpenFileWillCloseNote(const QString& filePath) {
  const QString name = QFileInfo(filePath).fileName();
  return Strings::kOpenFileWillBeClosed().arg(name.isEmpty() ? filePath : name);
}

QString CategoryToAddNote(const QString& typedName) {
  return Strings::kCategoryWillBeAdded().arg(typedName.trimmed());
}

QString UnlinkAccountNote(const QString& accountName, const QString& onlineAccount) {
  return Strings::kUnlinkAccountFromOnlineAccount().arg(accountName, onlineAccount);
}

TransactionShown TransactionShownInRow(const RegisterListBox& list, int row) {
  const auto cell = [&](qint64 column) {
    return column >= 0 && column < list.ColumnCount() ? list.Cell(row, int(column)) : QString();
  };
  const UI::RegisterColumns& c = list.Columns();
  const QString withdrawal = cell(c.withdrawal);
  return {cell(c.date), cell(c.payee),
          withdrawal.trimmed().isEmpty() ? cell(c.deposit) : withdrawal};
}

QString TransactionsToDeleteNote(const QList<TransactionShown>& transactions) {
  if (transactions.isEmpty()) return {};
  if (transactions.size() > 1)
    return Strings::kTheTransactionsWillBeDeleted().arg(transactions.size());
  const TransactionShown& t = transactions.first();
  QStringList parts;
  for (const QString& part : {t.date, t.payee, t.amount})
    if (!part.trimmed().isEmpty()) parts << part.trimmed();
  return Strings::kTheTransactionWillBeDeleted().arg(parts.join(QStringLiteral("  ")));
}

}  // namespace UI
