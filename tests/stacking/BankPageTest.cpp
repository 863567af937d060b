// The bank's page of a download's refresh, under the window manager: when the bank asks the
// user something the page comes into sight as a window of the refresh window, in front of it and
// clear of it, and stays in front of the main window and the refresh windows after a click of the
// real pointer on that, which hands the keys to the refresh window; the refresh window says what
// the page waits for and brings it back in front of itself by Return or its Show Page; Escape on
// the page, or the refresh window's Cancel or Escape, ends the refresh as cancelled, and the
// download's end page says it was not completed.
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>

#include "BankCodePage.h"
#include "ServiceServer.h"
#include "StackingFixture.h"
#include "online/CoinwickConnectFIWindow.h"
#include "online/ConnectAutoRefreshWindow.h"
#include "online/ImportDirectConnectCoinwickConnectWindow.h"
#include "platform/keychain/Keychain.h"
#include "platform/webview/WebPage.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPushButton.h"

namespace {

using WindowStack::belongsTo;
using WindowStack::isAbove;

constexpr int kPatience = 60000;

QJsonObject amount(double v) { return {{"amount", v}, {"currency", "USD"}}; }

// How the user brings the waiting page back and ends it: by keys (Return in the refresh window,
// which has the keyboard after a click on the main window, then Escape on the page), by the
// pointer (Show Page, then the refresh window's Cancel), or Escape in the refresh window.
enum class PageEnd { KeysThenEscapeOnThePage, PointerThenCancelInTheWalk, EscapeInTheWalk };

class BankPageTest : public StackingTest {
 protected:
  void SetUp() override {
    StackingTest::SetUp();
    ASSERT_TRUE(server.start());
    Preferences::ServiceHost = server.host();
    Preferences::ServiceCertificateAuthorities =
        TestSupport::TestPki::instance()->caCertificatePath;
    Platform::Keychain::setBackend(&keychain);
    server.accounts = {QJsonObject{{"id", "101"},
                                   {"CONTAINER", "bank"},
                                   {"accountName", "Checking 1234"},
                                   {"accountNumber", "xxxx1234"},
                                   {"providerAccountId", 9001},
                                   {"currentBalance", amount(400)}}};
    server.transactions = {QJsonObject{{"accountId", "101"},
                                       {"id", 7001},
                                       {"CONTAINER", "bank"},
                                       {"amount", amount(100)},
                                       {"baseType", "CREDIT"},
                                       {"status", "POSTED"},
                                       {"date", "2025-03-10"},
                                       {"merchant", QJsonObject{{"name", "Payroll"}}}}};
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET YodleeAccountID = '101' WHERE Name = 'Checking'"),
        Data::CommitFlag::Yes);
    app().ConnectUsername = QStringLiteral("me@example.com");
    app().ConnectPassword = QStringLiteral("secret");
    // The form's script takes it to the bank, whose page asks for a code.
    CoinwickConnectFIWindow::PageMaker() = &OnlineTest::makeBankCodePage;
  }
  void TearDown() override {
    CoinwickConnectFIWindow::PageMaker() = nullptr;
    app().ConnectUsername.clear();
    app().ConnectPassword.clear();
    Platform::Keychain::setBackend(nullptr);
    StackingTest::TearDown();
  }
  static CoinwickConnectFIWindow* formInSight() {
    CoinwickConnectFIWindow* form = nullptr;
    (void)QTest::qWaitFor([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<CoinwickConnectFIWindow*>(w);
            f && f->isVisible() && !f->testAttribute(Qt::WA_DontShowOnScreen))
          form = f;
      return form != nullptr;
    }, kPatience);
    return form;
  }

  // Downloads through the real windows and ends the bank's page as the user chose.
  void runDownload(PageEnd how);

  TestServers::ServiceServer server;
  Platform::Keychain::MemoryBackend keychain;
  QString status, text, waitingText;
  // Where the page and the refresh window stood when the page came into sight, with the main
  // window's title bar then.
  QRect pagePlace, walkPlace, mainTitleBar;
  int pageMargins = 0, pageAcross = 0;
};

