// The bank-connection download from the main window, as a user meets its end: the refresh's
// bank page refused, nothing linked yet, an opening balance the user gave, and the keys of every page of the
// download window (the key tests also run under a window manager).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "../../mainwindow/WindowLifeFixture.h"
#include "BankCodePage.h"
#include "ServiceServer.h"
#include "app/ServiceClients.h"
#include "core/strings/Strings.h"
#include "online/CoinwickConnectFIWindow.h"
#include "online/ConnectAutoRefreshWindow.h"
#include "online/ImportDirectConnectCoinwickConnectWindow.h"
#include "platform/services/Clock.h"
#include "platform/timer/Timer.h"
#include "platform/webview/WebPage.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

namespace {

constexpr int kPatience = 60000;

QJsonObject amount(double v) { return {{"amount", v}, {"currency", "USD"}}; }

QJsonObject onlineAccount(const QString& id, const QString& name, double current, int provider) {
  return {{"id", id},
          {"CONTAINER", "bank"},
          {"accountName", name},
          {"displayedName", "Pat Doe"},
          {"accountNumber", "xxxx" + name.right(4)},
          {"providerAccountId", provider},
          {"currentBalance", amount(current)}};
}

class DownloadEndPageTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    mLocaleBefore = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Platform::Clock::setNow(QDateTime(QDate(2025, 2, 10), QTime(9, 0)));
    ASSERT_TRUE(server.start());
    Preferences::ServiceHost = server.host();
    Preferences::ServiceCertificateAuthorities =
        TestSupport::TestPki::instance()->caCertificatePath;
    server.accounts = {onlineAccount("101", "Checking 1234", 2500.75, 9001),
                       onlineAccount("103", "Savings 5555", 1000, 9002)};
    server.transactions = {QJsonObject{{"accountId", "103"},
                                       {"id", 7001},
                                       {"CONTAINER", "bank"},
                                       {"amount", amount(100)},
                                       {"baseType", "CREDIT"},
                                       {"status", "POSTED"},
                                       {"date", "2025-01-25"},
                                       {"merchant", QJsonObject{{"name", "Payroll"}}}}};
    const QString path = tempPath(QStringLiteral("EndPage.cwd"));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    ASSERT_TRUE(db);
    // Both opened with a balance the user typed, as the link window's new account leaves it.
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, InitialBalance, CurrencyID, "
                       "YodleeAccountID, Closed) VALUES "
                       "(301, 'Online checking', 0, 500, (SELECT ID FROM Currencies WHERE "
                       "BaseCurrency = 1), '101', 0), "
                       "(303, 'Savings', 0, 200, (SELECT ID FROM Currencies WHERE "
                       "BaseCurrency = 1), '103', 0)"),
        Data::CommitFlag::Yes);
    db->Close();
    app().InitialFilename = path;
    first = startWindow();
    app().InitialFilename.clear();
    app().ConnectUsername = QStringLiteral("me@example.com");
    app().ConnectPassword = QStringLiteral("secret");
  }
  void TearDown() override {
    ServiceClients::TimeoutMs() = 0;
    app().ConnectUsername.clear();
    app().ConnectPassword.clear();
    CoinwickConnectFIWindow::PageMaker() = nullptr;
    Platform::Clock::reset();
    // The tests after these read dates in the locale they began with.
    QLocale::setDefault(mLocaleBefore);
    ProgramWindowsTest::TearDown();
  }
  QLocale mLocaleBefore;
  // The bank-link form gives way at once, as a page that ends the flow would.
  void refreshWithoutPages() {
    UI::windowOpeners().Register<ConnectAutoRefreshWindow::RefreshForm>(
        ConnectAutoRefreshWindow::RefreshFormOpener(), [](QWidget*, const QString&) {});
  }
  double opening(qint64 id) {
    return app()
        .MainDatabase
        ->SelectValue(QStringLiteral("SELECT InitialBalance FROM Accounts WHERE ID = ?"), {id})
        .toDouble();
  }
  QStringList messageTexts() const {
    QStringList out;
    for (const auto& m : prompts->messages()) out << m.text;
    return out;
  }
  static CustomPushButton* finishedButton(ImportDirectConnectCoinwickConnectWindow* w) {
    return w->OKCancelButtonsContainer1->CancelButton();
  }
  static bool atEnd(ImportDirectConnectCoinwickConnectWindow* w) {
    return QTest::qWaitFor([&] { return finishedButton(w)->isEnabled(); }, kPatience);
  }
  // The key as the user types it: to the widget with the focus once the window is active (a
  // window manager gives it that), else to the window.
  static void press(QWidget* window, Qt::Key key) {
    if (!qEnvironmentVariableIsEmpty("CW_WINDOW_MANAGER")) {
      EXPECT_TRUE(
          QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, kPatience));
    }
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window) target = window;
    QTest::keyClick(target, key);
  }

  // What the download's end page showed, through File > Download from the main window: Next
  // on the choice page, the refresh window left to end by itself, Finished at the end.
  struct EndPage {
    QString status, text;
    qint64 result = -1;
    bool refreshEnded = false;
    // The window's place as it opened, on its running page, and on its end page.
    QRect opened, running, ended;
  };
  EndPage downloadToTheEnd(const QString& picture = {}) {
    EndPage end;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      if (auto* refresh = qobject_cast<ConnectAutoRefreshWindow*>(shown)) {
        end.refreshEnded = QTest::qWaitFor([&] { return !refresh->isVisible(); }, kPatience);
        if (!end.refreshEnded) refresh->close();
        return;
      }
      auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
      ASSERT_TRUE(w);
      end.opened = w->geometry();
      w->OKCancelButtonsContainer1->OKButton()->click();
      end.running = w->geometry();
      ASSERT_TRUE(atEnd(w));
      end.ended = w->geometry();
      end.status = w->StatusText->text();
      end.text = w->AccountText->text();
      if (const QString shots = qEnvironmentVariable("CW_SHOTS"); !shots.isEmpty() && !picture.isEmpty())
        w->grab().save(shots + u'/' + picture);
      finishedButton(w)->click();
      end.result = w->ButtonResult;
    });
    first->_FileDirectConnectCoinwickConnect_Action();
    return end;
  }

  TestServers::ServiceServer server;
  MainWindow* first = nullptr;
};

