// Add connection and Refresh in the bank-connection setup window, on the real web engine under a
// window manager (tests/with-window-manager.sh): the bank's form stands in front of the setup
// window it blocks and takes the keyboard, the user types into the bank's page, the form closes
// by Escape and by its close box, and the setup window is in front again and takes the keyboard
// after; Refresh's bank page stays in front of the setup window after a click of the real pointer
// on it and on the main window, and its title names the bank's host; Edit's page, once closed,
// leaves nothing of itself drawn on the setup window. A download's refresh shows
// the bank's sign-in page in front of the refresh window, clear of it, and the user's answers on
// the bank's pages take the download to its end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "../../mainwindow/WindowLifeFixture.h"
#include "../../stacking/WindowStack.h"
#include "ServiceServer.h"
#include "datawindows/SmallControls.h"
#include "online/CoinwickConnectFIWindow.h"
#include "online/CoinwickConnectSetupWindow.h"
#include "online/ConnectAutoRefreshWindow.h"
#include "online/ImportDirectConnectCoinwickConnectWindow.h"
#include "platform/keychain/Keychain.h"
#include "platform/services/Clock.h"
#include "platform/webview/engine/EnginePage.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

namespace {

constexpr int kPatience = 60000;

class AddConnectionStackingTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    ASSERT_TRUE(WindowStack::waitForWindowManager())
        << "no window manager runs on the display: run through with-window-manager.sh";
    ASSERT_TRUE(server.start());
    Preferences::ServiceHost = server.host();
    Preferences::ServiceCertificateAuthorities =
        TestSupport::TestPki::instance()->caCertificatePath;
    Platform::Keychain::setBackend(&keychain);
    CoinwickConnectFIWindow::PageMaker() = [this](QObject* parent) {
      page = new Platform::WebView::EnginePage(parent);
      return page.data();
    };
    app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
    main = startWindow();
    ASSERT_TRUE(app().MainDatabase);
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("UPDATE Hollenmark SET connect_username = 'me@example.com' WHERE ID = 1"),
        Data::CommitFlag::Yes);
    app().ConnectUsername = QStringLiteral("me@example.com");
    app().ConnectPassword = QStringLiteral("secret");
  }
  void TearDown() override {
    app().ConnectUsername.clear();
    app().ConnectPassword.clear();
    CoinwickConnectFIWindow::PageMaker() = nullptr;
    Platform::Keychain::setBackend(nullptr);
    ProgramWindowsTest::TearDown();
  }
  static bool activeIs(QWidget* w) {
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, kPatience);
  }
  QVariant evaluate(const QString& script) {
    QVariant result;
    bool done = false;
    page->runScript(script, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    (void)QTest::qWaitFor([&] { return done; }, kPatience);
    return result;
  }
  // Clicks the bank page's field and types into it through the window system, as a person does.
  void typeInto(const QString& field, const QString& text) {
    QWidget* view = page->view();
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    const QVariantList xy =
        evaluate(QStringLiteral("(function(){var r=document.getElementById('%1')"
                                ".getBoundingClientRect();return [Math.round(r.left+r.width/2),"
                                " Math.round(r.top+r.height/2)];})()")
                     .arg(field))
            .toList();
    ASSERT_EQ(xy.size(), 2);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(xy[0].toInt(), xy[1].toInt()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return evaluate(QStringLiteral("document.activeElement && document.activeElement.id"))
                     .toString() == field;
        },
        kPatience))
        << "the click did not reach the field " << field.toStdString();
    for (const QChar c : text) QTest::keyClick(target->window()->windowHandle(), c.toLatin1());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return evaluate(QStringLiteral("document.getElementById('%1').value").arg(field))
                     .toString() == text;
        },
        kPatience))
        << "what was typed did not reach the bank's page";
  }
  // The bank's page once it has come into sight on the bank's own page.
  CoinwickConnectFIWindow* pageInSight() {
    CoinwickConnectFIWindow* form = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<CoinwickConnectFIWindow*>(w);
                f && f->isVisible() && !f->testAttribute(Qt::WA_DontShowOnScreen) &&
                f->windowHandle() && f->windowHandle()->isExposed() && page &&
                page->url().path() == QLatin1String("/link/start"))
              form = f;
          return form != nullptr;
        },
        kPatience);
    return form;
  }
  static void clickOn(QWidget* window) {
    ASSERT_TRUE(WindowStack::clickUncovered(window)) << "every part of the window is covered";
  }
  // Whether the setup window has listed the connection's accounts and stopped its wheel.
  static bool listed(CoinwickConnectSetupWindow* s) {
    return QTest::qWaitFor(
        [&] { return s->AccountList->RowCount() > 0 && s->WaitWheel->isHidden(); }, kPatience);
  }
  void shoot(const QString& step) {
    const QString dir = qEnvironmentVariable("CW_SHOT_DIR");
    if (dir.isEmpty()) return;
    WindowStack::settle();
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(dir).filePath(QStringLiteral("add-connection-%1.png").arg(step)));
  }

  // Waited for: a page whose own frame is deeper than the one its place was worked out with is
  // fitted once the window manager has framed it.
  static bool fitsTheRoom(QWidget* window) {
    return QTest::qWaitFor(
        [&] { return window->screen()->availableGeometry().contains(window->frameGeometry()); },
        5000);
  }
  // Whether the screen shows the window as the window draws itself: a window the program
  // leaves unpainted shows whatever stood there before.
  static bool painted(QWidget* window) {
    return QTest::qWaitFor(
        [&] {
          QCoreApplication::processEvents();
          const QRect inner = window->geometry();
          const QImage onScreen =
              window->screen()
                  ->grabWindow(0, inner.x(), inner.y(), inner.width(), inner.height())
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32);
          return onScreen == window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        },
        10000);
  }
  // The same for the part of the window on the screen (a laptop's screen cuts a window the
  // user moved partly past its edge).
  static bool paintedWhereSeen(QWidget* window) {
    return QTest::qWaitFor(
        [&] {
          QCoreApplication::processEvents();
          const QRect seen = window->geometry() & window->screen()->geometry();
          const QImage onScreen = window->screen()
                                      ->grabWindow(0, seen.x(), seen.y(), seen.width(), seen.height())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
          const QRect part(seen.topLeft() - window->geometry().topLeft(), seen.size());
          const QImage own =
              window->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
          return !seen.isEmpty() && onScreen == own;
        },
        10000);
  }
  void setUpDownload() {
    server.accounts = {
        QJsonObject{{"id", "101"},
                    {"CONTAINER", "bank"},
                    {"accountName", "Checking 1234"},
                    {"accountNumber", "xxxx1234"},
                    {"providerAccountId", 9001},
                    {"currentBalance", QJsonObject{{"amount", 400}, {"currency", "USD"}}}}};
    server.transactions = {
        QJsonObject{{"accountId", "101"},
                    {"id", 7001},
                    {"CONTAINER", "bank"},
                    {"amount", QJsonObject{{"amount", 100}, {"currency", "USD"}}},
                    {"baseType", "CREDIT"},
                    {"status", "POSTED"},
                    // Within the year a first download asks for.
                    {"date", Platform::Clock::today().addDays(-10).toString(Qt::ISODate)},
                    {"merchant", QJsonObject{{"name", "Payroll"}}}}};
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET YodleeAccountID = '101' WHERE Name = 'Checking'"),
        Data::CommitFlag::Yes);
  }
  // File > Import Coinwick Connect, Next, the sign-in: once the bank's page is in sight, the
  // user's steps; then the download's end page, its status and text.
  void download(
      const std::function<void(ConnectAutoRefreshWindow*, CoinwickConnectFIWindow*)>& user) {
    status.clear();
    text.clear();
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* refresh = qobject_cast<ConnectAutoRefreshWindow*>(w)) {
        // The page waits inside the walk's own wait: the user's steps come from the event loop.
        QTimer steps;
        steps.callOnTimeout([&] {
          if (!refresh->ShowPageButton->isVisible()) return;
          steps.stop();
          CoinwickConnectFIWindow* form = pageInSight();
          ASSERT_TRUE(form);
          user(refresh, form);
        });
        steps.start(20);
        if (!QTest::qWaitFor([&] { return !refresh->isVisible(); }, kPatience)) refresh->close();
        return;
      }
      auto* d = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(w);
      ASSERT_TRUE(d);
      d->OKCancelButtonsContainer1->OKButton()->click();
      CustomPushButton* finished = d->OKCancelButtonsContainer1->CancelButton();
      ASSERT_TRUE(QTest::qWaitFor([&] { return finished->isEnabled(); }, kPatience));
      status = d->StatusText->text();
      text = d->AccountText->text();
      finished->click();
    });
    main->_FileDirectConnectCoinwickConnect_Action();
  }

  TestServers::ServiceServer server;
  Platform::Keychain::MemoryBackend keychain;
  QString status, text;
  QPointer<Platform::WebView::EnginePage> page;
  MainWindow* main = nullptr;
};

