/*
 * Starts an external calculator program detached and reports through Completed whether the start
 * worked. The result describes the launch only, as nothing waits for the program to end.
 */
#include "app/CalculatorShell.h"

#include <QProcess>
#include <QTimer>

#include "data/preferences/Preferences.h"

void CalculatorShell::Execute(const QString& program, const QStringList& arguments) {
  mProgram = program;
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  // The program outlives this local QProcess, so its standard streams go to the null device.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  if (program.isEmpty() || !process.startDetached()) {
    mExitCode = kCannotRun;
    mResult = program.isEmpty() ? QStringLiteral("No calculator program is set.")
                                : QStringLiteral("Cannot start ") + program + QStringLiteral(": ") +
                                      process.errorString();
  } else {
    mExitCode = 0;
    mResult.clear();
  }
  // Completed is emitted from the event loop, after Execute has returned, on success and failure
  // alike. With this as context, it is dropped if the shell is destroyed first.
  QTimer::singleShot(0, this, [this] { emit Completed(this); });
}

QString CalculatorShell::ConfiguredProgram() {
  const QString setting = Preferences::LoadAdvancedPref(QStringLiteral("CalculatorProgram"));
  return setting.isEmpty() ? QStringLiteral("gnome-calculator") : setting;
}
