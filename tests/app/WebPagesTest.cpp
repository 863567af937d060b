// The maker's pages and the share messages as the browser or the mail program receives them,
// the two language rules, and the share prompt with its 30-day rule.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <functional>

#include "UpdateTestSupport.h"
#include "app/App.h"
#include "app/WebPages.h"
#include "app/windows/ErrorWindow.h"
#include "app/windows/ShareWindow.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Clock.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

namespace {

const QString kBase = QStringLiteral("https://www.coinwick.example");

class WebPagesTest : public AppTest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    Preferences::WebSiteAddress = kBase + "/";  // a trailing "/" is not doubled
  }
  void TearDown() override {
    // The application holds the translator without owning it, so it is taken out while the object
    // still exists and the next test starts without this language.
    if (language) QCoreApplication::removeTranslator(language.get());
    OnlineTest::TearDown();
  }
  void useLanguage(const QString& code) {
    // Assigning a new translator destroys the previous one, so a test can change language by
    // calling this again.
    language = std::make_unique<AppTest::LanguageTranslator>(code);
    QCoreApplication::installTranslator(language.get());
  }
  // Gives the recorded addresses in their encoded form, so that a comparison sees escapes such as
  // %20 exactly as they were handed over.
  QStringList opened() const {
    QStringList out;
    for (const QUrl& u : desktop->addresses) out << QString::fromUtf8(u.toEncoded());
    return out;
  }
  // The order of these calls is the order of the expected lists in the tests. A page added here
  // needs an entry at the same place in each list. The help manual is opened twice, to show that
  // page 0 is written out like any other number.
  void openEveryPage() {
    app().OpenAddingTransfers();
    app().OpenFeedback();
    app().OpenForgotPassword();
    app().OpenHelpManual(0);
    app().OpenHelpManual(14);
    app().OpenMailingList();
    app().OpenMicrosoftMoneyImport();
    app().OpenReminderOptions();
    app().OpenSupport();
  }

  std::unique_ptr<AppTest::LanguageTranslator> language;
};

TEST_F(WebPagesTest, pagesOpenUnchangedInEnglishOrWithoutTheFlag) {
  const QStringList plain = {kBase + "/adding-transfers",
                             kBase + "/feedback",
                             kBase + "/forgot-password",
                             kBase + "/help-manual?page=0",
                             kBase + "/help-manual?page=14",
                             kBase + "/newsletter",
                             kBase + "/microsoft-money-import",
                             kBase + "/reminder-options",
                             kBase + "/support"};
  app().TranslateURLs = true;  // English: nothing to add
  openEveryPage();
  EXPECT_EQ(opened(), plain);

  // The recorder keeps adding to its list, so the nine English addresses must go before the second
  // round is compared.
  desktop->addresses.clear();
  useLanguage("de");
  app().TranslateURLs = false;
  openEveryPage();
  EXPECT_EQ(opened(), plain);
}

// Feedback, forgot-password and support take the language as the first part of the path; the other
// pages take it as a query value. The query form starts with "?" when the address has no query yet
// and with "&" when it has one, as in "?page=0&lang=de".
TEST_F(WebPagesTest, aTranslatedLanguageGoesIntoThePathOrTheQueryByPage) {
  useLanguage("de");
  app().TranslateURLs = true;
  EXPECT_EQ(app().kLanguage(), QStringLiteral("de"));
  openEveryPage();
  EXPECT_EQ(opened(),
            (QStringList{kBase + "/adding-transfers?lang=de", kBase + "/de/feedback",
                         kBase + "/de/forgot-password", kBase + "/help-manual?page=0&lang=de",
                         kBase + "/help-manual?page=14&lang=de", kBase + "/newsletter?lang=de",
                         kBase + "/microsoft-money-import?lang=de",
                         kBase + "/reminder-options?lang=de", kBase + "/de/support"}));
  // The rules themselves, as other windows use them.
  EXPECT_EQ(app().TranslateURL(kBase + "/x"), kBase + "/de/x");
  // The address already has a query, so the language is joined with "&".
  EXPECT_EQ(app().TranslateURL2(kBase + "/x?a=1"), kBase + "/x?a=1&lang=de");
  // With the flag on but an empty language the address comes back unchanged, without an empty path
  // part such as "//x".
  EXPECT_EQ(WebPages::TranslatePath(kBase + "/x", true, "", "www.coinwick.example"), kBase + "/x");
}

