// The bank-link form on a page that stands in for the web engine, opened modally as its openers
// open it, against the local service: the request, the edit form, the end on the service's own
// host, the silent watch with its phrases and time-out, the web windows of new-window requests,
// and the sign-in window that closes an open form.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>

#include "OnlineTestSupport.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "datawindows/SmallControls.h"
#include "online/CoinwickConnectFIWindow.h"
#include "online/CoinwickConnectSigninWindow.h"
#include "online/ConnectAutoRefreshWindow.h"
#include "online/WebPageWindow.h"
#include "platform/desktop/Desktop.h"
#include "platform/timer/Timer.h"
#include "platform/webview/WebPage.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"

namespace {

using Outcome = CoinwickConnectFIWindow::Outcome;
using Platform::WebView::FakeWebPage;

class LinkFormTest : public OnlineTest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    if (HasFatalFailure()) return;
    holdSignIn();
    CoinwickConnectFIWindow::PageMaker() = [this](QObject* parent) {
      page = new FakeWebPage(parent);
      // The watch script as the engine runs it: the page's title becomes the last phrase
      // found in its lower-cased markup.
      page->scripts = [p = page](const QString& script, const QString& html) {
        if (script != CoinwickConnectFIWindow::WatchScript()) return QVariant();
        QString found;
        for (const QStringList* group : {&CoinwickConnectFIWindow::ResultPhrases(),
                                         &CoinwickConnectFIWindow::UserPhrases()})
          for (const QString& phrase : *group)
            if (html.toLower().contains(phrase)) found = phrase;
        if (!found.isEmpty()) emit p->titleChanged(found);
        return QVariant();
      };
      return page;
    };
  }
  void TearDown() override {
    CoinwickConnectFIWindow::PageMaker() = nullptr;
    ServiceTest::TearDown();
  }
  bool formShown() {
    return QTest::qWaitFor([&] { return page && !page->html().isEmpty(); }, OnlineTest::kPatience);
  }
  QUrl serviceUrl(const QString& path) const { return QUrl(server.serviceUrl(path)); }
  QUrl linkUrl(const QString& path) const { return QUrl(server.linkUrl(path)); }

  QPointer<FakeWebPage> page;
  Platform::Desktop::RecordingHandler desktop;
};

TEST_F(LinkFormTest, addsAConnectionUntilAPageOfTheServicesHostEndsTheFlow) {
  CoinwickConnectFIWindow form(false, QString(), false);
  OnlineTest::showModally(form, [&] {
    EXPECT_TRUE(form.WaitWheel->isVisible());
    ASSERT_TRUE(formShown());
    EXPECT_EQ(server.operations.last(), QStringLiteral("link"));
    EXPECT_EQ(server.bodies.last().value("refresh").toString(), QStringLiteral("False"));
    EXPECT_EQ(server.bodies.last().value("providerAccountId").toString(), QString());
    // The form is shown from memory under the service's address, not from a file.
    EXPECT_EQ(page->url().scheme(), QStringLiteral("https"));
    EXPECT_TRUE(page->html().contains(QStringLiteral("/link/start")));
    EXPECT_FALSE(QFile::exists(QDir(Data::GetLogFolder()).filePath(QStringLiteral("link.html"))));
    EXPECT_FALSE(form.WaitWheel->isVisible());
    EXPECT_TRUE(form.mLoaded);
    // In the open window titles are nobody's business and no watch runs.
    page->navigate(linkUrl(QStringLiteral("/link/mfa")));
    emit page->titleChanged(QStringLiteral("captchabox"));
    QTest::qWait(0);
    EXPECT_TRUE(page->scriptsRun.isEmpty());
    EXPECT_TRUE(form.isVisible());
    // The service's host, in capitals, ends it.
    page->navigate(QUrl(serviceUrl(QStringLiteral("/linked")).toString().toUpper()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, OnlineTest::kPatience));
  });
  EXPECT_EQ(form.Result, Outcome::Finished);
  EXPECT_FALSE(form.Error);
}

