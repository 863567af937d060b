#include "online/directconnect/DirectConnectSetupFlow.h"

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "online/directconnect/AccountOperations.h"
#include "online/directconnect/InstitutionList.h"
#include "platform/keychain/Keychain.h"
#include "platform/prompts/Prompts.h"

namespace DirectConnect {

namespace {

QString blank(const QString& field) {
  return Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), field);
}

// The busy state for one server request, turned off on every way out.
class Busy {
 public:
  explicit Busy(const std::function<void(bool)>& busy) : mBusy(busy) {
    if (mBusy) mBusy(true);
  }
  ~Busy() {
    if (mBusy) mBusy(false);
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  const std::function<void(bool)>& mBusy;
};

SetupOutcome closed() {
  SetupOutcome out;
  out.close = true;
  return out;
}

}  // namespace

SetupOutcome DirectConnectSetupFlow::Run(const SignIn& signIn, const Dialogs& dialogs) {
  bool passwordChanged = false;
  try {
    return run(signIn, dialogs, passwordChanged);
  } catch (const Data::CWDatabaseException&) {
    // The data layer has shown the failure; the window stays open for another try, which
    // starts without a pending client-identifier retry.
    DirectConnect::library().TryProfileAgainClientUId = false;
    SetupOutcome stay;
    if (passwordChanged) {
      Platform::msgBox(Strings::kYourFinancialInstitutionNowHasYourNewPassword());
      stay.passwordNowAtBank = Password;
    }
    return stay;
  }
}

SetupOutcome DirectConnectSetupFlow::run(const SignIn& signIn, const Dialogs& dialogs,
                                         bool& passwordChanged) {
  SetupOutcome stay;
  const QString user = signIn.user.trimmed();
  if (user.isEmpty()) {
    Platform::msgBox(blank(Strings::kUserID()));
    stay.focus = SignInField::User;
    return stay;
  }
  if (signIn.password.isEmpty()) {
    Platform::msgBox(blank(Strings::kPassword()));
    stay.focus = SignInField::Password;
    return stay;
  }
  User = user;
  Password = signIn.password;
  if (signIn.institution < 0) {
    Platform::msgBox(blank(Strings::kFinancialInstitution()));
    stay.focus = SignInField::Institution;
    return stay;
  }

  const qint64 fi = signIn.institution;
  FiOrg = DirectConnect::GetFiOrg(fi);
  FiId = DirectConnect::GetFiId(fi);
  FiVer = DirectConnect::GetFiVer(fi);
  FiBrokerId = DirectConnect::GetFiBrokerId(fi);
  const bool noProfile = DirectConnect::GetFiNoProfile(fi).compare(u"y", Qt::CaseInsensitive) == 0;
  // Every run asks afresh: nothing the server said to an earlier run carries over.
  BankUrl.clear();
  CreditCardUrl.clear();
  InvestmentUrl.clear();
  BillPayUrl.clear();
  ClientUId.clear();

  bool pinChange = false, listOffered = false;
  QString listUrl;
  const auto profile = [&](const QString& newPassword) {
    return DirectConnect::ImportFiProfile(User, Password, FiOrg, FiId, DirectConnect::GetFiUrl(fi),
                                      pinChange, listOffered, listUrl, BankUrl, CreditCardUrl,
                                      InvestmentUrl, BillPayUrl, newPassword, FiVer, ClientUId);
  };
  if (noProfile) {
    listUrl = BankUrl = CreditCardUrl = InvestmentUrl = BillPayUrl = DirectConnect::GetFiUrl(fi);
  } else {
    bool ok = false;
    {
      Busy busy(dialogs.busy);
      ok = profile({});
      if (!ok && DirectConnect::library().TryProfileAgainClientUId) {
        ClientUId = app().MainDatabase->GetOFXClientId(User);
        ok = profile({});
        DirectConnect::library().TryProfileAgainClientUId = false;
      }
    }
    if (!ok) return stay;
    if (pinChange) {
      const PasswordChangeAnswer answer = dialogs.changePassword();
      if (answer.result == 0 && !answer.alreadyChanged) {
        {
          Busy busy(dialogs.busy);
          ok = profile(answer.newPassword);
        }
        if (!ok) return stay;
        Password = answer.newPassword;
        passwordChanged = true;
      }
    }
  }

  storeConnection(signIn.institutionName);
  Data::CWDatabase& db = *app().MainDatabase;

  if (listOffered || noProfile) {
    QList<DirectConnect::OfxAccount> accounts;
    bool ok = false;
    {
      Busy busy(dialogs.busy);
      ok = DirectConnect::ImportAccountInfo(User, Password, FiOrg, FiId, listUrl, accounts, FiVer,
                                        ClientUId);
    }
    if (!ok) return stay;
    if (dialogs.linkAccounts(accounts, ConnectionID) != 0) return stay;
    if (FiBrokerId.isEmpty()) {
      for (const DirectConnect::OfxAccount& a : accounts) {
        if (a.brokerID.isEmpty()) continue;
        FiBrokerId = a.brokerID;
        db.SQLExecuteSafe(QStringLiteral("UPDATE OFXConnections SET FiBrokerId = ? WHERE ID = ?"),
                          {FiBrokerId, ConnectionID}, Data::CommitFlag::No);
        break;
      }
    }
    Platform::msgBox(Strings::kSuccess());
    return closed();
  }

  const std::optional<AccountDetails> details = dialogs.accountDetails();
  if (!details) return stay;
  AccountNumber = details->accountNumber;
  RoutingNumber = details->routingNumber;
  BankAccountType = details->bankAccountType;
  AccountServiceType = QStringLiteral("BANKING");
  const PickedAccount picked = dialogs.pickAccount(AccountServiceType, AccountNumber);
  if (picked.result != 0) return closed();
  {
    Data::Transaction t(db);
    const qint64 id = picked.accountId;
    const auto set = [&](const char* column, const QVariant& value) {
      db.SQLExecuteSafe(
          QStringLiteral("UPDATE Accounts SET %1 = ? WHERE ID = ?").arg(QLatin1String(column)),
          {value, id}, Data::CommitFlag::No);
    };
    set("OFXConnectionID", ConnectionID);
    set("OFXAccountNumber", AccountNumber);
    set("OFXRoutingNumber", RoutingNumber);
    set("OFXBankAccountType", BankAccountType);
    set("OFXAccountServiceType", AccountServiceType);
    set("OFXLastDate", picked.startDate.date().toString(QStringLiteral("yyyy-MM-dd")));
    t.commit();
  }
  Platform::msgBox(Strings::kSuccess());
  return closed();
}

