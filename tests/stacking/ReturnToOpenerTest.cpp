// From the real keyboard under a window manager: a window opened from another one hands the
// keys back to its opener when it closes, so that the next Escape closes the opener; and the
// bank-connection setup window's Tab cycle runs through every field, each stop showing it.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

#include "StackingFixture.h"
#include "app/ReportDatabases.h"
#include "app/menus/AppMenuHandlers.h"
#include "checks/CheckCalibrationWindow.h"
#include "checks/CheckWindows.h"
#include "data/DataFiles.h"
#include "entities/AccountWindow.h"
#include "entities/budgets/BudgetWindow.h"
#include "entities/budgets/BudgetsWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "online/CoinwickConnectSetupWindow.h"
#include "platform/animation/AnimationKit.h"
#include "platform/shapes/Shapes.h"
#include "setup/WelcomeWindow.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/MyBevelButton.h"

namespace {

class ReturnToOpenerTest : public StackingTest {
 protected:
  // The window is the active one and the X input focus is its own.
  static bool hasKeys(QWidget* w) {
    return QTest::qWaitFor(
               [&] { return QGuiApplication::focusWindow() == w->windowHandle(); }, 20000) &&
           WindowStack::hasKeyboard(w);
  }
  static std::string describe(QWidget* w) {
    if (!w) return "nothing";
    return std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() +
           " of " + w->window()->metaObject()->className();
  }
  // The opener is shown by `open`; `openChild` opens the child from it. Escape closes the
  // child, and the next Escape the opener: the keys went back to the control that had them.
  template <typename Opener, typename Child>
  void escapeTwice(const std::function<void()>& open,
                   const std::function<void(Opener*)>& openChild) {
    bool childGone = false, openerGone = false;
    QPointer<QWidget> hadKeys;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      if (auto* child = qobject_cast<Child*>(shown)) {
        ASSERT_TRUE(hasKeys(child));
        const QPointer<QWidget> guard(child);
        ASSERT_TRUE(WindowStack::pressKey(QStringLiteral("Escape")));
        childGone = QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, 20000);
        return;
      }
      auto* opener = qobject_cast<Opener*>(shown);
      if (!opener) return;
      ASSERT_TRUE(hasKeys(opener));
      openChild(opener);
      hadKeys = opener->focusWidget();
      ASSERT_TRUE(QTest::qWaitFor([&] { return childGone; }, 30000));
      EXPECT_TRUE(hasKeys(opener));
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == hadKeys; }, 20000))
          << "the keys are at " << describe(QApplication::focusWidget()) << ", not at "
          << describe(hadKeys);
      const QPointer<QWidget> guard(opener);
      ASSERT_TRUE(WindowStack::pressKey(QStringLiteral("Escape")));
      openerGone = QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, 20000);
    });
    open();
    EXPECT_TRUE(childGone);
    EXPECT_TRUE(openerGone);
    EXPECT_TRUE(hasKeys(main));
  }
};

TEST_F(ReturnToOpenerTest, escapeFromTheBudgetEditorGoesBackToBudgetsAndTheNextOneClosesIt) {
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Budgets (Name, Period) VALUES ('Household', 0)"),
      Data::CommitFlag::Yes);
  activate(main);
  escapeTwice<BudgetsWindow, BudgetWindow>(
      [] { ASSERT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("ToolsBudgets"))); },
      [](BudgetsWindow* budgets) {
        ASSERT_EQ(budgets->BudgetList->RowCount(), 1);
        budgets->BudgetList->ListIndex(0);
        ASSERT_TRUE(WindowStack::clickOn(budgets->ButtonsContainer->AddMoreButton()));
      });
}

TEST_F(ReturnToOpenerTest, escapeFromTheCalibrationGoesBackToPrintCheckAndTheNextOneClosesIt) {
  App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
  ReportDatabases::Failure failure;
  app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
      Data::GetLogFolder(), ReportDatabases::RunTimeKey(), &failure);
  ASSERT_FALSE(failure.failed());
  activate(main);
  escapeTwice<Checks::PrintChecksWindow, Checks::winReportDesigner>(
      [] { ASSERT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FilePrintChecks"))); },
      [](Checks::PrintChecksWindow* print) {
        ASSERT_TRUE(WindowStack::clickOn(print->OKCancelButtonsContainer1->CancelButton()));
      });
  ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
  App::setBundleResourcesFolderOverride(QString());
}

