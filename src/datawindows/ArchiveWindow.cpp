// The archive dialog's controls, the choice of the archive file and the run of the archive.
#include "datawindows/ArchiveWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "data/DataFiles.h"
#include "datawindows/ArchiveRules.h"
#include "datawindows/DataWindows.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/services/Host.h"
#include "platform/sqlite/SqlValues.h"
#include "ui/AppShell.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpening.h"

ArchiveWindow::ArchiveWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setObjectName(QStringLiteral("ArchiveWindow"));
  setWindowTitle(Strings::kArchiveAccounts());
  // An ordinary window with a close button only, not resizable.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(444, 195);

  ArchiveTransactionsDateLabel = new ColonLabel(Strings::kArchiveTransactionsUpTo(), this);
  ArchiveTransactionsDateLabel->setObjectName(QStringLiteral("ArchiveTransactionsDateLabel"));
  ArchiveTransactionsDateLabel->setGeometry(20, 17, 241, 20);
  ArchiveTransactionsDateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  DateField = new CustomDateControl(this);
  DateField->setObjectName(QStringLiteral("DateField"));
  DateField->setGeometry(273, 14, 151, 23);
  // OK refuses a date that does not exist, and says so.
  DateField->setKeepsImpossibleText(true);

  DeleteRadio = new QRadioButton(Strings::kDeleteArchivedTransactionsFromCurrentFile(), this);
  DeleteRadio->setObjectName(QStringLiteral("DeleteRadio"));
  DeleteRadio->setGeometry(42, 56, 402, 20);
  DeleteRadio->setChecked(true);

  KeepRadio = new QRadioButton(Strings::kKeepArchivedTransactionsInCurrentFile(), this);
  KeepRadio->setObjectName(QStringLiteral("KeepRadio"));
  KeepRadio->setGeometry(42, 82, 402, 20);

  PleaseWaitLabel = new DotsLabel(Strings::kPleaseWait(), this);
  PleaseWaitLabel->setObjectName(QStringLiteral("PleaseWaitLabel"));
  PleaseWaitLabel->setGeometry(20, 149, 404, 20);
  PleaseWaitLabel->setAlignment(Qt::AlignCenter);
  QFont bold = PleaseWaitLabel->font();
  bold.setBold(true);
  PleaseWaitLabel->setFont(bold);
  PleaseWaitLabel->hide();

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  // Its buttons keep their places from the bar's left edge, whatever its designed width.
  OKCancelButtonsContainer1->move(184, 143);
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);

  HelpButton = new CustomHelpButton(this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->move(20, 148);
  HelpButton->setToolTip(Strings::kHelp());

  setTabOrder(DateField, DeleteRadio);
  setTabOrder(DeleteRadio, KeepRadio);
  setTabOrder(KeepRadio, OKCancelButtonsContainer1);
  setTabOrder(OKCancelButtonsContainer1, HelpButton);

  connect(DateField, &CustomDateControl::Open, this, [this] { DateField_Open(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          [this] { OKCancelButtonsContainer1_OKAction(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &QWidget::close);
  connect(HelpButton, &CustomHelpButton::Action, this, [this] { HelpButton_Action(); });
}

void ArchiveWindow::Open() {
  // Over the window it was opened from, not in the middle of the screen away from it.
  UI::PlaceOverOwner(*this, UI::OwnerToOpenOver(this));
  // Without an open data file there is nothing to archive.
  if (!UI::shell().MainDatabase()) OKCancelButtonsContainer1->OKButton()->setEnabled(false);
}

void ArchiveWindow::DateField_Open() {
  DateField->setDateValue(
      QDateTime(ArchiveDialog::DefaultArchiveDate(Platform::Clock::today()), QTime(0, 0)));
}

void ArchiveWindow::OKCancelButtonsContainer1_OKAction() {
  Data::CWDatabase* database = UI::shell().MainDatabase();
  if (!database || mBusy) return;
  if (!DateField->ConfirmDateExists()) return;
  const QDate date = DateField->SafeDateValue().date();

  const QString openFile = database->DatabaseFile();
  const QString chosen = Platform::chooseSaveFile(
      Strings::kArchiveAccounts(), DataWindows::StartFolder(),
      ArchiveDialog::SuggestedArchiveName(QFileInfo(openFile).fileName(), date),
      QStringLiteral("Coinwick Data (*.cwd *.CWD)"));
  if (chosen.isEmpty()) {
    close();
    return;
  }

  const QString target = ArchiveDialog::ArchiveTargetPath(chosen);
  const QFileInfo item(target);
  if (target.trimmed().isEmpty() || !item.absoluteDir().exists()) {
    Platform::host().ShowError(QStringLiteral("Error getting folderitem"), 0,
                               QStringLiteral("ArchiveWindow.OKCancelButtonsContainer1.OKAction"));
    return;
  }
  // Writing the archive over the open file would delete the file in use.
  if (ArchiveDialog::IsOpenDataFile(target, openFile)) {
    Platform::msgBox(Strings::kTheArchiveCannotReplaceTheOpenDataFile(), {},
                     Platform::MessageIcon::Warning);
    return;
  }

  showBusy(true);
  // The archive holds the transactions up to the day, as the open file has them now.
  int count = 0;
  try {
    count = int(database
                    ->SQLSelectSafe(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE "
                                                   "DATE(TransactionDate) <= ?"),
                                    {Platform::sqlDate(date)})
                    ->IdxField(1)
                    .IntegerValue());
  } catch (const Data::CWDatabaseException&) {
    showBusy(false);
    return;  // shown by the wrapper; nothing was written
  }
  const bool deleting = DeleteRadio->isChecked();
  const bool archived = database->ArchiveAccounts(item.absoluteFilePath(), date, deleting);
  showBusy(false);
  // A failure was shown by the operation; the window stays for another try or Cancel. The
  // archive told every workspace of the rows it removed.
  if (!archived) return;
  close();
  Platform::msgBox(ArchiveDialog::ArchivedText(count, item.absoluteFilePath(), deleting));
}

void ArchiveWindow::showBusy(bool busy) {
  mBusy = busy;
  UI::ShowWaitCursor(busy);
  PleaseWaitLabel->setVisible(busy);
  OKCancelButtonsContainer1->setVisible(!busy);
  OKCancelButtonsContainer1->setEnabled(!busy);
  if (busy) {
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

void ArchiveWindow::HelpButton_Action() { DataWindows::OpenHelpManual(22); }

void ArchiveWindow::closeEvent(QCloseEvent* event) {
  if (mBusy) {
    event->ignore();
    return;
  }
  HighContrastFriendlyWindow::closeEvent(event);
}
