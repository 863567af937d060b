// The questions that name what they are about: the one about an entry not yet recorded names
// the step about to close it, and speaks of changes when the entry edits a recorded transaction.
#include <gtest/gtest.h>

#include "ui/NamedQuestions.h"

namespace {

using UI::EntryStep;

// Compares the full wording of the typed-entry question for each listed step, as a new entry and
// as an edit, and then the step chosen when a window closes. Both tests walk a table of cases, and
// the expected question is one of two sentences with the step's clause put in for %1.
TEST(NamedQuestions, theTypedEntryQuestionNamesTheStepAndWhetherTheEntryIsNewOrAnEdit) {
  const QString newEntry = QStringLiteral(
      "The entry you are typing has not been recorded, and %1. Record it, or discard what was "
      "typed?");
  const QString edit = QStringLiteral(
      "The changes you made to this transaction have not been recorded, and %1. Record them, or "
      "discard them?");
  struct Case {
    EntryStep step;
    const char* clause;
  } cases[] = {
      {EntryStep::ShowRegisterAgain, "the register is about to be shown again"},
      {EntryStep::ShowAnotherPage, "another page is about to be shown"},
      {EntryStep::Reconcile, "the account is about to be reconciled"},
      {EntryStep::CloseWindow, "this window is about to be closed"},
      {EntryStep::CloseFile, "the file is about to be closed"},
      {EntryStep::Quit, "Coinwick 2025 is about to quit"},
      {EntryStep::OpenAnotherFile, "another file is about to be opened"},
      {EntryStep::RestoreBackup, "a backup is about to be restored"},
      {EntryStep::MakeNewFile, "a new file is about to be made"},
  };
  // Ties the table to the list of steps: a step added there needs a row here.
  ASSERT_EQ(std::size(cases), std::size(UI::kEveryEntryStep));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clause);
    const QString clause = QString::fromLatin1(c.clause);
    // For Quit this expects "The entry you are typing has not been recorded, and Coinwick 2025 is
    // about to quit. Record it, or discard what was typed?"
    EXPECT_EQ(UI::TypedEntryQuestion(c.step, false), newEntry.arg(clause));
    EXPECT_EQ(UI::TypedEntryQuestion(c.step, true), edit.arg(clause));
  }
}

TEST(NamedQuestions, aWindowClosingIsAQuitAWorkspaceLeavingOrTheFileClosing) {
  // Quitting wins whatever othersStay says. Only without it does othersStay decide: true gives
  // CloseWindow, false gives CloseFile.
  struct Case {
    bool quitting;
    bool othersStay;
    EntryStep step;
  } cases[] = {
      {true, true, EntryStep::Quit},
      {true, false, EntryStep::Quit},
      {false, true, EntryStep::CloseWindow},
      {false, false, EntryStep::CloseFile},
  };
  for (const Case& c : cases)
    EXPECT_EQ(int(UI::ClosingStep(c.quitting, c.othersStay)), int(c.step))
        << c.quitting << c.othersStay;
}

}  // namespace