TEST_F(WebPagesTest, shareMessagesCarryTheSentenceEncodedAndNeverALanguage) {
  useLanguage("fr");
  app().TranslateURLs = true;
  app().OpenShareEmail();
  app().OpenShareFacebook();
  app().OpenShareLinkedIn();
  app().OpenShareTwitter();
  // This is the encoded form. In the mail body one more %20 separates the sentence from the site
  // address, while the web links carry the two as separate query values.
  const QString sentence =
      "Have%20total%20control%20over%20your%20financial%20life%20with%20Coinwick%20personal%20"
      "finance%20software";
  // The site is shared without the trailing "/" that SetUp put into the preference. Its own ":"
  // and "/" are escaped because it travels as a value inside another address.
  const QString site = "https%3A%2F%2Fwww.coinwick.example";
  EXPECT_EQ(opened(),
            (QStringList{"mailto:?subject=Coinwick&body=" + sentence + "%20" + site,
                         "https://www.facebook.com/sharer/sharer.php?u=" + site + "&t=" + sentence,
                         "https://www.linkedin.com/shareArticle?url=" + site + "&title=" + sentence,
                         "https://twitter.com/intent/tweet?via=Coinwick&url=" + site +
                             "&text=" + sentence}));
}

// A system with no browser or mail program: each page and share link says once what it could not
// open; where the system can, nothing is said.
TEST_F(WebPagesTest, anAddressNoProgramCouldOpenIsSaidOnce) {
  // The expected address sits beside its command. The share addresses come from the same WebPages
  // functions the program offers, so this test checks the message and leaves the exact address
  // text to the test above.
  const struct {
    std::function<void()> command;
    QString address;
  } cases[] = {
      {[this] { app().OpenSupport(); }, kBase + "/support"},
      {[this] { app().OpenShareEmail(); },
       WebPages::ShareEmailAddress(kBase)},
      {[this] { app().OpenShareLinkedIn(); }, WebPages::ShareLinkedInAddress(kBase)},
  };
  for (const auto& c : cases) {
    // The message shows the readable form of the address, not the encoded one, so the expected
    // text goes through the same QUrl conversion.
    const QString shown = QUrl::fromEncoded(c.address.toUtf8()).toDisplayString();
    prompts->asked.clear();
    // The working case runs first with an empty prompt list, so the single message counted
    // afterwards must come from the failed opening.
    desktop->openFails = false;
    c.command();
    EXPECT_TRUE(prompts->messages().isEmpty()) << shown.toStdString();
    desktop->openFails = true;
    c.command();
    ASSERT_EQ(prompts->messages().size(), 1) << shown.toStdString();
    EXPECT_EQ(prompts->messages()[0].text,
              Strings::kNoProgramCouldOpen().arg(shown));
    // The shown address is also passed on in the request's paths, where it must match the text in
    // the message exactly.
    EXPECT_EQ(prompts->messages()[0].messageRequest.paths, QStringList{shown});
  }
}

