// The Tools menu's bank-connection setup of a main window, on the application's file, against
// the local service: signing in and out, the online account list with its links, linking and
// unlinking accounts and bills through the pick dialogs, deleting, adding and resetting
// connections, and what every workspace on the file shows afterwards.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "../../mainwindow/WindowLifeFixture.h"
#include "ServiceServer.h"
#include "UiTestSupport.h"
#include "app/ServiceClients.h"
#include "core/strings/Strings.h"
#include "datawindows/SmallControls.h"
#include "entities/AccountWindow.h"
#include "entities/reminders/ReminderWindow.h"
#include "mainwindow/MainWindowLife.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "online/CoinwickConnectFIWindow.h"
#include "online/CoinwickConnectPickWindows.h"
#include "online/CoinwickConnectSetupWindow.h"
#include "online/ConnectAccountWindows.h"
#include "online/CoinwickConnectSigninWindow.h"
#include "online/ConnectAutoRefreshWindow.h"
#include "online/ImportDirectConnectCoinwickConnectWindow.h"
#include "online/cloud/CloudWindows.h"
#include "platform/keychain/Keychain.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "platform/timer/Timer.h"
#include "platform/webview/WebPage.h"
#include "ui/DateTexts.h"
#include "ui/Openers.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

namespace {

using SetupWindow = CoinwickConnectSetupWindow;
const QString kMe = QStringLiteral("me@example.com");
constexpr int kPatience = 60000;

// The rows the service's accounts give, in the list's order.
enum RowOf { Brokerage, CarLoan, Card, Checking, Life, Phone };

class SetupWindowPathTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    ASSERT_TRUE(server.start());
    Preferences::ServiceHost = server.host();
    Preferences::ServiceCertificateAuthorities =
        TestSupport::TestPki::instance()->caCertificatePath;
    Platform::Keychain::setBackend(&keychain);
    CoinwickConnectFIWindow::PageMaker() = [this](QObject* parent) {
      page = new Platform::WebView::FakeWebPage(parent);
      return page.data();
    };
    const QString path = tempPath(QStringLiteral("Home.cwd"));
    auto created = Data::CWDatabase::CreateNewDatabase(path);
    ASSERT_TRUE(created);
    created->SQLExecuteSafe(
        QStringLiteral(
            "INSERT INTO Accounts (ID, Name, Type, InitialBalance, CurrencyID, Closed, "
            "ParentCategoryID) VALUES "
            "(301, 'Checking', 0, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0, NULL),"
            "(302, 'Savings', 0, 100, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0, NULL),"
            "(303, 'Old & closed', 0, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1, "
            "NULL),"
            "(304, 'Brokerage', 6, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0, NULL),"
            "(305, 'Holiday fund', 0, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0, "
            "302)"),
        Data::CommitFlag::Yes);
    created->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal) "
                       "VALUES (302, '2024-03-01', 20)"),
        Data::CommitFlag::Yes);
    created->SQLExecuteSafe(
        QStringLiteral(
            "INSERT INTO Reminders (ID, Description, Withdrawal) VALUES "
            "(401, 'Phone & Internet', 30), (402, 'apple tv', 5), (403, 'Zebra club', 7)"),
        Data::CommitFlag::Yes);
    created->SQLExecuteSafe(
        QStringLiteral("UPDATE Hollenmark SET connect_username = ? WHERE ID = 1"), {kMe},
        Data::CommitFlag::Yes);
    created->Close();
    app().InitialFilename = path;
    first = startWindow();
    app().InitialFilename.clear();
    ASSERT_TRUE(app().MainDatabase);
    db = app().MainDatabase.get();
  }
  void TearDown() override {
    ServiceClients::TimeoutMs() = 0;
    app().ConnectUsername.clear();
    app().ConnectPassword.clear();
    CoinwickConnectFIWindow::PageMaker() = nullptr;
    Platform::Keychain::setBackend(nullptr);
    ProgramWindowsTest::TearDown();
  }

  static void holdSignIn() {
    app().ConnectUsername = kMe;
    app().ConnectPassword = QStringLiteral("secret");
  }

  // The Tools menu's command of the window; the steps run in the setup window it shows, and
  // the dialogs that window opens reach their own steps.
  void openSetup(MainWindow* w, const std::function<void(SetupWindow&)>& steps) {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      if (auto* s = qobject_cast<SetupWindow*>(shown)) {
        ++setupsShown;
        EXPECT_TRUE(s->isModal());
        steps(*s);
      } else if (auto* p = qobject_cast<CoinwickConnectPickAccountWindow*>(shown)) {
        if (onPickAccount) onPickAccount(*p);
      } else if (auto* p = qobject_cast<CoinwickConnectPickReminderWindow*>(shown)) {
        if (onPickReminder) onPickReminder(*p);
      } else if (auto* f = qobject_cast<CoinwickConnectFIWindow*>(shown)) {
        ++formsShown;
        if (onForm) onForm(*f);
      } else if (onOther) {
        onOther(shown);
      }
    });
    EXPECT_TRUE(w->_ToolsCoinwickConnectSetup_Action());
  }

  // No request runs and no deferred command waits.
  static bool idle(SetupWindow& s) {
    return QTest::qWaitFor(
        [&] {
          for (Platform::Timer* t :
               {s.TimerLogin, s.TimerRegister, s.TimerAccounts, s.TimerRefresh, s.TimerLink,
                s.TimerLinkReminder, s.TimerUnregister, s.tmrDeleteAccount})
            if (t->RunMode() != 0) return false;
          return s.WaitWheel->isHidden();
        },
        kPatience);
  }
  bool listed(SetupWindow& s, int rows) {
    const bool ok = idle(s) && s.AccountList->RowCount() == rows;
    if (!ok) {
      qWarning() << "rows" << s.AccountList->RowCount() << "ops" << server.operations;
      for (const auto& m : prompts->messages()) qWarning() << "message" << m.text;
    }
    return ok;
  }

  // A press on the cell, as the mouse makes it; the command runs once its timer has fired.
  static void click(SetupWindow& s, int row, int column) {
    CustomListBox* list = s.AccountList;
    QWidget* view = list->viewport();
    for (int y = 1; y < view->height(); y += 2)
      for (int x = 1; x < view->width(); x += 10) {
        const QPoint at = view->mapTo(list, QPoint(x, y));
        if (list->RowFromXY(at.x(), at.y()) == row &&
            list->ColumnFromXY(at.x(), at.y()) == column) {
          QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(x, y));
          EXPECT_TRUE(idle(s));
          return;
        }
      }
    ADD_FAILURE() << "no cell " << row << ", " << column;
  }
  static void key(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }

  static void typeSignIn(SetupWindow& s, const QString& user, const QString& password) {
    s.UsernameField->selectAll();
    QTest::keyClicks(s.UsernameField, user);
    s.PasswordField->PasswordField()->clear();
    QTest::keyClicks(s.PasswordField->PasswordField(), password);
  }
  static QStringList column(SetupWindow& s, int c) {
    QStringList out;
    for (int r = 0; r < s.AccountList->RowCount(); ++r) out << s.AccountList->Cell(r, c);
    return out;
  }
  static QStringList popupTexts(const QComboBox* popup) {
    QStringList out;
    for (int i = 0; i < popup->count(); ++i) out << popup->itemText(i);
    return out;
  }
  static void choose(QComboBox* popup, const QString& text) {
    popup->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < popup->count() && popup->currentText() != text; ++i)
      key(popup, Qt::Key_Down);
    EXPECT_EQ(popup->currentText(), text);
  }
  QVariant accountValue(const char* column, qint64 id) {
    return db->SelectValue(
        QStringLiteral("SELECT %1 FROM Accounts WHERE ID = ?").arg(QLatin1String(column)), {id});
  }
  QVariant reminderValue(const char* column, qint64 id) {
    return db->SelectValue(
        QStringLiteral("SELECT %1 FROM Reminders WHERE ID = ?").arg(QLatin1String(column)), {id});
  }
  static QString balanceOf(MainWindow* w, qint64 account) {
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      if (w->SidebarRowTag(row) == SidebarTag::account(account))
        return w->ShortcutsList->Cell(row, 1);
    return QStringLiteral("<no row>");
  }
  bool messageShown(const QString& text) const {
    for (const auto& m : prompts->messages())
      if (m.text == text) return true;
    return false;
  }
  QString keychainAccount() const {
    return MainWindowLife::ConnectKeychainAccount(db->DatabaseFile(), kMe);
  }

  // The download from the main window, its refresh's bank pages left out: the end page's
  // summary. The download window lists `rows` accounts when given.
  QString downloadFromTheMainWindow(int rows = -1) {
    const UI::WindowOpeners saved = UI::windowOpeners();
    UI::windowOpeners().Register<ConnectAutoRefreshWindow::RefreshForm>(
        ConnectAutoRefreshWindow::RefreshFormOpener(), [](QWidget*, const QString&) {});
    QString summary;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        if (auto* refresh = qobject_cast<ConnectAutoRefreshWindow*>(shown)) {
          EXPECT_TRUE(QTest::qWaitFor([&] { return !refresh->isVisible(); }, kPatience));
          return;
        }
        auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
        ASSERT_TRUE(w) << shown->metaObject()->className();
        if (rows >= 0) {
          EXPECT_EQ(w->AcctList->RowCount(), rows);
        }
        QTest::keyClick(w, Qt::Key_Return);
        CustomPushButton* finished = w->OKCancelButtonsContainer1->CancelButton();
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished->isEnabled(); }, kPatience));
        summary = w->AccountText->text();
        finished->click();
      });
      first->_FileDirectConnectCoinwickConnect_Action();
    }
    UI::windowOpeners() = saved;
    return summary;
  }

  TestServers::ServiceServer server;
  Platform::Keychain::MemoryBackend keychain;
  QPointer<Platform::WebView::FakeWebPage> page;
  MainWindow* first = nullptr;
  Data::CWDatabase* db = nullptr;
  int setupsShown = 0;
  int formsShown = 0;
  std::function<void(CoinwickConnectPickAccountWindow&)> onPickAccount;
  std::function<void(CoinwickConnectPickReminderWindow&)> onPickReminder;
  std::function<void(CoinwickConnectFIWindow&)> onForm;
  std::function<void(QWidget*)> onOther;
};

