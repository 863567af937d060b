// The update check: reading the reply, comparing versions, the once-a-day rule, what a quiet
// and a reporting check say, and the settings the reply delivers.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "UpdateTestSupport.h"
#include "Waits.h"
#include "app/App.h"
#include "app/UpdateCheck.h"
#include "app/windows/SoftwareUpdateWindow.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "platform/htmlviewer/HTMLViewer.h"
#include "platform/services/Clock.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomPushButton.h"

namespace {

using UpdateCheck::Version;

// The value comes back raw: blanks stay, as in " 3 ", and entities such as &amp; are not decoded.
// An element that is missing, unclosed or closed before it opens gives an empty string, the same
// as an empty element would.
TEST(UpdateReplyTest, parseKeyFindsTheFirstElementWithoutRegardToCase) {
  struct Case {
    const char* key;
    const char* text;
    const char* value;
  };
  const Case cases[] = {
      {"major-linux", "<major-linux>25</major-linux>", "25"},
      {"translate", "x <TRANSLATE>TRUE</Translate> y", "TRUE"},
      {"bug-linux", "<bug-linux> 3 </bug-linux><bug-linux>9</bug-linux>", " 3 "},
      {"minor-linux", "<minor-linux>4", ""},                // no closing tag
      {"minor-linux", "</minor-linux>4<minor-linux>", ""},  // closing before opening
      {"linux", "<major-linux>25</major-linux>", ""},       // never inside a longer key
      {"ofx-app-ver", "<ofx-app-ver>&amp;</ofx-app-ver>", "&amp;"},
      {"download-linux", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cAutoUpdate::ParseKey(c.key, c.text), QString::fromUtf8(c.value)) << c.key << c.text;
}

// Reading stops at the first character that doesn't fit, so "7x" gives 7, and text without a
// leading number gives 0 instead of an error. Cutting toward zero shows with -3.5, which gives -3
// where rounding down would give -4. Leading zeros don't mean octal: "0014" is 14.
TEST(UpdateReplyTest, numbersAreTheLeadingDecimalCutTowardZero) {
  const std::pair<const char*, qint64> cases[] = {{"25", 25},   {"25.9", 25}, {"", 0},
                                                  {"abc", 0},   {"7x", 7},    {" 7", 7},
                                                  {"-3.5", -3}, {"0014", 14}};
  for (const auto& [text, number] : cases) EXPECT_EQ(UpdateCheck::ReadNumber(text), number) << text;
}

// Parts are compared from major to bug and the first difference settles it. Against 25.0.14 the
// release 25.1.0 is newer because 1 > 0 in the minor part, before the lower bug number counts;
// 24.9.99 is older by its major part alone. A release of 0.0.0, which is what three empty values
// read as, is not newer.
TEST(UpdateReplyTest, aReleaseIsNewerByTheFirstPartThatDiffers) {
  const Version running{25, 0, 14};
  struct Case {
    Version reply;
    bool newer;
  };
  const Case cases[] = {
      {{25, 0, 14}, false}, {{25, 1, 0}, true},  {{25, 0, 0}, false}, {{24, 9, 99}, false},
      {{26, 0, 0}, true},   {{25, 0, 15}, true}, {{0, 0, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UpdateCheck::IsNewer(running, c.reply), c.newer)
        << c.reply.major << "." << c.reply.minor << "." << c.reply.bug;
}

// Blanks around the digits are trimmed first. After that one wrong character refuses the whole
// value, so "27a0" does not become 27. The last case holds Arabic-Indic digits, which are digits
// in Unicode but are not accepted. Seven digits are already too long.
TEST(UpdateReplyTest, onlyAShortDigitStringIsTakenAsTheOfxVersion) {
  const std::pair<const char*, const char*> cases[] = {
      {"2700", "2700"}, {" 2700\n", "2700"}, {"27a0", ""}, {"1234567", ""}, {"<b>2700</b>", ""},
      {"", ""},         {"-100", ""},        {"٢٧٠٠", ""}};
  for (const auto& [value, taken] : cases)
    EXPECT_EQ(UpdateCheck::AcceptedOfxAppVer(QString::fromUtf8(value)), QString::fromUtf8(taken))
        << value;
}

// The stored day counts from its midnight. At 00:05 on March 10 a check stored for March 9 is 24
// hours and 5 minutes old and so due, however late on March 9 it really ran. A stored day in the
// future is not due, an unreadable one is, and force overrides the date.
TEST(UpdateReplyTest, anUnforcedCheckWaitsForAFullDaySinceTheStoredDay) {
  const QDateTime fiveAfterMidnight(QDate(2025, 3, 10), QTime(0, 5));
  struct Case {
    const char* stored;
    bool force;
    bool due;
  };
  const Case cases[] = {
      {"2025-03-10", true, true},  {"2025-03-10", false, false}, {"2025-03-09", false, true},
      {"1990-01-01", false, true}, {"2025-03-12", false, false}, {"not a date", false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UpdateCheck::IsDue(c.stored, fiveAfterMidnight, c.force), c.due) << c.stored;
  // Both sides of the limit: 23 hours and 59 minutes after the stored midnight is too early,
  // exactly 24 hours is enough.
  EXPECT_FALSE(
      UpdateCheck::IsDue("2025-03-12", QDateTime(QDate(2025, 3, 12), QTime(23, 59)), false));
  EXPECT_TRUE(UpdateCheck::IsDue("2025-03-12", QDateTime(QDate(2025, 3, 13), QTime(0, 0)), false));
}

class UpdateCheckTest : public AppTest::OnlineTest {};

TEST_F(UpdateCheckTest, theAddressesComeFromTheUpdateHostSetting) {
  EXPECT_EQ(UpdateCheck::ReplyUrl().toString(), server.url(replyPath()));
  // The language enters the path only when translation is on and the language isn't English, so
  // "de" with the flag off and "en" with it on give the same address.
  EXPECT_EQ(UpdateCheck::ReleaseNotesUrl(false, "de").toString(), server.url(notesPath()));
  EXPECT_EQ(UpdateCheck::ReleaseNotesUrl(true, "en").toString(), server.url(notesPath()));
  EXPECT_EQ(UpdateCheck::ReleaseNotesUrl(true, "de").toString(), server.url("/de" + notesPath()));

  // Downloads only over https from the update host itself.
  EXPECT_TRUE(UpdateCheck::IsAllowedDownloadUrl(QUrl(server.url("/files/update.zip"))));
  // Each address breaks a different condition: the scheme, the host, the port, a user name with
  // password, a local file and an empty address. Matching the host alone is therefore not enough.
  const QString port = QString::number(server.port());
  for (const QString& other :
       {"http://127.0.0.1:" + port + "/update.zip", "https://127.0.0.2:" + port + "/update.zip",
        QStringLiteral("https://127.0.0.1:1/update.zip"),
        "https://u:p@127.0.0.1:" + port + "/a.zip", QStringLiteral("file:///tmp/update.zip"),
        QString()})
    EXPECT_FALSE(UpdateCheck::IsAllowedDownloadUrl(QUrl(other))) << other.toStdString();

  // The setting has to be a bare host. With a blank, a path, a user name or a scheme in it the
  // update check counts as not configured, and the reply address is empty instead of being built
  // from a part of the setting.
  for (const char* bad : {"", "  ", "host/path", "user@host", "https://host"}) {
    Preferences::UpdateHost = bad;
    EXPECT_FALSE(UpdateCheck::IsConfigured()) << bad;
    EXPECT_TRUE(UpdateCheck::ReplyUrl().isEmpty()) << bad;
  }
}

TEST_F(UpdateCheckTest, anUpToDateReplySetsTheDayTheOfxVersionAndTheLanguageFlag) {
  Platform::Clock::setNow(QDateTime(QDate(2025, 6, 2), QTime(9, 0)));
  // The arguments of versionReply are added to the running version, so three zeros describe the
  // release that is running.
  server.route(replyPath(), versionReply(0, 0, 0) +
                                "<ofx-app-ver>2700</ofx-app-ver><TRANSLATE>True</TRANSLATE>");
  // The first argument asks for a spoken result, the second forces the check. Unforced, this one
  // still runs because the stored day of a fresh fixture is 1990-01-01.
  app().CheckUpdate(true, false);
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text, Strings::kYourSoftwareIsAlreadyUpToDate());
  EXPECT_EQ(Preferences::LastUpdateCheck, QStringLiteral("2025-06-02"));
  EXPECT_EQ(Preferences::OFXAppVer, QStringLiteral("2700"));
  EXPECT_TRUE(app().TranslateURLs);
  // Without an offer the release notes are not fetched.
  EXPECT_EQ(server.requests, QStringList{replyPath()});

  // A quiet check of an older or equal release says nothing; a reply without the flag clears it.
  server.route(replyPath(), versionReply(-1, 5, 5) + "<ofx-app-ver>evil; DROP</ofx-app-ver>");
  app().CheckUpdate(false, true);
  EXPECT_EQ(prompts->messages().size(), 1);
  EXPECT_FALSE(app().TranslateURLs);
  EXPECT_EQ(Preferences::OFXAppVer, QStringLiteral("2700"));  // not a short digit string
}

TEST_F(UpdateCheckTest, anUnforcedCheckAsksAtMostOncePerDayAndAForcedOneAlways) {
  server.route(replyPath(), versionReply(0, 0, 0));
  Platform::Clock::setNow(QDateTime(QDate(2025, 6, 2), QTime(8, 0)));
  app().CheckUpdate(false, true);   // the start-up check
  app().CheckUpdate(false, false);  // the main window's timer the same day
  EXPECT_EQ(server.requests.size(), 1);
  app().CheckUpdate(false, true);
  EXPECT_EQ(server.requests.size(), 2);
  // Only 16 hours and 1 minute after the first check, but the date has changed, and the date is
  // all that is stored.
  Platform::Clock::setNow(QDateTime(QDate(2025, 6, 3), QTime(0, 1)));
  app().CheckUpdate(false, false);
  EXPECT_EQ(server.requests.size(), 3);
  EXPECT_TRUE(prompts->asked.isEmpty());
}

TEST_F(UpdateCheckTest, aFailedRequestIsReportedOnlyWhenAskedAndChangesNothingButTheDay) {
  // Values that differ from what the error page carries, so that taking anything from the body of
  // a failed reply would show.
  Preferences::OFXAppVer = "2650";
  app().TranslateURLs = true;
  server.route(replyPath(), "<html>Server error <translate>false</translate></html>", 503);
  app().CheckUpdate(false, true);
  EXPECT_TRUE(prompts->asked.isEmpty());
  // The day is stored although the request failed, so an unforced check does not ask again before
  // tomorrow.
  EXPECT_EQ(Preferences::LastUpdateCheck, Platform::Clock::today().toString("yyyy-MM-dd"));

  app().CheckUpdate(true, true);
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_TRUE(prompts->messages().first().text.contains("503"));
  EXPECT_EQ(Preferences::OFXAppVer, QStringLiteral("2650"));
  EXPECT_TRUE(app().TranslateURLs);
}

// The server's reason phrase reaches the message short and inert, however long it is.
TEST_F(UpdateCheckTest, aFailedRequestQuotesTheServersReasonShortAndInert) {
  // The head is written out byte by byte here because the reason phrase has to carry control
  // characters and far more text than a message should show.
  TestSupport::HttpsTestServer::Reply refused;
  refused.rawHead = "HTTP/1.1 503 Busy\x1b[2J\xc2\x85now " + QByteArray(50000, 'r') +
                    "\r\nContent-Length: 0\r\n\r\n";
  server.route(replyPath(), refused);
  app().CheckUpdate(true, true);
  ASSERT_EQ(prompts->messages().size(), 1);
  // Counting the bytes: "Busy" 4, ESC 1, "[2J" 3, 0xC2 1, 0x85 1 and "now " 4 make 14, which
  // leaves 186 of the 200 for the letter r. ESC and 0x85 are control characters and become blanks,
  // 0xC2 is a letter in Latin-1 and stays, and the ellipsis marks the cut.
  const QString text = prompts->messages().first().text;
  // The reason read as Latin-1: "Busy", ESC, "[2J", two C1 controls... 200 characters at most.
  EXPECT_TRUE(text.contains("503 (Busy [2J" + QString(QChar(0xC2)) + " now " + QString(186, u'r') +
                            QChar(0x2026) + ")"))
      << text.left(300).toStdString();
  EXPECT_LT(text.size(), 400);
}

TEST_F(UpdateCheckTest, aServerThatNeverAnswersCannotHoldTheCheckForever) {
  TestSupport::HttpsTestServer::Reply silent;
  silent.hang = true;
  server.route(replyPath(), silent);
  // The limit is static, so it holds for both checks below. The 10 seconds allowed further down
  // leave a slow machine plenty of room above these 600 ms.
  cAutoUpdate::CheckTimeoutMs = 600;
  QElapsedTimer clock;
  clock.start();
  app().CheckUpdate(false, true);
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_TRUE(prompts->asked.isEmpty());
  app().CheckUpdate(true, true);
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text, QStringLiteral("The request timed out."));
}

TEST_F(UpdateCheckTest, withoutAnUpdateHostNothingIsAskedAndOnlyTheUsersCheckSaysSo) {
  Preferences::UpdateHost.clear();
  app().CheckUpdate(false, true);
  EXPECT_TRUE(prompts->asked.isEmpty());
  app().CheckUpdate(true, true);
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_TRUE(prompts->messages().first().text.contains(QStringLiteral("UpdateHost")));
  // A check that could not ask anyone does not use up the day, so the next one is due as soon as a
  // host is set.
  EXPECT_EQ(Preferences::LastUpdateCheck, QStringLiteral("1990-01-01"));
  // Lets the event loop run, so that a request sent late would still reach the server and be
  // counted.
  QTest::qWait(20);
  EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UpdateCheckTest, aNewerReleaseIsOfferedEvenByAQuietCheckAndRemindLaterStoresNothing) {
  // The bug number is one lower than the running one; the higher minor part alone makes this
  // release newer.
  server.route(replyPath(), versionReply(0, 1, -1) +
                                "<translate>true</translate>"
                                "<download-linux>" +
                                server.url("/u.zip").toUtf8() + "</download-linux>");
  server.route(notesPath(), "<html><body><h1>What's new</h1><p>Faster.</p></body></html>");
  QStringList seen;
  {
    // The handler has to be in place before the check, because the offer is modal and CheckUpdate
    // does not return until it is closed. The block ends the handler's life before the second one
    // below is installed.
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* offer = qobject_cast<SoftwareUpdateWindow*>(w);
      ASSERT_NE(offer, nullptr);
      seen << offer->windowTitle();
      EXPECT_TRUE(offer->Translate);
      // The button appears once the loading of the notes is over, so after this wait the text and
      // the cursor can be checked.
      ASSERT_TRUE(QTest::qWaitFor([&] { return offer->DownloadButton->isVisible(); }, 10000));
      EXPECT_TRUE(offer->RemindLaterButton->isVisible());
      EXPECT_TRUE(offer->HTMLViewer1->toPlainText().contains("Faster."));
      EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
      offer->RemindLaterButton->click();
    });
    app().CheckUpdate(false, true);
  }
  // The handler adds a title on each call, so a single entry also proves that the window opened
  // exactly once.
  EXPECT_EQ(seen, QStringList{"Software update - Coinwick"});
  // English: no language in the notes' address, even with translate.
  EXPECT_EQ(server.requests, (QStringList{replyPath(), notesPath()}));
  EXPECT_TRUE(prompts->asked.isEmpty());
  EXPECT_TRUE(desktop->launches.isEmpty());

  // The next forced check offers it again.
  int offers = 0;
  UI::ScopedModalHandler again([&](QWidget* w) {
    ++offers;
    w->close();
  });
  app().CheckUpdate(false, true);
  EXPECT_EQ(offers, 1);
}

TEST_F(UpdateCheckTest, releaseNotesThatFailToLoadAreReportedAndTheOfferGoesOn) {
  // The reply carries no download address; the offer is made on the version alone.
  server.route(replyPath(), versionReply(1, 0, 0));
  server.route(notesPath(), "gone", 404);
  bool buttonsShown = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* offer = qobject_cast<SoftwareUpdateWindow*>(w);
    ASSERT_NE(offer, nullptr);
    // The result is kept and checked after the check has returned, so the handler always goes on
    // to press the button that closes the modal window.
    buttonsShown = QTest::qWaitFor([&] { return offer->DownloadButton->isVisible(); }, 10000);
    offer->RemindLaterButton->click();
  });
  app().CheckUpdate(false, true);
  EXPECT_TRUE(buttonsShown);
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_TRUE(prompts->messages().first().text.startsWith(
      Strings::kErrorDisplayingSoftwareUpdateInformation() + ": "));
  EXPECT_TRUE(prompts->messages().first().text.contains("404"));
}

}  // namespace

