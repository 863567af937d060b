// The new-file wizard run step by step in a process of its own, for the crash-safety tests,
// which kill it between its steps and then look at the data folder. It replaces a file that is
// already there, prints "go" before step 1 and "step N" after the Next of step N has done its
// work, and then waits for a line on its input before it goes on; "done" ends a whole run.
//   cw_wizard_writer <kdf iterations> <application-data root> <file name> <password>
#include <QApplication>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "platform/animation/AnimationKit.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Folders.h"
#include "platform/services/Host.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "setup/SetupWindows.h"
#include "setup/WelcomeWindow.h"
#include "ui/AppShell.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/MyBevelButton.h"

namespace {

void say(const std::string& words) {
  std::fputs(words.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Reports the step, then waits to be told to go on (or to be killed).
bool stepDone(WelcomeWindow& w, int step) {
  if (w.mPage != (step < 7 ? step : 6)) return false;
  say("step " + std::to_string(step));
  std::string line;
  return bool(std::getline(std::cin, line));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc != 5) return 2;
  Platform::Folders::setApplicationDataRootOverride(QString::fromLocal8Bit(argv[2]));
  App app(argc, argv);
  Platform::SQLiteDatabase::setKeyDerivationIterations(QByteArray(argv[1]).toInt());
  Platform::RecordingHost host;
  Platform::setHost(&host);
  Platform::ScriptedPrompts prompts;
  prompts.answerYes();  // "File already exists, replace?"
  Platform::AnimationKit::SetInstant(true);
  Setup::InstallSetupWindows();
  const QString password = QString::fromLocal8Bit(argv[4]);

  auto* w = new WelcomeWindow();
  w->ShowWizard();
  w->show();
  w->FilenameField->setText(QString::fromLocal8Bit(argv[3]));
  say("go");
  bool ok = true;
  for (int step = 1; ok && step <= 7; ++step) {
    if (step == 3)
      UI::shell().MainDatabase()->SQLExecuteSafe(
          QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES ('Checking', 0, 1)"),
          Data::CommitFlag::Yes);
    if (step == 6) {
      w->PasswordField->setText(password);
      w->VerifyField->setText(password);
    }
    w->NextButton->Push();
    ok = step < 7 ? stepDone(*w, step) : w->mOK() && stepDone(*w, step);
  }
  for (const auto& e : host.errors) std::fprintf(stderr, "%s\n", e.message.toUtf8().constData());
  if (!ok) return 1;
  say("done");
  return 0;
}
