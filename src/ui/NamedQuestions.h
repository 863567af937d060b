// Yes/No questions about one thing. The question keeps its fixed wording, which other windows
// share; what it is about goes under it, so the answer is given knowing what it applies to.
#pragma once

#include <QList>
#include <QString>

#include "platform/prompts/Prompts.h"

class RegisterListBox;

namespace UI {

// The question with about as its detail text (none when about is empty); true for Yes.
bool YesNoAbout(const QString& question, const QString& about, bool yesIsDefault = true,
                Platform::MessageIcon icon = Platform::MessageIcon::Question);

// The detail texts, each naming its thing in quotes.
QString OpenFileWillCloseNote(const QString& filePath);
QString CategoryToAddNote(const QString& typedName);
QString UnlinkAccountNote(const QString& accountName, const QString& onlineAccount);

// A transaction as its row shows it.
struct TransactionShown {
  QString date;
  QString payee;
  QString amount;
};
// The transaction of a register list's row, as the row shows it.
TransactionShown TransactionShownInRow(const RegisterListBox& list, int row);
// What a delete takes away: the one transaction by its date, payee and amount, or how many
// transactions go; empty for none.
QString TransactionsToDeleteNote(const QList<TransactionShown>& transactions);

}  // namespace UI