namespace {

class StartupUpdateCheckTest : public AppTest::OnlineTest {
 protected:
  void TearDown() override {
    // The start-up does not wait for the check's answer; a request still out is abandoned here,
    // so the next test's start asks anew.
    const auto pending =
        app().findChildren<Platform::Http::Connection*>(QString(), Qt::FindDirectChildrenOnly);
    // The list is a copy of the child pointers, so deleting a child while walking it is fine. This
    // has to come before the base class tears down, as the requests belong to the application.
    for (Platform::Http::Connection* request : pending) delete request;
    OnlineTest::TearDown();
  }
};

TEST_F(StartupUpdateCheckTest, aServerThatNeverAnswersDoesNotHoldTheStartUp) {
  TestSupport::HttpsTestServer::Reply silent;
  silent.hang = true;
  server.route(replyPath(), silent);
  QElapsedTimer clock;
  clock.start();
  app().Initialize();
  EXPECT_LT(clock.elapsed(), 5000);  // the request's own time-out is a minute
  // Initialize only starts the request, which goes out once events are handled. That is why the
  // server's list is waited for and not compared at once.
  EXPECT_WAIT_EQ(server.requests, QStringList{replyPath()}, 5000)
      << server.requests.join(", ").toStdString();
  // The day is stored without waiting for the answer.
  EXPECT_EQ(Preferences::LastUpdateCheck, Platform::Clock::today().toString("yyyy-MM-dd"));
  EXPECT_TRUE(prompts->asked.isEmpty());
}

TEST_F(StartupUpdateCheckTest, anAnswerThatComesLaterIsHandledWhenItComes) {
  TestSupport::HttpsTestServer::Reply slow;
  slow.body = versionReply(1, 0, 0) + "<ofx-app-ver>2800</ofx-app-ver>";
  // Eight bytes every 40 ms: the 31 bytes of the version element alone take about four pieces, so
  // the answer can't be complete when Initialize returns.
  slow.chunkSize = 8;
  slow.chunkDelayMs = 40;
  server.route(replyPath(), slow);
  server.route(notesPath(), "<html><body>New</body></html>");
  int offers = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    EXPECT_NE(qobject_cast<SoftwareUpdateWindow*>(w), nullptr);
    ++offers;
    w->close();
  });
  app().Initialize();
  EXPECT_EQ(offers, 0);  // the start-up went on without the answer
  // The wait handles events, and the offer opens from within it when the last piece has arrived.
  EXPECT_WAIT_EQ(offers, 1, 20000);
  EXPECT_EQ(Preferences::OFXAppVer, QStringLiteral("2800"));
  EXPECT_TRUE(prompts->asked.isEmpty());
}

