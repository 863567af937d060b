// E-mailing the report shown, through the program's own wiring: the reports page's Email
// buttons on a real main window and file, the recipient prompt and the service sign-in shown
// modally, and the upload to a local HTTPS server that speaks the service's replies.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPalette>

#include "HttpsTestServer.h"
#include "ShownReportFixture.h"
#include "app/Resources.h"
#include "app/ServiceClients.h"
#include "core/strings/Strings.h"
#include "datawindows/SmallControls.h"
#include "online/CoinwickConnectSigninWindow.h"
#include "TestSupport.h"
#include "pages/PagesTestSupport.h"
#include "platform/desktop/Desktop.h"
#include "platform/shapes/Shapes.h"
#include "platform/timer/Timer.h"
#include "program/ReportBuilders.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/dialogs/EmailWindow.h"

namespace {

// The paths the tests give the server to route and later compare with `server.requests`. A path
// without its slash, or spelled otherwise than the client asks for it, would fail both uses.
const QString kUpload = QStringLiteral("/attachment/v2/upload");
const QString kLogin = QStringLiteral("/connect/v3/login");

// Sets the status and body and leaves the rest of the Reply at its defaults. A reply that never
// comes is made by setting `hang` instead.
TestSupport::HttpsTestServer::Reply reply(int status, const QByteArray& body) {
  TestSupport::HttpsTestServer::Reply r;
  r.status = status;
  r.body = body;
  return r;
}

// A body that is not a JSON object gives an empty object, so a wrong upload fails in the
// comparisons that follow and does not crash the test.
QJsonObject json(const QByteArray& body) { return QJsonDocument::fromJson(body).object(); }

// The file as the service would get it. The base64 text comes in lines, so the line feeds are
// taken out before it is decoded.
QByteArray decoded(const QJsonObject& request) {
  return QByteArray::fromBase64(request.value("dataUpload").toString().remove('\n').toLatin1());
}

// Drives the whole path of an e-mail: a button pushed, a menu row answered, the modal windows
// filled in by `answering`, then the upload that runs on in the event loop. Each test has its own
// server and starts its two counters at zero.
class ReportEmailTest : public ReportsTest::ShownReportFixture {
 protected:
  void SetUp() override {
    ShownReportFixture::SetUp();
    // A fatal failure in the base's SetUp ends only that function, so it has to be asked for here
    // before anything builds on the fixture.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(server.start());
    // The server runs before its host is read. The test's own certificate authority goes with it,
    // so that the client accepts the server's certificate over HTTPS.
    Preferences::ServiceHost = server.host();
    Preferences::ServiceCertificateAuthorities =
        TestSupport::TestPki::instance()->caCertificatePath;
  }
  // The deadline and both sign-ins live outside the fixture. Left as a test set them, they would
  // shorten the next test's wait or spare it the sign-in window it expects.
  void TearDown() override {
    ServiceClients::TimeoutMs() = Platform::Http::kDefaultTimeoutMs;
    app().ConnectUsername.clear();
    app().ConnectPassword.clear();
    app().CloudUsername.clear();
    app().CloudPassword.clear();
    ShownReportFixture::TearDown();
  }
  // Runs the event loop until a message with exactly this text has been shown. One recorded
  // earlier counts at once, so a test that loops over cases clears `prompts->asked` before each of
  // them.
  bool waitForMessage(const QString& text) {
    return QTest::qWaitFor(
        [&] {
          for (const auto& asked : prompts->messages())
            if (asked.text == text) return true;
          return false;
        },
        kPatience);
  }
  int messageCount() const { return int(prompts->messages().size()); }
  // The e-mail folders left in the log folder.
  QStringList emailFolders() const {
    return QDir(Data::GetLogFolder())
        .entryList({QStringLiteral("email-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
  }
  // Answers the recipient prompt with the address and the sign-in window with the pair, and
  // waits there for the service's answer as a user would.
  UI::ModalHandler answering(const QString& address, const QString& user = {},
                             const QString& password = {}) {
    // The strings are captured by copy, so the handler may outlive the arguments it was made from.
    // It is called with the modal window shown, and a window of neither kind is left alone.
    return [=, this](QWidget* w) {
      if (auto* prompt = qobject_cast<winEmail*>(w)) {
        ++recipientPrompts;
        // An empty address stands for a user who cancels the prompt.
        if (address.isEmpty()) {
          prompt->OKCancelButtonsContainer1->CancelButton()->click();
          return;
        }
        prompt->txtEmail->setText(address);
        prompt->OKCancelButtonsContainer1->OKButton()->click();
      } else if (auto* signin = qobject_cast<CoinwickConnectSigninWindow*>(w)) {
        ++signins;
        if (user.isEmpty()) return;  // closed by its close box
        signin->UsernameField->setText(user);
        signin->PasswordField->setText(password);
        // Counted before the click, so that a refusal shows as one message more, whatever was
        // shown earlier in the test.
        const int before = messageCount();
        signin->OKCancelButtonsContainer1->OKButton()->click();
        // The wheel turns while the service is asked; a refusal stops it.
        EXPECT_TRUE(signin->WaitWheel->isVisible());
        EXPECT_TRUE(signin->WaitLabel->isVisible());
        // Two ends are possible: the window goes away when the sign-in is accepted, or a message
        // appears and the window stays. Waiting for the first alone would run out the patience on
        // each refusal.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !signin->isVisible() || messageCount() > before; },
                                    kPatience));
        // Still visible means refused: the wheel and its label are gone and OK can be clicked
        // again for another try.
        if (signin->isVisible()) {
          EXPECT_FALSE(signin->WaitWheel->isVisible());
          EXPECT_FALSE(signin->WaitLabel->isVisible());
          EXPECT_TRUE(signin->OKCancelButtonsContainer1->OKButton()->isEnabled());
        }
      }
    };
  }
  // The e-mail of the summary row, as the PDF (menu row 1) or the spreadsheet (row 0).
  void email(int row, const UI::ModalHandler& handler) {
    // The handler serves only while the button's push runs, which covers the modal windows. The
    // upload may still be under way when this returns, so callers wait for its message before they
    // look at the result.
    UI::ScopedModalHandler scoped(handler);
    // Set before the push, because the menu takes its answer while the push is being handled.
    popupAnswers = {row};
    page().btnEmailReport->Push();
  }
  // What holds once an upload is over, whether it succeeded or failed: the timer stands still, and
  // the report's file and its folder are gone. It reads `window`, so it cannot be used after the
  // window is destroyed.
  void expectUploadEnded() {
    EXPECT_EQ(window->AttachmentTimer->RunMode(), 0);
    EXPECT_FALSE(QFile::exists(window->mAttachmentFile));
    EXPECT_TRUE(emailFolders().isEmpty());
  }

  TestSupport::HttpsTestServer server;
  int recipientPrompts = 0;
  int signins = 0;
};

TEST_F(ReportEmailTest, theReportGoesOutAsPdfOrSpreadsheetWithTheServicesOwnSignIn) {
  // Both sign-ins are held with different values, so the request shows which of them was taken.
  app().ConnectUsername = QStringLiteral("me@example.org");
  app().ConnectPassword = QStringLiteral("connect-secret");
  app().CloudUsername = QStringLiteral("cloud@example.org");
  app().CloudPassword = QStringLiteral("cloud-secret");
  // The case of the letters differs from the "Upload Success" of the other tests. Both must count
  // as success.
  server.route(kUpload, R"({"result":"upload SUCCESS"})");
  struct Case {
    int row;
    QString name;
  };
  for (const Case& c :
       {Case{1, Strings::kReport() + ".pdf"}, Case{0, Strings::kReport() + ".csv"}}) {
    SCOPED_TRACE(c.name.toStdString());
    prompts->asked.clear();
    // The server keeps the bodies of both rounds, so the count before the push tells whether this
    // e-mail sent exactly one: from 0 to 1 for the PDF, from 1 to 2 for the spreadsheet.
    const int sent = int(server.bodies.size());
    email(c.row, answering(QStringLiteral("  Ann.Lee@Example.org ")));
    EXPECT_EQ(signins, 0);
    ASSERT_TRUE(waitForMessage(Strings::kTheReportWasEmailedSuccessfully()));
    EXPECT_EQ(messageCount(), 1);
    ASSERT_EQ(server.bodies.size(), sent + 1);
    EXPECT_EQ(server.requests.last(), kUpload);
    EXPECT_TRUE(server.heads.last().contains("Content-Type: application/json"));
    const QJsonObject request = json(server.bodies.last());
    EXPECT_EQ(request.value("username").toString(), QStringLiteral("me@example.org"));
    EXPECT_EQ(request.value("password").toString(), QStringLiteral("connect-secret"));
    EXPECT_EQ(request.value("recipient").toString(), QStringLiteral("Ann.Lee@Example.org"));
    EXPECT_EQ(request.value("filename").toString(), c.name);
    const QByteArray file = decoded(request);
    // The length is that of the file itself, not of the longer base64 text that carries it.
    EXPECT_EQ(request.value("lengthUpload").toInteger(), file.size());
    // A PDF is known by its first four bytes. The spreadsheet is compared whole with the text the
    // program makes of the report shown.
    if (c.row == 1)
      EXPECT_TRUE(file.startsWith("%PDF"));
    else
      EXPECT_EQ(QString::fromUtf8(file), Program::ShownReportCSV(page(), false));
    expectUploadEnded();
  }
}

// Four tries in one test, from a cancelled prompt to an accepted sign-in. The counters, the
// messages and the server's requests add up across them, so the order of the tries matters to the
// numbers expected.
TEST_F(ReportEmailTest, withoutTheServicesSignInItIsAskedForAndTheCloudSignInIsNeverSent) {
  app().CloudUsername = QStringLiteral("cloud@example.org");
  app().CloudPassword = QStringLiteral("cloud-secret");
  // Routed from the start, so an upload sent too early would be answered as usual and show up
  // among the requests.
  server.route(kUpload, R"({"result":"Upload Success"})");

  // Cancelling the recipient asks nothing more and sends nothing.
  email(1, answering(QString()));
  EXPECT_EQ(recipientPrompts, 1);
  EXPECT_EQ(signins, 0);

  // The sign-in window closed without signing in: nothing is written or sent.
  email(1, answering(QStringLiteral("ann@example.org")));
  EXPECT_EQ(signins, 1);
  EXPECT_TRUE(emailFolders().isEmpty());

  // A refused sign-in shows the service's words and sends no upload.
  TestSupport::HttpsTestServer::Reply refused;
  // The refusal is plain text, not JSON, so the message quotes it inside the words for a reply not
  // understood.
  refused.status = 401;
  refused.body = "Coinwick Connect Sign In Invalid";
  server.route(kLogin, refused);
  email(1, answering(QStringLiteral("ann@example.org"), QStringLiteral(" me@example.org "),
                     QStringLiteral("wrong")));
  EXPECT_TRUE(waitForMessage(Strings::kServiceReplyNotUnderstood().arg(
      QStringLiteral("Coinwick Connect Sign In Invalid"))));
  // The list covers the whole test so far. A single sign-in request also shows that the cancelled
  // prompt and the closed window sent nothing.
  EXPECT_EQ(server.requests, QStringList({kLogin}));
  // The user name was typed with a blank at each end and is sent without them.
  EXPECT_EQ(json(server.bodies.last()).value("username").toString(), "me@example.org");
  EXPECT_EQ(window->AttachmentTimer->RunMode(), 0);
  // What was typed stays the sign-in held, and the address is offered next time.
  EXPECT_EQ(app().ConnectUsername, QStringLiteral("me@example.org"));
  EXPECT_EQ(db->GetConnectUsername(), QStringLiteral("me@example.org"));
  // With the password gone the user name alone does not do: the window has to come up again, since
  // "right", which the upload below carries, is typed only there.
  app().ConnectPassword.clear();  // as in a new run, with no password kept

  // Accepted: the upload carries the pair just signed in with.
  server.route(kLogin, R"({"cobrandSession":"c1","userSession":"u1"})");
  email(1, answering(QStringLiteral("ann@example.org"), QStringLiteral("me@example.org"),
                     QStringLiteral("right")));
  // No clearing of the messages is needed before this wait, since no earlier try in this test got
  // as far as a successful upload.
  ASSERT_TRUE(waitForMessage(Strings::kTheReportWasEmailedSuccessfully()));
  ASSERT_EQ(server.requests.last(), kUpload);
  const QJsonObject request = json(server.bodies.last());
  EXPECT_EQ(request.value("username").toString(), QStringLiteral("me@example.org"));
  EXPECT_EQ(request.value("password").toString(), QStringLiteral("right"));
  // Looks through the sign-in requests as well as the upload.
  for (const QByteArray& body : server.bodies) EXPECT_FALSE(body.contains("cloud-secret"));
  // The password never goes into the data file.
  EXPECT_EQ(db->GetConnectPassword(), QString());
  expectUploadEnded();
}

// Each case gives the server one reply and names the one message the user must see for it. The
// case that hangs stands last because it shortens the deadline for whatever follows; TearDown puts
// it back.
TEST_F(ReportEmailTest, aFailedUploadSaysWhyOnceAndTheWindowSendsOneAtATime) {
  app().ConnectUsername = QStringLiteral("me@example.org");
  app().ConnectPassword = QStringLiteral("secret");
  struct Case {
    const char* name;
    TestSupport::HttpsTestServer::Reply reply;
    QString message;
  };
  TestSupport::HttpsTestServer::Reply hang;
  hang.hang = true;
  // A JSON result other than success is shown as it is, and JSON without a result is shown whole.
  // Other text is quoted inside the not-understood message. There a carriage return and a line
  // feed become a blank each, so "<i>\r\nBcc" reads with two blanks. The 4 MiB body is 4,194,304
  // bytes against a limit of 65,536.
  const Case cases[] = {
      {"refused", reply(200, R"({"result":"Recipient refused"})"),
       QStringLiteral("Recipient refused")},
      {"no result", reply(200, R"({"other":1})"), QStringLiteral(R"({"other":1})")},
      {"not JSON", reply(500, "Internal trouble"),
       Strings::kServiceReplyNotUnderstood().arg(QStringLiteral("Internal trouble"))},
      // A hostile or broken service: the reply is cut off at 64 KiB, and of a smaller one the
      // message quotes 200 characters ("<b>" and 197 of the 300 letters), line breaks as blanks.
      {"4 MiB not JSON", reply(200, QByteArray(4 << 20, 'x')),
       QStringLiteral("The server sent more than the 64 KiB allowed; the request was stopped.")},
      {"long markup", reply(200, "<b>" + QByteArray(300, 'A') + "</b>\r\n"),
       Strings::kServiceReplyNotUnderstood().arg("<b>" + QString(197, 'A') + QChar(0x2026))},
      {"markup with line breaks", reply(200, "<i>\r\nBcc</i>"),
       Strings::kServiceReplyNotUnderstood().arg(QStringLiteral("<i>  Bcc</i>"))},
      {"never answers", hang, QStringLiteral("The request timed out.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The client's deadline ends the wait for a server that never answers.
    if (c.reply.hang) ServiceClients::TimeoutMs() = 1000;
    prompts->asked.clear();
    server.route(kUpload, c.reply);
    email(1, answering(QStringLiteral("ann@example.org")));
    // A quick reply may have ended the upload before `email` returns, so either sign will do: the
    // timer running, or the message already shown.
    ASSERT_TRUE(window->AttachmentTimer->RunMode() != 0 || messageCount() > 0);
    if (c.reply.hang) {
      // A second e-mail while the first is under way is refused, the first left alone.
      const QString first = window->mAttachmentFile;
      email(1, answering(QStringLiteral("bob@example.org")));
      // `value(0)` gives an empty entry if no message came, so the check fails without reading
      // past the list's end.
      EXPECT_EQ(prompts->messages().value(0).text, Strings::kAnEmailIsStillBeingSent());
      EXPECT_EQ(window->mAttachmentFile, first);
      // The refusal of the second e-mail is dropped here, so that the count of one below is the
      // first upload's timeout alone.
      prompts->asked.clear();
    }
    ASSERT_TRUE(waitForMessage(c.message));
    EXPECT_EQ(messageCount(), 1);
    expectUploadEnded();
  }
}

// A server that never answers holds the upload open, so the window is certain to be destroyed in
// the middle of it.
TEST_F(ReportEmailTest, aWindowClosedDuringAnUploadLeavesNoReportBehind) {
  app().ConnectUsername = QStringLiteral("me@example.org");
  app().ConnectPassword = QStringLiteral("secret");
  TestSupport::HttpsTestServer::Reply hang;
  hang.hang = true;
  server.route(kUpload, hang);
  email(1, answering(QStringLiteral("ann@example.org")));
  ASSERT_EQ(window->AttachmentTimer->RunMode(), 2);
  ASSERT_EQ(emailFolders().size(), 1);
  // The override cursor belongs to the whole application. If the window did not take it back on
  // its way out, it would stay after the window is gone.
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  // Destroys the window, so nothing after this line may use `window`. That is why the folders are
  // checked directly and not through `expectUploadEnded`.
  window.reset();
  QCoreApplication::processEvents();
  EXPECT_TRUE(emailFolders().isEmpty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // Ending an upload by closing its window is not a failure to report: no message comes up.
  EXPECT_TRUE(prompts->messages().isEmpty());
}

TEST_F(ReportEmailTest, theSignInNamesTheBlankFieldAndSendsNothing) {
  struct Case {
    const char* user;
    const char* password;
    QString message;
  };
  // Blanks alone count as a blank field. Each case leaves one field blank and fills the other, so
  // the message must name the right one.
  const Case cases[] = {
      {"   ", "secret", Strings::kFieldCantBeBlank().arg(Strings::kEmailAddress())},
      {"me@example.org", "   ", Strings::kFieldCantBeBlank().arg(Strings::kPassword())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    prompts->asked.clear();
    CoinwickConnectSigninWindow signin;
    UI::ScopedModalHandler handler([&](QWidget*) {
      signin.UsernameField->setText(QString::fromLatin1(c.user));
      signin.PasswordField->setText(QString::fromLatin1(c.password));
      signin.OKCancelButtonsContainer1->OKButton()->click();
    });
    UI::OpenWindow(&signin, true, false, nullptr);
    ASSERT_EQ(messageCount(), 1);
    EXPECT_EQ(prompts->messages()[0].text, c.message);
    // A refused entry neither marks the window as successful nor puts anything into the sign-in
    // the program holds.
    EXPECT_FALSE(signin.Success);
    EXPECT_TRUE(app().ConnectUsername.isEmpty());
  }
  EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(ReportEmailTest, theSignInShowsItsLogoFrameAndLinksInEitherAppearance) {
  // Keeps the addresses the window asks to open, so the links can be clicked and compared below.
  Platform::Desktop::RecordingHandler desktop;
  const TestSupport::ScopedValue site(Preferences::WebSiteAddress,
                                      QStringLiteral("https://site.test"));
  // Taken before the first case changes the palette: the dark one is made from it, and it is put
  // back at the end.
  const QPalette light = QApplication::palette();
  struct Case {
    bool dark;
    QPixmap logo;
    int logoLeft;
    QColor link;
  };
  for (const Case& c : {Case{false, logocolor1x(), 36, QColor(0, 0, 255)},
                        Case{true, logo1x(), 68, QColor(255, 255, 255)}}) {
    SCOPED_TRACE(c.dark ? "dark" : "light");
    // The palette is in place before the window is made, so the window is built in the appearance
    // under test.
    QApplication::setPalette(c.dark ? PagesTest::DarkPalette(light) : light);
    desktop.addresses.clear();
    CoinwickConnectSigninWindow signin;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      // With the site's address set, the share prompt may come up too; it is left alone.
      if (w != &signin) return;
      // Equal cache keys mean the very same pixmap, shared and not merely alike, so no pixels need
      // comparing.
      EXPECT_EQ(signin.Backdrop.cacheKey(), c.logo.cacheKey());
      EXPECT_EQ(signin.Canvas1->geometry(), QRect(c.logoLeft, 20, 230, 60));
      EXPECT_EQ(signin.GroupBox1->geometry(), QRect(20, 97, 258, 178));
      EXPECT_TRUE(signin.GroupBox1->title().isEmpty());
      // The entry controls are framed, at their places in the window.
      for (QWidget* inside : std::initializer_list<QWidget*>{
               signin.UsernameField, signin.PasswordField, signin.OKCancelButtonsContainer1,
               signin.chkRememberPassword, signin.ForgotPasswordLink})
        EXPECT_EQ(inside->parentWidget(), signin.GroupBox1) << inside->objectName().toStdString();
      // Measured from the window, not from the frame. With the frame at (20, 97), the link lies at
      // (17, 146) inside it.
      EXPECT_EQ(signin.ForgotPasswordLink->mapTo(&signin, QPoint(0, 0)), QPoint(37, 243));
      EXPECT_EQ(signin.ForgotPasswordLink->text(), QStringLiteral("Forgot password"));
      EXPECT_TRUE(signin.ForgotPasswordLink->font().underline());
      EXPECT_EQ(signin.ForgotPasswordLink->TextColor(), c.link);
      EXPECT_EQ(signin.ForgotPasswordLink->cursor().shape(), Qt::PointingHandCursor);
      EXPECT_EQ(signin.HelpButton->toolTip(), QStringLiteral("Help"));
      EXPECT_FALSE(signin.WaitWheel->isVisible());
      EXPECT_FALSE(signin.WaitLabel->isVisible());
      QTest::mouseClick(signin.ForgotPasswordLink, Qt::LeftButton);
      signin.HelpButton->HelpButton()->click();
      // Following a link leaves the window open for the sign-in.
      EXPECT_TRUE(signin.isVisible());
      // Ends the modal run; without it `OpenWindow` below would be left with the window still
      // open.
      signin.close();
    });
    UI::OpenWindow(&signin, true, false, nullptr);
    // The list is compared in order, so it follows the two clicks above: first the forgotten
    // password, then the help.
    EXPECT_EQ(desktop.addresses, QList<QUrl>({QUrl("https://site.test/forgot-password"),
                                              QUrl("https://site.test/help-manual?page=18")}));
    EXPECT_FALSE(signin.Success);
  }
  // The palette holds for the whole application and would otherwise colour the tests that run
  // after this one.
  QApplication::setPalette(light);
  Preferences::WebSiteAddress.clear();
  EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(ReportEmailTest, aReportThatCannotBeWrittenIsNeitherSentNorLeftBehind) {
  app().ConnectUsername = QStringLiteral("me@example.org");
  app().ConnectPassword = QStringLiteral("secret");
  server.route(kUpload, R"({"result":"Upload Success"})");
  // A chart page with no chart held has no document to write.
  page().ReportPanel->setCurrentIndex(ReportsPage::kChartPanel);
  page().mReportType = Reports::kExpensesChart;
  page().mReportChartPic = QImage();
  // The chart panel has its own button, so the steps of `email`, which pushes the summary's
  // button, are written out here.
  UI::ScopedModalHandler scoped(answering(QStringLiteral("ann@example.org")));
  popupAnswers = {1};
  page().btnEmailReport2->Push();
  // Checked with no wait: writing the report fails while the push is still being handled, before
  // any upload begins.
  ASSERT_EQ(messageCount(), 1);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kTheReportCouldNotBeWrittenForSending());
  EXPECT_TRUE(server.requests.isEmpty());
  EXPECT_EQ(window->AttachmentTimer->RunMode(), 0);
  EXPECT_TRUE(emailFolders().isEmpty());
}

// The report waits for sending in a folder of its own under the log folder; where that
// folder cannot be made (a file stands in the log folder's place), the user is told and
// nothing goes out.
TEST_F(ReportEmailTest, aFolderForTheReportThatCannotBeMadeIsSaidAndNothingIsSent) {
  app().ConnectUsername = QStringLiteral("me@example.org");
  app().ConnectPassword = QStringLiteral("secret");
  server.route(kUpload, R"({"result":"Upload Success"})");
  const QString log = Data::GetLogFolder();
  ASSERT_TRUE(QDir(log).removeRecursively());
  {
    // An empty file takes the folder's path. The inner block closes it before the e-mail is tried.
    QFile blocker(log);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  email(1, answering(QStringLiteral("ann@example.org")));
  // Removed before the assertions, since a failed ASSERT leaves the test at once and the file
  // would stay in the log folder's place for later tests.
  QFile::remove(log);
  ASSERT_EQ(messageCount(), 1);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kTheReportCouldNotBeWrittenForSending());
  EXPECT_TRUE(server.requests.isEmpty());
  EXPECT_EQ(window->AttachmentTimer->RunMode(), 0);
}

// The button alone does not decide, nor does the report's type: a balance sheet loses the
// spreadsheet on the detail button and keeps it on the summary's.
TEST_F(ReportEmailTest, theDetailRowOffersNoSpreadsheetAfterABalanceSheet) {
  struct Case {
    const char* name;
    MyBevelButton* ReportsPage::*button;
    int type;
    bool spreadsheet;
  };
  const Case cases[] = {
      {"summary, balance sheet", &ReportsPage::btnEmailReport, Reports::kBalanceSheet, true},
      {"detail after a balance sheet", &ReportsPage::btnEmailReport3, Reports::kBalanceSheet,
       false},
      {"detail", &ReportsPage::btnEmailReport3, Reports::kAccountHistory, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menus.clear();
    page().mReportType = c.type;
    // The menu is closed without a choice, so the case ends with its rows recorded.
    popupAnswers = {std::nullopt};
    (page().*c.button)->Push();
    ASSERT_EQ(menus.size(), 1);
    const auto& items = menus[0].items;
    ASSERT_EQ(items.size(), 2);
    // The spreadsheet's row stays in the menu and is only disabled, so the PDF keeps its place as
    // row 1.
    EXPECT_EQ(items[0].enabled, c.spreadsheet);
    EXPECT_TRUE(items[1].enabled);
    EXPECT_EQ((page().*c.button)->text(), QStringLiteral(" Email \u25BE"));
  }
  EXPECT_EQ(recipientPrompts, 0);
}

// The invalid addresses break one rule each: no dot in the domain, two dots together, a blank, a
// dot at the start or at the end of the name, a domain that begins with a hyphen.
TEST_F(ReportEmailTest, theRecipientPromptKeepsItselfOpenUntilTheAddressIsValid) {
  const struct {
    const char* address;
    bool valid;
  } addresses[] = {
      {"ann@example.org", true},      {"Ann.Lee+tax@Mail.Example.co.uk", true},
      {"ann@example", false},         {"ann..lee@example.org", false},
      {"ann lee@example.org", false}, {".ann@example.org", false},
      {"ann.@example.org", false},    {"ann@-example.org", false},
  };
  for (const auto& a : addresses)
    EXPECT_EQ(winEmail::IsValidAddress(QString::fromLatin1(a.address)), a.valid) << a.address;

  // Declared outside the block so that the address can still be read after the window has closed.
  winEmail typed;
  {
    UI::ScopedModalHandler handler([&](QWidget*) {
      EXPECT_EQ(typed.Label1->text(), Strings::kRecipientEmailAddress() + u':');
      // Each Return must leave the window open with the cursor back in the field. The two texts
      // give the two messages checked below, in this order: one for a blank field, one for an
      // address that is not valid.
      for (const char* text : {"   ", "ann@example"}) {
        typed.txtEmail->setText(QString::fromLatin1(text));
        QTest::keyClick(typed.txtEmail, Qt::Key_Return);
        EXPECT_TRUE(typed.isVisible());
        EXPECT_EQ(typed.focusWidget(), typed.txtEmail);
      }
      typed.txtEmail->setText(QStringLiteral(" ann@example.org "));
      // This third Return closes the window. The address is kept without the blanks around it, and
      // no further message is added.
      QTest::keyClick(typed.txtEmail, Qt::Key_Return);
    });
    EXPECT_EQ(UI::OpenWindow(&typed, true, false, nullptr), 0);
  }
  EXPECT_EQ(typed.EmailAddress, QStringLiteral("ann@example.org"));
  const auto messages = prompts->messages();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(messages[0].text, Strings::kYouMustEnterTheEmailAddress());
  EXPECT_EQ(messages[1].text, Strings::kEnterAValidEmailAddress());
}

// Base64 turns 3 bytes into 4 characters. So 57 bytes fill exactly one line of 76, with no line
// break after it, and 58 bytes make 80 characters: a line of 76 and one of 4.
TEST_F(ReportEmailTest, theUploadBodyCarriesTheFileInBase64LinesOf76) {
  for (const int size : {0, 57, 58}) {
    SCOPED_TRACE(size);
    const QString path = tempPath(QStringLiteral("f%1.bin").arg(size));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, '\xA7'));
    // Closing writes out what is buffered, so the client finds the whole file when it reads it.
    f.close();
    CWAttachment::Client client;
    server.route(kUpload, R"({"result":"Upload Success"})");
    client.Upload("u", "p", "r@example.org", path, "Report.pdf");
    // Either flag ends the wait, so a failed upload is reported at once with its own message and
    // does not use up the patience.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.Success || client.Error; }, kPatience));
    EXPECT_TRUE(client.Success) << client.ErrorMessage.toStdString();
    const QJsonObject request = json(server.bodies.last());
    const QStringList lines = request.value("dataUpload").toString().split('\n');
    // Splitting an empty text still gives one line, an empty one, so the empty file also counts 1
    // here and has length 0 below.
    EXPECT_EQ(lines.size(), size == 58 ? 2 : 1);
    EXPECT_EQ(lines[0].size(), size == 0 ? 0 : 76);
    EXPECT_EQ(request.value("lengthUpload").toInteger(), size);
  }
}

}  // namespace
