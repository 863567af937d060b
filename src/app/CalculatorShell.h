// The shell that starts the system calculator. The program is a setting ("CalculatorProgram"
// in "Advanced Prefs", default gnome-calculator) started with an argument list, never through a
// shell. It is started detached, so quitting Coinwick leaves the calculator running; a start
// that fails completes later, on the event loop, with a non-zero exit code and the reason.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class CalculatorShell : public QObject {
  Q_OBJECT

 public:
  explicit CalculatorShell(QObject* parent = nullptr) : QObject(parent) {}

  // Starts the program and returns at once; Completed follows on the event loop.
  void Execute(const QString& program, const QStringList& arguments);

  int ExitCode() const { return mExitCode; }
  QString Result() const { return mResult; }
  // The program of the last start.
  QString Program() const { return mProgram; }

  // What a shell answers for a command it cannot run.
  static constexpr int kCannotRun = 127;

  static QString ConfiguredProgram();

 signals:
  void Completed(CalculatorShell* shell);

 private:
  int mExitCode = 0;
  QString mResult;
  QString mProgram;
};