// Twice, closed once by Escape and once by its close box.
TEST_F(AddConnectionStackingTest, theBanksFormStandsInFrontOfTheSetupWindowAndClosesByKeyAndBox) {
  enum class Close { Escape, CloseBox };
  Close how = Close::Escape;
  int formsShown = 0;
  CoinwickConnectSetupWindow* setup = nullptr;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* form = qobject_cast<CoinwickConnectFIWindow*>(w)) {
      ++formsShown;
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return page && page->title() == "Link your bank"; }, kPatience));
      EXPECT_TRUE(WindowStack::isAbove(form, setup));
      EXPECT_TRUE(WindowStack::belongsTo(form, setup));
      EXPECT_TRUE(activeIs(form)) << "the bank's form does not take the keyboard";
      shoot(QStringLiteral("form-%1").arg(formsShown));
      typeInto(QStringLiteral("user"), QStringLiteral("pat"));
      EXPECT_TRUE(WindowStack::isAbove(form, setup)) << "the click on the form sent it back";
      if (how == Close::Escape)
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
      else
        EXPECT_TRUE(WindowStack::pressCloseBox(form));
      EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, kPatience))
          << (how == Close::Escape ? "Escape" : "the close box") << " did not close the form";
      return;
    }
    auto* s = qobject_cast<CoinwickConnectSetupWindow*>(w);
    if (!s) return;
    setup = s;
    ASSERT_TRUE(listed(s));
    EXPECT_TRUE(WindowStack::isAbove(s, main));
    for (const Close c : {Close::Escape, Close::CloseBox}) {
      how = c;
      s->AddButton->click();
      EXPECT_TRUE(QTest::qWaitFor([&] { return s->WaitWheel->isHidden(); }, kPatience));
      EXPECT_TRUE(WindowStack::isAbove(s, main));
      EXPECT_TRUE(activeIs(s)) << "the setup window does not take the keyboard back";
    }
    s->close();
  });
  EXPECT_TRUE(main->_ToolsCoinwickConnectSetup_Action());
  EXPECT_EQ(formsShown, 2);
}

