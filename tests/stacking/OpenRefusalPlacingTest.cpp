// Where the boxes of a refused open stand under the window manager: a data file with a journal
// beside it that others may write, opened from the main window (File > Open), from the welcome
// window (Open existing file) and at a start before any window shows; the box opens centred over
// the window that opened the file, or on the screen when there is none. The schema's refusal
// and the password prompt's "Incorrect password" go the same way. File > Password, chosen in
// the menu bar, ends saying what it did.
#include <sys/stat.h>

#include <QMessageBox>
#include <QWindow>

#include "StackingFixture.h"
#include "app/AppPrompts.h"
#include "app/Launch.h"
#include "app/menus/MainMenuBar.h"
#include "app/windows/ErrorWindow.h"
#include "core/strings/Strings.h"
#include "datawindows/ChangePasswordWindow.h"
#include "datawindows/DataWindows.h"
#include "datawindows/EnterPasswordWindow.h"
#include "setup/WelcomeWindow.h"
#include "ui/ButtonResultWindow.h"
#include "ui/OpenerWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/MyBevelButton.h"

namespace {

// The data-file chooser as the openers see it: it chooses the file it was given.
class ChosenFile : public ButtonResultWindow, public UI::FileChooserWindow {
 public:
  explicit ChosenFile(QString file) : mFile(std::move(file)) { ButtonResult = 0; }
  QString File() const override { return mFile; }

 private:
  QString mFile;
};

class OpenRefusalPlacingTest : public StackingTest {
 protected:
  void SetUp() override {
    StackingTest::SetUp();
    if (HasFatalFailure()) return;
    // The program's own boxes, as the user sees them; the files the chooser answers.
    Platform::setPrompts(&boxes);
    UI::windowOpeners().Register<UI::MakeResultWindowWithFlag>(
        QStringLiteral("FileBrowserWindow"), [this](bool) { return new ChosenFile(chosen); });
  }
  void TearDown() override {
    Platform::setPrompts(prompts.get());
    StackingTest::TearDown();
  }
  // A data file with a journal beside it that other users may write.
  QString planted(const QString& name) {
    const QString path = makeDataFile(name);
    QFile journal(path + QStringLiteral("-journal"));
    EXPECT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(QByteArray(512, '\0'));
    journal.close();
    ::chmod(QFile::encodeName(journal.fileName()).constData(), 0666);
    return path;
  }
  static QRect frameOf(const QWidget* w) {
    return w->windowHandle() ? w->windowHandle()->frameGeometry() : w->frameGeometry();
  }
  // A box's frame centred over `over`, moved onto the screen's free area as little as it takes
  // (a few points for a frame guessed before the window manager framed it).
  bool centred(const QRect& frame, const QRect& over) const {
    const QRect room = main->screen()->availableGeometry();
    QRect expected(QPoint(), frame.size());
    expected.moveCenter(over.center());
    expected.moveLeft(
        std::max(room.left(), std::min(expected.left(), room.right() + 1 - frame.width())));
    expected.moveTop(
        std::max(room.top(), std::min(expected.top(), room.bottom() + 1 - frame.height())));
    return std::abs(frame.x() - expected.x()) <= 6 && std::abs(frame.y() - expected.y()) <= 6;
  }
  static std::string where(const QRect& r) {
    return QStringLiteral("%1,%2 %3×%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
  }
  // Every box the step shows (the program's error window, a message box), once the window manager
  // has framed it and it keeps its place: where it stands, its text, then closed as the user
  // closes it.
  struct Seen {
    QRect frame;
    QString text;
  };
  QList<Seen> boxesDuring(const std::function<void()>& step, const QString& picture) {
    QList<Seen> seen;
    const auto take = [&](QWidget* box, const QString& text) {
      QRect last;
      (void)QTest::qWaitFor(
          [&] {
            const QRect now = frameOf(box);
            const bool still = now == last && now != box->geometry();
            last = now;
            return box->isVisible() && still;
          },
          10000);
      (void)WindowStack::settle();
      seen.append({frameOf(box), text});
      shoot(box, picture + QString::number(seen.size()));
      if (!qobject_cast<EnterPasswordWindow*>(box)) box->close();
    };
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->property("cwSeen").toBool()) continue;
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
          box->setProperty("cwSeen", true);
          poll.stop();
          take(box, box->text());
          poll.start();
        }
      }
    });
    poll.start();
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* error = qobject_cast<ErrorWindow*>(w)) take(error, error->ErrorText->text());
      // A wrong password typed once, then the prompt cancelled.
      if (auto* prompt = qobject_cast<EnterPasswordWindow*>(w)) {
        const bool first = seen.isEmpty();
        take(prompt, prompt->windowTitle());
        if (first) {
          prompt->PasswordField->setText(QStringLiteral("wrong"));
          prompt->OKCancelButtonsContainer1->OKButton()->click();
        } else {
          prompt->close();
        }
      }
    });
    step();
    poll.stop();
    QCoreApplication::processEvents();
    return seen;
  }

  // The program's boxes: its error window, the password prompt and the platform's message boxes.
  AppPrompts real;
  DataWindows::DataWindowPrompts boxes{&real};
  QString chosen;
};