// "1 new transaction stored. Left out: …" with the other counts 0, and the start day named as
// why the newly linked checking account, on its first download, brought nothing.
QString oneStoredNothingLeftOut() {
  return QStringLiteral("1 new transaction stored. Left out: 0 already in the file, 0 pending, "
                        "0 unreadable, 0 without a payee, 0 before the day asked for.\n"
                        "\u201cOnline checking\u201d brought nothing: its first download starts "
                        "on 2/10/2024, and no transaction came from that day on.");
}

// The refresh's bank page is refused: the walk ends at once (the second connection is never
// asked), the download still runs, and its end page says it was not completed, naming the
// page's host and why.
TEST_F(DownloadEndPageTest, aRefusedBankPageEndsTheRefreshAtOnceAndTheEndPageNamesIt) {
  QList<QPointer<Platform::WebView::FakeWebPage>> pages;
  CoinwickConnectFIWindow::PageMaker() = [&](QObject* parent) {
    auto* page = new Platform::WebView::FakeWebPage(parent);
    pages << page;
    // The form's script takes it to the bank, whose certificate the web view refuses.
    QObject::connect(
        page, &Platform::WebView::WebPage::loadFinished, page, [page](const QUrl& url) {
          if (url.path() != QLatin1String("/connect/link.html")) return;
          QTimer::singleShot(0, page, [page] {
            emit page->certificateRefused(QUrl(QStringLiteral("https://bank.localhost:8443/start")),
                                          QStringLiteral("The authority is not trusted"));
          });
        });
    return page;
  };
  const EndPage end = downloadToTheEnd(QStringLiteral("download-refused.png"));
  EXPECT_TRUE(end.refreshEnded);
  EXPECT_EQ(pages.size(), 1);
  EXPECT_EQ(end.status, "Not completed");
  EXPECT_TRUE(end.text.contains(u"bank.localhost:8443")) << end.text.toStdString();
  EXPECT_TRUE(end.text.contains(u"The authority is not trusted")) << end.text.toStdString();
  // The transactions still came: the savings' one deposit.
  EXPECT_TRUE(end.text.endsWith(oneStoredNothingLeftOut())) << end.text.toStdString();
  EXPECT_EQ(end.result, 0);
  // 478 high as it opens, 210 while it runs, taller again for the end page's lines: its centre
  // stays where it opened, over the window it belongs to, not its top.
  EXPECT_EQ(end.opened.height(), 478);
  EXPECT_EQ(end.running.height(), 210);
  EXPECT_GT(end.ended.height(), 210);
  EXPECT_EQ(end.running.center(), end.opened.center());
  EXPECT_EQ(end.ended.center().x(), end.opened.center().x());
  EXPECT_LE(std::abs(end.ended.center().y() - end.opened.center().y()), 1);
}

