#include "online/CoinwickConnectPickWindows.h"

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "importexport/AccountProposal.h"
#include "online/ConnectLinkRules.h"
#include "online/ConnectSetupRows.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/text/ReplyExcerpt.h"
#include "ui/Choosers.h"
#include "ui/ItemWindows.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

CoinwickConnectPickWindow::CoinwickConnectPickWindow(const QList<qint64>& linked,
                                                     const QString& initialType,
                                                     const QString& initialName,
                                                     Platform::Currency initialBalance,
                                                     const QString& initialNumber, int height,
                                                     QWidget* parent)
    : ButtonResultWindow(parent),
      mLinked(linked),
      mInitialType(initialType),
      mInitialName(initialName),
      mInitialBalance(initialBalance),
      mInitialNumber(initialNumber) {
  setWindowTitle(QStringLiteral("Coinwick Connect"));
  // No close box: OK and Cancel (or Escape) are the ways out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(542, height);
  SelectAccountLabel = new ColonLabel(QString(), this);
  SelectAccountLabel->setObjectName(QStringLiteral("SelectAccountLabel"));
  SelectAccountLabel->setGeometry(20, 10, 356, 20);
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->setGeometry(301, height - 45, 221, 32);
  // Without a close box Escape is Cancel.
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &CoinwickConnectPickWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &CoinwickConnectPickWindow::OKCancelButtonsContainer1_CancelAction);
}

void CoinwickConnectPickWindow::placePopup(SafePopupMenu* popup, CustomPushButton* addButton) {
  mPopup = popup;
  popup->setParent(this);
  popup->setGeometry(20, 42, 502, 20);
  SelectAccountLabel->setBuddy(popup);
  addButton->setParent(this);
  addButton->setGeometry(20, 71, 183, 22);
  addButton->setAutoDefault(false);
  connect(popup, &QComboBox::currentIndexChanged, this, [this] { selectionChanged(); });
}

void CoinwickConnectPickWindow::refill() {
  {
    const QSignalBlocker quiet(mPopup);
    mPopup->clear();
    fillPopup();
    // The first row that carries each linked id goes; an id no row carries takes nothing.
    for (const qint64 id : mLinked) {
      const qint64 row = UI::GetPopupRowFromTag(mPopup, id);
      if (row >= 0) mPopup->removeItem(int(row));
    }
    mPopup->setCurrentIndex(-1);
  }
  selectionChanged();
}

void CoinwickConnectPickWindow::refillAndSelect(qint64 newId) {
  refill();
  if (mPopup->count() > 0) mPopup->setCurrentIndex(0);
  mPopup->setCurrentIndex(int(UI::GetPopupRowFromTag(mPopup, newId)));
}

int CoinwickConnectPickWindow::proposedRow() const { return mPopup->count() > 0 ? 0 : -1; }

void CoinwickConnectPickWindow::Open() {
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  mPopup->setCurrentIndex(proposedRow());
  mPopup->setFocus(Qt::OtherFocusReason);
}

void CoinwickConnectPickWindow::OKCancelButtonsContainer1_OKAction() {
  if (mPopup->currentIndex() < 0) {
    Platform::msgBox(Strings::kFieldCantBeBlank().arg(blankChoiceName()));
    return;
  }
  if (!confirmChoice()) return;
  RowTag = mPopup->currentData().toLongLong();
  takeOutcome();
  ButtonResult = 0;
  close();
}

void CoinwickConnectPickWindow::OKCancelButtonsContainer1_CancelAction() { close(); }

// ---- Accounts ----