TEST_F(SetupWindowPathTest, aHeldSignInListsTheOnlineAccountsAtOnceAndSignOutForgetsThePassword) {
  holdSignIn();
  keychain.items.insert({MainWindowLife::kConnectKeychainService(), keychainAccount()}, "secret");
  openSetup(first, [&](SetupWindow& s) {
    EXPECT_EQ(s.windowTitle(), UI::SmartTitleCase(Strings::kCoinwickConnectSetup()));
    EXPECT_EQ(s.size(), QSize(1100, 700));
    ASSERT_TRUE(listed(s, 6));
    EXPECT_EQ(server.operations, (QStringList{"login", "accounts"}));
    EXPECT_EQ(
        column(s, 0),
        (QStringList{"Brokerage 3333 (Pat Doe) - xxxx3333", "Car loan 5555 (Pat Doe) - xxxx5555",
                     "Card 9876 (Pat Doe) - xxxx9876", "Checking 1234 (Pat Doe) - xxxx1234",
                     "Life 1111 (Pat Doe) - xxxx1111", "Phone 2222 (Pat Doe) - xxxx2222"}));
    EXPECT_EQ(column(s, 2), QStringList(6, u'<' + Strings::kNone() + u'>'));
    // The online accounts show whole in the window's default size: the short link names
    // leave them the room.
    const int size = s.AccountList->HasCustomTextSize ? int(s.AccountList->CustomTextSize) : 0;
    for (int row = 0; row < s.AccountList->RowCount(); ++row)
      for (const int c : {0, 2})
        EXPECT_LE(s.AccountList->CellWidthNeeded(row, c, size), s.AccountList->ColumnWidthActual(c))
            << s.AccountList->Cell(row, c).toStdString();
    // So do the headings; the Refresh and Edit columns, which no unlinked row uses, are no
    // wider than their blank headings.
    for (const int c : {0, 2})
      EXPECT_LE(s.AccountList->HeadingWidthNeeded(c), s.AccountList->ColumnWidthActual(c)) << c;
    for (const int c : {3, 4})
      EXPECT_LE(s.AccountList->ColumnWidthActual(c), s.AccountList->HeadingWidthNeeded(c)) << c;
    if (const QString shots = qEnvironmentVariable("CW_SHOTS"); !shots.isEmpty()) {
      s.grab().save(shots + QStringLiteral("/setup-default.png"));
      s.showMaximized();
      QTest::qWait(300);
      s.grab().save(shots + QStringLiteral("/setup-maximized.png"));
      s.showNormal();
    }
    EXPECT_EQ(s.AccountList->CellTag(Phone, 1).toString(), QStringLiteral("bill"));
    EXPECT_EQ(s.AccountList->CellTag(Checking, 1).toString(), QStringLiteral("no"));
    EXPECT_EQ(s.AccountList->CellTag(Checking, 5).toString(), QStringLiteral("101"));
    EXPECT_EQ(s.StatusLabel->text(), Strings::kSignedIn());
    EXPECT_FALSE(s.OKCancelButtonsContainer1->OKButton()->isEnabled());
    EXPECT_TRUE(s.OKCancelButtonsContainer1->CancelButton()->isEnabled());
    EXPECT_FALSE(s.UsernameField->isEnabled());
    EXPECT_TRUE(s.PasswordField->Text().isEmpty());
    EXPECT_FALSE(s.ChangePasswordLink->isHidden());
    EXPECT_TRUE(s.ForgotPasswordLink->isHidden());
    EXPECT_TRUE(s.AddButton->isEnabled());
    EXPECT_TRUE(s.AddButton->isDefault());
    EXPECT_TRUE(s.btnReset->isEnabled());

    // Sign out asks first; No changes nothing.
    prompts->answerNo();
    s.OKCancelButtonsContainer1->CancelButton()->click();
    EXPECT_EQ(s.AccountList->RowCount(), 6);
    prompts->answerYes();
    s.OKCancelButtonsContainer1->CancelButton()->click();
    EXPECT_EQ(s.StatusLabel->text(), Strings::kNotSignedIn());
    EXPECT_EQ(s.AccountList->RowCount(), 0);
    EXPECT_FALSE(s.AccountList->isEnabled());
    EXPECT_TRUE(s.OKCancelButtonsContainer1->OKButton()->isEnabled());
    EXPECT_FALSE(s.AddButton->isEnabled());
    EXPECT_TRUE(s.ChangePasswordLink->isHidden());
    EXPECT_EQ(s.UsernameField->text(), kMe);
    // Nothing is asked on the way out with an empty list.
    const int asked = int(prompts->messages().size());
    s.close();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(prompts->messages().size(), asked);
  });
  EXPECT_EQ(setupsShown, 1);
  EXPECT_TRUE(app().ConnectPassword.isEmpty());
  EXPECT_EQ(app().ConnectUsername, kMe);
  EXPECT_TRUE(keychain.items.isEmpty());
  EXPECT_EQ(db->GetConnectUsername(), kMe);
  // Sign out sends nothing.
  EXPECT_EQ(server.operations, (QStringList{"login", "accounts"}));
}