TEST_F(LinkFormTest, editsWithTheFirstRefreshFlowTurnedIntoAnEditAndReportsAFailedRequest) {
  server.scripted.insert(
      "link", TestServers::jsonReply({{"linkForm", "<a href='x?flow=refresh'>a</a> flow=refresh"}}));
  CoinwickConnectFIWindow edit(true, QStringLiteral("9001"), true);
  OnlineTest::showModally(edit, [&] {
    ASSERT_TRUE(formShown());
    EXPECT_EQ(page->html(), QStringLiteral("<a href='x?flow=edit'>a</a> flow=refresh"));
    EXPECT_EQ(server.bodies.last().value("refresh").toString(), QStringLiteral("True"));
    EXPECT_EQ(server.bodies.last().value("providerAccountId").toString(), QStringLiteral("9001"));
    edit.close();
  });
  EXPECT_EQ(edit.Result, Outcome::Closed);

  server.scripted.insert("link", TestServers::jsonReply({{"errorMessage", "no such provider"}}, 500));
  CoinwickConnectFIWindow failed(true, QStringLiteral("1"), false);
  bool closedBeforeMessage = false;
  OnlineTest::showModally(failed, [&] {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->messages().isEmpty(); }, OnlineTest::kPatience));
    closedBeforeMessage = !failed.isVisible();
  });
  EXPECT_TRUE(closedBeforeMessage);
  EXPECT_TRUE(failed.Error);
  EXPECT_EQ(failed.Result, Outcome::LinkFailed);
  EXPECT_EQ(prompts->messages().last().text, QStringLiteral(R"({"errorMessage":"no such provider"})"));
}

// A page of the flow that fails names its host as the questions do, in its ASCII form: a
// look-alike of another script shows as what it is, beside its port.
TEST_F(LinkFormTest, aFailedPageNamesItsHostInItsAsciiForm) {
  CoinwickConnectFIWindow form(false, QString(), false);
  OnlineTest::showModally(form, [&] {
    ASSERT_TRUE(formShown());
    emit page->certificateRefused(QUrl(QString::fromUtf8("https://\xD0\xB0pple.com:8443/link")),
                                  QStringLiteral("expired"));
  });
  EXPECT_EQ(form.Result, Outcome::LinkFailed);
  EXPECT_TRUE(form.FailureText.contains(QStringLiteral("xn--pple-43d.com:8443 (")))
      << form.FailureText.toStdString();
  EXPECT_FALSE(form.FailureText.contains(QString::fromUtf8("\xD0\xB0"))) << form.FailureText.toStdString();
}

// A page maker that could make no page (the web engine as root without its setting) has said
// why and what the user can do: the form adds no second box, open or unseen. Without any page
// maker the form says once that no page can be shown.
TEST_F(LinkFormTest, whenNoPageCanBeMadeTheUserHearsItOnce) {
  const QString why = QStringLiteral(
      "Web pages can't be shown while the program runs as root. Start it as your own user, or "
      "with the setting QTWEBENGINE_DISABLE_SANDBOX=1.");
  for (const bool maker : {true, false}) {
    for (const bool silent : {false, true}) {
      SCOPED_TRACE(std::string(maker ? "maker" : "none") + (silent ? " unseen" : " open"));
      const qsizetype before = prompts->messages().size();
      if (maker)
        CoinwickConnectFIWindow::PageMaker() = [why](QObject*) -> Platform::WebView::WebPage* {
          Platform::msgBox(why);
          return nullptr;
        };
      else
        CoinwickConnectFIWindow::PageMaker() = nullptr;
      CoinwickConnectFIWindow form(silent, silent ? QStringLiteral("9001") : QString(), false);
      form.CloseOnLoad = silent;
      OnlineTest::showModally(form, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, OnlineTest::kPatience));
      });
      EXPECT_TRUE(form.Error);
      EXPECT_EQ(form.Result, Outcome::LinkFailed);
      EXPECT_FALSE(form.FailureText.isEmpty());
      QStringList said;
      for (const auto& m : prompts->messages().mid(before)) said << m.text;
      const QStringList expected = maker    ? QStringList{why}
                                   : silent ? QStringList{}
                                            : QStringList{form.FailureText};
      EXPECT_EQ(said, expected) << said.join(u'|').toStdString();
      for (const QString& text : said) EXPECT_FALSE(text.endsWith(u": Error")) << text.toStdString();
    }
  }
}