CoinwickConnectPickAccountWindow::CoinwickConnectPickAccountWindow(
    const QList<qint64>& linkedAccounts, const QString& initialType, const QString& initialName,
    Platform::Currency initialBalance, const QString& initialNumber, QWidget* parent)
    : CoinwickConnectPickWindow(linkedAccounts, initialType, initialName, initialBalance,
                                initialNumber, 207, parent) {
  setObjectName(QStringLiteral("CoinwickConnectPickAccountWindow"));
  SelectAccountLabel->setText(Strings::kSelectAccountToLinkTo());
  AccountPopup = new SafePopupMenu(this);
  AccountPopup->setObjectName(QStringLiteral("AccountPopup"));
  AddAccountButton = new CustomPushButton(Strings::kAddAccount(), this);
  AddAccountButton->setObjectName(QStringLiteral("AddAccountButton"));
  placePopup(AccountPopup, AddAccountButton);
  DateCheck = new ColonCheckBox(Strings::kImportTransactionsOnlyFromThisDate(), this);
  DateCheck->setObjectName(QStringLiteral("DateCheck"));
  DateCheck->setGeometry(20, 120, 502, 20);
  StartDateField = new CustomDateControl(this);
  StartDateField->setObjectName(QStringLiteral("StartDateField"));
  StartDateField->setGeometry(20, 153, 151, 23);
  // OK refuses a start date that does not exist, and says so.
  StartDateField->setKeepsImpossibleText(true);
  StartDateField->setEnabled(false);
  connect(DateCheck, &QCheckBox::toggled, StartDateField, &QWidget::setEnabled);
  // A click on the box or a key in the field is the user's own: the proposal stops there.
  connect(DateCheck, &QCheckBox::clicked, this, [this] { mDateIsTheUsers = true; });
  connect(StartDateField, &CustomDateControl::KeyDown, this,
          [this](const QString&, bool*) { mDateIsTheUsers = true; });
  connect(AddAccountButton, &QPushButton::clicked, this,
          &CoinwickConnectPickAccountWindow::AddAccountButton_Action);
  setTabOrder(AccountPopup, AddAccountButton);
  setTabOrder(AddAccountButton, DateCheck);
  setTabOrder(DateCheck, StartDateField);
  setTabOrder(StartDateField, OKCancelButtonsContainer1->CancelButton());
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), OKCancelButtonsContainer1->OKButton());
  refill();
}

void CoinwickConnectPickAccountWindow::fillPopup() {
  UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, true, false, true, false);
}

QString CoinwickConnectPickAccountWindow::blankChoiceName() const { return Strings::kAccount(); }

namespace {

ImportExport::StatementKind onlineKind(const QString& onlineType) {
  return ImportExport::KindOfAccountType(CWConnect::AccountTypeForOnlineType(onlineType));
}

}  // namespace

int CoinwickConnectPickAccountWindow::proposedRow() const {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return -1;
  QList<qint64> ids;
  for (int row = 0; row < AccountPopup->count(); ++row)
    ids << AccountPopup->itemData(row).toLongLong();
  // The setup window is opened from the menus, never from a register: no current account.
  const qint64 id =
      ImportExport::ProposeAccount(onlineKind(mInitialType), mInitialNumber,
                                   ImportExport::ReadProposalAccounts(*db, ids), -1, mCurrency);
  return id == -1 ? -1 : int(UI::GetPopupRowFromTag(AccountPopup, id));
}

void CoinwickConnectPickAccountWindow::SetOnlineCurrency(const QString& code) {
  mCurrency = CWConnect::ServiceCurrencyCode(code);
}

bool CoinwickConnectPickAccountWindow::confirmChoice() {
  if (DateCheck->isChecked() && !StartDateField->ConfirmDateExists()) return false;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return true;
  const qint64 id = AccountPopup->currentData().toLongLong();
  const QList<ImportExport::ProposalAccount> chosen = ImportExport::ReadProposalAccounts(*db, {id});
  if (chosen.isEmpty()) return true;
  if (!ImportExport::AccountTypesFor(onlineKind(mInitialType)).contains(chosen.first().type) &&
      !Platform::yesNo(Strings::kLinkToAnAccountOfAnotherKind().arg(
                           AccountPopup->currentText(), Platform::ReplyExcerpt(mInitialName)),
                       {}, false))
    return false;
  const QString question = CWConnect::CurrencyLinkQuestion(
      AccountPopup->currentText(), chosen.first().currency, mInitialName, mCurrency);
  return question.isEmpty() || Platform::yesNo(question, {}, false);
}