// The pointer goes through the window, as a user's does: a click beside the link's words, or a
// press on them let go beside them, opens nothing; a click on them opens the support page.
TEST_F(WebPagesTest, theErrorWindowsSupportLinkAnswersOnlyOnItsWords) {
  ErrorWindow errorWindow;
  errorWindow.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&errorWindow));
  QWindow* window = errorWindow.windowHandle();
  QLabel* link = errorWindow.SupportLink;
  // The label may be wider than its text, so the clickable part is measured from the font and not
  // from the label's size.
  const int words = link->fontMetrics().horizontalAdvance(link->text());
  // The points are in window coordinates because the mouse events go to the QWindow. For words 100
  // pixels wide, onWords lies 50 pixels right of the label's left edge and beside lies 160 pixels
  // right of it.
  const QPoint start = link->mapTo(&errorWindow, QPoint(0, link->height() / 2));
  const QPoint onWords = start + QPoint(words / 2, 0);
  const QPoint beside = start + QPoint(words + 60, 0);
  // A point outside the window would open nothing for the wrong reason, so the test stops here if
  // the window is too narrow.
  ASSERT_LT(beside.x(), errorWindow.width());
  QTest::mouseClick(window, Qt::LeftButton, {}, beside);
  EXPECT_TRUE(desktop->addresses.isEmpty());
  // A press on the words is not enough: the release decides too, and here it lands beside them.
  QTest::mousePress(window, Qt::LeftButton, {}, onWords);
  QTest::mouseRelease(window, Qt::LeftButton, {}, beside);
  EXPECT_TRUE(desktop->addresses.isEmpty());
  QTest::mouseClick(window, Qt::LeftButton, {}, onWords);
  // The list was not cleared in between, so one entry shows that just the last click opened the
  // page.
  EXPECT_EQ(opened(), QStringList{kBase + "/support"});
}

TEST_F(WebPagesTest, withoutAnAddressEachCommandSaysOnceWhereToSetItAndNothingOpens) {
  // Both addresses are emptied because the web commands and the update check depend on different
  // settings and name different ones in their messages.
  Preferences::WebSiteAddress.clear();
  Preferences::UpdateHost.clear();
  const QString site = Strings::kWebSiteAddressNotSet().arg(WebPages::PreferencesFileShown());
  const QString update = Strings::kUpdateHostNotSet().arg(WebPages::PreferencesFileShown());
  EXPECT_TRUE(site.contains(QStringLiteral("WebSiteAddress")));
  EXPECT_TRUE(site.contains(QStringLiteral("Coinwick Prefs")));
  ErrorWindow errorWindow;
  errorWindow.show();
  // The name is there for the failure text. The support link's entry captures errorWindow by
  // reference, so the window has to outlive this table.
  const struct {
    const char* command;
    std::function<void()> run;
    QString said;
  } commands[] = {
      {"Help", [] { app()._HelpAppHelp_Action(); }, site},
      {"Support", [] { app()._HelpSupport_Action(); }, site},
      {"Feedback", [] { app()._HelpFeedback_Action(); }, site},
      {"a window's help button", [] { app().OpenHelpManual(14); }, site},
      {"the error window's support link",
       [&] { QTest::mouseClick(errorWindow.SupportLink, Qt::LeftButton); }, site},
      {"Share by email", [] { app()._HelpShareEmail_Action(); }, site},
      {"Share on Facebook", [] { app()._HelpShareFacebook_Action(); }, site},
      {"Share on LinkedIn", [] { app()._HelpShareLinkedIn_Action(); }, site},
      {"Share on Twitter", [] { app()._HelpShareTwitter_Action(); }, site},
      {"Check for updates", [] { app()._HelpSoftwareUpdate_Action(0); }, update},
  };
  for (const auto& c : commands) {
    // Cleared before each command, so that a second message from the same command would be
    // noticed.
    prompts->asked.clear();
    c.run();
    ASSERT_EQ(prompts->messages().size(), 1) << c.command;
    EXPECT_EQ(prompts->messages().first().text, c.said) << c.command;
  }
  EXPECT_TRUE(desktop->addresses.isEmpty());

  // What the program does on its own stays quiet: the start-up update check, the share prompt.
  prompts->asked.clear();
  app().CheckUpdate(false, true);
  // A date this old makes the share prompt due, so its absence below comes from the missing
  // address and not from the 30-day rule.
  Preferences::LastShare = "2000-01-01";
  int shown = 0;
  UI::ScopedModalHandler handler([&](QWidget*) { ++shown; });
  app().CheckShowShare();
  EXPECT_TRUE(prompts->asked.isEmpty());
  EXPECT_TRUE(desktop->addresses.isEmpty());
  EXPECT_EQ(shown, 0);
  // The date must stay as it was: storing today here would hold the prompt back for 30 days
  // although the user saw nothing.
  EXPECT_EQ(Preferences::LastShare, QStringLiteral("2000-01-01"));
}