TEST_F(SetupWindowPathTest,
       aTypedSignInIsCheckedRefusedRegisteredOnceAndThenTakesTheServicesWords) {
  openSetup(first, [&](SetupWindow& s) {
    EXPECT_EQ(s.UsernameField->text(), kMe);
    EXPECT_TRUE(s.PasswordField->Text().isEmpty());
    EXPECT_EQ(s.StatusLabel->text(), Strings::kNotSignedIn());
    EXPECT_FALSE(s.AddButton->isEnabled());
    EXPECT_FALSE(s.OKCancelButtonsContainer1->OKButton()->isDefault());
    // Return in the fields presses Sign in, which refuses a blank address before sending.
    typeSignIn(s, QStringLiteral("   "), QStringLiteral("x"));
    key(s.PasswordField->PasswordField(), Qt::Key_Return);
    EXPECT_TRUE(server.operations.isEmpty());
    EXPECT_TRUE(messageShown(Strings::kFieldCantBeBlank().arg(Strings::kEmailAddress())));
    s.OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_TRUE(messageShown(Strings::kFieldCantBeBlank().arg(Strings::kEmailAddress())));
    EXPECT_EQ(s.focusWidget(), s.UsernameField);
    // The held sign-in is the file's until a sign-in goes out.
    EXPECT_EQ(app().ConnectUsername, kMe);
    EXPECT_TRUE(app().ConnectPassword.isEmpty());

    // The remembered password needs a protected file.
    s.chkRememberPassword->click();
    EXPECT_TRUE(messageShown(Strings::kYouMustPasswordProtectYourFile()));
    EXPECT_FALSE(s.chkRememberPassword->isChecked());

    typeSignIn(s, QStringLiteral("it's@example.com"), QStringLiteral(" wrong "));
    s.OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_TRUE(idle(s));
    EXPECT_TRUE(messageShown(Strings::kCheckUsernameAndPassword()));
    EXPECT_EQ(server.bodies.last().value("password").toString(), QStringLiteral("wrong"));
    EXPECT_EQ(s.PasswordField->Text(), QStringLiteral(" wrong "));
    EXPECT_EQ(db->GetConnectUsername(), QStringLiteral("it's@example.com"));
    EXPECT_TRUE(s.UsernameField->isEnabled());
    EXPECT_FALSE(s.AddButton->isEnabled());

    // A failure that never reached the service's own answer is said at once, and nothing is
    // registered: a time-out, a page that is no JSON, a dropped connection, no address.
    ServiceClients::TimeoutMs() = 500;
    TestServers::ServiceServer::Reply hang;
    hang.hang = true;
    TestServers::ServiceServer::Reply page;
    page.status = 502;
    page.body = "<html><body>Bad gateway</body></html>";
    TestServers::ServiceServer::Reply drop;
    drop.drop = true;
    const QString host = Preferences::ServiceHost;
    const std::pair<const char*, TestServers::ServiceServer::Reply> failures[] = {
        {"time-out", hang}, {"page", page}, {"drop", drop}, {"no host", page}};
    for (const auto& [what, reply] : failures) {
      SCOPED_TRACE(what);
      server.scripted.insert(QStringLiteral("login"), reply);
      if (QLatin1String(what) == QLatin1String("no host")) Preferences::ServiceHost.clear();
      const int messages = int(prompts->messages().size());
      const qsizetype asked = server.operations.size();
      typeSignIn(s, kMe, QStringLiteral("secret"));
      s.OKCancelButtonsContainer1->OKButton()->click();
      ASSERT_TRUE(idle(s));
      ASSERT_EQ(prompts->messages().size(), messages + 1);
      EXPECT_FALSE(prompts->messages().last().text.isEmpty());
      if (QLatin1String(what) == QLatin1String("page")) {
        EXPECT_TRUE(prompts->messages().last().text.contains(QStringLiteral("Bad gateway")));
      }
      if (QLatin1String(what) == QLatin1String("no host")) {
        EXPECT_TRUE(prompts->messages().last().text.contains(QStringLiteral("ServiceHost")));
      }
      EXPECT_FALSE(server.operations.mid(asked).contains(QStringLiteral("register")));
      EXPECT_FALSE(s.mTriedRegister);
      EXPECT_EQ(s.StatusLabel->text(), Strings::kNotSignedIn());
      EXPECT_FALSE(s.AddButton->isEnabled());
      EXPECT_FALSE(s.btnReset->isEnabled());
      EXPECT_TRUE(s.OKCancelButtonsContainer1->OKButton()->isEnabled());
    }
    Preferences::ServiceHost = host;
    ServiceClients::TimeoutMs() = 0;

    // The service's own error reply registers once, with no message, and Sign in stays
    // disabled while either request runs.
    server.scripted.insert(QStringLiteral("login"),
                           TestServers::jsonReply({{"errorCode", "Y001"}}, 400));
    const int messages = int(prompts->messages().size());
    typeSignIn(s, kMe, QStringLiteral("secret"));
    s.OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_FALSE(s.OKCancelButtonsContainer1->OKButton()->isEnabled());
    ASSERT_TRUE(idle(s));
    EXPECT_EQ(server.operations.mid(server.operations.size() - 2),
              (QStringList{"login", "register"}));
    EXPECT_EQ(prompts->messages().size(), messages);
    EXPECT_TRUE(s.mTriedRegister);
    EXPECT_EQ(s.StatusLabel->text(), Strings::kNotSignedIn());
    EXPECT_TRUE(s.AddButton->isEnabled());
    EXPECT_TRUE(s.btnReset->isEnabled());
    EXPECT_TRUE(s.OKCancelButtonsContainer1->OKButton()->isEnabled());

    // After the registration a refusal shows the service's own words.
    server.scripted.clear();
    typeSignIn(s, kMe, QStringLiteral("wrong"));
    s.OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_TRUE(idle(s));
    EXPECT_TRUE(prompts->messages().last().text.contains(
        QStringLiteral("Coinwick Connect Sign In Invalid")));
    EXPECT_FALSE(s.AccountList->isEnabled());
    EXPECT_FALSE(s.AddButton->isEnabled());

    // Signed in from the keyboard: Return in the password field.
    typeSignIn(s, kMe, QStringLiteral("secret"));
    key(s.PasswordField->PasswordField(), Qt::Key_Return);
    ASSERT_TRUE(listed(s, 6));
    EXPECT_EQ(s.StatusLabel->text(), Strings::kSignedIn());
    // Nothing is linked yet: closing asks, and No keeps the window.
    prompts->answerNo();
    s.close();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(prompts->messages().last().text, Strings::kYouMustLinkAtLeastOneAccount() +
                                                   QStringLiteral("\n\n") +
                                                   Strings::kAreYouSureYouWantToCancel());
    prompts->answerYes();
    s.close();
    EXPECT_FALSE(s.isVisible());
  });
  EXPECT_EQ(app().ConnectUsername, kMe);
  EXPECT_EQ(app().ConnectPassword, QStringLiteral("secret"));
  EXPECT_TRUE(keychain.items.isEmpty());
  EXPECT_TRUE(db->SelectValue(QStringLiteral("SELECT connect_password FROM Hollenmark"))
                  .toString()
                  .isEmpty());
}