TEST_F(OpenRefusalPlacingTest, aJournalRefusalStandsOverTheWindowThatOpenedTheFile) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return frameOf(main) != main->geometry(); }, 10000));
  // Moved off the screen's centre, so that a box centred on the screen is told apart.
  const QRect area = main->screen()->availableGeometry();
  main->resize(std::min(820, area.width() - 20), std::min(600, area.height() - 40));
  main->move(area.topLeft() + QPoint(area.width() - main->width() - 10, 20));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return frameOf(main).right() >= area.right() - 12 && frameOf(main).top() <= area.top() + 24;
      },
      10000))
      << where(frameOf(main));
  (void)WindowStack::settle();

  // File > Open from the main window.
  chosen = planted(QStringLiteral("Planted.cwd"));
  const QRect mainFrame = frameOf(main);
  QList<Seen> seen = boxesDuring([&] { app()._FileOpen_Action(); }, QStringLiteral("from-main-"));
  ASSERT_GE(seen.size(), 1);
  EXPECT_TRUE(seen.first().text.contains(QStringLiteral("Planted.cwd-journal")))
      << seen.first().text.toStdString();
  for (const Seen& s : seen)
    EXPECT_TRUE(centred(s.frame, mainFrame)) << where(s.frame) << " over the main window at "
                                             << where(mainFrame) << ": " << s.text.toStdString();
  // The welcome window's Open existing file, the welcome window moved off the screen's centre;
  // it closes before the file opens.
  main->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  app().MainDatabase.reset();
  app().LastFile.clear();
  main = new MainWindow();
  app().MainWindowPointer = main;
  app().MainWindows.append(main);
  main->InitiateWindow();
  WelcomeWindow* welcome = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
          if (auto* shown = qobject_cast<WelcomeWindow*>(top); shown && shown->isVisible())
            welcome = shown;
        return welcome && frameOf(welcome) != welcome->geometry();
      },
      20000));
  welcome->move(area.topLeft() + QPoint(10, 20));
  ASSERT_TRUE(QTest::qWaitFor([&] { return frameOf(welcome).left() <= area.left() + 12; }, 10000))
      << where(frameOf(welcome));
  (void)WindowStack::settle();
  const QRect welcomeFrame = frameOf(welcome);
  chosen = planted(QStringLiteral("Planted from the welcome.cwd"));
  seen = boxesDuring([&] { welcome->OpenButton->Push(); }, QStringLiteral("from-welcome-"));
  ASSERT_GE(seen.size(), 1);
  EXPECT_TRUE(seen.first().text.contains(QStringLiteral("Planted from the welcome.cwd-journal")));
  for (const Seen& s : seen)
    EXPECT_TRUE(centred(s.frame, welcomeFrame))
        << where(s.frame) << " over the welcome window at " << where(welcomeFrame) << ": "
        << s.text.toStdString();
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* shown = qobject_cast<WelcomeWindow*>(top); shown && shown->isVisible()) {
      shown->mCanceled = false;
      shown->close();
    }

  // A start on it, before any window shows: on the screen's centre.
  main->mDontQuit = true;
  delete main;
  app().LastFile = planted(QStringLiteral("Planted at the start.cwd"));
  main = new MainWindow();
  app().MainWindowPointer = main;
  app().MainWindows.append(main);
  seen = boxesDuring([&] { main->InitiateWindow(); }, QStringLiteral("at-the-start-"));
  ASSERT_GE(seen.size(), 1);
  EXPECT_TRUE(seen.first().text.contains(QStringLiteral("Planted at the start.cwd-journal")));
  EXPECT_TRUE(centred(seen.first().frame, area))
      << where(seen.first().frame) << " on " << where(area);
}

