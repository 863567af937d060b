/*
 * Builds a fixed-size payee form, fills it from the values handed to the constructor and sends it
 * to the bank on Save. The constructor lays out the controls and Open writes the stored values
 * into them; Save then takes the fields' text back into the same members. The country lives in two
 * popups, a visible one of names and a hidden one of codes, whose current rows must stay equal.
 * Whether PayeeListId is empty decides between adding and changing, and ButtonResult becomes 0
 * only after the bank accepts.
 */
#include "online/directconnect/OnlineBillPayPayeeWindow.h"

#include <QLabel>
#include <QLineEdit>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "datawindows/SmallControls.h"
#include "online/directconnect/AccountOperations.h"
#include "online/directconnect/OnlineBillPayBusy.h"
#include "online/directconnect/OnlineBillPayCountries.h"
#include "platform/services/Yield.h"
#include "ui/Choosers.h"
#include "ui/DateTexts.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

// Only stores the values; Open shows them. The signals are connected last, so filling the country
// popups does not run CountryPopup_Change.
OnlineBillPayPayeeWindow::OnlineBillPayPayeeWindow(
    qint64 accountDBId, const QString& payeeListId, const QString& name, const QString& address1,
    const QString& address2, const QString& address3, const QString& city, const QString& state,
    const QString& postalCode, const QString& country, const QString& phone,
    const QString& accountNum, QWidget* parent)
    : ButtonResultWindow(parent),
      PayeeListId(payeeListId),
      mAccountDBId(accountDBId),
      mPayeeName(name),
      mPayeeAddress1(address1),
      mPayeeAddress2(address2),
      mPayeeAddress3(address3),
      mPayeeCity(city),
      mPayeeState(state),
      mPayeePostalCode(postalCode),
      mPayeeCountry(country),
      mPayeePhone(phone),
      mPayeeAccountNum(accountNum) {
  setWindowTitle(Strings::kPayee());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(480, 398);

  const auto label = [this](const QString& text, int y) {
    auto* l = new ColonLabel(text, this);
    l->setGeometry(20, y, 120, 22);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  const auto field = [this](int x, int y, int w, const char* name) {
    auto* f = new QLineEdit(this);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(x, y, w, 22);
    return f;
  };
  PNameText = label(Strings::kName(), 20);
  NameField = field(150, 20, 310, "NameField");
  PNotesText1 = label(Strings::kAddress(), 52);
  Address1Field = field(150, 52, 310, "Address1Field");
  Address2Field = field(150, 80, 310, "Address2Field");
  Address3Field = field(150, 108, 310, "Address3Field");
  PNotesText11 = label(Strings::kCity(), 140);
  CityField = field(150, 140, 310, "CityField");
  PNotesText111 = label(Strings::kState(), 172);
  StateField = field(150, 172, 50, "StateField");
  PNotesText1111 = new QLabel(Strings::kPostalCode(), this);
  PNotesText1111->setGeometry(210, 172, 110, 22);
  PNotesText1111->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PostalcodeField = field(330, 172, 130, "PostalcodeField");
  PNameText12 = label(Strings::kCountry(), 204);
  CountryPopup = new SafePopupMenu(this);
  CountryPopup->setObjectName(QStringLiteral("CountryPopup"));
  CountryPopup->setGeometry(150, 204, 310, 22);
  CodesPopup = new SafePopupMenu(this);
  CodesPopup->setObjectName(QStringLiteral("CodesPopup"));
  CodesPopup->hide();
  // One loop fills both popups, so a row number means the same country in each. Sorting, filtering
  // or extending just one of them would save another country's code.
  for (const DirectConnect::CountryRow& c : DirectConnect::BillPayCountries()) {
    CountryPopup->AddRow(QString::fromUtf8(c.name));
    CodesPopup->AddRow(QString::fromLatin1(c.code));
  }
  // Row 0 is the United States, where a new payee starts. Both popups are set by hand because
  // CountryPopup_Change is not connected yet.
  CountryPopup->setCurrentIndex(0);
  CodesPopup->setCurrentIndex(0);
  PNameText11 = label(Strings::kPhoneNumber(), 236);
  PhoneField = field(150, 236, 310, "PhoneField");
  AccountNumLabel = label(Strings::kAccountNumber(), 268);
  AccountNumField = field(150, 268, 310, "AccountNumField");
  NoteLabel1 = new NoteLabel(Strings::kStateMustBeEnteredWith2(), this);
  NoteLabel1->setGeometry(20, 304, 440, 22);

  HelpButton = new CustomHelpButton(this);
  HelpButton->setGeometry(20, 354, 34, 20);
  HelpButton->setToolTip(Strings::kHelp());
  ProgressWheel1 = new DataWindows::ProgressWheel(this);
  ProgressWheel1->setGeometry(210, 356, 16, 16);
  ProgressWheel1->hide();
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setGeometry(239, 346, 221, 32);

  // Neighbours in this list are linked pairwise, so a new field needs its place here to be reached
  // in order by Tab.
  QWidget* order[] = {NameField, Address1Field, Address2Field, Address3Field, CityField,
                      StateField, PostalcodeField, CountryPopup, PhoneField, AccountNumField,
                      HelpButton->HelpButton(), OKCancelButtonsContainer1->CancelButton(),
                      OKCancelButtonsContainer1->OKButton()};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(HelpButton, &CustomHelpButton::Action, this,
          &OnlineBillPayPayeeWindow::HelpButton_Action);
  connect(CountryPopup, &QComboBox::currentIndexChanged, this,
          &OnlineBillPayPayeeWindow::CountryPopup_Change);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &OnlineBillPayPayeeWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &OnlineBillPayPayeeWindow::OKCancelButtonsContainer1_CancelAction);
}