void CoinwickConnectPickAccountWindow::AccountPopup_Change() {
  if (AccountPopup->currentIndex() < 0 || mDateIsTheUsers) return;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  std::optional<QDate> proposal;
  try {
    proposal = CWConnect::ProposedStartDate(*db, AccountPopup->currentData().toLongLong(),
                                            Platform::Clock::today());
  } catch (const Data::CWDatabaseException&) {
    // Shown by the data layer; the date keeps what it showed.
    return;
  }
  if (proposal) StartDateField->setDateValue(QDateTime(*proposal, QTime(0, 0)));
  DateCheck->setChecked(proposal.has_value());
}

void CoinwickConnectPickAccountWindow::takeOutcome() {
  if (DateCheck->isChecked()) StartDate = StartDateField->SafeDateValue();
}

void CoinwickConnectPickAccountWindow::AddAccountButton_Action() {
  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::Account;
  request.text = mInitialName;
  request.accountType = CWConnect::AccountTypeForOnlineType(mInitialType);
  request.amount = mInitialBalance;
  request.accountNumber = mInitialNumber;
  if (UI::OpenItemWindow(request) != 0) return;
  Data::CWDatabase* db = app().MainDatabase.get();
  // The account editor inserts the new account's row last.
  refillAndSelect(db ? db->LastRowID() : -1);
}

// ---- Reminders ----

CoinwickConnectPickReminderWindow::CoinwickConnectPickReminderWindow(
    const QList<qint64>& linkedReminders, const QString& initialType, const QString& initialName,
    Platform::Currency initialBalance, const QString& initialNumber, QWidget* parent)
    : CoinwickConnectPickWindow(linkedReminders, initialType, initialName, initialBalance,
                                initialNumber, 143, parent) {
  setObjectName(QStringLiteral("CoinwickConnectPickReminderWindow"));
  SelectAccountLabel->setText(Strings::kSelectReminderToLinkTo());
  ReminderPopup = new SafePopupMenu(this);
  ReminderPopup->setObjectName(QStringLiteral("ReminderPopup"));
  btnAdd = new CustomPushButton(Strings::kAddReminder(), this);
  btnAdd->setObjectName(QStringLiteral("btnAdd"));
  placePopup(ReminderPopup, btnAdd);
  connect(btnAdd, &QPushButton::clicked, this, &CoinwickConnectPickReminderWindow::btnAdd_Action);
  setTabOrder(ReminderPopup, btnAdd);
  setTabOrder(btnAdd, OKCancelButtonsContainer1->CancelButton());
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), OKCancelButtonsContainer1->OKButton());
  refill();
}

void CoinwickConnectPickReminderWindow::fillPopup() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  // Byte order of the descriptions, as the database sorts text.
  Data::RecordSetPtr rs = db->SQLSelectSafe(
      QStringLiteral("SELECT ID, Description FROM Reminders ORDER BY Description, ID"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    ReminderPopup->AddRow(rs->IdxField(2).StringValue());
    ReminderPopup->setItemData(ReminderPopup->count() - 1, rs->IdxField(1).IntegerValue());
  }
}

QString CoinwickConnectPickReminderWindow::blankChoiceName() const { return Strings::kReminder(); }

void CoinwickConnectPickReminderWindow::btnAdd_Action() {
  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::Reminder;
  request.text = mInitialName;
  request.amount = mInitialBalance;
  if (UI::OpenItemWindow(request) != 0) return;
  // The editor writes the reminder's tags and split lines after it, so the last row the file
  // inserted is not the reminder: the application keeps the id of the one recorded last.
  refillAndSelect(app().LastAddedReminderID);
}
