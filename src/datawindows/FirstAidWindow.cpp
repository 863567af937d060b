/*
 * Runs a Data::FirstAid job on the GUI thread in short slices, so the window keeps painting and
 * answering between them. Open fetches the database, the OK button creates and starts the run, and
 * Timer1 steps it until it stops running; finishRun then resets the controls and shows the result.
 * The state of mRun steers the rest: busy() and waitingForOthers() read it, and mayClose() uses
 * both to decide whether the Cancel button, Escape or a close event may end the dialog.
 */
#include "datawindows/FirstAidWindow.h"

#include <QCloseEvent>
#include <algorithm>
#include <climits>

#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"

namespace {
// Work per timer tick: long enough to get on, short enough to keep the window lively.
constexpr int kSliceMs = 30;
}  // namespace

winFirstAid::winFirstAid(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("winFirstAid"));
  setWindowTitle(Strings::kFirstAid());
  // Movable, modal, without close, minimise or maximise buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(418, 200);

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->move(177, 148);

  lblTop = new QLabel(Strings::kFirstAidAllows(), this);
  lblTop->setObjectName(QStringLiteral("lblTop"));
  lblTop->setGeometry(20, 20, 378, 60);
  lblTop->setWordWrap(true);
  lblTop->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(20, 73, 378, 20);
  // A provisional range: while a run is busy, Timer1_Action replaces the maximum with the run's
  // own mMax.
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);

  lblPhase = new QLabel(this);
  lblPhase->setObjectName(QStringLiteral("lblPhase"));
  lblPhase->setGeometry(41, 101, 205, 20);

  ProgressWheel1 = new DataWindows::ProgressWheel(this);
  ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
  ProgressWheel1->setGeometry(20, 104, 16, 16);
  ProgressWheel1->hide();

  // Only set up here; the OK action starts the timer. The pause between ticks is when the event
  // loop gets to handle input and painting.
  Timer1.setInterval(10);
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::Open, this,
          [this] { OKCancelButtonsContainer1_Open(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          [this] { OKCancelButtonsContainer1_OKAction(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { OKCancelButtonsContainer1_CancelAction(); });
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);
}

winFirstAid::~winFirstAid() = default;

void winFirstAid::Open() {
  mDatabase = UI::shell().MainDatabase();
  if (!mDatabase) OKCancelButtonsContainer1->OKButton()->setEnabled(false);
}

void winFirstAid::OKCancelButtonsContainer1_Open() {
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kVerify()));
  OKCancelButtonsContainer1->CancelButton()->setText(UI::SmartTitleCase(Strings::kClose()));
}

void winFirstAid::OKCancelButtonsContainer1_OKAction() {
  if (!mDatabase || busy()) return;
  OKCancelButtonsContainer1->CancelButton()->setEnabled(false);
  OKCancelButtonsContainer1->OKButton()->setEnabled(false);
  // A finished run is kept and started again on the next press. A new object is made only for the
  // first press, or after mayClose has dropped a waiting run.
  if (!mRun) mRun = std::make_unique<Data::FirstAid>(*mDatabase);
  mRun->start();
  Timer1.start();
}

// close() leads to closeEvent, which asks mayClose a second time. By then the run is either
// finished or dropped, so the answer stays true.
void winFirstAid::OKCancelButtonsContainer1_CancelAction() {
  if (!mayClose()) return;
  close();
}

// Not a pure query: a yes during the waiting stage also discards the run. With no run active it
// answers true and changes nothing; with a run past the waiting stage it answers false.
bool winFirstAid::mayClose() {
  if (!busy()) return true;
  if (!waitingForOthers()) return false;
  // Giving up while another job still holds the file: the run never began.
  Timer1.stop();
  // Dropping the run and stopping the timer belong together: a tick with a null mRun would fall
  // through to finishRun, which dereferences it.
  mRun.reset();
  return true;
}

bool winFirstAid::busy() const { return mRun && mRun->isRunning(); }

// Both signs are needed: the run says it is waiting and the database still has a transaction open.
// Once that transaction ends this turns false, even before the next step, and closing is refused
// from then on.
bool winFirstAid::waitingForOthers() const {
  return busy() && mRun->isWaiting() && mDatabase && mDatabase->InTransaction();
}

void winFirstAid::Timer1_Action() {
  if (busy()) mRun->step(kSliceMs);
  // Asked again because the step may have ended the run; in that case the same tick goes straight
  // on to finishRun.
  if (busy()) {
    const QString phase =
        (waitingForOthers() ? Strings::kWaitingForAnotherTask() : Strings::kPleaseWait()) +
        QStringLiteral("...");
    if (lblPhase->text() != phase) lblPhase->setText(phase);
    // Until the file is free nothing has been touched, so the user may still give up.
    OKCancelButtonsContainer1->CancelButton()->setEnabled(waitingForOthers());
    // The run counts in 64 bits, the bar in int. The lower bound of 1 also avoids a 0 to 0 range,
    // which Qt draws as an endless busy bar: mMax 0 gives maximum 1, and a progress of 5 is then
    // held at 1.
    const int maximum = int(std::clamp<qint64>(mRun->mMax, 1, INT_MAX));
    if (ProgressBar1->maximum() != maximum) ProgressBar1->setMaximum(maximum);
    const int value = int(std::clamp<qint64>(mRun->mProgress, 0, maximum));
    if (ProgressBar1->value() != value) ProgressBar1->setValue(value);
    if (ProgressWheel1->isHidden()) ProgressWheel1->show();
    return;
  }
  finishRun();
}

void winFirstAid::finishRun() {
  // Must come before the message: the run is no longer busy, so every further tick would end up
  // here and report again.
  Timer1.stop();
  OKCancelButtonsContainer1->CancelButton()->setEnabled(true);
  OKCancelButtonsContainer1->OKButton()->setEnabled(true);
  ProgressBar1->setValue(ProgressBar1->maximum());
  lblPhase->clear();
  ProgressWheel1->hide();
  ButtonResult = 0;

  // The count picks the wording: 3 gives "3" with the resolved text, 0 gives "0" with the found
  // text. After an early stop the count is added only when something was removed.
  const qint64 removed = mRun->mErrors;
  const QString count = QString::number(removed) + QLatin1Char(' ') +
                        (removed > 0 ? Strings::kIssuesResolved() : Strings::kIssuesFound());
  Platform::MessageRequest message;
  QStringList explanation;
  if (mRun->phase() == Data::FirstAid::Phase::Stopped) {
    // An early end is never reported as a finished check.
    message.text = Strings::kFirstAidStoppedEarly() +
                   (removed > 0 ? QStringLiteral(": ") + count : QString()) + QLatin1Char('.');
    message.icon = Platform::MessageIcon::Warning;
    explanation << mRun->errorMessage();
  } else {
    message.text = Strings::kFirstAidFinished() + QStringLiteral(": ") + count + QLatin1Char('.');
  }
  if (!mRun->backupFile().isEmpty())
    explanation << Strings::kBackupSavedBeforeRepair() + QStringLiteral(": ") + mRun->backupFile();
  message.explanation = explanation.join(QStringLiteral("\n\n"));
  Platform::prompts().message(message);
}

void winFirstAid::closeEvent(QCloseEvent* event) {
  // Not while the check works on the file.
  if (!mayClose()) {
    event->ignore();
    return;
  }
  ButtonResultWindow::closeEvent(event);
}

// In a QDialog, Escape arrives here without a close event, so the same question has to be asked on
// this path too.
void winFirstAid::reject() {
  if (!mayClose()) return;
  ButtonResultWindow::reject();
}
