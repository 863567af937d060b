// The error, error report, about and splash windows as the user meets them.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include "AppTestSupport.h"
#include "app/windows/AboutWindow.h"
#include "app/windows/ErrorReportWindow.h"
#include "app/windows/ErrorWindow.h"
#include "app/windows/SplashWindow.h"
#include "data/DataFiles.h"
#include "ui/WindowOpening.h"
#include "ui/controls/AppIconCanvas.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/dialogs/DateWindows.h"

namespace {

// Screenshots for a look at the windows, kept out of the repository.
void keepPicture(QWidget* w, const char* name) {
  // The result of save() is ignored, so a picture that can't be written never fails a test. The
  // name fills the %1: "about-window" ends up as /tmp/app-shell-about-window.png, replacing the
  // picture of an earlier run.
  w->grab().save(QStringLiteral("/tmp/app-shell-%1.png").arg(QString::fromLatin1(name)));
}

class ShellWindowsTest : public AppTest::AppFixture {
 protected:
  // The reset has to follow the base set-up, so that whatever the base does to prompts there does
  // not outlast it.
  void SetUp() override {
    AppFixture::SetUp();
    // The program's own prompt service, not the test script.
    prompts.reset();
  }
};

TEST_F(ShellWindowsTest, anErrorShowsItsWindowWhoseReportCanBeOpenedAndCopied) {
  int errorWindows = 0, reportWindows = 0;
  QString shownReport, copied;
  // The handler plays the user for both kinds of window, told apart by qobject_cast. It is entered
  // again while still running: pushing the report button in the error branch opens the report,
  // which comes back here through the other branch.
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* error = qobject_cast<ErrorWindow*>(w)) {
      ++errorWindows;
      EXPECT_EQ(error->windowTitle(), QStringLiteral("Coinwick error"));
      EXPECT_EQ(error->ErrorText->text(), QStringLiteral("Error copying database file (5)"));
      EXPECT_EQ(error->SupportLink->text(), QStringLiteral("Support website"));
      EXPECT_EQ(error->SupportLink->palette().color(QPalette::WindowText), QColor(0, 0, 255));
      EXPECT_EQ(error->ErrorReportButton->text(), QStringLiteral("Error report"));
      EXPECT_EQ(error->ContinueButton->text(), QStringLiteral("Continue"));
      EXPECT_TRUE(error->ContinueButton->isDefault());
      EXPECT_FALSE(error->ContinueButton->isCancel() || error->ErrorReportButton->isCancel());
      keepPicture(error, "error-window");
      // The report window is opened, copied from and dismissed during this push, so the check
      // after it sees the error window once the report is gone.
      error->ErrorReportButton->Push();
      EXPECT_TRUE(error->isVisible());  // the error window stays open behind the report
      error->ContinueButton->Push();
    } else if (auto* report = qobject_cast<ErrorReportWindow*>(w)) {
      ++reportWindows;
      EXPECT_EQ(report->windowTitle(), QStringLiteral("Error report"));
      EXPECT_TRUE(report->ErrorReportField->isReadOnly());
      EXPECT_TRUE(report->OKButton->isDefault());
      EXPECT_TRUE(report->OKButton->isCancel());
      // Read before Copy is pushed, so the later comparison sets the clipboard against what the
      // user saw.
      shownReport = report->ErrorReportField->toPlainText();
      report->CopyButton->Push();
      copied = QGuiApplication::clipboard()->text();
      keepPicture(report, "error-report-window");
      report->OKButton->Push();
    }
  });
  a().ShowError(QStringLiteral("Error copying database file"), 5,
                QStringLiteral("Data.MakeBackup"));
  EXPECT_EQ(errorWindows, 1);
  EXPECT_EQ(reportWindows, 1);
  // The text and the error number 5 are joined as "Error copying database file (5)" on the fourth
  // line, and the place passed to ShowError follows on the fifth. The size is asserted first
  // because indexes 3 and 4 would otherwise run past the end of a shorter list.
  const QStringList lines = shownReport.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[3], QStringLiteral("Error:  Error copying database file (5)"));
  EXPECT_EQ(lines[4], QStringLiteral("Stack:  Data.MakeBackup"));
  EXPECT_EQ(copied, shownReport);
}

TEST_F(ShellWindowsTest, anOfxReportTakesTheMaskedLogOnceHoweverOftenItIsOpened) {
  // The log must be in place before ShowError runs. It holds a user name that the report may show
  // and a password that it must not.
  writeFile(QDir(Data::GetLogFolder()).filePath("ofxlog.txt"),
            "<SONRQ><USERID>jane<USERPASS>hunter2\r\n<ORG>Bank");
  QStringList reports;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* error = qobject_cast<ErrorWindow*>(w)) {
      error->ErrorReportButton->Push();
      error->ErrorReportButton->Push();
      error->close();  // the close box ends it like Continue
    } else if (auto* report = qobject_cast<ErrorReportWindow*>(w)) {
      reports << report->ErrorReportField->toPlainText();
    }
  });
  a().ShowError(QStringLiteral("Bad reply"), 0,
                QStringLiteral("ImportExport.OfxImport.GetStatement"));
  ASSERT_EQ(reports.size(), 2);
  // If each opening appended the log again, the second report would be longer than the first and
  // the two would differ.
  EXPECT_EQ(reports[0], reports[1]);
  EXPECT_EQ(reports[0].count(QStringLiteral("<USERID>jane")), 1);
  EXPECT_FALSE(reports[0].contains(QStringLiteral("hunter2")));
  // The log's text follows the stack entry directly, with no line break between them.
  EXPECT_TRUE(
      reports[0].contains(QStringLiteral("Stack:  ImportExport.OfxImport.GetStatement<SONRQ>")));
}

