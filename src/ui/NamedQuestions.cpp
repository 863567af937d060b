// Questions that name what they ask about.
#include "ui/NamedQuestions.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "core/strings/Strings.h"
#include "ui/controls/RegisterListBox.h"

namespace UI {

// Words the questions and detail notes shown before a step that closes, deletes or replaces
// something, and puts them to the user. The note functions only build text, which a caller can
// pass to YesNoAbout as its detail. For an entry being typed, ClosingStep picks the step for a
// closing window, TypedEntryQuestion turns a step into its question, and ShowWindowHoldingEntry is
// to run before that question is asked. TransactionShownInRow collects the cell texts that
// TransactionsToDeleteNote joins.
bool YesNoAbout(const QString& question, const QString& about, bool yesIsDefault,
                Platform::MessageIcon icon) {
  return Platform::yesNo(question, {}, yesIsDefault, icon, about);
}

QString OpenFileWillCloseNote(const QString& filePath) {
  // A path ending in a slash has no file name; the whole path is shown then, so the note still
  // names something.
  const QString name = QFileInfo(filePath).fileName();
  return Strings::kOpenFileWillBeClosed().arg(name.isEmpty() ? filePath : name);
}

QString CategoryToAddNote(const QString& typedName) {
  return Strings::kCategoryWillBeAdded().arg(typedName.trimmed());
}

QString UnlinkAccountNote(const QString& accountName, const QString& onlineAccount) {
  // Both values go in with one arg call: in chained calls, an account name containing "%2" would
  // itself be taken for a placeholder.
  return Strings::kUnlinkAccountFromOnlineAccount().arg(accountName, onlineAccount);
}

QString TypedEntryQuestion(EntryStep step, bool editsRecorded) {
  // There is no default case, so a compiler can warn when a new EntryStep is left without its
  // wording.
  switch (step) {
    case EntryStep::ShowRegisterAgain:
      return editsRecorded ? Strings::kTheChangesAreNotRecordedRegisterShown()
                           : Strings::kTheEntryYouAreTypingIsNotRecorded();
    case EntryStep::ShowAnotherPage:
      return editsRecorded ? Strings::kTheChangesAreNotRecordedAnotherPageShown()
                           : Strings::kTheEntryIsNotRecordedAnotherPageShown();
    case EntryStep::Reconcile:
      return editsRecorded ? Strings::kTheChangesAreNotRecordedAccountReconciled()
                           : Strings::kTheEntryIsNotRecordedAccountReconciled();
    case EntryStep::CloseWindow:
      return editsRecorded ? Strings::kTheChangesAreNotRecordedWindowClosing()
                           : Strings::kTheEntryIsNotRecordedWindowClosing();
    case EntryStep::CloseFile:
      return editsRecorded ? Strings::kTheChangesAreNotRecordedFileClosing()
                           : Strings::kTheEntryIsNotRecordedFileClosing();
    case EntryStep::Quit:
      return editsRecorded ? Strings::kTheChangesAreNotRecordedQuitting()
                           : Strings::kTheEntryIsNotRecordedQuitting();
    case EntryStep::OpenAnotherFile:
      return editsRecorded ? Strings::kTheChangesAreNotRecordedAnotherFileOpening()
                           : Strings::kTheEntryIsNotRecordedAnotherFileOpening();
    case EntryStep::RestoreBackup:
      return editsRecorded ? Strings::kTheChangesAreNotRecordedBackupRestoring()
                           : Strings::kTheEntryIsNotRecordedBackupRestoring();
    case EntryStep::MakeNewFile:
      return editsRecorded ? Strings::kTheChangesAreNotRecordedNewFileMade()
                           : Strings::kTheEntryIsNotRecordedNewFileMade();
  }
  // Reached only by a value that is none of the enumerators.
  return Strings::kTheEntryYouAreTypingIsNotRecorded();
}

EntryStep ClosingStep(bool quitting, bool otherWindowsStay) {
  // Quitting wins over the other windows: true with true gives Quit, not CloseWindow.
  if (quitting) return EntryStep::Quit;
  return otherWindowsStay ? EntryStep::CloseWindow : EntryStep::CloseFile;
}

void ShowWindowHoldingEntry(QWidget* window) {
  // The window may be destroyed while the event loop below runs; the QPointer then turns null
  // instead of dangling.
  QPointer<QWidget> top(window ? window->window() : nullptr);
  if (!top || !top->isVisible()) return;
  // Qt counts a minimized window as visible, so it passes the check above and has to be restored
  // before it can come to the front.
  if (top->isMinimized()) top->showNormal();
  top->raise();
  if (QApplication::activeWindow() == top) return;
  top->activateWindow();
  // The window manager gives the keys in its own time; a question asked before would belong to
  // the window the step came from. One that never gives them leaves the question over that one.
  QEventLoop wait;
  QTimer look;
  int looks = 0;
  QObject::connect(&look, &QTimer::timeout, &wait, [&] {
    // The wait ends when the window is gone, is active, or at the 100th look: 100 looks 10 ms
    // apart make about one second.
    if (!top || QApplication::activeWindow() == top || ++looks >= 100) wait.quit();
  });
  look.start(10);
  // Clicks and keys are held back during the wait, so the user cannot start another step before
  // the question stands. Timers still run, which the looks depend on.
  wait.exec(QEventLoop::ExcludeUserInputEvents);
}

TransactionShown TransactionShownInRow(const RegisterListBox& list, int row) {
  // A column that is negative or past the last one reads as empty text. The row is not checked, so
  // the caller must pass an existing one.
  const auto cell = [&](qint64 column) {
    return column >= 0 && column < list.ColumnCount() ? list.Cell(row, int(column)) : QString();
  };
  const UI::RegisterColumns& c = list.Columns();
  const QString withdrawal = cell(c.withdrawal);
  // A blank withdrawal means the deposit is the amount: withdrawal "" and deposit "250.00" give
  // "250.00".
  return {cell(c.date), cell(c.payee),
          withdrawal.trimmed().isEmpty() ? cell(c.deposit) : withdrawal};
}

QString TransactionsToDeleteNote(const QList<TransactionShown>& transactions) {
  if (transactions.isEmpty()) return {};
  if (transactions.size() > 1)
    return Strings::kTheTransactionsWillBeDeleted().arg(transactions.size());
  const TransactionShown& t = transactions.first();
  QStringList parts;
  // Blank fields are left out so that no stray separators appear: "5/1", "" and "20.00" become
  // "5/1  20.00".
  for (const QString& part : {t.date, t.payee, t.amount})
    if (!part.trimmed().isEmpty()) parts << part.trimmed();
  return Strings::kTheTransactionWillBeDeleted().arg(parts.join(QStringLiteral("  ")));
}

}  // namespace UI
