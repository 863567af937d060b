// A new file made through the setup after the demo was quit, under the window manager, in
// French at the Larger text in a window 1558 wide: its one account's long name reads whole in
// the sidebar beside its empty register, and still does after an entry of a long payee, the
// register beside it keeping its least. Pictures go to CW_WINDOW_PICTURES.
#include <QLineEdit>
#include <QScopeGuard>

#include "ColumnsRoomFixture.h"
#include "ProgramRuns.h"
#include "WindowStack.h"
#include "entities/AccountWindow.h"
#include "setup/WelcomeWindow.h"
#include "transactions/TransactionContainer.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/register/RegisterFill.h"

namespace {

const QString kLongName = QStringLiteral("Compte courant Crédit Mutualiste de la Vallée");

// Typed into `field` key by key, the letters beyond ASCII as their text.
void typeInto(QWidget* field, const QString& text) {
  for (const QChar ch : text)
    if (ch.unicode() < 128)
      QTest::keyClick(field, ch.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

class NewFileSidebarTest : public ColumnsRoomTest {
 protected:
  void TearDown() override {
    Preferences::TextSize = 0;
    Preferences::UseTransactionForm = formBefore;
    ColumnsRoomTest::TearDown();
  }
  // The setup's steps: the file's name, its one account with an opening balance of 1 250,00,
  // the other steps as they come; `file` is then the file it made.
  static UI::ModalHandler setupSteps(QString& file) {
    return [&file, typed = std::make_shared<bool>(false)](QWidget* shown) {
      if (auto* editor = qobject_cast<Entities::AccountWindow*>(shown)) {
        ASSERT_TRUE(TestSupport::activateWindow(editor));
        ASSERT_FALSE(*typed);
        typeInto(editor->NameField, kLongName);
        editor->InitialBalanceField->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(editor->InitialBalanceField, QStringLiteral("1250,00"));
        QTest::keyClick(editor->InitialBalanceField, Qt::Key_Tab);
        *typed = true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return;
      }
      auto* wizard = qobject_cast<WelcomeWindow*>(shown);
      if (!wizard) return;
      wizard->FilenameField->setText(QStringLiteral("Essai Seize"));
      wizard->NextButton->Push();
      wizard->NextButton->Push();
      ASSERT_EQ(wizard->mPage, 2);
      wizard->AddAccountButton->Push();
      ASSERT_TRUE(*typed);
      for (int step = 2; step < 7 && !wizard->mOK(); ++step) wizard->NextButton->Push();
      ASSERT_TRUE(wizard->mOK());
      file = app().MainDatabase->DatabaseFile();
    };
  }
  // The columns the register shows.
  static QList<int> shownColumns(const CustomListBox& list) {
    QList<int> columns;
    for (int column = 0; column < list.ColumnCount(); ++column)
      if (list.ColumnWidthActual(column) > 0) columns << column;
    return columns;
  }
  bool formBefore = Preferences::UseTransactionForm;
};

TEST_F(NewFileSidebarTest, aNewFilesLongNameReadsWholeBesideItsEmptyRegisterAfterTheDemo) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  Preferences::TextSize = 2;
  // The demo, quit in a window 1558 wide: its sidebar's width is stored with it.
  MainWindow* w = openDemo(false, nullptr, true);
  restoreAndSize(w, 1558, 785);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const QSize size = w->size();
  w->close();
  QCoreApplication::processEvents();
  const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
  ProgramRuns::endProgram();
  Preferences::ResetAllToDefaults();
  ProgramRuns::takeSettingsLeft(left);
  ASSERT_GT(Preferences::ShortcutsSidebarWidth, 0);

  // Started again with no file: the setup makes one, and the main window first shows it.
  app().LastFile.clear();
  w = new MainWindow();
  app().MainWindowPointer = w;
  app().MainWindows.append(w);
  w->InitiateWindow();
  QCoreApplication::processEvents();
  QString file;
  {
    UI::ScopedModalHandler handler(setupSteps(file));
    prompts->answerYes();
    (void)app()._FileNewFile_Action();
  }
  ASSERT_FALSE(file.isEmpty());
  w = qobject_cast<MainWindow*>(app().MainWindowPointer.data());
  ASSERT_TRUE(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->isVisible() && w->isActiveWindow(); }, 20000));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  ASSERT_EQ(w->size(), size);
  clickSidebarRow(w, kLongName);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const int sidebar = w->ShortcutsList->width();
  EXPECT_EQ(sidebar, w->SidebarWidthNeeded()) << "the name whole";
  EXPECT_TRUE(cut(*w->ShortcutsList, {0}).isEmpty()) << join(cut(*w->ShortcutsList, {0}));
  const CustomListBox& list = *w->registerPage()->RegisterList;
  EXPECT_TRUE(whole(list, shownColumns(list))) << widthsOf(list);
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("new-file-empty-register"));

  // A long payee entered through the register's form.
  const QString payee = QStringLiteral("Boulangerie Pâtisserie du Vieux Marché de la Vallée");
  const int rows = list.RowCount();
  Preferences::UseTransactionForm = true;
  bool recorded = false;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* e = shown ? shown->findChild<TransactionContainer*>() : nullptr;
      ASSERT_TRUE(e);
      (void)TestSupport::activateWindow(shown);
      ASSERT_TRUE(QTest::qWaitFor([e] { return !e->InitialFocusTimer->isActive(); }, 20000));
      for (const auto& [field, text] :
           {std::pair<QWidget*, QString>{e->PayeeCombo, payee}, {e->DebitField, QStringLiteral("12,34")}}) {
        field->setFocus(Qt::MouseFocusReason);
        QWidget* target = QApplication::focusWidget();
        ASSERT_TRUE(target);
        typeInto(target, text);
        QTest::keyClick(target, Qt::Key_Tab);
      }
      QTest::mouseClick(e->RecordButtonsContainer1->RecordButton(), Qt::LeftButton);
      recorded = true;
    });
    w->registerPage()->NewTxButton->Push();
  }
  ASSERT_TRUE(recorded);
  const bool shown = QTest::qWaitFor(
      [&] {
        for (int row = 0; row < list.RowCount(); ++row)
          if (list.Cell(row, UI::RegisterColumns::fromPreferences().payee) == payee) return true;
        return false;
      },
      10000);
  if (!shown) screenShot("CW_WINDOW_PICTURES", QStringLiteral("new-file-entry-missing"));
  ASSERT_TRUE(shown) << rows;
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  EXPECT_EQ(w->ShortcutsList->width(), sidebar) << "kept over the entry";
  EXPECT_TRUE(cut(*w->ShortcutsList, {0}).isEmpty()) << join(cut(*w->ShortcutsList, {0}));
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  EXPECT_TRUE(whole(list, {c.date, c.withdrawal, c.balance})) << widthsOf(list);
  // The payee ten characters at least (its register's least), or whole.
  EXPECT_GE(list.ColumnWidthActual(c.payee), UI::PayeeLeastWidth(list, c.payee))
      << widthsOf(list);
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("new-file-long-payee"));
  ProgramRuns::endProgram();
  Preferences::ResetAllToDefaults();
}

}  // namespace