TEST_F(LinkFormTest, silentlyClosesOnAResultShowsItselfForTheUserAndGivesUpInTime) {
  struct Case {
    const char* markup;
    Outcome outcome;  // Pending: the window came back for the user
    const char* phrase;
  };
  const Case cases[] = {
      {"<p>Your accounts have been UPDATED.</p>", Outcome::Updated,
       "your accounts have been updated"},
      {"<p>There was a problem updating account data.</p>", Outcome::ErrorPhrase,
       "problem updating account"},
      // The later phrase of the table wins: the user is asked rather than the window closed.
      {"<p>your accounts have been updated</p><div id=\"captchaBox\"></div>", Outcome::Pending,
       "captchabox"},
      {"<p>Security Question Label</p>", Outcome::TimedOut, ""},
  };
  for (const Case& c : cases) {
    CoinwickConnectFIWindow form(true, QStringLiteral("9001"), false);
    form.oldLeft = 40;
    form.oldTop = 50;
    form.oldWidth = 700;
    form.oldHeight = 600;
    form.setGeometry(-850, -750, 0, 0);
    form.CloseOnLoad = true;
    // Only the case that waits for it meets the time-out.
    form.tmrTimeout->Period(c.outcome == Outcome::TimedOut ? 300 : 600000);
    OnlineTest::showModally(form, [&] {
      ASSERT_TRUE(formShown());
      page->pages.insert(linkUrl(QStringLiteral("/link/step")),
                         QStringLiteral("<html><head><title>Step</title></head><body>") +
                             QString::fromUtf8(c.markup) + QStringLiteral("</body></html>"));
      page->navigate(linkUrl(QStringLiteral("/link/step")));
      if (c.outcome != Outcome::Pending) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, OnlineTest::kPatience));
        return;
      }
      ASSERT_TRUE(QTest::qWaitFor([&] { return form.geometry() == QRect(40, 50, 700, 600); },
                                  OnlineTest::kPatience));
      // Waiting for the user has no time limit.
      EXPECT_EQ(form.tmrTimeout->RunMode(), 0);
      form.close();
    });
    EXPECT_EQ(form.Result, c.outcome == Outcome::Pending ? Outcome::Closed : c.outcome) << c.markup;
    EXPECT_EQ(form.Phrase, QString::fromUtf8(c.phrase)) << c.markup;
    EXPECT_FALSE(form.Error);
  }
}

// The refresh walk's form as its opener makes it: kept off the screen, it ends at once when its
// page cannot load or its certificate is refused, never waiting for the time-out, and keeps why,
// naming the host, for the download's end page rather than a box over a window nobody sees.
TEST_F(LinkFormTest, theUnseenRefreshFormEndsAtOnceWhenItsPageCannotLoad) {
  const UI::WindowOpeners saved = UI::windowOpeners();
  CWConnect::InstallRefreshWindows();
  const auto open = UI::windowOpeners().Find<ConnectAutoRefreshWindow::RefreshForm>(
      ConnectAutoRefreshWindow::RefreshFormOpener());
  ASSERT_TRUE(open);
  const QUrl bank(QStringLiteral("https://bank.example/login"));
  enum class Fault { Certificate, Down };
  for (const Fault fault : {Fault::Certificate, Fault::Down}) {
    SCOPED_TRACE(int(fault));
    Outcome outcome = Outcome::Pending;
    QString failure;
    bool unseen = false;
    // Not modal, the form is met from the event loop that waits for it.
    QTimer::singleShot(0, [&] {
      CoinwickConnectFIWindow* form = nullptr;
      for (QWidget* w : UI::windowList())
        if (auto* f = qobject_cast<CoinwickConnectFIWindow*>(w); f && f->isVisible()) form = f;
      ASSERT_TRUE(form);
      unseen = form->testAttribute(Qt::WA_DontShowOnScreen) && !form->isModal();
      ASSERT_TRUE(formShown());
      if (fault == Fault::Certificate)
        emit page->certificateRefused(bank, QStringLiteral("The authority is not trusted"));
      else
        emit page->loadFinished(bank, false);
      EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, OnlineTest::kPatience));
      outcome = form->Result;
      failure = form->FailureText;
      EXPECT_TRUE(form->Error);
    });
    const int before = int(prompts->messages().size());
    open(nullptr, QStringLiteral("9001"));
    EXPECT_TRUE(unseen);
    EXPECT_EQ(outcome, Outcome::LinkFailed);
    EXPECT_EQ(prompts->messages().size(), before);
    EXPECT_TRUE(failure.contains(u"bank.example")) << failure.toStdString();
    EXPECT_TRUE(failure.contains(fault == Fault::Certificate ? u"The authority is not trusted"
                                                             : u"did not load"))
        << failure.toStdString();
  }
  UI::windowOpeners() = saved;
}

