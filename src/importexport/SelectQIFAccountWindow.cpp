/*
 * Asks which account an import goes into and, if wanted, from which date on. The constructor lists
 * the accounts with none chosen; ProposeFor then stores the statement's kind and number and
 * chooses the proposed row. Add opens the account form with that same kind and number, refills the
 * list and chooses again. OK checks the choice and copies it into AccountID and StartDate, which
 * hold the answer once the window has closed; Cancel just closes and leaves both as they were.
 */
#include "importexport/SelectQIFAccountWindow.h"

#include <QLabel>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "importexport/AccountProposal.h"
#include "platform/prompts/Prompts.h"
#include "ui/Choosers.h"
#include "ui/ItemWindows.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/ElidingPopupMenu.h"
#include "ui/controls/SafePopupMenu.h"

SelectQIFAccountWindow::SelectQIFAccountWindow(qint64 currentAccountId, QWidget* parent)
    : ButtonResultWindow(parent), mCurrentAccountId(currentAccountId) {
  setObjectName(QStringLiteral("SelectQIFAccountWindow"));
  setWindowTitle(Strings::kImportQIFQMTF());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(556, 217);

  NoticeText = new QLabel(Strings::kSelectAccountToImportTo(), this);
  NoticeText->setWordWrap(true);
  NoticeText->setGeometry(20, 19, 516, 40);
  AccountPopup = new ElidingPopupMenu(this);
  AccountPopup->setObjectName(QStringLiteral("AccountPopup"));
  AccountPopup->setGeometry(20, 56, 516, 20);
  AddAccountButton = new CustomPushButton(Strings::kAdd(), this);
  AddAccountButton->setObjectName(QStringLiteral("AddAccountButton"));
  AddAccountButton->setGeometry(20, 88, 183, 22);
  DateCheck = new ColonCheckBox(Strings::kImportTransactionsOnlyFromThisDate(), this);
  DateCheck->setObjectName(QStringLiteral("DateCheck"));
  DateCheck->setGeometry(20, 142, 516, 20);
  CustomDateControl1 = new CustomDateControl(this);
  CustomDateControl1->setObjectName(QStringLiteral("CustomDateControl1"));
  CustomDateControl1->setGeometry(20, 174, 151, 23);
  // OK refuses a date that does not exist, and says so.
  CustomDateControl1->setKeepsImpossibleText(true);
  // The field starts disabled because the box above starts unchecked; the toggled connection below
  // keeps the two in step.
  CustomDateControl1->setEnabled(false);
  CancelButton = new CustomPushButton(Strings::kCancel(), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(364, 174, 80, 22);
  OKButton = new CustomPushButton(Strings::kOK(), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(456, 174, 80, 22);
  OKButton->setDefault(true);
  // Without a close box, Escape is the way out from the keyboard.
  CancelButton->setCancel(true);

  fillAccounts();
  // Filling the popup can leave a row chosen; with -1, OK refuses until the user or ProposeFor has
  // picked an account.
  AccountPopup->setCurrentIndex(-1);

  connect(AddAccountButton, &QPushButton::clicked, this, [this] { AddAccountButton_Action(); });
  connect(DateCheck, &QCheckBox::toggled, CustomDateControl1, &QWidget::setEnabled);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Action(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });
}

void SelectQIFAccountWindow::fillAccounts() {
  // Emptied first, as Add runs this again on a list that is already filled.
  AccountPopup->clear();
  UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, true, false, true, false);
}

void SelectQIFAccountWindow::ProposeFor(ImportExport::StatementKind kind,
                                        const QString& accountNumber) {
  mKind = kind;
  // The number serves both the proposal and the form that Add opens, so blanks around it are cut
  // once, here.
  mNumber = accountNumber.trimmed();
  AccountPopup->setCurrentIndex(proposedRow(listedIds(), mCurrentAccountId));
}

// Reads the ids back from the rows' item data, so the answer follows whatever the popup lists at
// the moment, in row order.
QList<qint64> SelectQIFAccountWindow::listedIds() const {
  QList<qint64> ids;
  for (int row = 0; row < AccountPopup->count(); ++row)
    ids << AccountPopup->itemData(row).toLongLong();
  return ids;
}

// Gives ProposeAccount just the accounts with the passed ids and turns its pick into a popup row.
// With no data file open, or no pick, the answer is -1, which setCurrentIndex takes as no choice.
int SelectQIFAccountWindow::proposedRow(const QList<qint64>& among, qint64 current) const {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return -1;
  const qint64 id = ImportExport::ProposeAccount(
      mKind, mNumber, ImportExport::ReadProposalAccounts(*db, among), current);
  return id == -1 ? -1 : int(UI::GetPopupRowFromTag(AccountPopup, id));
}

void SelectQIFAccountWindow::AddAccountButton_Action() {
  // The listed ids and the shown account must be noted before the refill: the first tells which
  // accounts are new, the second restores the choice when none is.
  const QList<qint64> before = listedIds();
  const qint64 shown = AccountPopup->currentIndex() >= 0
                           ? AccountPopup->currentData().toLongLong()
                           : qint64(-1);
  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::Account;
  request.parentWindow = this;
  // The new account's form starts as the statement describes its account.
  if (const QList<qint64> types = ImportExport::AccountTypesFor(mKind); !types.isEmpty())
    request.accountType = types.first();
  request.accountNumber = mNumber;
  // "Record and add another" opens the editor again; the list is filled when the chain ends.
  while (UI::OpenItemWindow(request) == 2) {
  }
  fillAccounts();
  // The account just added is the one the user meant (of several, the one that fits the
  // statement, else the last); with none added the choice stays as it was.
  QList<qint64> added;
  // With 3 and 5 listed before and 3, 5, 8 and 9 now, added becomes 8 and 9.
  for (qint64 id : listedIds())
    if (!before.contains(id)) added << id;
  // The main windows list the new accounts too (with the import's own change, when one runs).
  if (Data::CWDatabase* db = app().MainDatabase.get(); db && !added.isEmpty())
    Data::tellWholeFileChanged(*db, true);
  int row = -1;
  if (!added.isEmpty()) {
    // Passing -1 keeps the account the main window shows out of a choice among new accounts. When
    // none of them is proposed, the highest id wins: 9 of 8 and 9.
    row = proposedRow(added, -1);
    if (row < 0)
      row = int(UI::GetPopupRowFromTag(AccountPopup, *std::max_element(added.begin(), added.end())));
  } else if (shown != -1) {
    row = int(UI::GetPopupRowFromTag(AccountPopup, shown));
  }
  AccountPopup->setCurrentIndex(row);
}

void SelectQIFAccountWindow::OKButton_Action() {
  if (AccountPopup->currentIndex() < 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return;
  }
  // Both refusals come before a field is written, so a refused OK leaves the window open with
  // AccountID and StartDate unchanged.
  if (DateCheck->isChecked() && !CustomDateControl1->ConfirmDateExists()) return;
  AccountID = AccountPopup->currentData().toLongLong();
  if (DateCheck->isChecked()) StartDate = CustomDateControl1->SafeDateValue().date();
  // Set on this path alone: Cancel closes without touching ButtonResult, which is how the two are
  // told apart.
  ButtonResult = 0;
  close();
}