void OnlineBillPayPayeeWindow::Open() {
  // Puts the word for adding or editing in front of the constructor's title, so a second run of
  // Open would prefix it again.
  setWindowTitle((PayeeListId.isEmpty() ? Strings::kAdd() : Strings::kEdit()) + u' ' +
                 windowTitle());
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kSave()));
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  NameField->setText(mPayeeName);
  Address1Field->setText(mPayeeAddress1);
  Address2Field->setText(mPayeeAddress2);
  Address3Field->setText(mPayeeAddress3);
  CityField->setText(mPayeeCity);
  StateField->setText(mPayeeState);
  PostalcodeField->setText(mPayeePostalCode);
  // An empty country keeps row 0. Otherwise the code is looked up in the hidden popup and its row
  // applied to both; a negative row would clear both, and Save would then stop at the country.
  if (!mPayeeCountry.isEmpty()) {
    const int row = int(UI::GetPopupRowFromText(CodesPopup, mPayeeCountry));
    CodesPopup->setCurrentIndex(row);
    CountryPopup->setCurrentIndex(row);
  }
  PhoneField->setText(mPayeePhone);
  AccountNumField->setText(mPayeeAccountNum);
  NameField->setFocus();
}

// Keeps the hidden code on the row of the chosen name, because Save reads the code and not the
// name. A cleared choice, row -1, is passed on too.
void OnlineBillPayPayeeWindow::CountryPopup_Change() {
  CodesPopup->setCurrentIndex(CountryPopup->currentIndex());
}

void OnlineBillPayPayeeWindow::OKCancelButtonsContainer1_OKAction() {
  // The tests run from top to bottom, so the first missing value gets the focus. The second and
  // third address lines and the account number are not tested and may stay empty.
  QWidget* missing = nullptr;
  if (NameField->text().trimmed().isEmpty())
    missing = NameField;
  else if (Address1Field->text().isEmpty())
    missing = Address1Field;
  else if (CityField->text().isEmpty())
    missing = CityField;
  else if (StateField->text().isEmpty())
    missing = StateField;
  else if (PostalcodeField->text().isEmpty())
    missing = PostalcodeField;
  else if (CountryPopup->currentIndex() < 0)
    missing = CountryPopup;
  else if (PhoneField->text().isEmpty())
    missing = PhoneField;
  if (missing) {
    Platform::beep();
    missing->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The fields themselves are left as typed, so after a refusal the user can correct them and the
  // next Save reads them all again.
  mPayeeName = NameField->text().trimmed();
  mPayeeAddress1 = Address1Field->text().trimmed();
  mPayeeAddress2 = Address2Field->text().trimmed();
  mPayeeAddress3 = Address3Field->text().trimmed();
  mPayeeCity = CityField->text().trimmed();
  mPayeeState = StateField->text().trimmed();
  mPayeePostalCode = PostalcodeField->text().trimmed();
  mPayeeCountry = CodesPopup->currentText();
  mPayeePhone = PhoneField->text().trimmed();
  mPayeeAccountNum = AccountNumField->text().trimmed();
  // An empty account number goes to the bank as 0, while the field on screen stays empty.
  if (mPayeeAccountNum.isEmpty()) mPayeeAccountNum = QStringLiteral("0");

  bool accepted = false;
  try {
    // The busy state ends with the try block, so the buttons and cursor are back before the window
    // closes or waits for another attempt. Disabling the button bar keeps a second Save from
    // starting during the request.
    const DirectConnect::BillPayBusy busy(ProgressWheel1, OKCancelButtonsContainer1);
    if (!PayeeListId.isEmpty()) {
      accepted = DirectConnect::ModifyOfxPayee(mAccountDBId, PayeeListId, mPayeeName, mPayeeAddress1,
                                     mPayeeAddress2, mPayeeAddress3, mPayeeCity, mPayeeState,
                                     mPayeePostalCode, mPayeeCountry, mPayeePhone,
                                     mPayeeAccountNum);
    } else {
      const QString id = DirectConnect::AddOfxPayee(mAccountDBId, mPayeeName, mPayeeAddress1,
                                          mPayeeAddress2, mPayeeAddress3, mPayeeCity,
                                          mPayeeState, mPayeePostalCode, mPayeeCountry,
                                          mPayeePhone, mPayeeAccountNum);
      // A failed add returns the id -1. Storing it would send the next Save down the change branch
      // with that id, so PayeeListId stays empty until an add succeeds.
      accepted = id != u"-1";
      if (accepted) PayeeListId = id;
    }
  } catch (const std::exception&) {
    // Reported where it arose (the data layer, the library); the dialog stays open.
    accepted = false;
  }
  if (!accepted) return;
  // The payment window reloads its payee list only on a result of 0; Cancel closes without setting
  // it.
  ButtonResult = 0;
  close();
}

void OnlineBillPayPayeeWindow::OKCancelButtonsContainer1_CancelAction() { close(); }

void OnlineBillPayPayeeWindow::HelpButton_Action() { app().OpenHelpManual(17); }
