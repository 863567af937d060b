// The Tools commands: the calculator and the tool windows, with the refresh of the main
// windows afterwards.
#include "app/App.h"
#include "app/CalculatorShell.h"

void App::HandleToolsCalculator() {
  CalcShell->Execute(CalculatorShell::ConfiguredProgram(), {});
}

void App::CalcCompleted(CalculatorShell* shell) {
  if (!shell || shell->ExitCode() == 0) return;
  ShowError(shell->Result(), shell->ExitCode(), QStringLiteral("App.CalcCompleted"));
}

void App::HandleToolsCategories() {}
void App::HandleToolsNotes() {}
void App::HandleToolsOptions() {}
void App::HandleToolsPayees() {}
void App::HandleToolsSavedReports() {}