// The bank asks the user something: the unseen form comes on the screen at its own place,
// naming in its title the host whose page asks for the bank's credentials, and waits for the
// user without a time-out.
TEST_F(LinkFormTest, theUnseenRefreshFormComesIntoSightNamingThePagesHostWhenTheBankAsks) {
  const UI::WindowOpeners saved = UI::windowOpeners();
  CWConnect::InstallRefreshWindows();
  const auto open = UI::windowOpeners().Find<ConnectAutoRefreshWindow::RefreshForm>(
      ConnectAutoRefreshWindow::RefreshFormOpener());
  ASSERT_TRUE(open);
  Outcome outcome = Outcome::Pending;
  QString phrase;
  bool cameIntoSight = false;
  QTimer::singleShot(0, [&] {
    CoinwickConnectFIWindow* form = nullptr;
    for (QWidget* w : UI::windowList())
      if (auto* f = qobject_cast<CoinwickConnectFIWindow*>(w); f && f->isVisible()) form = f;
    ASSERT_TRUE(form);
    ASSERT_TRUE(formShown());
    EXPECT_FALSE(form->windowHandle() && form->windowHandle()->isExposed());
    // Its own size where the screen has room for it, else as large as the room lets it be.
    const QRect place(form->oldLeft, form->oldTop, form->oldWidth, form->oldHeight);
    const QRect room = form->screen()->availableGeometry();
    EXPECT_EQ(place.size(), QSize(850, 750).boundedTo(room.size()).expandedTo(QSize(600, 400)));
    EXPECT_TRUE(room.contains(place.topLeft())) << place.x() << "," << place.y();
    page->pages.insert(linkUrl(QStringLiteral("/link/mfa")),
                       QStringLiteral("<html><head><title>Security question</title></head>"
                                      "<body><div id=\"captchaBox\"></div></body></html>"));
    page->navigate(linkUrl(QStringLiteral("/link/mfa")));
    cameIntoSight = QTest::qWaitForWindowExposed(form, OnlineTest::kPatience);
    EXPECT_FALSE(form->testAttribute(Qt::WA_DontShowOnScreen));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Coinwick Connect - 127.0.0.1"));
    EXPECT_EQ(form->size(), place.size());
    // Its title bar on the screen.
    EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry().topLeft()))
        << form->frameGeometry().x() << "," << form->frameGeometry().y();
    EXPECT_EQ(form->tmrTimeout->RunMode(), 0);
    form->close();
    outcome = form->Result;
    phrase = form->Phrase;
  });
  open(nullptr, QStringLiteral("9001"));
  EXPECT_TRUE(cameIntoSight);
  EXPECT_EQ(outcome, Outcome::Closed);
  EXPECT_EQ(phrase, QStringLiteral("captchabox"));
  UI::windowOpeners() = saved;
}

TEST_F(LinkFormTest, newWindowsGoToTheBrowserOrFallBackToTheFormOnce) {
  CoinwickConnectFIWindow form(false, QString(), false);
  QString fallbackFile;
  OnlineTest::showModally(form, [&] {
    ASSERT_TRUE(formShown());
    const QUrl help = linkUrl(QStringLiteral("/link/help"));
    page->requestNewWindow(help);
    ASSERT_EQ(form.WebWindows.size(), 1);
    winWeb* web = form.WebWindows[0];
    EXPECT_EQ(web->fiWindow, &form);
    EXPECT_FALSE(web->isVisible());
    EXPECT_EQ(desktop.addresses, QList<QUrl>{help});
    EXPECT_EQ(web->Timer1->RunMode(), 0);
    // A page cannot hand the browser anything but a web address.
    web->HTMLViewer1_CancelLoad(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(desktop.addresses.size(), 1);

    // A window that gets no address: the message, the form again, and the browser.
    page->navigate(linkUrl(QStringLiteral("/link/mfa")));
    page->requestNewWindow(QUrl());
    ASSERT_EQ(form.WebWindows.size(), 2);
    winWeb* fallback = form.WebWindows[1];
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.addresses.size() == 2; }, OnlineTest::kPatience));
    EXPECT_EQ(prompts->messages().last().text,
              Strings::kThisFinancialInstitutionRequires() + QStringLiteral("\n\n") +
                  Strings::kYourWebBrowserWillNowBeLaunched());
    EXPECT_TRUE(page->html().contains(QStringLiteral("/link/start")));
    fallbackFile = desktop.addresses[1].toLocalFile();
    EXPECT_EQ(fallbackFile, fallback->FormFile());
    EXPECT_EQ(QFileInfo(fallbackFile).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    // A later load still goes to the browser; the fallback does not come again.
    fallback->HTMLViewer1_CancelLoad(help);
    EXPECT_EQ(desktop.addresses.size(), 3);
    form.close();
  });
  EXPECT_FALSE(fallbackFile.isEmpty());
  EXPECT_FALSE(QFile::exists(fallbackFile));
  EXPECT_TRUE(form.WebWindows.isEmpty());

  // A silent form opens no window at all.
  CoinwickConnectFIWindow silent(true, QStringLiteral("9001"), false);
  silent.CloseOnLoad = true;
  OnlineTest::showModally(silent, [&] {
    ASSERT_TRUE(formShown());
    page->requestNewWindow(linkUrl(QStringLiteral("/link/help")));
    EXPECT_TRUE(silent.WebWindows.isEmpty());
    silent.close();
  });
}