// The password prompt of a protected file opened from the main window and its "Incorrect
// password" stand over the main window, which hides while the file opens.
TEST_F(OpenRefusalPlacingTest, thePasswordPromptAndItsErrorStandOverTheMainWindow) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return frameOf(main) != main->geometry(); }, 10000));
  const QRect area = main->screen()->availableGeometry();
  main->resize(std::min(820, area.width() - 20), std::min(600, area.height() - 40));
  main->move(area.topLeft() + QPoint(10, 20));
  ASSERT_TRUE(QTest::qWaitFor([&] { return frameOf(main).left() <= area.left() + 12; }, 10000));
  (void)WindowStack::settle();
  const QRect mainFrame = frameOf(main);
  chosen = makeDataFile(QStringLiteral("Locked.cwd"), QStringLiteral("right"));
  const QList<Seen> seen =
      boxesDuring([&] { app()._FileOpen_Action(); }, QStringLiteral("password-"));
  ASSERT_EQ(seen.size(), 3);
  EXPECT_EQ(seen[1].text, Strings::kIncorrectPassword());
  for (const Seen& s : seen)
    EXPECT_TRUE(centred(s.frame, mainFrame)) << where(s.frame) << " over the main window at "
                                             << where(mainFrame) << ": " << s.text.toStdString();
}

// File > Password from the menu bar, the new password typed twice and OK: the box that ends it
// says what was done to the file's password, the same password again and none on a file without
// one included.
TEST_F(OpenRefusalPlacingTest, filePasswordEndsSayingWhatWasDone) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main, 20000));
  const struct {
    const char* typed;
    QString said;
    const char* key;  // the connection's key afterwards
  } steps[] = {{"Secret", Strings::kThePasswordWasSet(), "Secret"},
               {"Other one", Strings::kThePasswordWasChanged(), "Other one"},
               {"Other one", Strings::kThePasswordIsTheSameNothingChanged(), "Other one"},
               {"", Strings::kThePasswordWasRemoved(), ""},
               {"", Strings::kTheFileHasNoPasswordNothingChanged(), ""}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.said.toStdString());
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, 10000));
    MainMenuBar::Shared().UpdateMenus();
    QAction* password = MainMenuBar::Shared().Item(QStringLiteral("FilePassword"));
    ASSERT_TRUE(password && password->isEnabled());
    QStringList said;
    {
      UI::ScopedModalHandler handler([&](QWidget* w) {
        auto* change = qobject_cast<ChangePasswordWindow*>(w);
        ASSERT_TRUE(change);
        QTest::keyClicks(change->NewField->PasswordField(), QString::fromUtf8(step.typed));
        QTest::keyClicks(change->VerifyField->PasswordField(), QString::fromUtf8(step.typed));
        // The box that ends it, as the user reads it.
        for (const Seen& s :
             boxesDuring([&] { change->OKCancelButtonsContainer1->OKButton()->click(); },
                         QStringLiteral("password-end-") + QString::number(&step - steps)))
          said << s.text;
      });
      password->trigger();
    }
    EXPECT_EQ(said.join(u'|').toStdString(), step.said.toStdString());
    EXPECT_EQ(app().MainDatabase->EncryptionKey(), QString::fromUtf8(step.key));
  }
}

// A start that waits for the previous window to close shows its notice before any window of its
// own: it has no owner and opens centred on the screen's free area, whole on it.
TEST_F(OpenRefusalPlacingTest, theStillClosingNoticeOfAStartStandsCentredOnTheScreen) {
  const QRect area = main->screen()->availableGeometry();
  std::unique_ptr<Launch::ClosingNotice> notice = Launch::MakeClosingNotice();
  notice->show();
  QMessageBox* box = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "StillClosingNotice" && top->isVisible())
      box = qobject_cast<QMessageBox*>(top);
  ASSERT_TRUE(box);
  QRect last;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const QRect now = frameOf(box);
        const bool still = now == last && now != box->geometry();
        last = now;
        return still;
      },
      10000));
  (void)WindowStack::settle();
  const QRect frame = frameOf(box);
  shoot(box, QStringLiteral("still-closing-notice"));
  EXPECT_TRUE(area.contains(frame)) << where(frame) << " on " << where(area);
  EXPECT_TRUE(centred(frame, area)) << where(frame) << " on " << where(area);
}

}  // namespace