TEST_F(StartupUpdateCheckTest, aReplyWithoutEndOrThatNeverPausesIsStoppedAndOffersNothing) {
  TestSupport::HttpsTestServer::Reply endless;
  // The newer version stands in the very first bytes. A check that used what had arrived before
  // the stop would make an offer, and the handler below would report it.
  endless.body = versionReply(1, 0, 0) + QByteArray(64 * 1024, ' ');
  endless.chunkSize = 64 * 1024;
  endless.chunkDelayMs = 1;
  endless.endless = true;
  // With no length announced the cap can't be taken from the header; it has to count the bytes
  // received. At 64 KiB a piece, 4 MiB are reached after 64 pieces.
  endless.announceLength = false;
  TestSupport::HttpsTestServer::Reply trickle;
  // More than 600 bytes at one every 50 ms need over 30 seconds, far beyond the 1.5 seconds the
  // check is given below.
  trickle.body = versionReply(1, 0, 0) + QByteArray(600, ' ');
  trickle.chunkSize = 1;
  trickle.chunkDelayMs = 50;  // well within the idle time-out, never done within the check's
  UI::ScopedModalHandler handler([](QWidget* w) {
    ADD_FAILURE() << "offered: " << w->metaObject()->className();
    w->close();
  });
  for (const auto& reply : {endless, trickle}) {
    // Only the size cap may end the endless reply, however slowly a busy machine sends it; the
    // trickle must outlast the check's time.
    cAutoUpdate::CheckTimeoutMs = reply.endless ? 600000 : 1500;
    server.requests.clear();
    server.route(replyPath(), reply);
    // The quiet check at the start: it ends by itself, and says nothing.
    app().CheckUpdateInBackground();
    // The request is a direct child of the application while it runs. Seeing it first gives the
    // wait below its meaning: the request was there and has ended.
    ASSERT_NE(app().findChild<Platform::Http::Connection*>(QString(), Qt::FindDirectChildrenOnly),
              nullptr);
    ASSERT_WAIT_TRUE(
        !app().findChild<Platform::Http::Connection*>(QString(), Qt::FindDirectChildrenOnly),
        30000);
    EXPECT_TRUE(prompts->asked.isEmpty());
    // The user's check says why.
    app().CheckUpdate(true, true);
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_TRUE(prompts->messages().first().text.contains(
        reply.endless ? "more than the 4 MiB allowed" : "timed out"))
        << prompts->messages().first().text.toStdString();
    // The next pass starts by expecting that nothing was asked, so this pass's message has to go.
    prompts->asked.clear();
  }
}

}  // namespace