TEST_F(SetupWindowPathTest, linkedAccountsAndBillsShowInTheListTheFileAndEveryWorkspace) {
  MainWindow* second = addWorkspace();
  holdSignIn();
  EXPECT_EQ(balanceOf(first, 301), QStringLiteral("$ 0.00"));
  const int firstRefreshes = first->mRefreshes, secondRefreshes = second->mRefreshes;
  openSetup(second, [&](SetupWindow& s) {
    ASSERT_TRUE(listed(s, 6));

    // Checking to the account not yet in use: the online balance becomes its opening balance.
    int picks = 0;
    onPickAccount = [&](CoinwickConnectPickAccountWindow& p) {
      ++picks;
      EXPECT_EQ(p.windowTitle(), QStringLiteral("Coinwick Connect"));
      EXPECT_EQ(p.size(), QSize(542, 207));
      // Closed accounts and categories are not offered; investments and sub-accounts are.
      EXPECT_EQ(popupTexts(p.AccountPopup),
                (QStringList{"Brokerage", "Checking", "Savings", "Savings:Holiday fund"}));
      // Proposed by the online account's kind: the bank account, not the brokerage listed
      // first.
      EXPECT_EQ(p.AccountPopup->currentText(), QStringLiteral("Checking"));
      choose(p.AccountPopup, QStringLiteral("Checking"));
      EXPECT_FALSE(p.DateCheck->isChecked());
      EXPECT_FALSE(p.StartDateField->isEnabled());
      key(p.AccountPopup, Qt::Key_Return);
    };
    click(s, Checking, 1);
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(s.RowCompleted(Checking));
    EXPECT_EQ(s.AccountList->Cell(Checking, 2), QStringLiteral("Checking"));
    EXPECT_EQ(s.AccountList->CellTag(Checking, 2).toString(), QStringLiteral("account;301"));
    EXPECT_EQ(accountValue("YodleeAccountID", 301).toString(), QStringLiteral("101"));
    EXPECT_TRUE(accountValue("YodleeLastDate", 301).isNull());
    EXPECT_DOUBLE_EQ(accountValue("InitialBalance", 301).toDouble(), 2500.75);

    // The car loan by keyboard to the account in use, with a date typed in the German form:
    // the opening balance stays and the date is the download's start.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    onPickAccount = [&](CoinwickConnectPickAccountWindow& p) {
      ++picks;
      // The linked account is not offered again; no loan account is there to propose.
      EXPECT_EQ(p.AccountPopup->findData(301), -1);
      EXPECT_EQ(p.AccountPopup->currentIndex(), -1);
      choose(p.AccountPopup, QStringLiteral("Savings"));
      EXPECT_TRUE(p.DateCheck->isChecked());
      EXPECT_EQ(p.StartDateField->DateValue().date(), QDate(2024, 3, 1));
      p.StartDateField->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(p.StartDateField, QStringLiteral("10.5.24"));
      // A loan into a bank account: asked first.
      prompts->answerYes();
      p.OKCancelButtonsContainer1->OKButton()->click();
    };
    s.AccountList->setFocus(Qt::TabFocusReason);
    key(s.AccountList, Qt::Key_Up);
    key(s.AccountList, Qt::Key_Up);
    EXPECT_EQ(s.KeyRow(), CarLoan);
    key(s.AccountList, Qt::Key_Space);
    ASSERT_TRUE(idle(s));
    QLocale::setDefault(before);
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(accountValue("YodleeAccountID", 302).toString(), QStringLiteral("103"));
    EXPECT_EQ(accountValue("YodleeLastDate", 302).toString(), QStringLiteral("2024-05-10"));
    EXPECT_DOUBLE_EQ(accountValue("InitialBalance", 302).toDouble(), 100.0);

    // The bill to a reminder, whose amount follows it.
    onPickReminder = [&](CoinwickConnectPickReminderWindow& p) {
      EXPECT_EQ(p.size(), QSize(542, 143));
      // Byte order: upper case first; the ampersand as typed.
      EXPECT_EQ(popupTexts(p.ReminderPopup),
                (QStringList{"Phone & Internet", "Zebra club", "apple tv"}));
      choose(p.ReminderPopup, QStringLiteral("Phone & Internet"));
      p.OKCancelButtonsContainer1->OKButton()->click();
    };
    click(s, Phone, 1);
    EXPECT_EQ(s.AccountList->CellTag(Phone, 2).toString(), QStringLiteral("reminder;401"));
    EXPECT_EQ(reminderValue("YodleeAccountID", 401).toString(), QStringLiteral("105"));
    EXPECT_DOUBLE_EQ(reminderValue("Withdrawal", 401).toDouble(), 45.99);
    EXPECT_TRUE(reminderValue("Deposit", 401).isNull());
    // With buttons in every column of the linked rows, the online names and the link names
    // still show whole at the default size: a button column takes its widest caption, not a
    // share of the names' room.
    {
      CustomListBox& list = *s.AccountList;
      const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
      for (int row = 0; row < list.RowCount(); ++row)
        for (const int c : {0, 2})
          EXPECT_LE(list.CellWidthNeeded(row, c, size), list.ColumnWidthActual(c))
              << list.Cell(row, c).toStdString() << " in " << list.ColumnWidthActual(c);
      int columns = 0;
      for (int c = 0; c < list.ColumnCount(); ++c) columns += list.ColumnWidthActual(c);
      EXPECT_LE(columns, list.ColumnsAreaWidth());
    }
    // A picture of the window as the user sees it, when asked for.
    if (const QString dir = qEnvironmentVariable("CW_SHOT_DIR"); !dir.isEmpty())
      s.grab().save(QDir(dir).filePath(QStringLiteral("connect-setup-linked.png")));

    // Columns without a button do nothing; Unlink answered No writes nothing.
    click(s, Checking, 5);
    click(s, Card, 3);
    prompts->answerNo();
    click(s, CarLoan, 1);
    // The question names both ends of the link.
    ASSERT_FALSE(prompts->messages().isEmpty());
    EXPECT_EQ(prompts->messages().last().text,
              "Unlink \u201cSavings\u201d from \u201cCar loan 5555 (Pat Doe) - xxxx5555\u201d?");
    EXPECT_EQ(accountValue("YodleeAccountID", 302).toString(), QStringLiteral("103"));
    EXPECT_TRUE(s.RowCompleted(CarLoan));
    prompts->answerYes();
    click(s, CarLoan, 1);
    EXPECT_FALSE(s.RowCompleted(CarLoan));
    EXPECT_TRUE(accountValue("YodleeAccountID", 302).isNull());
    EXPECT_TRUE(accountValue("YodleeLastDate", 302).isNull());
    EXPECT_EQ(s.AccountList->Cell(CarLoan, 2), u'<' + Strings::kNone() + u'>');
    EXPECT_EQ(picks, 2);
    // No request went out for any of it.
    EXPECT_EQ(server.operations, (QStringList{"login", "accounts"}));
    s.close();
  });
  // Every workspace on the file shows the new opening balance, told once.
  for (MainWindow* w : {first, second}) EXPECT_EQ(balanceOf(w, 301), QStringLiteral("$ 2,500.75"));
  EXPECT_EQ(first->mRefreshes, firstRefreshes + 1);
  EXPECT_EQ(second->mRefreshes, secondRefreshes + 1);
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(SetupWindowPathTest, anAccountOrReminderAddedInThePickDialogIsChosenAndLinked) {
  holdSignIn();
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Tags (Name) VALUES ('Home')"),
                     Data::CommitFlag::Yes);
  const qint64 home = db->LastRowID();
  int editors = 0;
  onOther = [&](QWidget* w) {
    if (auto* e = qobject_cast<Entities::AccountWindow*>(w)) {
      ++editors;
      // Preset from the online loan: its name, the loan type and its debt.
      EXPECT_EQ(e->NameField->text(), QStringLiteral("Car loan 5555 (Pat Doe) - xxxx5555"));
      EXPECT_EQ(e->TypePopup->currentData().toLongLong(), 3);
      e->RecordButtonsContainer1->RecordButton()->click();
      EXPECT_EQ(e->ButtonResult, 0);
    } else if (auto* r = qobject_cast<ReminderWindow*>(w)) {
      ++editors;
      EXPECT_EQ(r->DescriptionField->text(), QStringLiteral("Phone 2222 (Pat Doe) - xxxx2222"));
      EXPECT_EQ(r->DebitField->text(), QStringLiteral("45.99"));
      // The tag line is written after the reminder's own row.
      r->TagFieldContainer1->TagField()->SelectToken(QString::number(home));
      r->MonthCheckBoxes[14]->click();
      r->RecordButtonsContainer1->RecordButton()->click();
      EXPECT_EQ(r->ButtonResult, 0);
    }
  };
  qint64 newAccount = 0;
  onPickAccount = [&](CoinwickConnectPickAccountWindow& p) {
    p.AddAccountButton->click();
    newAccount = db->SelectValue(QStringLiteral("SELECT max(ID) FROM Accounts")).toLongLong();
    EXPECT_EQ(p.AccountPopup->currentData().toLongLong(), newAccount);
    EXPECT_FALSE(p.DateCheck->isChecked());
    p.OKCancelButtonsContainer1->OKButton()->click();
  };
  qint64 newReminder = 0;
  onPickReminder = [&](CoinwickConnectPickReminderWindow& p) {
    p.btnAdd->click();
    newReminder = db->SelectValue(QStringLiteral("SELECT max(ID) FROM Reminders")).toLongLong();
    ASSERT_NE(db->LastRowID(), newReminder);
    EXPECT_EQ(p.ReminderPopup->currentData().toLongLong(), newReminder);
    p.OKCancelButtonsContainer1->OKButton()->click();
  };
  openSetup(first, [&](SetupWindow& s) {
    ASSERT_TRUE(listed(s, 6));
    click(s, CarLoan, 1);
    click(s, Phone, 1);
    EXPECT_EQ(s.AccountList->CellTag(CarLoan, 2).toString(),
              QStringLiteral("account;%1").arg(newAccount));
    EXPECT_EQ(s.AccountList->CellTag(Phone, 2).toString(),
              QStringLiteral("reminder;%1").arg(newReminder));
    s.close();
  });
  EXPECT_EQ(editors, 2);
  EXPECT_EQ(accountValue("YodleeAccountID", newAccount).toString(), QStringLiteral("103"));
  EXPECT_DOUBLE_EQ(accountValue("InitialBalance", newAccount).toDouble(), -8000.0);
  EXPECT_EQ(reminderValue("YodleeAccountID", newReminder).toString(), QStringLiteral("105"));
  EXPECT_DOUBLE_EQ(reminderValue("Withdrawal", newReminder).toDouble(), 45.99);
}

