// Yes/No questions about one thing. The question keeps its fixed wording, which other windows
// share; what it is about goes under it, so the answer is given knowing what it applies to.
#pragma once

#include <QList>
#include <QString>

#include "platform/prompts/Prompts.h"

class QWidget;
class RegisterListBox;

namespace UI {

// The question with about as its detail text (none when about is empty); true for Yes.
bool YesNoAbout(const QString& question, const QString& about, bool yesIsDefault = true,
                Platform::MessageIcon icon = Platform::MessageIcon::Question);

// The detail texts, each naming its thing in quotes.
QString OpenFileWillCloseNote(const QString& filePath);
QString CategoryToAddNote(const QString& typedName);
QString UnlinkAccountNote(const QString& accountName, const QString& onlineAccount);

// What a step that closes or fills again an entry being typed is about to do, as the question
// about the entry names it.
enum class EntryStep {
  ShowRegisterAgain,  // the register is filled again (imports, preferences, changes to rows)
  ShowAnotherPage,    // another account's register, a report or another page takes its place
  Reconcile,          // the account's statement is reconciled
  CloseWindow,        // a workspace closes, the file staying open in the others
  CloseFile,          // the last window closes, and the file with it
  Quit,
  OpenAnotherFile,
  RestoreBackup,
  MakeNewFile,
};
inline constexpr EntryStep kEveryEntryStep[] = {
    EntryStep::ShowRegisterAgain, EntryStep::ShowAnotherPage, EntryStep::Reconcile,
    EntryStep::CloseWindow,       EntryStep::CloseFile,       EntryStep::Quit,
    EntryStep::OpenAnotherFile,   EntryStep::RestoreBackup,   EntryStep::MakeNewFile};

// The question about an entry not yet recorded before `step`: a new entry's typing, or the
// changes made in an edit of a recorded transaction (`editsRecorded`).
QString TypedEntryQuestion(EntryStep step, bool editsRecorded);

// Whether the closing of a main window is a quit, a workspace leaving the others open, or the
// close of the file with its last window.
EntryStep ClosingStep(bool quitting, bool otherWindowsStay);

// Brings the window that holds an entry to the front and waits, briefly, until it is the active
// one, so that a question about the entry stands over it and not over the window the step came
// from.
void ShowWindowHoldingEntry(QWidget* window);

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