TEST_F(LinkFormTest, closingTheSignInWindowClosesAnOpenForm) {
  auto* form = new CoinwickConnectFIWindow(false, QString(), false);
  UI::OpenWindow(form, false, false, nullptr);
  QPointer<CoinwickConnectFIWindow> watched(form);
  ASSERT_TRUE(formShown());
  CoinwickConnectSigninWindow signin;
  {
    UI::ScopedModalHandler handler([](QWidget*) {});  // closed by its close box
    UI::OpenWindow(&signin, true, false, nullptr);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return !watched || !watched->isVisible(); }, OnlineTest::kPatience));
  EXPECT_FALSE(signin.Success);
}

// The refresh window (a frame of 420 x 126 with margins 3, 23, 3, 3) and the 850 x 750 page
// once it comes into sight: one above the other with 8 between them where both fit, the page
// lower where that makes them fit, else the page alone centred within the room and the refresh
// window where it was.
TEST(WaitingPageTest, theRefreshWindowStandsAboveThePageWhereBothFit) {
  struct Case {
    const char* screen;
    QRect room;
    QRect page;
    std::optional<QPoint> walk;
  };
  // Column: 126 + 8 + 776 = 910 high; the page's frame 856 wide.
  const Case cases[] = {
      {"1600 x 1000", QRect(0, 0, 1600, 1000), QRect(375, 202, 850, 750), QPoint(590, 45)},
      {"a panel above", QRect(0, 30, 1600, 970), QRect(375, 217, 850, 750), QPoint(590, 60)},
      // 700 - 134 - 26 = 540 high.
      {"1024 x 700", QRect(0, 0, 1024, 700), QRect(87, 157, 850, 540), QPoint(302, 0)},
      // 500 - 134 - 26 = 340 is too low: the page alone, 794 x 474, fills the room.
      {"800 x 500", QRect(0, 0, 800, 500), QRect(3, 23, 794, 474), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const CWConnect::WaitingPlaces places = CWConnect::WaitingPagePlaces(
        c.room, QSize(850, 750), QSize(420, 126), QMargins(3, 23, 3, 3));
    EXPECT_EQ(places.page, c.page);
    EXPECT_EQ(places.walk, c.walk);
  }
  // Without a refresh window the page alone is centred.
  const CWConnect::WaitingPlaces alone = CWConnect::WaitingPagePlaces(
      QRect(0, 0, 1600, 1000), QSize(850, 750), QSize(), QMargins(3, 23, 3, 3));
  EXPECT_EQ(alone.page, QRect(375, 135, 850, 750));
  EXPECT_EQ(alone.walk, std::nullopt);
}

// The two on common screens with the main window maximized (its title bar the room's top 23,
// 12 at twice the scale) or placed by the user: side by side where one above the other would
// leave the page shorter, and the refresh window never over the bar where a way avoids it.
TEST(WaitingPageTest, theRefreshWindowStandsBesideThePageOnAShortScreenAndOffTheTitleBar) {
  struct Case {
    const char* screen;
    QRect room, titleBar;
    QSize walk;
    QMargins frame;
    QRect page;
    QPoint walkAt;
  };
  const QMargins frame(3, 23, 3, 3), doubled(2, 12, 2, 2);
  const QSize walk(420, 126), walkDoubled(418, 114);
  const Case cases[] = {
      // Above: 126 + 8 + 750 + 26 = 910 high, clear of the bar; beside is no larger.
      {"1600 x 1000", QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 23), walk, frame,
       QRect(375, 202, 850, 750), QPoint(590, 45)},
      // Above covers the bar at 45..170: the column goes below it, 83 + (917 - 910) / 2 = 86.
      {"1600 x 1000, main window placed", QRect(0, 0, 1600, 1000), QRect(100, 60, 1400, 23), walk,
       frame, QRect(375, 243, 850, 750), QPoint(590, 86)},
      // Above leaves 850 x 585 below the bar, beside 850 x 742: 856 + 8 + 420 = 1284 wide from
      // 41, the refresh window level with the page's middle, (768 - 126) / 2 = 321.
      {"1366 x 768", QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 23), walk, frame,
       QRect(44, 23, 850, 742), QPoint(905, 321)},
      // Beside: 1280 - 420 - 8 - 6 = 846 wide, 694 high, against 850 x 537 above.
      {"1280 x 720", QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 23), walk, frame,
       QRect(3, 23, 846, 694), QPoint(860, 297)},
      // No room beside (606 + 8 + 420 > 1024): above, below the bar, 745 - 160 = 585 high.
      {"1024 x 768", QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 23), walk, frame,
       QRect(87, 180, 850, 585), QPoint(302, 23)},
      // 1280 x 800 of room: beside keeps the whole page, 854 + 8 + 418 = 1280 wide, the page's
      // frame from (800 - 764) / 2 = 18, the refresh window at 18 + (764 - 114) / 2 = 343.
      {"2560 x 1600 at 200%", QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 12), walkDoubled, doubled,
       QRect(2, 30, 850, 750), QPoint(862, 343)},
      // Below the bar the page would be 377 high, under its least 400, and there is no room
      // beside: the refresh window stays above the page, over the bar.
      {"1024 x 560", QRect(0, 0, 1024, 560), QRect(0, 0, 1024, 23), walk, frame,
       QRect(87, 157, 850, 400), QPoint(302, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const CWConnect::WaitingPlaces places =
        CWConnect::WaitingPagePlaces(c.room, QSize(850, 750), c.walk, c.frame, c.titleBar);
    EXPECT_EQ(places.page, c.page);
    ASSERT_TRUE(places.walk);
    EXPECT_EQ(*places.walk, c.walkAt);
    // Both whole in the room, apart.
    const QRect pageFrame = places.page.marginsAdded(c.frame), walkFrame(*places.walk, c.walk);
    EXPECT_TRUE(c.room.contains(pageFrame)) << pageFrame.x() << "," << pageFrame.y();
    EXPECT_TRUE(c.room.contains(walkFrame));
    EXPECT_FALSE(pageFrame.intersects(walkFrame));
  }
}