// The link window's new account opens with the balance the user types over the bank's: the
// link keeps it, and so does a first download that brings no row for it, saying nothing.
TEST_F(SetupWindowPathTest, anOpeningBalanceTypedForANewLinkedAccountStaysThroughTheFirstDownload) {
  // The first download asks from a year before today: a fixed today fixes the day it names.
  Platform::Clock::setNow(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
  holdSignIn();
  onOther = [&](QWidget* w) {
    auto* e = qobject_cast<Entities::AccountWindow*>(w);
    if (!e) return;
    e->NameField->setFocus();
    e->NameField->selectAll();
    QTest::keyClicks(e->NameField, QStringLiteral("Online checking"));
    e->InitialBalanceField->setFocus();
    e->InitialBalanceField->selectAll();
    QTest::keyClicks(e->InitialBalanceField, QStringLiteral("500"));
    QTest::keyClick(e->InitialBalanceField, Qt::Key_Tab);
    e->RecordButtonsContainer1->RecordButton()->click();
  };
  qint64 added = 0;
  onPickAccount = [&](CoinwickConnectPickAccountWindow& p) {
    p.AddAccountButton->click();
    added = p.AccountPopup->currentData().toLongLong();
    p.OKCancelButtonsContainer1->OKButton()->click();
  };
  openSetup(first, [&](SetupWindow& s) {
    ASSERT_TRUE(listed(s, 6));
    click(s, Checking, 1);
    s.close();
  });
  ASSERT_GT(added, 0);
  EXPECT_EQ(accountValue("Name", added).toString(), QStringLiteral("Online checking"));
  EXPECT_EQ(accountValue("YodleeAccountID", added).toString(), QStringLiteral("101"));
  EXPECT_DOUBLE_EQ(accountValue("InitialBalance", added).toDouble(), 500.0);

  // The service's rows for it are all from before the year asked for.
  const qsizetype said = prompts->messages().size();
  const QString end = downloadFromTheMainWindow();
  // Nothing came from the start day on: its first download says that day is why.
  EXPECT_EQ(end, Strings::kDownloadSummary().arg(0).arg(0).arg(0).arg(0).arg(0).arg(0) +
                     QStringLiteral("\n\u201cOnline checking xxxx1234\u201d brought nothing: its "
                                    "first download starts on 2 Jan 2026, and no transaction "
                                    "came from that day on."));
  EXPECT_DOUBLE_EQ(accountValue("InitialBalance", added).toDouble(), 500.0);
  EXPECT_EQ(balanceOf(first, added), QStringLiteral("$ 500.00"));
  for (const auto& m : prompts->messages().mid(said))
    EXPECT_FALSE(m.text.startsWith(u"The opening balance")) << m.text.toStdString();
}

// The link window proposes an account of the online account's kind, the one with its number
// first; it asks before linking the brokerage to a bank account; a date the user ticked and
// typed stays through an account without rows and "Add account". The download then stores the
// checking rows from that date into the new account, and the brokerage's purchase (a DEBIT of
// 1,857.45, 10 shares at 185.25) as money out of the bank account it was linked to.
TEST_F(SetupWindowPathTest, theLinkProposesByKindAsksAcrossKindsKeepsTheTypedDateAndDownloads) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET LastFourDigits = '1234' WHERE ID = 301"),
                     Data::CommitFlag::Yes);
  db->SQLExecuteSafe(
      QStringLiteral(
          "INSERT INTO Accounts (ID, Name, Type, LastFourDigits, InitialBalance, CurrencyID, "
          "Closed) VALUES "
          "(309, 'Card', 1, '9876', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0),"
          "(310, 'Bills', 0, '4444', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)"),
      Data::CommitFlag::Yes);
  holdSignIn();
  onOther = [&](QWidget* w) {
    auto* e = qobject_cast<Entities::AccountWindow*>(w);
    if (!e) return;
    e->NameField->setFocus();
    e->NameField->selectAll();
    QTest::keyClicks(e->NameField, QStringLiteral("Online checking"));
    e->RecordButtonsContainer1->RecordButton()->click();
  };
  qint64 added = 0;
  onPickAccount = [&](CoinwickConnectPickAccountWindow& p) {
    // By its number among the bank accounts: never the card, nor the bank account listed first.
    EXPECT_EQ(p.AccountPopup->currentText(), QStringLiteral("Checking 1234"));
    EXPECT_FALSE(p.DateCheck->isChecked());
    p.DateCheck->click();
    p.StartDateField->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(p.StartDateField, QStringLiteral("1/15/2025"));
    QTest::keyClick(p.StartDateField, Qt::Key_Tab);
    choose(p.AccountPopup, QStringLiteral("Savings:Holiday fund"));
    EXPECT_TRUE(p.DateCheck->isChecked());
    EXPECT_EQ(p.StartDateField->DateValue().date(), QDate(2025, 1, 15));
    p.AddAccountButton->click();
    added = p.AccountPopup->currentData().toLongLong();
    // With the online account's number, as its name and balance.
    EXPECT_EQ(p.AccountPopup->currentText(), QStringLiteral("Online checking xxxx1234"));
    EXPECT_TRUE(p.DateCheck->isChecked());
    EXPECT_TRUE(p.StartDateField->isEnabled());
    EXPECT_EQ(p.StartDateField->DateValue().date(), QDate(2025, 1, 15));
    if (const QString dir = qEnvironmentVariable("CW_SHOT_DIR"); !dir.isEmpty())
      p.grab().save(QDir(dir).filePath(QStringLiteral("connect-pick-after-add.png")));
    p.OKCancelButtonsContainer1->OKButton()->click();
  };
  QString question;
  openSetup(first, [&](SetupWindow& s) {
    ASSERT_TRUE(listed(s, 6));
    click(s, Checking, 1);
    onPickAccount = [&](CoinwickConnectPickAccountWindow& p) {
      EXPECT_EQ(p.AccountPopup->currentText(), QStringLiteral("Brokerage"));
      choose(p.AccountPopup, QStringLiteral("Checking 1234"));
      p.DateCheck->click();
      p.StartDateField->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(p.StartDateField, QStringLiteral("1/1/2025"));
      QTest::keyClick(p.StartDateField, Qt::Key_Tab);
      prompts->answerNo();
      p.OKCancelButtonsContainer1->OKButton()->click();
      question = prompts->messages().last().text;
      EXPECT_TRUE(p.isVisible());
      EXPECT_EQ(p.ButtonResult, 1);
      prompts->answerYes();
      p.OKCancelButtonsContainer1->OKButton()->click();
    };
    click(s, Brokerage, 1);
    s.close();
  });
  EXPECT_EQ(question, Strings::kLinkToAnAccountOfAnotherKind().arg(
                          QStringLiteral("Checking 1234"),
                          QStringLiteral("Brokerage 3333 (Pat Doe) - xxxx3333")));
  ASSERT_GT(added, 0);
  EXPECT_EQ(accountValue("YodleeAccountID", added).toString(), QStringLiteral("101"));
  EXPECT_EQ(accountValue("YodleeLastDate", added).toString(), QStringLiteral("2025-01-15"));
  EXPECT_EQ(accountValue("YodleeAccountID", 301).toString(), QStringLiteral("106"));
  EXPECT_EQ(accountValue("YodleeLastDate", 301).toString(), QStringLiteral("2025-01-01"));

  const QString summary = downloadFromTheMainWindow();
  // Checking's posted rows from 15 January (5003, 5005; 5002 is pending) and the purchase.
  EXPECT_EQ(summary.toStdString(),
            Strings::kDownloadSummary().arg(3).arg(0).arg(1).arg(0).arg(0).arg(0).toStdString());
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE AccountID = ?"),
                            {added})
                .toInt(),
            2);
  const auto buy = db->SQLSelectSafe(QStringLiteral(
      "SELECT Withdrawal, Deposit FROM Transactions WHERE AccountID = 301"));
  ASSERT_EQ(buy->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(buy->IdxField(1).DoubleValue(), 1857.45);
  EXPECT_EQ(buy->IdxField(2).DoubleValue(), 0.0);
  // The account was empty: its opening balance brings it to the brokerage's reported
  // 10,234.50 after the 1,857.45 went out.
  EXPECT_DOUBLE_EQ(accountValue("InitialBalance", 301).toDouble(), 12091.95);
  EXPECT_EQ(db->GetAccountBalance(301, false), Platform::Currency::fromDouble(10234.5));
}

// The service keeps the online checking in dollars; the file's Checking, whose number it
// carries, keeps euros. The link proposes the first dollar bank account the sidebar lists
// instead, and linking Checking all the same is asked first: No keeps the window, Yes links.
TEST_F(SetupWindowPathTest, theLinkProposesAnAccountOfTheOnlineCurrencyAndAsksAcrossCurrencies) {
  db->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET LastFourDigits = '1234', CurrencyID = (SELECT ID FROM "
                     "Currencies WHERE Code = 'EUR') WHERE ID = 301"),
      Data::CommitFlag::Yes);
  ASSERT_EQ(db->SelectValue(QStringLiteral("SELECT Code FROM Currencies WHERE BaseCurrency = 1"))
                .toString(),
            QStringLiteral("USD"));
  holdSignIn();
  QString proposed;
  QStringList questions;
  bool openAfterNo = false;
  onPickAccount = [&](CoinwickConnectPickAccountWindow& p) {
    proposed = p.AccountPopup->currentText();
    // Checking is listed above the proposal.
    p.AccountPopup->setFocus(Qt::TabFocusReason);
    key(p.AccountPopup, Qt::Key_Home);
    choose(p.AccountPopup, QStringLiteral("Checking 1234"));
    prompts->answerNo();
    p.OKCancelButtonsContainer1->OKButton()->click();
    questions << prompts->messages().last().text;
    openAfterNo = p.isVisible();
    prompts->answerYes();
    p.OKCancelButtonsContainer1->OKButton()->click();
  };
  openSetup(first, [&](SetupWindow& s) {
    ASSERT_TRUE(listed(s, 6));
    click(s, Checking, 1);
    s.close();
  });
  EXPECT_EQ(proposed, QStringLiteral("Savings"));
  EXPECT_EQ(questions,
            QStringList{QStringLiteral(
                "“Checking 1234” keeps its money in EUR, the online account “Checking 1234 (Pat "
                "Doe) - xxxx1234” in USD: its amounts would be filed in EUR as they stand. Link "
                "them all the same?")});
  EXPECT_TRUE(openAfterNo);
  EXPECT_EQ(accountValue("YodleeAccountID", 301).toString(), QStringLiteral("101"));
}