TEST_F(AddConnectionStackingTest, refreshInTheSetupWindowKeepsTheBanksPageInFrontOfIt) {
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET YodleeAccountID = '101' WHERE Name = 'Checking'"),
      Data::CommitFlag::Yes);
  QString title;
  bool checked = false;
  CoinwickConnectSetupWindow* setup = nullptr;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* form = qobject_cast<CoinwickConnectFIWindow*>(w)) {
      ASSERT_EQ(pageInSight(), form);
      ASSERT_TRUE(QTest::qWaitFor([&] { return page->title() == "Link your bank"; }, kPatience));
      title = form->windowTitle();
      EXPECT_TRUE(fitsTheRoom(form)) << "the bank's page runs past the screen's free area";
      EXPECT_TRUE(WindowStack::belongsTo(form, setup));
      EXPECT_TRUE(WindowStack::isAbove(form, setup));
      shoot(QStringLiteral("refresh-in-sight"));
      clickOn(setup);
      shoot(QStringLiteral("refresh-after-click"));
      EXPECT_TRUE(WindowStack::isAbove(form, setup)) << "after a click on the setup window";
      // The page blocks the setup window, whose buttons take no click while it waits.
      EXPECT_EQ(QApplication::activeModalWidget(), form);
      clickOn(main);
      EXPECT_TRUE(WindowStack::isAbove(form, setup)) << "after a click on the main window";
      EXPECT_TRUE(WindowStack::isAbove(form, main)) << "after a click on the main window";
      checked = true;
      form->close();
      return;
    }
    auto* s = qobject_cast<CoinwickConnectSetupWindow*>(w);
    if (!s) return;
    setup = s;
    ASSERT_TRUE(listed(s));
    // The Refresh button of the first linked row.
    for (int r = 0; r < s->AccountList->RowCount() && s->mProviderAccountId.isEmpty(); ++r)
      if (!s->AccountList->CellTag(r, 3).toString().isEmpty()) {
        s->mProviderAccountId = s->AccountList->CellTag(r, 3).toString();
        s->mEdit = false;
      }
    ASSERT_FALSE(s->mProviderAccountId.isEmpty());
    s->TimerRefresh_Action();
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->WaitWheel->isHidden(); }, kPatience));
    s->close();
  });
  EXPECT_TRUE(main->_ToolsCoinwickConnectSetup_Action());
  EXPECT_TRUE(checked);
  EXPECT_EQ(title, "Coinwick Connect - 127.0.0.1");
}