// The page's own frame, known once it is in sight, keeps it within the room: what passes the
// right or bottom edge comes off its size, a top-left outside moves in.
TEST(WaitingPageTest, thePageFitsTheRoomWithItsOwnFrame) {
  const QRect room(0, 0, 1366, 768);
  const QMargins frame(1, 20, 1, 5);
  const struct {
    const char* name;
    QRect inner, fitted;
  } cases[] = {
      // Placed with the refresh window's 1-deep bottom: 4 past the room's bottom.
      {"deeper bottom", QRect(45, 20, 850, 747), QRect(45, 20, 850, 743)},
      {"inside", QRect(45, 30, 850, 700), QRect(45, 30, 850, 700)},
      {"past the right", QRect(600, 30, 850, 700), QRect(600, 30, 765, 700)},
      {"above the room", QRect(45, 10, 850, 700), QRect(45, 20, 850, 700)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CWConnect::PageWithinRoom(c.inner, frame, room), c.fitted);
  }
}

// What the refresh window says the bank's page waits for, by the phrase that brought it.
TEST(WaitingPageTest, theRefreshWindowSaysWhatTheBanksPageWaitsFor) {
  const struct {
    const char* phrase;
    const char* host;
    const char* text;
  } cases[] = {
      {"verify credentials", "bank.example",
       "The bank's page at bank.example is waiting for you to sign in."},
      {"New Authentication Required", "bank.example:8443",
       "The bank's page at bank.example:8443 is waiting for you to sign in."},
      {"securitykeylabel", "bank.example",
       "The bank's page at bank.example is waiting for you to enter the code the bank sent you."},
      {"questionlabel", "", "The bank's page is waiting for you to answer a security question."},
      {"captchabox", "bank.example",
       "The bank's page at bank.example is waiting for you to type the characters it shows."},
      {"something new", "bank.example", "The bank's page at bank.example is waiting for you."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(
        CWConnect::WaitingPageText(QString::fromLatin1(c.phrase), QString::fromLatin1(c.host)),
        QString::fromLatin1(c.text))
        << c.phrase;
}

}  // namespace
