/*
 * A dialog takes an institution and a login and turns them into a stored connection. Open fills
 * the popup, and each row carries the institution's index, through which OK looks up its
 * identifiers and server address. OK then works in a fixed order: check the fields, settle the
 * service addresses and the password, save the password, insert the row, and fetch the accounts
 * with the new row's ID. A refusal before the insert leaves the window open with the entries
 * intact, while a failed account request still keeps the connection.
 */
#include "directconnect/DirectConnectFIWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "directconnect/AccountOperations.h"
#include "directconnect/DirectConnectAccountsWindow.h"
#include "directconnect/InstitutionList.h"
#include "directconnect/OfxRequests.h"
#include "platform/keychain/Keychain.h"
#include "platform/prompts/Prompts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPasswordControl.h"

namespace OfxImport = ImportExport::OfxImport;

DirectConnectFIWindow::DirectConnectFIWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setWindowTitle(Strings::kFinancialInstitution());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(460, 180);

  const auto label = [this](const QString& text, int top) {
    auto* l = new QLabel(text + u':', this);
    l->setGeometry(20, top, 150, 22);
  };
  label(Strings::kFinancialInstitution(), 20);
  FIPopup = new QComboBox(this);
  FIPopup->setObjectName(QStringLiteral("FIPopup"));
  FIPopup->setGeometry(180, 20, 260, 22);
  label(Strings::kUserID(), 56);
  UserField = new QLineEdit(this);
  UserField->setObjectName(QStringLiteral("UserField"));
  UserField->setGeometry(180, 56, 260, 22);
  label(Strings::kPassword(), 92);
  PasswordField = new CustomPasswordControl(this);
  PasswordField->setObjectName(QStringLiteral("PasswordField"));
  PasswordField->setGeometry(180, 92, 260, 22);

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->setGeometry(219, 134, 221, 32);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &DirectConnectFIWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this, [this] {
    ButtonResult = 1;
    close();
  });
}

void DirectConnectFIWindow::Open() {
  // Names sorted, each row tagged with its index in the list.
  QList<QPair<QString, qint64>> rows;
  for (qint64 i = 0; i < OfxImport::GetFiCount(); ++i) rows.append({OfxImport::GetFiName(i), i});
  // Case is ignored, and names that compare equal keep their order from the list.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
  });
  FIPopup->clear();
  // Sorting breaks the match between row and list index, so the index travels as item data: with
  // "Zeta" at 0 and "alpha" at 1, the first row shows "alpha" and carries 1.
  for (const auto& [name, index] : rows) FIPopup->addItem(name, index);
  if (FIPopup->count() > 0) FIPopup->setCurrentIndex(0);
}

void DirectConnectFIWindow::OKCancelButtonsContainer1_OKAction() {
  // Set ahead of the checks; when one of them refuses, the window stays open and Cancel can still
  // overwrite this with 1.
  ButtonResult = 0;
  const QString user = UserField->text().trimmed();
  // Unlike the user ID, the password is not trimmed, since spaces may belong to it.
  const QString password = PasswordField->Text();
  if (FIPopup->currentIndex() < 0) {
    Platform::msgBox(Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kFinancialInstitution()));
    return;
  }
  if (user.isEmpty() || password.isEmpty()) {
    // One message names one field: with both empty, the user ID is reported first.
    Platform::msgBox(Strings::kFieldCantBeBlank().replace(
        QStringLiteral("%1"), user.isEmpty() ? Strings::kUserID() : Strings::kPassword()));
    return;
  }
  const qint64 fi = FIPopup->currentData().toLongLong();
  const QString org = OfxImport::GetFiOrg(fi), fid = OfxImport::GetFiId(fi),
                version = OfxImport::GetFiVer(fi), broker = OfxImport::GetFiBrokerId(fi),
                serverUrl = OfxImport::GetFiUrl(fi);
  bool pinChange = false, listsAccounts = false;
  QString signup, bank, card, investment, billPay, clientUId;
  QString currentPassword = password;
  const bool noProfile = OfxImport::GetFiNoProfile(fi).compare(u"y", Qt::CaseInsensitive) == 0;
  if (noProfile) {
    // With no profile to read, the institution's single address serves for every service,
    // including the account request further down.
    signup = bank = card = investment = billPay = serverUrl;
  } else {
    // Everything is captured by reference, so each call sends the current values of
    // currentPassword and clientUId, and the flags and service addresses are filled in place. An
    // empty argument means that no password change is requested.
    const auto ask = [&](const QString& newPassword) {
      return OfxImport::ImportFiProfile(user, currentPassword, org, fid, serverUrl, pinChange,
                                        listsAccounts, signup, bank, card, investment, billPay,
                                        newPassword, version, clientUId);
    };
    bool ok = ask({});
    // A failed first request may raise this flag, which asks for one more try with a client
    // identifier. It is lowered afterwards so that a later attempt does not start with it set.
    if (!ok && OfxImport::TryProfileAgainClientUId) {
      clientUId = app().MainDatabase->GetOFXClientId(user);
      ok = ask({});
      OfxImport::TryProfileAgainClientUId = false;
    }
    if (!ok) return;
    if (pinChange) {
      // The profile can demand a new password before anything else. Giving none ends the attempt
      // with nothing stored.
      const std::optional<QString> newPassword =
          Platform::prompts().password({FIPopup->currentText(), Strings::kPassword()});
      if (!newPassword || newPassword->isEmpty()) return;
      if (!ask(*newPassword)) return;
      // The change request itself signs on with the old password; only after it succeeds does the
      // new one take over for the keychain and the account request.
      currentPassword = *newPassword;
    }
  }
  Data::CWDatabase& db = *app().MainDatabase;
  try {
    OfxImport::StoreConnectionPassword(user, org, fid, currentPassword);
  } catch (const Platform::Keychain::KeychainException& e) {
    // Without a keychain the connection is kept and its password asked for again.
    Platform::msgBox(e.Message);
  }
  db.SQLExecuteSafe(
      QStringLiteral("INSERT INTO OFXConnections (Name, User, Password, BankURL, CreditCardURL, "
                     "InvestmentURL, BillPayURL, FiOrg, FiId, FiBrokerId, FiVer, ClientUId) "
                     "VALUES (?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {FIPopup->currentText(), user, bank, card, investment, billPay, org, fid, broker, version,
       clientUId},
      true);
  // Read straight after the insert, because another insert on this database would change the
  // value.
  const qint64 connectionId = db.LastRowID();
  // An institution without a profile never sets listsAccounts, so it is asked for its accounts
  // regardless.
  if (listsAccounts || noProfile) {
    QList<OfxImport::OfxAccount> accounts;
    if (OfxImport::ImportAccountInfo(user, currentPassword, org, fid, signup, accounts, version,
                                     clientUId)) {
      DirectConnectAccountsWindow window(accounts, connectionId, false);
      UI::OpenWindow(&window, true, false, nullptr);
    }
  }
  close();
}