void BankPageTest::runDownload(PageEnd how) {
  status.clear();
  text.clear();
  waitingText.clear();
  pagePlace = walkPlace = mainTitleBar = QRect();
  bool broughtBack = false, cancelled = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* refresh = qobject_cast<ConnectAutoRefreshWindow*>(w)) {
      // The page waits inside the walk's own wait, so the user's steps come from the event
      // loop while it waits.
      QTimer user;
      user.callOnTimeout([&] {
        if (!refresh->ShowPageButton->isVisible()) return;
        user.stop();
        CoinwickConnectFIWindow* form = formInSight();
        ASSERT_TRUE(form);
        waitingText = refresh->Label1->text();
        EXPECT_TRUE(belongsTo(form, refresh));
        expectInFront(form, "bank page in sight", refresh);
        EXPECT_TRUE(WindowStack::hasKeyboard(form)) << "the page in sight";
        // The refresh window stands clear of the page, so its buttons stay in reach.
        EXPECT_FALSE(form->frameGeometry().intersects(refresh->frameGeometry()))
            << "the page covers the refresh window";
        // Its own frame, deeper than the refresh window's, is known once the window manager
        // has framed it.
        const QRect room = form->screen()->availableGeometry();
        (void)QTest::qWaitFor([&] { return room.contains(form->frameGeometry()); }, 5000);
        // The program knows the page by the frame on the screen, title bar included (at the
        // scale of 1 these tests run at), so the click beside it below lands beside it.
        QRect known, drawn;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
              known = form->frameGeometry();
              drawn = WindowStack::nativeFrame(form);
              return known == drawn;
            },
            5000))
            << "the page's frame as the program has it: " << known.x() << "," << known.y() << " "
            << known.width() << "x" << known.height() << "; on the screen: " << drawn.x() << ","
            << drawn.y() << " " << drawn.width() << "x" << drawn.height();
        pagePlace = form->frameGeometry();
        pageMargins = pagePlace.height() - form->height();
        pageAcross = pagePlace.width() - form->width();
        walkPlace = refresh->frameGeometry();
        mainTitleBar = CWConnect::TitleBarOf(main);
        ImportDirectConnectCoinwickConnectWindow* download = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(top)) download = d;
        ASSERT_TRUE(download);
        // A click of the real pointer on the main window raises it, and with it the windows
        // that belong to it: the page stays in front of all of them, and the keys go to the
        // refresh window, which says what the page waits for.
        EXPECT_TRUE(WindowStack::clickUncovered(main));
        EXPECT_TRUE(isAbove(form, main)) << "after a click on the main window";
        EXPECT_TRUE(isAbove(refresh, main)) << "after a click on the main window";
        EXPECT_TRUE(isAbove(form, refresh)) << "after a click on the main window";
        EXPECT_TRUE(isAbove(form, download)) << "after a click on the main window";
        EXPECT_TRUE(WindowStack::hasKeyboard(refresh)) << "after a click on the main window";
        shoot(refresh, "refresh says the bank's page waits");
        switch (how) {
          case PageEnd::EscapeInTheWalk:
            EXPECT_TRUE(WindowStack::pressKey(QStringLiteral("Escape")));
            return;
          case PageEnd::KeysThenEscapeOnThePage:
            EXPECT_TRUE(WindowStack::pressKey(QStringLiteral("Return")));
            break;
          case PageEnd::PointerThenCancelInTheWalk:
            // The user goes to the refresh window, whose buttons the page neither covers nor
            // blocks, and has it bring the page back.
            EXPECT_TRUE(WindowStack::clickUncovered(refresh));
            EXPECT_TRUE(WindowStack::hasKeyboard(refresh)) << "after a click on it";
            EXPECT_TRUE(isAbove(form, refresh)) << "after a click on the refresh window";
            EXPECT_TRUE(WindowStack::clickOn(refresh->ShowPageButton));
            break;
        }
        broughtBack = bool(WindowStack::hasKeyboard(form));
        expectInFront(form, "bank page brought back", refresh);
        if (how == PageEnd::PointerThenCancelInTheWalk)
          EXPECT_TRUE(WindowStack::clickOn(refresh->CancelButton));
        else
          EXPECT_TRUE(WindowStack::pressKey(QStringLiteral("Escape")));
      });
      user.start(20);
      cancelled = QTest::qWaitFor([&] { return !refresh->isVisible(); }, kPatience);
      if (!cancelled) refresh->close();
      return;
    }
    auto* download = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(w);
    ASSERT_TRUE(download);
    download->OKCancelButtonsContainer1->OKButton()->click();
    CustomPushButton* finished = download->OKCancelButtonsContainer1->CancelButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished->isEnabled(); }, kPatience));
    status = download->StatusText->text();
    text = download->AccountText->text();
    expectInFront(download, "end page after the cancelled bank page");
    finished->click();
  });
  main->_FileDirectConnectCoinwickConnect_Action();
  EXPECT_EQ(broughtBack, how != PageEnd::EscapeInTheWalk);
  EXPECT_TRUE(cancelled);
}