// The service sends the checking's currency as no code, with a bidi override and an escape in
// it, and its name with an override and a line separator: the file's euro Checking, whose number
// it carries, is still proposed, and linking it asks as across two currencies, quoting neither
// text raw.
TEST_F(SetupWindowPathTest, aCurrencyThatIsNoCodeIsAskedAboutAndNothingTheServerSentShowsRaw) {
  db->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET LastFourDigits = '1234', CurrencyID = (SELECT ID FROM "
                     "Currencies WHERE Code = 'EUR') WHERE ID = 301"),
      Data::CommitFlag::Yes);
  QJsonObject checking = server.accounts[0].toObject();
  const QJsonObject sent{{"amount", 2500.75}, {"currency", QStringLiteral("\u202EDSU\x1b")}};
  checking.insert("accountName", QStringLiteral("Checking\u202E\u2028 1234"));
  checking.insert("currentBalance", sent);
  checking.insert("balance", sent);
  server.accounts[0] = checking;
  holdSignIn();
  QString proposed;
  QStringList questions;
  onPickAccount = [&](CoinwickConnectPickAccountWindow& p) {
    proposed = p.AccountPopup->currentText();
    prompts->answerYes();
    p.OKCancelButtonsContainer1->OKButton()->click();
    questions << prompts->messages().last().text;
  };
  openSetup(first, [&](SetupWindow& s) {
    ASSERT_TRUE(listed(s, 6));
    click(s, Checking, 1);
    s.close();
  });
  EXPECT_EQ(proposed, QStringLiteral("Checking 1234"));
  EXPECT_EQ(questions,
            QStringList{QString::fromUtf8(
                "“Checking 1234” keeps its money in EUR, the online account “Checking   1234 (Pat "
                "Doe) - xxxx1234” in an unknown currency: its amounts would be filed in EUR as "
                "they stand. Link them all the same?")});
  EXPECT_EQ(accountValue("YodleeAccountID", 301).toString(), QStringLiteral("101"));
}

TEST_F(SetupWindowPathTest, theListDropsOnlyLinksNoRowOfAGoodReplyShows) {
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET YodleeAccountID = 'gone', "
                                    "YodleeLastDate = '2024-01-01' WHERE ID = 304"),
                     Data::CommitFlag::Yes);
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET YodleeAccountID = '101' WHERE ID = 301"),
                     Data::CommitFlag::Yes);
  holdSignIn();
  // A reply without the list: an error, and every link stays.
  server.scripted.insert(QStringLiteral("accounts"), TestServers::jsonReply({{"error", "x"}}));
  openSetup(first, [&](SetupWindow& s) {
    ASSERT_TRUE(listed(s, 0));
    EXPECT_TRUE(prompts->messages().last().text.contains(QStringLiteral("error")));
    s.close();
  });
  EXPECT_EQ(accountValue("YodleeAccountID", 304).toString(), QStringLiteral("gone"));
  // Another service account than the file's: its list shows, nothing is dropped.
  server.scripted.clear();
  server.users.insert(QStringLiteral("other@example.com"), {QStringLiteral("pw"), {}, {}});
  app().ConnectUsername = QStringLiteral("other@example.com");
  app().ConnectPassword = QStringLiteral("pw");
  openSetup(first, [&](SetupWindow& s) {
    ASSERT_TRUE(listed(s, 6));
    EXPECT_EQ(s.AccountList->Cell(Checking, 2), QStringLiteral("Checking"));
    s.close();
  });
  EXPECT_EQ(accountValue("YodleeAccountID", 304).toString(), QStringLiteral("gone"));
  // The file's own account: the link no row shows goes, with its download date.
  holdSignIn();
  openSetup(first, [&](SetupWindow& s) {
    ASSERT_TRUE(listed(s, 6));
    s.close();
  });
  EXPECT_TRUE(accountValue("YodleeAccountID", 304).isNull());
  EXPECT_TRUE(accountValue("YodleeLastDate", 304).isNull());
  EXPECT_EQ(accountValue("YodleeAccountID", 301).toString(), QStringLiteral("101"));
}

TEST_F(SetupWindowPathTest, connectionsAreDeletedAddedRefreshedAndReset) {
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET YodleeAccountID = '101', "
                                    "YodleeLastDate = '2024-01-01' WHERE ID = 301"),
                     Data::CommitFlag::Yes);
  db->SQLExecuteSafe(QStringLiteral("UPDATE Reminders SET YodleeAccountID = '105' WHERE ID = 401"),
                     Data::CommitFlag::Yes);
  holdSignIn();
  openSetup(first, [&](SetupWindow& s) {
    ASSERT_TRUE(listed(s, 6));
    // Delete on an unlinked row, asked first; the list comes again without it.
    prompts->answerNo();
    click(s, Card, 5);
    EXPECT_EQ(server.operations.size(), 2);
    prompts->answerYes();
    click(s, Card, 5);
    ASSERT_TRUE(listed(s, 5));
    EXPECT_EQ(server.operations.mid(2), (QStringList{"deleteAccount", "login", "accounts"}));
    EXPECT_EQ(server.bodies[2].value("accountID").toString(), QStringLiteral("102"));
    // A refused deletion says why and leaves the list.
    server.scripted.insert(QStringLiteral("deleteAccount"),
                           TestServers::jsonReply({{"result", "Connection is busy"}}));
    prompts->answerYes();
    click(s, Brokerage, 5);
    ASSERT_TRUE(idle(s));
    EXPECT_EQ(prompts->messages().last().text, QStringLiteral("Connection is busy"));
    EXPECT_EQ(s.AccountList->RowCount(), 5);
    EXPECT_TRUE(s.AddButton->isEnabled());
    server.scripted.clear();

    // Refresh and Edit of a linked row open the form for that connection.
    onForm = [&](CoinwickConnectFIWindow& f) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return page && !page->html().isEmpty(); }, kPatience));
      f.close();
    };
    const int checking = 2;
    ASSERT_TRUE(s.RowCompleted(checking));
    click(s, checking, 3);
    EXPECT_EQ(server.operations.last(), QStringLiteral("link"));
    EXPECT_EQ(server.bodies.last().value("refresh").toString(), QStringLiteral("True"));
    EXPECT_EQ(server.bodies.last().value("providerAccountId").toString(), QStringLiteral("9001"));
    click(s, checking, 4);
    EXPECT_EQ(formsShown, 2);
    EXPECT_EQ(server.operations.last(), QStringLiteral("link"));

    // Add connection: a new form; closed unfinished, the list is asked for again.
    const int before = int(server.operations.size());
    s.AddButton->click();
    ASSERT_TRUE(listed(s, 5));
    EXPECT_EQ(formsShown, 3);
    EXPECT_EQ(server.operations.mid(before), (QStringList{"link", "login", "accounts"}));
    EXPECT_EQ(server.bodies[before].value("refresh").toString(), QStringLiteral("False"));
    // A form the service refuses: no new sign-in.
    server.scripted.insert(QStringLiteral("link"), TestServers::jsonReply({{"error", "no form"}}));
    onForm = [&](CoinwickConnectFIWindow& f) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return f.Error; }, kPatience));
    };
    s.AddButton->click();
    ASSERT_TRUE(idle(s));
    EXPECT_EQ(server.operations.last(), QStringLiteral("link"));
    server.scripted.clear();

    // Reset, asked first: the service forgets the user, every link of the file goes.
    prompts->answerNo();
    s.btnReset->click();
    EXPECT_EQ(s.AccountList->RowCount(), 5);
    const int resetAt = int(server.operations.size());
    prompts->answerYes();
    s.btnReset->click();
    EXPECT_FALSE(s.btnReset->isEnabled());
    ASSERT_TRUE(listed(s, 0));
    EXPECT_EQ(server.operations.mid(resetAt), (QStringList{"unregister", "register"}));
    EXPECT_TRUE(s.AddButton->isEnabled());
    EXPECT_TRUE(s.btnReset->isEnabled());
    s.close();
  });
  EXPECT_EQ(db->SelectValue(
                  QStringLiteral("SELECT count(*) FROM Accounts WHERE YodleeAccountID IS NOT NULL "
                                 "OR YodleeLastDate IS NOT NULL"))
                .toInt(),
            0);
  EXPECT_EQ(db->SelectValue(QStringLiteral(
                                "SELECT count(*) FROM Reminders WHERE YodleeAccountID IS NOT NULL"))
                .toInt(),
            0);
}

