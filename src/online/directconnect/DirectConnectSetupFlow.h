// What OK of the Direct Connect sign-in window does: checks the typed login and the chosen
// institution, asks the institution for its profile (once more with a client identifier when
// the server asks for one), makes the password change the server demands, stores the
// connection (its password in the keychain, never in the file) and links it to the program's
// accounts through the institution's account list or one account typed in by hand.
//
// One connection row per sign-in window: a run after an earlier one got as far as storing
// updates that row instead of adding another, so retries leave no orphaned connections.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "online/directconnect/OfxRequests.h"

namespace DirectConnect {

// What the user typed and chose in the sign-in window.
struct SignIn {
  QString user;             // as typed
  QString password;         // as typed
  QString institutionName;  // the chooser's text
  qint64 institution = -1;  // the entry of the institution list; -1 when no row is chosen
};

enum class SignInField { None, User, Password, Institution };

struct SetupOutcome {
  bool close = false;
  // A blank field, which gets the focus.
  SignInField focus = SignInField::None;
  // Set when the bank took a new password but the connection could not be stored: the sign-in
  // window keeps it in its password field for the next try.
  std::optional<QString> passwordNowAtBank;
};

struct PasswordChangeAnswer {
  qint64 result = 1;  // 0 OK
  bool alreadyChanged = false;
  QString newPassword;
};

struct AccountDetails {
  QString accountNumber, routingNumber, bankAccountType;
};

struct PickedAccount {
  qint64 result = 1;  // 0 OK
  qint64 accountId = 0;
  QDateTime startDate;
};

class DirectConnectSetupFlow {
 public:
  // The dialogs the procedure opens; the sign-in window shows the real ones.
  struct Dialogs {
    std::function<PasswordChangeAnswer()> changePassword;
    // The accounts window over the reported accounts; its result code.
    std::function<qint64(QList<DirectConnect::OfxAccount>&, qint64 connectionId)>
        linkAccounts;
    // Nothing when cancelled.
    std::function<std::optional<AccountDetails>()> accountDetails;
    // The account the typed one is linked to, proposed by its service type and number.
    std::function<PickedAccount(const QString& initialType, const QString& accountNumber)>
        pickAccount;
    // Around every server request: the window's busy state on (true) and off.
    std::function<void(bool)> busy;
  };

  // One press of OK. Messages go through the prompt service; database failures have been
  // reported by the data layer and leave the window open.
  SetupOutcome Run(const SignIn& signIn, const Dialogs& dialogs);

  // The connection being set up.
  QString User, Password;
  QString FiOrg, FiId, FiBrokerId, FiVer;
  QString BankUrl, CreditCardUrl, InvestmentUrl, BillPayUrl;
  QString ClientUId;
  // The hand-typed account of an institution without an account list.
  QString AccountNumber, RoutingNumber, BankAccountType, AccountServiceType;
  // The OFXConnections row this window stored; 0 before the first store.
  qint64 ConnectionID = 0;

 private:
  SetupOutcome run(const SignIn& signIn, const Dialogs& dialogs, bool& passwordChanged);
  void storeConnection(const QString& name);
};

}  // namespace DirectConnect