void DirectConnectSetupFlow::storeConnection(const QString& name) {
  Data::CWDatabase& db = *app().MainDatabase;
  const QStringList urls{BankUrl, CreditCardUrl, InvestmentUrl, BillPayUrl};
  try {
    DirectConnect::StoreConnectionPassword(User, FiOrg, FiId, urls, Password);
  } catch (const Platform::Keychain::KeychainException& e) {
    // Without a keychain the connection is kept and its password asked for when it is used.
    Platform::msgBox(e.Message);
  }
  // The row keeps no password: the keychain does.
  const QVariantList values{name,    User,   BankUrl, CreditCardUrl, InvestmentUrl, BillPayUrl,
                            FiOrg,   FiId,   FiBrokerId, FiVer,      ClientUId};
  if (ConnectionID > 0) {
    Data::RecordSetPtr rs = db.SQLSelectSafe(
        QStringLiteral("SELECT ID FROM OFXConnections WHERE ID = ?"), {ConnectionID});
    if (!rs || rs->AfterLastRow()) ConnectionID = 0;
  }
  if (ConnectionID > 0) {
    db.SQLExecuteSafe(QStringLiteral("UPDATE OFXConnections SET Name = ?, User = ?, Password = '', "
                                     "BankURL = ?, CreditCardURL = ?, InvestmentURL = ?, "
                                     "BillPayURL = ?, FiOrg = ?, FiId = ?, FiBrokerId = ?, "
                                     "FiVer = ?, ClientUId = ? WHERE ID = ?"),
                      values + QVariantList{ConnectionID}, Data::CommitFlag::Yes);
    // The earlier login's keychain item stays: a copy of this file may still use it.
    return;
  }
  db.SQLExecuteSafe(
      QStringLiteral("INSERT INTO OFXConnections (Name, User, Password, BankURL, CreditCardURL, "
                     "InvestmentURL, BillPayURL, FiOrg, FiId, FiBrokerId, FiVer, ClientUId) "
                     "VALUES (?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      values, Data::CommitFlag::Yes);
  ConnectionID = db.LastRowID();
}

}  // namespace DirectConnect