TEST_F(BankPageTest, theBanksPageBelongsToTheRefreshWindowAndEscapeOrCancelEndsTheRunAsCancelled) {
  const struct {
    PageEnd how;
    const char* name;
  } runs[] = {{PageEnd::KeysThenEscapeOnThePage, "Return, then Escape on the page"},
              {PageEnd::PointerThenCancelInTheWalk, "Show Page, then Cancel, by the pointer"},
              {PageEnd::EscapeInTheWalk, "Escape in the refresh window"}};
  bool first = true;
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    runDownload(run.how);
    EXPECT_EQ(waitingText,
              "The bank's page at bank.localhost:8443 is waiting for you to type the characters "
              "it shows.");
    EXPECT_EQ(status, "Not completed");
    EXPECT_TRUE(text.startsWith("The download was not completed:\n\u2022 The connections were not "
                                "refreshed. You cancelled the bank's page at bank.localhost:8443."))
        << text.toStdString();
    // One transaction came all the same the first time, said in the singular.
    if (first) {
      EXPECT_TRUE(
          text.endsWith("1 new transaction stored. Left out: 0 already in the file, 0 "
                        "pending, 0 unreadable, 0 without a payee, 0 before the day "
                        "asked for."))
          << text.toStdString();
    }
    first = false;
  }
}

// The main window maximized, as a new user has it on a laptop: the page and the refresh window
// stand whole on the free area, apart, the refresh window off the main window's title bar;
// side by side where the screen is too short for the column of both (126 + 8 + 750 + 26); on a
// screen too narrow for that as well (the page at its least 600 wide, its frame, 8 and the
// refresh window: more than 1024), the page centred across the free area on its own.
TEST_F(BankPageTest, thePageAndTheRefreshWindowStandWholeAndOffTheMainWindowsTitleBar) {
  main->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }, 20000));
  ASSERT_TRUE(WindowStack::sizeSettled(main));
  runDownload(PageEnd::KeysThenEscapeOnThePage);
  const QRect room = main->screen()->availableGeometry();
  ASSERT_FALSE(pagePlace.isEmpty());
  ASSERT_FALSE(mainTitleBar.isEmpty());
  EXPECT_TRUE(room.contains(pagePlace))
      << pagePlace.x() << "," << pagePlace.y() << " " << pagePlace.width() << "x"
      << pagePlace.height();
  EXPECT_TRUE(room.contains(walkPlace)) << walkPlace.x() << "," << walkPlace.y();
  EXPECT_FALSE(walkPlace.intersects(mainTitleBar))
      << walkPlace.y() << " under the bar to " << mainTitleBar.bottom();
  const bool column = room.height() >= walkPlace.height() + 8 + 750 + pageMargins;
  const bool pair = 600 + pageAcross + 8 + walkPlace.width() <= room.width();
  if (!column && !pair)
    EXPECT_LE(std::abs(pagePlace.center().x() - room.center().x()), 1)
        << "centred alone: " << pagePlace.x() << "+" << pagePlace.width();
  else if (!column)
    EXPECT_GT(walkPlace.left(), pagePlace.right()) << "side by side";
  else
    EXPECT_LT(walkPlace.bottom(), pagePlace.top()) << "one above the other";
  shoot(main, "page and refresh window placed");
}

}  // namespace