TEST_F(SetupWindowPathTest, thePasswordChangeOpensFromTheSignedInWindow) {
  holdSignIn();
  bool changeShown = false;
  onOther = [&](QWidget* w) {
    if (auto* change = qobject_cast<ChangeCoinwickConnectPassword*>(w)) {
      changeShown = true;
      QTest::keyClicks(change->CurrentField->PasswordField(), QStringLiteral("secret"));
      QTest::keyClicks(change->NewField->PasswordField(), QStringLiteral("fresh one"));
      QTest::keyClicks(change->VerifyField->PasswordField(), QStringLiteral("fresh one"));
      change->OKCancelButtonsContainer1->OKButton()->click();
    } else if (auto* progress = qobject_cast<winConnectChangePassword*>(w)) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !progress->isVisible(); }, kPatience));
    }
  };
  openSetup(first, [&](SetupWindow& s) {
    ASSERT_TRUE(listed(s, 6));
    ASSERT_FALSE(s.ChangePasswordLink->isHidden());
    // The link follows the keyboard as well as the mouse.
    s.ChangePasswordLink->setFocus(Qt::TabFocusReason);
    key(s.ChangePasswordLink, Qt::Key_Space);
    EXPECT_TRUE(changeShown);
    s.close();
  });
  EXPECT_EQ(server.users.value(kMe).password, QStringLiteral("fresh one"));
  EXPECT_EQ(app().ConnectPassword, QStringLiteral("fresh one"));
}

TEST_F(SetupWindowPathTest, aNewServiceAccountIsMadeFromTheLinkBesideSignIn) {
  int dialogs = 0;
  QWidget* setup = nullptr;
  onOther = [&](QWidget* w) {
    auto* made = qobject_cast<NewCoinwickConnectAccountWindow*>(w);
    ASSERT_TRUE(made) << w->metaObject()->className();
    ++dialogs;
    EXPECT_TRUE(made->isModal());
    EXPECT_EQ(made->parentWidget(), setup);
    QTest::keyClicks(made->EmailField->PasswordField(), QStringLiteral("new@example.com"));
    QTest::keyClicks(made->PasswordField->PasswordField(), QStringLiteral("fresh"));
    QTest::keyClicks(made->VerifyField->PasswordField(), QStringLiteral("fresh"));
    QTest::keyClick(made->VerifyField->PasswordField(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !made->isVisible(); }, kPatience));
  };
  openSetup(first, [&](SetupWindow& s) {
    setup = &s;
    // Signed out: the link shows under Sign in, and follows the keyboard.
    EXPECT_FALSE(s.NewAccountLink->isHidden());
    EXPECT_EQ(s.NewAccountLink->text(), Strings::kCreateACoinwickConnectAccoun());
    EXPECT_TRUE(s.NewAccountLink->geometry().top() >
                s.OKCancelButtonsContainer1->geometry().bottom());
    s.NewAccountLink->setFocus(Qt::TabFocusReason);
    key(s.NewAccountLink, Qt::Key_Space);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(prompts->messages().last().text, Strings::kSuccess());
    // Nothing is read back: the window is still signed out, its fields as they were.
    EXPECT_EQ(s.StatusLabel->text(), Strings::kNotSignedIn());
    EXPECT_EQ(s.UsernameField->text(), kMe);
    // Signed in with the new account, the link gives way to the password change.
    typeSignIn(s, QStringLiteral("new@example.com"), QStringLiteral("fresh"));
    s.OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_TRUE(listed(s, 6));
    EXPECT_TRUE(s.NewAccountLink->isHidden());
    EXPECT_FALSE(s.ChangePasswordLink->isHidden());
    prompts->answerYes();
    s.close();
  });
  EXPECT_EQ(server.users.value(QStringLiteral("new@example.com")).password, QStringLiteral("fresh"));
  EXPECT_EQ(server.operations.first(), QStringLiteral("createAccount"));
}

// The colour at the left of a cell's button, where its caption does not reach.
QColor buttonColour(SetupWindow& s, int row, int column) {
  CustomListBox* list = s.AccountList;
  QWidget* view = list->viewport();
  const QImage image = view->grab().toImage();
  int left = -1, top = -1, bottom = -1;
  for (int y = 0; y < view->height(); ++y)
    for (int x = 0; x < view->width(); ++x) {
      const QPoint at = view->mapTo(list, QPoint(x, y));
      if (list->RowFromXY(at.x(), at.y()) != row || list->ColumnFromXY(at.x(), at.y()) != column)
        continue;
      if (left < 0 || x < left) left = x;
      if (top < 0) top = y;
      bottom = y;
    }
  if (left < 0) return {};
  const double ratio = image.devicePixelRatio();
  return image.pixelColor(QPoint(int((left + 11) * ratio), int((top + bottom) / 2 * ratio)));
}

TEST_F(SetupWindowPathTest, theListPaintsItsButtonsByLinkAndTheWindowFollowsTheDarkAppearance) {
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET YodleeAccountID = '101' WHERE ID = 301"),
                     Data::CommitFlag::Yes);
  holdSignIn();
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    std::unique_ptr<UiTest::ScopedDarkPalette> palette;
    if (dark) palette = std::make_unique<UiTest::ScopedDarkPalette>();
    openSetup(first, [&](SetupWindow& s) {
      ASSERT_TRUE(listed(s, 6));
      EXPECT_EQ(s.Canvas1->x(), dark ? 68 : 36);
      EXPECT_EQ(s.ChangePasswordLink->TextColor(),
                dark ? QColor(255, 255, 255) : QColor(0, 0, 255));
      EXPECT_EQ(s.AccountList->CustomBgColor,
                dark ? Preferences::BackColorDark : Preferences::BackColor);
      const QColor blue(76, 121, 204), grey(128, 128, 128);
      // A linked row: grey Unlink, blue Refresh and Edit, no Delete; an unlinked one: blue Link
      // and Delete, nothing under Refresh and Edit.
      EXPECT_EQ(buttonColour(s, Checking, 1), grey);
      EXPECT_EQ(buttonColour(s, Checking, 3), blue);
      EXPECT_EQ(buttonColour(s, Checking, 4), blue);
      EXPECT_NE(buttonColour(s, Checking, 5), blue);
      EXPECT_EQ(buttonColour(s, Card, 1), blue);
      EXPECT_EQ(buttonColour(s, Card, 5), blue);
      EXPECT_NE(buttonColour(s, Card, 3), blue);
      if (const QString dir = qEnvironmentVariable("CW_SHOT_DIR"); dark && !dir.isEmpty())
        s.grab().save(QDir(dir).filePath(QStringLiteral("connect-setup-dark.png")));
      s.close();
    });
  }
}

TEST_F(SetupWindowPathTest, aSecondAskForTheWindowBringsTheOpenOneForward) {
  openSetup(first, [&](SetupWindow& s) {
    UI::OpenCoinwickConnectSetupWindow();
    EXPECT_TRUE(s.isVisible());
    s.close();
  });
  EXPECT_EQ(setupsShown, 1);
}