// File > New File, the accounts step, Import QIF/QMTF with a bank's file: its account chooser
// is a window of the import window and hands the keys back to it, so that once the import has
// ended Return closes the import window (and opens no Add account over the wizard); the wizard
// then has the keys again.
TEST_F(ReturnToOpenerTest, returnAtTheWizardsImportEndClosesTheImportNotAddAccount) {
  const QString path =
      file(QStringLiteral("statement.qif"), "!Type:Bank\nD3/1/2025\nT-12.50\nPCorner Shop\n^\n");
  Platform::AnimationKit::SetInstant(true);
  bool chose = false, ended = false, closed = false, addAccount = false, back = false;
  QString added;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (qobject_cast<Entities::AccountWindow*>(shown)) {
      addAccount = true;
      return;
    }
    if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(shown)) {
      ASSERT_TRUE(hasKeys(chooser));
      EXPECT_TRUE(WindowStack::belongsTo(chooser, WindowStack::shown<ImportQIFWindow>()));
      ASSERT_TRUE(WindowStack::pressKey(QStringLiteral("Return")));
      chose = QTest::qWaitFor([&] { return !chooser->isVisible(); }, 20000);
      return;
    }
    auto* wizard = qobject_cast<WelcomeWindow*>(shown);
    if (!wizard) return;
    wizard->FilenameField->setText(QStringLiteral("Imported household"));
    wizard->NextButton->Push();
    wizard->NextButton->Push();
    ASSERT_EQ(wizard->mPage, 2);
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES ('Checking', 0, "
                       "(SELECT ID FROM Currencies WHERE BaseCurrency = 1))"),
        Data::CommitFlag::Yes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->ImportQifButton->isVisible(); }, 20000));
    ASSERT_TRUE(hasKeys(wizard));
    ASSERT_TRUE(WindowStack::clickOn(wizard->ImportQifButton));
    const QPointer<ImportQIFWindow> import = WindowStack::shown<ImportQIFWindow>();
    ASSERT_TRUE(import);
    ASSERT_TRUE(hasKeys(import));
    import->FilenameField->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(import->FilenameField, QDir::toNativeSeparators(path));
    ASSERT_TRUE(WindowStack::pressKey(QStringLiteral("Return")));
    ended = QTest::qWaitFor(
        [&] {
          return import && import->OKCancelButtonsContainer1->CancelButton()->isEnabled() &&
                 import->MainPanel->currentIndex() == 1;
        },
        30000);
    ASSERT_TRUE(ended);
    shoot(import, QStringLiteral("import ended"));
    EXPECT_TRUE(hasKeys(import)) << "the keys are at " << describe(QApplication::focusWidget());
    ASSERT_TRUE(WindowStack::pressKey(QStringLiteral("Return")));
    closed = QTest::qWaitFor([&] { return !import || !import->isVisible(); }, 20000);
    back = hasKeys(wizard);
    (void)QTest::qWaitFor([&] { return wizard->AddedAccountsText->text().contains(u"Checking"); },
                          20000);
    added = wizard->AddedAccountsText->text();
    // Cancelled over the open file, as the user leaves it; the main window back first, so the
    // close quits nothing.
    main->show();
    prompts->answerYes();
    wizard->CancelButton->Push();
  });
  prompts->answerYes();
  (void)app()._FileNewFile_Action();
  Platform::AnimationKit::SetInstant(false);
  EXPECT_TRUE(chose);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(addAccount);
  EXPECT_TRUE(back);
  EXPECT_EQ(added, QStringLiteral("Accounts added: Checking"));
}

// Signed out, Tab runs from the address through every control that can take the keys and back
// to the address; each stop is shown, enabled, and its window has the keys. The links show a
// frame while they have them.
TEST_F(ReturnToOpenerTest, tabRunsThroughTheSetupWindowsControlsAndBackToTheAddress) {
  activate(main);
  bool checked = false;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* s = qobject_cast<CoinwickConnectSetupWindow*>(shown);
    if (!s) return;
    ASSERT_TRUE(hasKeys(s));
    s->UsernameField->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->UsernameField->hasFocus(); }, 20000));
    // Signed out: Sign out, Reset and Add wait for a sign-in, the password link is hidden, and
    // the help button is one for the pointer, as in every window.
    EXPECT_FALSE(s->OKCancelButtonsContainer1->CancelButton()->isEnabled());
    EXPECT_FALSE(s->btnReset->isEnabled());
    EXPECT_FALSE(s->AddButton->isEnabled());
    EXPECT_FALSE(s->ChangePasswordLink->isVisible());
    QList<QWidget*> expected = {s->UsernameField,
                                s->PasswordField->PasswordField(),
                                s->OKCancelButtonsContainer1->OKButton(),
                                s->chkRememberPassword,
                                s->NewAccountLink,
                                s->ForgotPasswordLink,
                                s->AccountList};
    QList<QWidget*> reached = {QApplication::focusWidget()};
    for (qsizetype i = 0; i < expected.size(); ++i) {
      QWidget* before = QApplication::focusWidget();
      ASSERT_TRUE(WindowStack::pressKey(QStringLiteral("Tab")));
      (void)QTest::qWaitFor([&] { return QApplication::focusWidget() != before; }, 5000);
      QWidget* now = QApplication::focusWidget();
      reached << now;
      ASSERT_TRUE(now) << "stop " << i;
      EXPECT_TRUE(now->isVisible() && now->isEnabled()) << describe(now);
      EXPECT_EQ(now->window(), s);
      if (now == s->NewAccountLink || now == s->ForgotPasswordLink) {
        // The frame is on screen: the link's picture holds the focus frame's colour.
        const QColor frame = now->palette().color(QPalette::Active, QPalette::Highlight);
        EXPECT_TRUE(QTest::qWaitFor([&] {
          const QPoint at = now->mapToGlobal(QPoint(0, 0));
          const QImage shot =
              now->screen()->grabWindow(0, at.x(), at.y(), now->width(), now->height()).toImage();
          for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
              if (shot.pixelColor(x, y) == frame) return true;
          return false;
        }, 20000)) << describe(now) << " shows no focus";
      }
    }
    expected << s->UsernameField;
    EXPECT_EQ(reached.size(), expected.size());
    for (qsizetype i = 0; i < std::min(reached.size(), expected.size()); ++i)
      EXPECT_EQ(reached[i], expected[i]) << "stop " << i << ": " << describe(reached[i])
                                         << " instead of " << describe(expected[i]);
    // The address takes what is typed once Tab has come back to it.
    ASSERT_TRUE(WindowStack::pressKey(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(WindowStack::pressKey(QStringLiteral("x")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->UsernameField->text() == u"x"; }, 5000));
    checked = true;
    s->close();
  });
  EXPECT_TRUE(main->_ToolsCoinwickConnectSetup_Action());
  EXPECT_TRUE(checked);
}

}  // namespace