// Edit on a linked row shows the bank's page over the setup window; once the page is closed (by
// Escape and by its close box) nothing of it stays drawn on the setup window, where it stood or
// after the user moves the window.
TEST_F(AddConnectionStackingTest, aClosedEditPageLeavesNothingDrawnOnTheSetupWindow) {
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET YodleeAccountID = '101' WHERE Name = 'Checking'"),
      Data::CommitFlag::Yes);
  enum class Close { Escape, CloseBox };
  Close how = Close::Escape;
  int closed = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* form = qobject_cast<CoinwickConnectFIWindow*>(w)) {
      ASSERT_EQ(pageInSight(), form);
      ASSERT_TRUE(QTest::qWaitFor([&] { return page->title() == "Link your bank"; }, kPatience));
      shoot(QStringLiteral("edit-page-%1").arg(closed));
      if (how == Close::Escape)
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
      else
        EXPECT_TRUE(WindowStack::pressCloseBox(form));
      if (QTest::qWaitFor([&] { return !form->isVisible(); }, kPatience)) ++closed;
      return;
    }
    auto* s = qobject_cast<CoinwickConnectSetupWindow*>(w);
    if (!s) return;
    ASSERT_TRUE(listed(s));
    QString edit;
    for (int r = 0; r < s->AccountList->RowCount() && edit.isEmpty(); ++r)
      edit = s->AccountList->CellTag(r, 4).toString();
    ASSERT_FALSE(edit.isEmpty()) << "no linked row offers Edit";
    for (const Close c : {Close::Escape, Close::CloseBox}) {
      SCOPED_TRACE(c == Close::Escape ? "closed by Escape" : "closed by its close box");
      how = c;
      s->mProviderAccountId = edit;
      s->mEdit = true;
      s->TimerRefresh_Action();
      shoot(QStringLiteral("edit-closed-%1").arg(closed));
      EXPECT_TRUE(paintedWhereSeen(s)) << "the closed page stays drawn on the setup window";
      const QPoint was = s->pos();
      s->move(was + QPoint(40, 30));
      (void)QTest::qWaitFor([&] { return s->pos() != was; }, 5000);
      EXPECT_TRUE(paintedWhereSeen(s)) << "the closed page moves with the setup window";
      s->move(was);
      (void)QTest::qWaitFor([&] { return s->pos() == was; }, 5000);
    }
    s->close();
  });
  EXPECT_TRUE(main->_ToolsCoinwickConnectSetup_Action());
  EXPECT_EQ(closed, 2);
}

