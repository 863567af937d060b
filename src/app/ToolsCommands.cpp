// The Tools commands: the calculator and the tool windows, with the refresh of the main
// windows afterwards.
#include <memory>

#include "app/App.h"
#include "app/CalculatorShell.h"
#include "app/MainWindowBase.h"
#include "app/WebPages.h"
#include "app/windows/NotesWindow.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"

namespace {

// Shows a tool window modally, bringing a visible one of its kind forward instead; false when
// there was no window to show (no opener registered: the user was told).
bool showModal(const QString& className, const QString& caption, qint64* result) {
  const auto factory = UI::FindOrReport<UI::MakeWindow>(className, caption);
  if (!factory) return false;
  std::unique_ptr<QWidget> window(factory());
  if (!window) return false;
  const qint64 r = UI::OpenWindow(window.get(), true, true, nullptr);
  if (result) *result = r;
  return true;
}

}  // namespace

void App::HandleToolsCalculator() {
  // A start-up that ended early made no shell; the command still works.
  if (!CalcShell) {
    CalcShell = new CalculatorShell(this);
    connect(CalcShell, &CalculatorShell::Completed, this, &App::CalcCompleted);
  }
  CalcShell->Execute(CalculatorShell::ConfiguredProgram(), {});
}

void App::CalcCompleted(CalculatorShell* shell) {
  if (!shell || shell->ExitCode() == 0) return;
  // No program fault to report: the user's machine lacks the program, or the setting names
  // another; one message says which and where to set it.
  Platform::msgBox(Strings::kCalculatorCouldNotBeStarted().arg(
                       shell->Program(), WebPages::AdvancedPreferencesFileShown()),
                   {}, Platform::MessageIcon::Warning);
}

void App::HandleToolsCategories() {
  if (!showModal(QStringLiteral("CategoriesWindow"), Strings::kCategories(), nullptr)) return;
  // A merge moves every workspace's register that showed a merged category to the one it went
  // into: each of them shows that category, not only the front one.
  if (MainDatabase) Data::tellWholeFileChanged(*MainDatabase, false);
}

void App::HandleToolsPayees() {
  if (!showModal(QStringLiteral("PayeesWindow"), Strings::kPayees(), nullptr)) return;
  if (MainDatabase) Data::tellWholeFileChanged(*MainDatabase, false);
}

void App::HandleToolsNotes() {
  // The notes belong to a data file; without one there is nothing to show.
  if (!MainDatabase) return;
  UI::OpenWindow(new NotesWindow(), false, true, nullptr);
}

void App::HandleToolsOptions() {
  qint64 result = 1;
  if (!showModal(QStringLiteral("PreferencesWindow"), Strings::kPreferences(), &result)) return;
  if (result != 0 || !MainWindowPointer || !MainDatabase) return;
  const auto windows = MainWindows;
  for (const auto& w : windows) {
    if (!w) continue;
    w->RefreshWindowContents(true, true);
    Platform::yieldToBackground();
  }
}

void App::HandleToolsSavedReports() {
  if (!MainDatabase) return;
  // The plain query: a failure opens the window as if reports existed.
  auto rs = MainDatabase->SQLSelect(
      QStringLiteral("SELECT ID, Name FROM SavedReports ORDER BY UPPER(Name)"));
  if (rs && rs->RecordCount() == 0) {
    // A beep alone would leave the user guessing why no window came.
    Platform::msgBox(Strings::kThereAreNoSavedReports(), {}, Platform::MessageIcon::Information);
    return;
  }
  rs.reset();
  if (!showModal(QStringLiteral("SavedReportsWindow"), Strings::kSavedReports(), nullptr)) return;
  if (MainWindowPointer) MainWindowPointer->PopulateShortcutsList();
}
