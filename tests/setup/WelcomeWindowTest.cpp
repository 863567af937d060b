// The welcome window as a whole: its frame and colours in both appearances, what opening it
// does, closing it from the welcome page or during the wizard (the question, the import window,
// a quit), the help pages, and the Open button's way back to a fresh welcome window.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "SetupTestSupport.h"
#include "core/strings/Strings.h"
#include "importexport/ImportQIFWindow.h"
#include "platform/shapes/Shapes.h"
#include "ui/AppShell.h"
#include "ui/OpenerWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CaptionControls.h"

namespace {

using SetupTest::addAccount;

// The application's shell with the appearance forced.
class AppearanceShell : public UI::AppShell {
 public:
  // The real shell is held by plain pointer and not owned, so it must outlive this object. The two
  // database calls are handed on to it, and only the appearance is answered here: both passes of a
  // test work on the same open database.
  explicit AppearanceShell(UI::AppShell* real, bool dark) : mReal(real), mDark(dark) {}
  bool IsBlackMode() const override { return mDark; }
  Data::CWDatabase* MainDatabase() const override { return mReal->MainDatabase(); }
  void SetMainDatabase(std::shared_ptr<Data::CWDatabase> db) override {
    mReal->SetMainDatabase(std::move(db));
  }

 private:
  UI::AppShell* mReal;
  bool mDark;
};

class WelcomeWindowTest : public SetupTest::WelcomeTest {
 protected:
  WelcomeWindow* openWelcome() {
    // Find returns the maker registered under the name, and the second pair of parentheses calls
    // it; the cast below gives null if another kind of window came back.
    QWidget* w = UI::windowOpeners().Find<UI::MakeWindow>(QStringLiteral("WelcomeWindow"))();
    UI::OpenWindow(w, false, false, nullptr);
    return qobject_cast<WelcomeWindow*>(w);
  }
  // Asks the window to close as its close box does.
  static bool closeBox(WelcomeWindow* w) {
    // A new QCloseEvent starts out accepted, so a false answer means that the window's handler
    // ignored it. sendEvent runs the handler before it returns, and the event is still here to be
    // read.
    QCloseEvent event;
    QCoreApplication::sendEvent(w, &event);
    return event.isAccepted();
  }
};

TEST_F(WelcomeWindowTest, itOpensOnTheWelcomePageInEitherAppearance) {
  struct Case {
    bool dark;
    QColor background;
    QColor link;
  };
  // The appearance decides the background and the link's colour; the heading colours below are the
  // same in both passes and so stand outside the case.
  for (const Case& c : {Case{false, QColor(0xF7, 0xF7, 0xF7), QColor(0x00, 0x00, 0xFF)},
                        Case{true, QColor(0, 0, 0), QColor(0xFF, 0xFF, 0xFF)}}) {
    UI::AppShell& real = UI::shell();
    AppearanceShell shell(&real, c.dark);
    // The forced shell is in place just while the window is made. It goes back before the first
    // ASSERT, since a failed one returns at once and would leave the global shell pointing at a
    // dead local.
    UI::setShell(&shell);
    WelcomeWindow* w = openWelcome();
    UI::setShell(&real);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->size(), QSize(550, 420));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Coinwick 2025"));
    EXPECT_EQ(w->palette().color(QPalette::Window), c.background) << c.dark;
    EXPECT_EQ(w->HelpLink->TextColor(), c.link) << c.dark;
    EXPECT_EQ(w->rectWelcomeHeading->FillColor(), QColor(0x41, 0x75, 0xD9));
    EXPECT_EQ(w->rectHeading->FillColor(), QColor(0x41, 0x75, 0xD9));
    EXPECT_EQ(w->lblWelcomeHeading->TextColor(), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(w->lblStep->TextColor(), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_TRUE(w->cnvWelcome->isVisible());
    EXPECT_EQ(w->cnvWelcome->geometry(), QRect(0, 0, 550, 420));
    EXPECT_FALSE(w->cnvWizard->isVisible());
    EXPECT_EQ(w->SetupButton->text(), Strings::kSetupForTheFirstTime());
    EXPECT_EQ(w->DemoButton->geometry(), QRect(50, 128, 450, 32));
    EXPECT_EQ(w->FilenameField->selectedText(), QStringLiteral("My finances"));
    w->close();
    settle();
  }
}

TEST_F(WelcomeWindowTest, returnPressesTheWelcomePageButtonThatHasTheFocus) {
  WelcomeWindow* w = openWelcome();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  // Tab from the name field to the first button, as a user gets there.
  for (int i = 0; i < 10 && QApplication::focusWidget() != w->SetupButton; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // The loop gives up after ten Tabs, so a button out of the keyboard's reach fails here instead
  // of looping for ever.
  ASSERT_EQ(QApplication::focusWidget(), w->SetupButton);
  // The button's own action: the wizard in a window of its own.
  QStringList shown;
  // The handler is given the modal window in the user's place and notes its name; one name in the
  // list means that Return pressed the button once.
  UI::ScopedModalHandler handler([&](QWidget* window) { shown.append(window->objectName()); });
  QTest::keyClick(w->SetupButton, Qt::Key_Return);
  EXPECT_EQ(shown.size(), 1) << shown.join(u',').toStdString();
}

TEST_F(WelcomeWindowTest, closingTheWelcomePageQuitsAndTheOpenButtonDoesNot) {
  WelcomeWindow* w = openWelcome();
  EXPECT_TRUE(closeBox(w));
  settle();
  EXPECT_EQ(desktop->quits, QList<int>{0});

  desktop->quits.clear();
  w = openWelcome();
  // No file chosen: the browser comes back empty, and the empty page would show a new window.
  UI::WindowOpeners saved = UI::windowOpeners();
  // Unregister changes the registry the whole program shares, so a copy is taken first and
  // assigned back straight after the press.
  UI::windowOpeners().Unregister(QStringLiteral("FileBrowserWindow"));
  w->OpenButton->Push();
  UI::windowOpeners() = saved;
  settle();
  EXPECT_TRUE(desktop->quits.isEmpty());
}

TEST_F(WelcomeWindowTest, aCloseThatLeavesAnotherWindowShowingDoesNotQuit) {
  WelcomeWindow* first = openWelcome();
  WelcomeWindow* second = openWelcome();
  // The first window agrees to close, but the second is still visible, and so no quit may be
  // recorded.
  EXPECT_TRUE(closeBox(first));
  settle();
  EXPECT_TRUE(desktop->quits.isEmpty());
  EXPECT_TRUE(second->isVisible());
}

TEST_F(WelcomeWindowTest, closingDuringTheWizardAsksAndReturnsToTheWelcomePage) {
  WelcomeWindow* w = newWizard();
  w->FilenameField->setText(QStringLiteral("Closing"));
  next(w);
  next(w);
  // Pages count from 0 and steps from 1: two presses of Next lead from page 0 to page 2, which is
  // cnvStep3.
  ASSERT_EQ(w->mPage, 2);
  const QString path = w->CreatedFile();

  prompts->answerNo();
  EXPECT_FALSE(closeBox(w));
  EXPECT_EQ(w->mPage, 2);
  EXPECT_TRUE(w->cnvStep3->isVisible());
  EXPECT_EQ(messages(), QStringList{Strings::kAreYouSureYouWantToCancel()});

  prompts->answerYes();
  // Yes cancels the wizard, yet the close event itself is refused: the window stays, back on its
  // welcome page.
  EXPECT_FALSE(closeBox(w));
  EXPECT_TRUE(w->cnvWelcome->isVisible());
  EXPECT_FALSE(w->mNoCloseMsg);
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(w->size(), QSize(550, 420));
  settle();
  EXPECT_TRUE(desktop->quits.isEmpty());

  // From the welcome page the next close quits.
  EXPECT_TRUE(closeBox(w));
  settle();
  EXPECT_EQ(desktop->quits, QList<int>{0});
}

TEST_F(WelcomeWindowTest, aQuitDuringTheWizardAsksNothingAndIsRefused) {
  WelcomeWindow* w = newWizard();
  const auto saved = WelcomeWindow::AppQuitting();
  // AppQuitting() gives a reference to a replaceable function. The answer is forced for one close
  // and put back before the checks.
  WelcomeWindow::AppQuitting() = [] { return true; };
  const bool closed = closeBox(w);
  WelcomeWindow::AppQuitting() = saved;
  EXPECT_FALSE(closed);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_TRUE(w->cnvWelcome->isVisible());
}

TEST_F(WelcomeWindowTest, aVisibleImportWindowRefusesTheCloseAndAHiddenOneDoesNot) {
  WelcomeWindow* w = newWizard();
  w->FilenameField->setText(QStringLiteral("Import"));
  next(w);
  next(w);
  w->ImportQifButton->Push();
  auto* import = w->findChild<ImportQIFWindow*>();
  ASSERT_TRUE(import);

  prompts->answerYes();
  EXPECT_FALSE(closeBox(w));
  // The order matters: the question comes first, and the visible import window stops the cancel
  // after the Yes, with page and database kept.
  EXPECT_EQ(messages(), (QStringList{Strings::kAreYouSureYouWantToCancel(),
                                     Strings::kPleaseCloseTheQIFAssistant()}));
  EXPECT_EQ(w->mPage, 2);
  EXPECT_TRUE(app().MainDatabase);

  import->hide();
  prompts->answerYes();
  EXPECT_FALSE(closeBox(w));
  EXPECT_TRUE(w->cnvWelcome->isVisible());
}

TEST_F(WelcomeWindowTest, theFinishedWizardClosesWithoutAQuestionAndWithoutQuitting) {
  WelcomeWindow* w = newWizard();
  w->FilenameField->setText(QStringLiteral("Finished"));
  next(w);
  next(w);
  addAccount(QStringLiteral("Checking"));
  // Four presses lead from step 3 to step 7, and the fifth is Finished.
  for (int i = 0; i < 5; ++i) next(w);
  EXPECT_TRUE(w->mOK());
  EXPECT_FALSE(w->mCanceled);
  EXPECT_FALSE(w->isVisible());
  settle();
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_TRUE(desktop->quits.isEmpty());
}

TEST_F(WelcomeWindowTest, theHelpLinkAndTheHelpButtonOpenTheirPages) {
  const QString saved = Preferences::WebSiteAddress;
  Preferences::WebSiteAddress = QStringLiteral("https://help.example");
  WelcomeWindow* w = openWelcome();
  EXPECT_EQ(w->HelpLink->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_TRUE(w->HelpLink_MouseDown(3, 4));
  // The press at (3, 4) and this release far away at (500, 500) together open one page; the second
  // address recorded comes from the Help button.
  w->HelpLink_MouseUp(500, 500);
  w->ShowWizard();
  emit w->HelpButton->Action();
  Preferences::WebSiteAddress = saved;
  ASSERT_EQ(desktop->addresses.size(), 2);
  EXPECT_TRUE(desktop->addresses[0].toString().endsWith(QLatin1String("?page=0")));
  EXPECT_TRUE(desktop->addresses[1].toString().endsWith(QLatin1String("?page=1")));
}

}  // namespace