// A download's refresh on the real engine, through the main window, the download window and
// the refresh window: the bank's sign-in page comes into sight in front of them all, stays there
// after a click of the real pointer on the main window, the refresh window's Show Page (clicked
// with the pointer) brings it back, and the user's answers on the bank's pages take the refresh
// and the download through to a completed end.
TEST_F(AddConnectionStackingTest, aDownloadsRefreshShowsTheBanksPageInFrontAndTheAnswersFinishIt) {
  setUpDownload();
  bool answered = false;
  download([&](ConnectAutoRefreshWindow* refresh, CoinwickConnectFIWindow* form) {
    EXPECT_EQ(form->Phrase, QStringLiteral("verify credentials"));
    const QString waiting = refresh->Label1->text();
    EXPECT_TRUE(waiting.startsWith("The bank's page at 127.0.0.1:") &&
                waiting.endsWith(" is waiting for you to sign in."))
        << waiting.toStdString();
    EXPECT_TRUE(WindowStack::belongsTo(form, refresh));
    EXPECT_TRUE(WindowStack::isAbove(form, refresh));
    EXPECT_TRUE(WindowStack::hasKeyboard(form)) << "the page in sight";
    EXPECT_FALSE(form->frameGeometry().intersects(refresh->frameGeometry()))
        << "the page covers the refresh window";
    shoot(QStringLiteral("download-page-in-sight"));
    clickOn(main);
    EXPECT_TRUE(WindowStack::isAbove(form, refresh)) << "after a click on the main window";
    EXPECT_TRUE(WindowStack::isAbove(form, main)) << "after a click on the main window";
    EXPECT_TRUE(WindowStack::hasKeyboard(refresh)) << "after a click on the main window";
    shoot(QStringLiteral("download-after-click"));
    EXPECT_TRUE(WindowStack::clickOn(refresh->ShowPageButton));
    EXPECT_TRUE(activeIs(form)) << "Show Page did not bring the page back";
    typeInto(QStringLiteral("user"), QStringLiteral("pat"));
    typeInto(QStringLiteral("password"), QStringLiteral("s3cret"));
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->title() == "Security question"; }, kPatience));
    typeInto(QStringLiteral("answer"), QStringLiteral("Rex"));
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    answered = true;
  });
  EXPECT_TRUE(answered);
  EXPECT_EQ(server.http().requests.filter(QStringLiteral("/linked")).size(), 1);
  EXPECT_EQ(status, "Finished") << text.toStdString();
  EXPECT_TRUE(text.contains("1 new transaction stored.")) << text.toStdString();
}

// Escape on the bank's sign-in page of a download's refresh, as the user presses it, with and
// without typing into the page first: the page closes and goes, the program goes on, and the
// download ends as not completed, saying why. While the page waits, the refresh window stands
// painted above it, saying what it waits for, and both fit the screen's free area.
TEST_F(AddConnectionStackingTest, escapeOnTheBanksPageOfADownloadEndsItAsCancelled) {
  setUpDownload();
  for (const bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "typed into the page" : "nothing typed");
    QPointer<CoinwickConnectFIWindow> shown;
    QString waiting;
    download([&](ConnectAutoRefreshWindow* refresh, CoinwickConnectFIWindow* form) {
      shown = form;
      waiting = refresh->Label1->text();
      EXPECT_TRUE(fitsTheRoom(form)) << "the bank's page runs past the screen's free area";
      EXPECT_TRUE(fitsTheRoom(refresh)) << "the refresh window leaves the screen's free area";
      EXPECT_FALSE(form->frameGeometry().intersects(refresh->frameGeometry()))
          << "the page covers the refresh window";
      EXPECT_TRUE(painted(refresh)) << "the refresh window is not painted where it stands";
      shoot(QStringLiteral("escape-%1").arg(typed ? "typed" : "untyped"));
      if (typed) typeInto(QStringLiteral("user"), QStringLiteral("pat"));
      EXPECT_TRUE(WindowStack::hasKeyboard(form));
      EXPECT_TRUE(WindowStack::pressKey(QStringLiteral("Escape")));
    });
    EXPECT_TRUE(waiting.startsWith("The bank's page at 127.0.0.1:") &&
                waiting.endsWith(" is waiting for you to sign in."))
        << waiting.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, kPatience))
        << "the bank's page was not deleted";
    EXPECT_EQ(status, "Not completed") << text.toStdString();
    EXPECT_TRUE(text.contains("You cancelled the bank's page at 127.0.0.1:")) << text.toStdString();
  }
}

}  // namespace
