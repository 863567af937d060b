// The wizard's step machine: turning the welcome page into step 1, the heading and step line,
// the step advance, Back, and Cancel back to the welcome page. Visibility, captions and texts
// change at once; the slides run afterwards on the animation kit's timer.
#include <QAbstractButton>
#include <QFile>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "platform/prompts/Prompts.h"
#include "platform/shapes/Shapes.h"
#include "setup/WelcomeWindow.h"
#include "ui/AppShell.h"
#include "ui/ButtonKeys.h"
#include "ui/DateTexts.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/MyBevelButton.h"

namespace {

constexpr int kStepTop = 55;

QString stepHeading(qint64 page) {
  switch (page) {
    case 0:
      return Strings::kFile();
    case 1:
      return Strings::kCurrency();
    case 2:
      return Strings::kAccounts();
    case 3:
      return Strings::kReminders();
    case 4:
      return Strings::kBudget();
    case 5:
      return Strings::kPassword();
    case 6:
      return Strings::kFinished();
    default:
      return {};
  }
}

}  // namespace

void WelcomeWindow::ShowWizard() {
  // The window's open step belongs before the wizard, as when the window was created.
  runOpen();
  fitWizardToTextSize();
  resizeWindowTo(cnvWizard->size());
  cnvWelcome->hide();
  // The width read after the resize has begun is still the welcome page's.
  cnvWizard->move(width(), 0);
  mPage = 0;
  // Step 1 lies inside the wizard canvas and rides along with it.
  cnvStep1->move(0, kStepTop);
  BackButton->hide();
  NextButton->setText(UI::SmartTitleCase(Strings::kNext()));
  UpdateHeading();
  cnvWizard->show();
  cnvStep1->show();
  FocusStep();
  slide(cnvWizard, QRect(0, 0, cnvWizard->width(), cnvWizard->height()));
}

void WelcomeWindow::UpdateHeading() {
  if (mPage >= 0 && mPage <= 6) lblHeading->setText(stepHeading(mPage));
  lblStep->setText(Strings::kStep() + QLatin1Char(' ') + QString::number(mPage + 1) +
                   QStringLiteral(" / 7"));
  setWindowTitle(Strings::kSetup());
  markWizardButtons();
}

void WelcomeWindow::markWizardButtons() {
  UI::GiveMnemonics({NextButton, BackButton, CancelButton});
  QString taken;
  for (const QAbstractButton* b : {NextButton, BackButton, CancelButton})
    if (const QChar m = UI::MnemonicLetter(b->text()); !m.isNull()) taken += m;
  // One step shows at a time, so the steps may share letters; none takes the frame's.
  UI::GiveMnemonics({AddAccountButton, ImportQifButton}, taken);
  UI::GiveMnemonics({AddReminderButton}, taken);
  UI::GiveMnemonics({AddBudgetButton}, taken);
}

void WelcomeWindow::AdvanceStep() {
  if (mPage < 0 || mPage >= 6) return;
  ++mPage;
  const qint64 step = mPage + 1;
  StepCanvas(step - 1)->hide();
  QWidget* next = StepCanvas(step);
  next->move(width(), kStepTop);
  next->show();
  next->raise();
  slide(next, QRect(0, kStepTop, next->width(), next->height()));
  BackButton->show();
  if (mPage == 6) NextButton->setText(UI::SmartTitleCase(Strings::kFinished()));
  if (mPage == 2) ShowAddedAccounts();
  if (mPage == 3) ShowAddedReminders();
  if (mPage == 4) ShowAddedBudgets();
  // A file that replaces another takes that one's name at the finish: that is where it is.
  if (mPage == 6)
    FileWrittenText->setText(
        FileWrittenLine(mReplaceTarget.isEmpty() ? mCreatedFile : mReplaceTarget));
  UpdateHeading();
  FocusStep();
}

void WelcomeWindow::BackButton_Action() {
  --mPage;
  if (mPage < 0) {
    mPage = 0;
    return;
  }
  if (mPage == 0) BackButton->hide();
  if (mPage < 6) NextButton->setText(UI::SmartTitleCase(Strings::kNext()));
  const qint64 step = mPage + 1;
  StepCanvas(step + 1)->hide();
  QWidget* earlier = StepCanvas(step);
  const QPoint home(0, kStepTop);
  earlier->move(-earlier->width(), kStepTop);
  earlier->show();
  if (step > 1) earlier->raise();
  slide(earlier, QRect(home, earlier->size()));
  if (mPage == 2) ShowAddedAccounts();
  if (mPage == 3) ShowAddedReminders();
  if (mPage == 4) ShowAddedBudgets();
  UpdateHeading();
  FocusStep();
}

void WelcomeWindow::CancelButton_Action() {
  if (!mNoCloseMsg) {
    if (!Platform::yesNo(Strings::kAreYouSureYouWantToCancel(), {}, true,
                         Platform::MessageIcon::Information))
      return;
    if (importWindowVisible()) {
      Platform::msgBox(Strings::kPleaseCloseTheQIFAssistant());
      return;
    }
  }
  discardCreatedFile();
  mNoCloseMsg = false;
  resetFilenameField();
  clearPasswords();
  resizeWindowTo(cnvWelcome->size());
  cnvWizard->hide();
  for (qint64 step = 1; step <= 7; ++step) StepCanvas(step)->hide();
  cnvWelcome->move(-cnvWelcome->width(), 0);
  cnvWelcome->show();
  slide(cnvWelcome, QRect(0, 0, cnvWelcome->width(), cnvWelcome->height()));
  setWindowTitle(QStringLiteral("Coinwick 2025"));
  mCanceled = true;
}

void WelcomeWindow::discardCreatedFile() {
  UI::AppShell& shell = UI::shell();
  if (Data::CWDatabase* database = shell.MainDatabase()) {
    const QString path = database->DatabaseFile();
    database->Close();
    shell.SetMainDatabase(nullptr);
    // Only the file this run made is deleted; anything else open is merely closed. A file
    // that was to replace another never took its name, so the other stays as it was.
    if (!mCreatedFile.isEmpty() && path == mCreatedFile) QFile::remove(path);
  }
  mCreatedFile.clear();
  mReplaceTarget.clear();
}

void WelcomeWindow::clearPasswords() {
  PasswordField->setText(QString());
  VerifyField->setText(QString());
}