// The bank's page reports a problem, or answers nothing the form knows until its time-out: the
// walk goes on to the next connection, and the end page names each connection not refreshed,
// the page's host and what came of it.
TEST_F(DownloadEndPageTest, aConnectionTheBankDidNotRefreshIsNamedOnTheEndPage) {
  for (const bool timeOut : {false, true}) {
    SCOPED_TRACE(timeOut ? "time-out" : "problem");
    int pages = 0;
    CoinwickConnectFIWindow::PageMaker() = [&](QObject* parent) {
      auto* page = new Platform::WebView::FakeWebPage(parent);
      ++pages;
      // The form's script takes it to the bank's page, which shows the problem or nothing.
      QObject::connect(
          page, &Platform::WebView::WebPage::loadFinished, page, [page](const QUrl& url) {
            if (url.path() != QLatin1String("/connect/link.html")) return;
            QTimer::singleShot(0, page, [page] {
              page->navigate(QUrl(QStringLiteral("https://bank.localhost:8443/status")));
            });
          });
      page->pages.insert(QUrl(QStringLiteral("https://bank.localhost:8443/status")),
                         timeOut ? QStringLiteral("<p>Thinking</p>")
                                 : QStringLiteral("<p>Problem updating account</p>"));
      page->scripts = [page, timeOut](const QString& script, const QString&) {
        if (!timeOut && script == CoinwickConnectFIWindow::WatchScript())
          QTimer::singleShot(0, page, [page] {
            emit page->titleChanged(QStringLiteral("problem updating account"));
          });
        return QVariant();
      };
      return page;
    };
    // The five minutes, shortened once the unseen form waits.
    QTimer shorten;
    QObject::connect(&shorten, &QTimer::timeout, [&] {
      for (QWidget* w : UI::windowList())
        if (auto* f = qobject_cast<CoinwickConnectFIWindow*>(w);
            f && f->tmrTimeout->RunMode() != 0 && f->tmrTimeout->Period() > 100)
          f->tmrTimeout->Period(100);
    });
    if (timeOut) shorten.start(20);
    const EndPage end = downloadToTheEnd();
    EXPECT_TRUE(end.refreshEnded);
    const QString& status = end.status;
    const QString& text = end.text;
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(status, "Not completed");
    for (const char* label :
         {"Checking 1234 (Pat Doe) - xxxx1234", "Savings 5555 (Pat Doe) - xxxx5555"})
      EXPECT_TRUE(text.contains(QString::fromUtf8("\u201c") + QString::fromUtf8(label) +
                                QString::fromUtf8("\u201d was not refreshed: the bank's page at "
                                                  "bank.localhost:8443 ")))
          << label << "\n"
          << text.toStdString();
    EXPECT_TRUE(
        text.contains(timeOut ? u"within five minutes" : u"\u201cproblem updating account\u201d"))
        << text.toStdString();
  }
}

// No row comes for the checking: the 500 the user typed stays and nothing is said of it. The
// savings' first row comes: its opening balance is set so that the balance is the bank's, and
// the end says so with the old and the new figure (1000 online less the deposit of 100).
TEST_F(DownloadEndPageTest, anOpeningBalanceTheUserTypedStaysUntilRowsComeAndIsSaidWhenChanged) {
  refreshWithoutPages();
  QString text;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (qobject_cast<ConnectAutoRefreshWindow*>(shown)) return;
    auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
    ASSERT_TRUE(w);
    w->OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_TRUE(atEnd(w));
    text = w->AccountText->text();
    finishedButton(w)->click();
  });
  first->_FileDirectConnectCoinwickConnect_Action();
  EXPECT_EQ(text, oneStoredNothingLeftOut());
  EXPECT_EQ(opening(301), 500.0);
  EXPECT_EQ(opening(303), 900.0);
  EXPECT_EQ(messageTexts(),
            QStringList{"The opening balance of \"Savings\" was changed from $ 200.00 to "
                        "$ 900.00, so that the account's balance agrees with the statement's "
                        "closing balance of $ 1,000.00."})
      << messageTexts().join('|').toStdString();
}