TEST_F(WebPagesTest, theSharePromptComesEveryThirtyDaysAndOnlyOnceADay) {
  // The clock is fixed because the expected results are counted in days from 31 July 2025.
  Platform::Clock::setNow(QDateTime(QDate(2025, 7, 31), QTime(10, 0)));
  int shown = 0;
  // Takes the modal window in place of the user, so the test does not wait for input; it counts
  // the windows and checks their type.
  UI::ScopedModalHandler handler([&](QWidget* w) {
    EXPECT_NE(qobject_cast<ShareWindow*>(w), nullptr);
    ++shown;
  });
  struct Case {
    const char* lastShare;
    int shown;
  };
  // On 31 July, 2 July is 29 days back and too recent, while 1 July is 30 days back and due. A
  // date in the future is not due. A text that is no date counts as due.
  const Case cases[] = {{"2025-07-02", 0}, {"2025-07-01", 1}, {"2025-09-01", 0}, {"garbage", 1}};
  for (const Case& c : cases) {
    shown = 0;
    Preferences::LastShare = c.lastShare;
    app().CheckShowShare();
    EXPECT_EQ(shown, c.shown) << c.lastShare;
    if (c.shown) {
      // Showing the prompt stores today's date, which also replaces the unreadable text. The
      // second call then finds 0 days passed and stays quiet.
      EXPECT_EQ(Preferences::LastShare, QStringLiteral("2025-07-31"));
      app().CheckShowShare();  // the main window's timer, the same day
      EXPECT_EQ(shown, 1) << c.lastShare;
    } else {
      // When nothing is shown the stored text is left alone, even a date in the future.
      EXPECT_EQ(Preferences::LastShare, QString::fromLatin1(c.lastShare));
    }
  }
}

TEST_F(WebPagesTest, theSharePromptOffersTheNetworksAndStaysOpenAfterSharing) {
  ShareWindow w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Coinwick 2025"));
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Love Coinwick? Share Coinwick on social:"));
  EXPECT_EQ(w.ShareButton->text(), QStringLiteral("Share"));
  EXPECT_EQ(w.CloseButton->text(), QStringLiteral("Close"));
  EXPECT_TRUE(w.ShareButton->isDefault());
  EXPECT_EQ(w.size(), QSize(360, 201));

  QMenu menu;
  ShareWindow::FillShareMenu(menu);
  QStringList items;
  // The number in an item's data tells which network was chosen, so it must stay with its caption
  // if the order changes.
  for (QAction* a : menu.actions()) items << a->text() + "=" + a->data().toString();
  EXPECT_EQ(items, (QStringList{"Facebook=0", "Twitter=1", "LinkedIn=2", "Email=3"}));

  // The real menu: down to "Email" and Return.
  QTimer::singleShot(50, [] {
    // This runs from a timer set before the click, because the open menu holds the click until it
    // is closed.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // Nothing is selected when the menu opens, so the first Down reaches Facebook and the fourth
    // reaches Email.
    for (int i = 0; i < 4; ++i) QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
  });
  w.ShareButton->click();
  ASSERT_EQ(desktop->addresses.size(), 1);
  // The mailto scheme shows that the fourth item was taken, since the other three open https
  // pages.
  EXPECT_EQ(desktop->addresses.first().scheme(), QStringLiteral("mailto"));
  EXPECT_TRUE(w.isVisible());

  // Dismissed without a choice: nothing.
  QTimer::singleShot(50, [] {
    // Escape closes the menu so that the click below can return. The count after it is still 1,
    // from the mail opened before.
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
  });
  w.ShareButton->click();
  EXPECT_EQ(desktop->addresses.size(), 1);
  w.CloseButton->click();
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