TEST_F(ShellWindowsTest, anUnreadableLogIsReportedInAFurtherErrorWindow) {
  // A folder is made under the log's own name, so the log exists but can't be read as a file.
  // Unlike withdrawn permissions, this also holds when the tests run as root.
  QDir().mkpath(QDir(Data::GetLogFolder()).filePath("ofxlog.txt"));
  QStringList messages;
  int reportWindows = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* error = qobject_cast<ErrorWindow*>(w)) {
      messages << error->ErrorText->text();
      // Only the first error window gets the click. The second one reports the failed read, and
      // asking it for a report as well could fail in the same way and bring up yet another window.
      if (messages.size() == 1) QTest::mouseClick(error->ErrorReportButton, Qt::LeftButton);
    } else if (qobject_cast<ErrorReportWindow*>(w)) {
      ++reportWindows;
    }
  });
  a().ShowError(QStringLiteral("OFX failed"), 0, QString());
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(
      messages[1].startsWith(QStringLiteral("Unhandled Exception: RuntimeException - Cannot read")))
      << messages[1].toStdString();
  // The failed read ends the request before a report window appears.
  EXPECT_EQ(reportWindows, 0);
}

TEST_F(ShellWindowsTest, aboutShowsVersionAndNoticeAndOpensOnce) {
  // QPointer turns null when its window is deleted, which is how the fate of the second window is
  // seen below.
  QPointer<AboutWindow> about = new AboutWindow();
  UI::OpenWindow(about, false, true, nullptr);
  EXPECT_EQ(about->windowTitle(), QStringLiteral("About Coinwick"));
  EXPECT_EQ(about->AppNameLabel->text(), QStringLiteral("Coinwick 2025"));
  EXPECT_TRUE(about->AppNameLabel->font().bold());
  EXPECT_EQ(about->VersionLabel->text(), QStringLiteral("Version 25.0.14"));
  EXPECT_TRUE(about->CopyrightLabel->text().startsWith(QStringLiteral("\u00A9")));
  EXPECT_EQ(about->AppIcon->size(), QSize(48, 48));
  keepPicture(about, "about-window");

  QPointer<AboutWindow> second = new AboutWindow();
  EXPECT_EQ(UI::OpenWindow(second, false, true, nullptr), 1);
  // An object given to deleteLater() lives until its DeferredDelete event is handled. No event
  // loop runs here, so the event is delivered by hand before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(second.isNull());
  EXPECT_TRUE(about->isVisible());
  about->close();
}

TEST_F(ShellWindowsTest, theSplashIsTheDesignedSmallDialog) {
  SplashWindow splash;
  // The window is prepared without being shown; the timer has its interval of 500 ms by then but
  // must not be running yet.
  splash.runOpen();
  EXPECT_EQ(splash.size(), QSize(373, 88));
  EXPECT_EQ(splash.windowTitle(), QStringLiteral("Coinwick 2025"));
  EXPECT_EQ(splash.AppIcon->geometry(), QRect(30, 18, 48, 48));
  EXPECT_EQ(splash.WaitLabel->text(), QStringLiteral("Please wait..."));
  EXPECT_EQ(splash.tmrSplash->interval(), 500);
  EXPECT_FALSE(splash.tmrSplash->isActive());
  EXPECT_FALSE(splash.windowFlags() & Qt::WindowCloseButtonHint);
  keepPicture(&splash, "splash-window");
}

TEST_F(ShellWindowsTest, titlesOnScreenAreTheWindowsOwnWithNothingAddedOrPutInTheirPlace) {
  // With a display name set, the window system appends it to every title: none is set, so the
  // display name is merely the program's name.
  const QString name = QCoreApplication::applicationName();
  // Qt answers with the application name only while no display name is set, so getting "probe"
  // back proves that none is. The check is an EXPECT, so even a failure reaches the line that
  // restores the name, which the whole process shares.
  QCoreApplication::setApplicationName(QStringLiteral("probe"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
  QCoreApplication::setApplicationName(name);

  // What the window system is told: the title itself, and a blank for an empty title, which it
  // would otherwise fill in with the program's name.
  SplashWindow splash;
  // A top-level widget has no windowHandle() until its native window is created, which showing it
  // brings about.
  splash.show();
  DateWindow date(QDateTime(QDate(2025, 1, 2), QTime(0, 0)));
  date.show();
  ASSERT_TRUE(splash.windowHandle() && date.windowHandle());
  EXPECT_EQ(splash.windowHandle()->title(), QStringLiteral("Coinwick 2025"));
  // The widget itself keeps its empty title; the blank is given to the native window alone.
  EXPECT_TRUE(date.windowTitle().isEmpty());
  EXPECT_EQ(date.windowHandle()->title(), QStringLiteral(" "));
  // The title is changed while the window is on screen: "Pick" passes through as it is, and an
  // empty title afterwards becomes a blank again, so the substitution is not confined to the first
  // showing.
  date.setWindowTitle(QStringLiteral("Pick"));
  EXPECT_EQ(date.windowHandle()->title(), QStringLiteral("Pick"));
  date.setWindowTitle(QString());
  EXPECT_EQ(date.windowHandle()->title(), QStringLiteral(" "));
  date.hide();
  splash.hide();
}

}  // namespace