// The local service's own accounts, every one linked from a day before all of its records, and
// downloaded: each record it serves by default is one the program reads.
// An account unlinked and linked again from the day the link proposes, its newest entry, while
// the bank's rows all lie before that day: every download of the new link that brings nothing
// says that day is why, as the first link's do, until a row comes under it.
TEST_F(SetupWindowPathTest, theFirstDownloadOfALinkMadeAgainSaysItsDayIsWhyNothingCame) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  Platform::Clock::setNow(QDateTime(QDate(2025, 6, 2), QTime(9, 0)));
  holdSignIn();
  onPickAccount = [&](CoinwickConnectPickAccountWindow& p) {
    choose(p.AccountPopup, QStringLiteral("Checking"));
    if (!p.DateCheck->isChecked()) p.DateCheck->click();
    p.StartDateField->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(p.StartDateField, QStringLiteral("1/1/2025"));
    QTest::keyClick(p.StartDateField, Qt::Key_Tab);
    p.OKCancelButtonsContainer1->OKButton()->click();
  };
  openSetup(first, [&](SetupWindow& s) {
    ASSERT_TRUE(listed(s, 6));
    click(s, Checking, 1);
    s.close();
  });
  // The first link's download stores the bank's three posted rows, 3 to 21 January.
  const QString zeros = Strings::kDownloadSummary().arg(0).arg(0).arg(0).arg(0).arg(0).arg(0);
  EXPECT_EQ(downloadFromTheMainWindow(),
            Strings::kDownloadSummary().arg(3).arg(0).arg(1).arg(0).arg(0).arg(0));
  // A payment entered by hand after them.
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                    "Withdrawal) VALUES (301, '2025-03-01', 20)"),
                     Data::CommitFlag::Yes);

  QDate proposed;
  onPickAccount = [&](CoinwickConnectPickAccountWindow& p) {
    choose(p.AccountPopup, QStringLiteral("Checking"));
    if (p.DateCheck->isChecked()) proposed = p.StartDateField->SafeDateValue().date();
    p.OKCancelButtonsContainer1->OKButton()->click();
  };
  openSetup(first, [&](SetupWindow& s) {
    ASSERT_TRUE(listed(s, 6));
    prompts->answerYes();
    click(s, Checking, 1);
    ASSERT_FALSE(s.RowCompleted(Checking));
    click(s, Checking, 1);
    EXPECT_TRUE(s.RowCompleted(Checking));
    s.close();
  });
  EXPECT_EQ(proposed, QDate(2025, 3, 1));
  EXPECT_EQ(accountValue("YodleeLastDate", 301).toString(), QStringLiteral("2025-03-01"));
  const QString why = QStringLiteral(
      "\n\u201cChecking\u201d brought nothing: its first download starts on 3/1/2025, and no "
      "transaction came from that day on.");
  EXPECT_EQ(downloadFromTheMainWindow().toStdString(), (zeros + why).toStdString());
  // Nothing came, so the next download asks from that day again, and says so again.
  EXPECT_EQ(accountValue("YodleeLastDate", 301).toString(), QStringLiteral("2025-03-01"));
  EXPECT_EQ(downloadFromTheMainWindow().toStdString(), (zeros + why).toStdString());
  // A row the bank posts after it is stored; the download after that, from a week before it,
  // brings that row again and says nothing of a first day.
  QJsonObject later = server.transactions[0].toObject();
  later.insert(QStringLiteral("id"), 5006);
  later.insert(QStringLiteral("date"), QStringLiteral("2025-05-01"));
  server.transactions.append(later);
  EXPECT_EQ(downloadFromTheMainWindow().toStdString(),
            Strings::kDownloadSummaryOne().arg(1).arg(0).arg(0).arg(0).arg(0).arg(0).toStdString());
  EXPECT_EQ(downloadFromTheMainWindow().toStdString(),
            Strings::kDownloadSummary().arg(0).arg(1).arg(0).arg(0).arg(0).arg(0).toStdString());
}

TEST_F(SetupWindowPathTest, everyDefaultAccountLinksFromBeforeItsFirstRecordAndDownloads) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  db->SQLExecuteSafe(
      QStringLiteral(
          "INSERT INTO Accounts (ID, Name, Type, InitialBalance, CurrencyID, Closed, "
          "ParentCategoryID) VALUES "
          "(306, 'Card', 2, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0, NULL),"
          "(307, 'Car loan', 3, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0, NULL),"
          "(308, 'Life', 0, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0, NULL)"),
      Data::CommitFlag::Yes);
  holdSignIn();
  const QHash<int, QString> target = {{Brokerage, QStringLiteral("Brokerage")},
                                      {CarLoan, QStringLiteral("Car loan")},
                                      {Card, QStringLiteral("Card")},
                                      {Checking, QStringLiteral("Checking")},
                                      {Life, QStringLiteral("Life")}};
  int row = -1;
  onPickAccount = [&](CoinwickConnectPickAccountWindow& p) {
    // The online card into the cash account "Card": asked first.
    if (row == Card) prompts->answerYes();
    choose(p.AccountPopup, target.value(row));
    if (!p.DateCheck->isChecked()) p.DateCheck->click();
    p.StartDateField->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(p.StartDateField, QStringLiteral("1/1/2025"));
    QTest::keyClick(p.StartDateField, Qt::Key_Tab);
    p.OKCancelButtonsContainer1->OKButton()->click();
  };
  onPickReminder = [&](CoinwickConnectPickReminderWindow& p) {
    choose(p.ReminderPopup, QStringLiteral("Phone & Internet"));
    p.OKCancelButtonsContainer1->OKButton()->click();
  };
  openSetup(first, [&](SetupWindow& s) {
    ASSERT_TRUE(listed(s, 6));
    for (row = 0; row < 6; ++row) {
      click(s, row, 1);
      EXPECT_TRUE(s.RowCompleted(row)) << row;
    }
    s.close();
  });
  for (const qint64 account : {301, 304, 306, 307, 308})
    EXPECT_EQ(accountValue("YodleeLastDate", account).toString(), QStringLiteral("2025-01-01"))
        << account;

  // The download from the main window; the refresh's bank pages are left out.
  const int messages = int(prompts->messages().size());
  const QString summary = downloadFromTheMainWindow(6);
  for (qsizetype i = messages; i < prompts->messages().size(); ++i)
    EXPECT_NE(prompts->messages()[i].text.toStdString(),
              Strings::kTheBankConnectionServiceSentARecordItCannotRead().toStdString());
  // Checking's three posted records (5001, 5003, 5005) and the brokerage's purchase; 5002 is
  // pending. The accounts that brought nothing on their first download say their start day.
  QString expected = Strings::kDownloadSummary().arg(4).arg(0).arg(1).arg(0).arg(0).arg(0);
  for (const char* account : {"Card", "Car loan", "Life"})
    expected += QStringLiteral("\n\u201c%1\u201d brought nothing: its first download starts on "
                               "1/1/2025, and no transaction came from that day on.")
                    .arg(QString::fromLatin1(account));
  EXPECT_EQ(summary.toStdString(), expected.toStdString());
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE AccountID = 301"))
                .toInt(),
            3);
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE AccountID = 304"))
                .toInt(),
            1);
}

}  // namespace

// The sign-in, set-up and cloud windows, each opened as the user opens it, frame their address
// and password alike at their own places: Tab runs from the address to the password, and
// signing in with a blank password names it and puts the typing there.
TEST_F(SetupWindowPathTest, theServiceWindowsFrameTheirSignInAtTheirPlacesAndRefuseABlankPassword) {
  struct Case {
    const char* window;
    QRect frame;
    QPoint fields;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"CoinwickConnectSigninWindow", QRect(20, 97, 258, 178), QPoint(37, 117),
       [] { EXPECT_FALSE(UI::OpenCoinwickConnectSigninWindow()); }},
      {"CoinwickConnectSetupWindow", QRect(20, 97, 258, 215), QPoint(37, 117),
       [this] { EXPECT_TRUE(first->_ToolsCoinwickConnectSetup_Action()); }},
      {"CoinwickCloudWindow", QRect(37, 91, 231, 146), QPoint(42, 110),
       [] { UI::OpenCoinwickCloudWindow(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    int shown = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (w->objectName() != QLatin1String(c.window)) return;
      ++shown;
      auto* frame = w->findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
      auto* user = w->findChild<QLineEdit*>(QStringLiteral("UsernameField"));
      auto* password = w->findChild<CustomPasswordControl*>(QStringLiteral("PasswordField"));
      ASSERT_TRUE(frame && user && password);
      EXPECT_EQ(frame->geometry(), c.frame);
      EXPECT_TRUE(frame->title().isEmpty());
      EXPECT_EQ(user->parentWidget(), frame);
      EXPECT_EQ(password->parentWidget(), frame);
      EXPECT_EQ(QRect(user->mapTo(w, QPoint()), user->size()), QRect(c.fields, QSize(221, 22)));
      EXPECT_EQ(QRect(password->mapTo(w, QPoint()), password->size()),
                QRect(c.fields + QPoint(0, 28), QSize(221, 22)));
      EXPECT_EQ(user->placeholderText(), QStringLiteral("Email address"));
      EXPECT_EQ(password->Hint(), QStringLiteral("Password"));
      EXPECT_EQ(user->nextInFocusChain(), password->PasswordField());

      user->setFocus(Qt::OtherFocusReason);
      user->selectAll();
      QTest::keyClicks(user, "pat@example.com");
      QTest::keyClick(user, Qt::Key_Tab);
      EXPECT_EQ(w->focusWidget(), password->PasswordField());
      QPushButton* signIn = w->findChild<QPushButton*>(QStringLiteral("SignInButton"));
      if (!signIn)
        signIn = w->findChild<OKCancelButtonsContainer*>(
                      QStringLiteral("OKCancelButtonsContainer1"))->OKButton();
      const qsizetype before = prompts->messages().size();
      signIn->click();
      ASSERT_EQ(prompts->messages().size(), before + 1);
      EXPECT_EQ(prompts->messages().last().text, QStringLiteral("Password cannot be blank"));
      EXPECT_EQ(w->focusWidget(), password->PasswordField());
      EXPECT_TRUE(server.operations.isEmpty());
      w->close();
    });
    c.open();
    EXPECT_EQ(shown, 1);
  }
}