// The bank's page asks for a code: the refresh window says that the page waits for the user;
// Escape on the page ends the refresh as cancelled, and the end page says it was not
// completed (the transaction still came, said in the singular).
TEST_F(DownloadEndPageTest, aBankPageThatWaitsIsSaidAndEscapeOnItEndsTheRefreshAsCancelled) {
  server.accounts = {onlineAccount("103", "Savings 5555", 1000, 9002)};
  CoinwickConnectFIWindow::PageMaker() = &OnlineTest::makeBankCodePage;
  QString waiting;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (auto* refresh = qobject_cast<ConnectAutoRefreshWindow*>(shown)) {
      // The page waits inside the walk's own wait, so the user's steps come from the event
      // loop while it waits.
      QTimer user;
      user.callOnTimeout([&] {
        if (!refresh->ShowPageButton->isVisible()) return;
        user.stop();
        waiting = refresh->Label1->text();
        CoinwickConnectFIWindow* form = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* f = qobject_cast<CoinwickConnectFIWindow*>(w); f && f->isVisible()) form = f;
        ASSERT_TRUE(form);
        EXPECT_EQ(form->parentWidget(), refresh);
        QTest::keyClick(form, Qt::Key_Escape);
      });
      user.start(20);
      EXPECT_TRUE(QTest::qWaitFor([&] { return !refresh->isVisible(); }, kPatience));
      return;
    }
    auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
    ASSERT_TRUE(w);
    w->OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_TRUE(atEnd(w));
    EXPECT_EQ(w->StatusText->text(), "Not completed");
    EXPECT_EQ(w->AccountText->text(),
              "The download was not completed:\n\u2022 The connections were not refreshed. You "
              "cancelled the bank's page at bank.localhost:8443.\n\n" + oneStoredNothingLeftOut());
    finishedButton(w)->click();
  });
  first->_FileDirectConnectCoinwickConnect_Action();
  EXPECT_EQ(waiting,
            "The bank's page at bank.localhost:8443 is waiting for you to type the characters it "
            "shows.");
}

// No account or bill is linked yet: the choice page says so over its empty list and where to
// link one, and Next says the same instead of "No item is selected"; nothing is asked of the
// service.
TEST_F(DownloadEndPageTest, withNoLinkedAccountTheChoicePageSaysWhereToLinkOne) {
  app().MainDatabase->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET YodleeAccountID = NULL"),
                                     Data::CommitFlag::Yes);
  const QString where = QStringLiteral(
      "No account is linked to Coinwick Connect yet. Link one in Tools > Coinwick Connect setup.");
  bool noteShown = false;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->AcctList->RowCount(), 0);
    noteShown = w->NoLinkText->isVisible();
    EXPECT_EQ(w->NoLinkText->text(), where) << w->NoLinkText->text().toStdString();
    if (const QString shots = qEnvironmentVariable("CW_SHOTS"); !shots.isEmpty())
      w->grab().save(shots + QStringLiteral("/download-nothing-linked.png"));
    w->OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_EQ(w->MainPanel->currentIndex(), 0);
    w->OKCancelButtonsContainer1->CancelButton()->click();
  });
  first->_FileDirectConnectCoinwickConnect_Action();
  EXPECT_TRUE(noteShown);
  EXPECT_EQ(messageTexts(), QStringList{where});
  EXPECT_TRUE(server.operations.isEmpty());
}

// Return presses the default button and Escape closes, page by page: Escape on the choice page
// cancels; Return there is Next; on the end page Return and Escape both press Finished.
TEST_F(DownloadEndPageTest, DownloadKeysReturnAndEscapeOnEveryPage) {
  refreshWithoutPages();
  enum class Way { EscapeOnChoice, ReturnAtEnd, EscapeAtEnd };
  for (const Way way : {Way::EscapeOnChoice, Way::ReturnAtEnd, Way::EscapeAtEnd}) {
    SCOPED_TRACE(int(way));
    bool closedByKey = false, reachedEnd = false;
    qint64 result = -1;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      if (qobject_cast<ConnectAutoRefreshWindow*>(shown)) return;
      auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
      ASSERT_TRUE(w);
      if (way == Way::EscapeOnChoice) {
        press(w, Qt::Key_Escape);
      } else {
        press(w, Qt::Key_Return);
        reachedEnd = atEnd(w);
        if (!reachedEnd) return;
        EXPECT_TRUE(finishedButton(w)->isDefault());
        press(w, way == Way::ReturnAtEnd ? Qt::Key_Return : Qt::Key_Escape);
      }
      closedByKey = QTest::qWaitFor([&] { return !w->isVisible(); }, 5000);
      result = w->ButtonResult;
      if (!closedByKey) {
        finishedButton(w)->setEnabled(true);
        finishedButton(w)->click();
      }
    });
    first->_FileDirectConnectCoinwickConnect_Action();
    EXPECT_TRUE(closedByKey);
    if (way == Way::EscapeOnChoice) {
      EXPECT_EQ(result, 1);
      EXPECT_TRUE(server.operations.isEmpty());
    } else {
      EXPECT_TRUE(reachedEnd);
      EXPECT_EQ(result, 0);
    }
    server.operations.clear();
  }
}

}  // namespace
