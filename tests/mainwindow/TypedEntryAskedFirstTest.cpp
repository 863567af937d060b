// An inline entry typed in the register and not recorded, then a step that would close it: an
// import from the File menu, Preferences from the sidebar's gear menu, File > Close, the quit and
// a change of the system's light or dark appearance, opening another file, File > New file,
// Tools > Preferences and the Coinwick Connect import. The user is asked about the entry before
// anything else happens: before the step's own window opens or anything is written, so Cancel
// leaves everything as it was with the entry still open; Record and Discard settle it first.
#include <QApplication>
#include <QPalette>
#include <QScopeGuard>
#include <QTest>

#include "Waits.h"
#include "WindowLifeFixture.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/pages/MainWindowPage.h"
#include "platform/segmented/SegmentedButton.h"
#include "transactions/TransactionWindows.h"
#include "ui/NamedQuestions.h"
#include "ui/Openers.h"
#include "ui/DateTexts.h"
#include "ui/PageCodes.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomPushButton.h"

namespace {

enum class Step {
  ImportOfx,
  ImportQif,
  ImportCsv,
  GearPreferences,
  FileClose,
  Quit,
  Appearance,
  OpenFile,
  NewFile,
  MenuPreferences,
  ImportConnect
};
enum Answer { kRecord = 0, kDiscard = 1, kCancel = 2 };

class TypedEntryAskedFirstTest : public ProgramWindowsTest {
 protected:
  void TearDown() override {
    Pages::SetPopupAnswer(nullptr);
    ProgramWindowsTest::TearDown();
  }
  // The program on a file with one bank account, its register shown, the form off.
  QPointer<MainWindow> startOnChecking() {
    file = makeDataFile(QStringLiteral("Home%1.cwd").arg(++files));
    app().LastFile = file;
    MainWindow* w = startWindow();
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET Type = 0 WHERE Name = 'Checking'"),
        Data::CommitFlag::Yes);
    w->RefreshWindowContents(true, true);
    w->SwitchPage(PageNavigation::kRegister, checking(), -1, false);
    QCoreApplication::processEvents();
    return w;
  }
  qint64 checking() const {
    return app()
        .MainDatabase->SelectValue("SELECT ID FROM Accounts WHERE Name = 'Checking'")
        .toLongLong();
  }
  // Rows of the typed payee in the file, open or (after a close, or with another file open)
  // read again from disk.
  qint64 typedRows() const {
    const char* sql =
        "SELECT COUNT(*) FROM Transactions WHERE PayeeID IN (SELECT ID FROM Payees WHERE Name = "
        "'Corner Shop')";
    if (app().MainDatabase && app().MainDatabase->DatabaseFile() == file)
      return app().MainDatabase->SelectValue(sql).toLongLong();
    auto db = Data::CWDatabase::LoadDatabase(file, nullptr, false, QString(), {});
    return db ? db->SelectValue(sql).toLongLong() : -1;
  }
  // The questions asked about the entry, whatever step they name.
  int questions() const {
    QSet<QString> texts;
    for (UI::EntryStep step : UI::kEveryEntryStep) texts << UI::TypedEntryQuestion(step, false);
    int n = 0;
    for (const auto& a : prompts->messages())
      if (texts.contains(a.text)) ++n;
    return n;
  }
  // What the question says the step is about to do.
  static QString stepWords(Step step) {
    switch (step) {
      case Step::FileClose:
        return QStringLiteral("the file is about to be closed");
      case Step::Quit:
        return QStringLiteral("Coinwick 2025 is about to quit");
      case Step::Appearance:
        return QStringLiteral("another page is about to be shown");
      case Step::OpenFile:
        return QStringLiteral("another file is about to be opened");
      case Step::NewFile:
        return QStringLiteral("a new file is about to be made");
      default:
        return QStringLiteral("the register is about to be shown again");
    }
  }
  void take(Step step, MainWindow* w) {
    switch (step) {
      case Step::ImportOfx:
        app()._FileImportOfxQfx_Action();
        break;
      case Step::ImportQif:
        app()._FileImportQIF_Action();
        break;
      case Step::ImportCsv:
        app()._FileImportCSV_Action();
        break;
      case Step::GearPreferences: {
        // The gear is the fourth button of the sidebar's bar: clicked as a person clicks it.
        Platform::SegmentedButton* bar = w->shortcutButtons;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->SegmentRect(3).center());
        break;
      }
      case Step::FileClose:
        app()._FileCloseWindow_Action();
        break;
      case Step::Quit:
        app().Quit();
        break;
      case Step::OpenFile:
        UI::OpenChosenFile(other, true, false);
        break;
      case Step::NewFile:
        app()._FileNewFile_Action();
        break;
      case Step::MenuPreferences:
        app()._ToolsOptions_Action();
        break;
      case Step::ImportConnect:
        w->_FileDirectConnectCoinwickConnect_Action();
        break;
      case Step::Appearance: {
        // The system turns dark: the program hears of it as a change of its palette.
        QPalette dark = QApplication::palette();
        dark.setColor(QPalette::Window, Qt::black);
        QApplication::setPalette(dark);
        EXPECT_WAIT_TRUE(w->CurrentPage == PageNavigation::kOverview, 5000);
        break;
      }
    }
  }

  QString file, other;
  int files = 0;
};

TEST_F(TypedEntryAskedFirstTest, theEntryIsAskedForBeforeTheStepThatWouldCloseItBegins) {
  struct Case {
    Step step;
    Answer answer;
    const char* name;
  };
  const Case cases[] = {
      {Step::ImportOfx, kRecord, "File > Import OFX, Record"},
      {Step::ImportOfx, kCancel, "File > Import OFX, Cancel"},
      {Step::ImportQif, kDiscard, "File > Import QIF, Discard"},
      {Step::ImportCsv, kCancel, "File > Import CSV, Cancel"},
      {Step::GearPreferences, kRecord, "gear > Preferences, Record"},
      {Step::GearPreferences, kCancel, "gear > Preferences, Cancel"},
      {Step::FileClose, kCancel, "File > Close, Cancel"},
      {Step::FileClose, kRecord, "File > Close, Record"},
      {Step::Quit, kDiscard, "quit, Discard"},
      {Step::Quit, kCancel, "quit, Cancel"},
      {Step::Appearance, kDiscard, "light/dark change, Discard"},
      {Step::Appearance, kRecord, "light/dark change, Record"},
      {Step::OpenFile, kRecord, "opening another file, Record"},
      {Step::OpenFile, kCancel, "opening another file, Cancel"},
      {Step::NewFile, kDiscard, "File > New file, Discard"},
      {Step::NewFile, kCancel, "File > New file, Cancel"},
      {Step::MenuPreferences, kRecord, "Tools > Preferences, Record"},
      {Step::MenuPreferences, kCancel, "Tools > Preferences, Cancel"},
      {Step::ImportConnect, kDiscard, "File > Import Coinwick Connect, Discard"},
      {Step::ImportConnect, kCancel, "File > Import Coinwick Connect, Cancel"},
  };
  const TestSupport::ScopedValue noForm(Preferences::UseTransactionForm, false);
  const QPalette light = QApplication::palette();
  const auto restore = qScopeGuard([&] { QApplication::setPalette(light); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<MainWindow> w = startOnChecking();
    ASSERT_TRUE(w);
    other = makeDataFile(QStringLiteral("Other%1.cwd").arg(files));
    prompts->asked.clear();
    prompts->answerButton(c.answer);
    // A new file then asks whether to close the open one: Yes.
    if (c.step == Step::NewFile && c.answer != kCancel) prompts->answerButton(0);
    // The gear's menu, when it opens, is answered with Preferences.
    bool gearMenuOpened = false;
    Pages::SetPopupAnswer([&](QWidget*, const QList<Pages::PopupItem>& items) {
      gearMenuOpened = true;
      for (const auto& item : items)
        if (item.text == UI::SmartTitleCase(Strings::kPreferences())) return std::optional(item.tag);
      return std::optional<int>();
    });
    // What held when the step's own window opened: the questions asked, the typed rows in the
    // file and whether the entry was still open.
    struct Seen {
      QString window;
      int questions = -1;
      qint64 rows = -1;
      bool entryOpen = true;
    };
    std::optional<Seen> seen;
    bool entryOpenAfter = false;
    QString payeeAfter;
    UI::ScopedModalHandler entryHandler([&](QWidget* editor) {
      auto* host = qobject_cast<InlineTransactionWindow*>(editor);
      ASSERT_TRUE(host) << editor->metaObject()->className();
      TransactionContainer* e = host->mTransactionContainer;
      ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
      e->PayeeCombo->setFocus();
      QTest::keyClicks(e->PayeeCombo, QStringLiteral("Corner Shop"));
      QTest::keyClick(e->PayeeCombo, Qt::Key_Tab);
      e->DebitField->setFocus();
      QTest::keyClicks(e->DebitField, QStringLiteral("12"));
      QTest::keyClick(e->DebitField, Qt::Key_Tab);
      const QPointer<InlineTransactionWindow> entry(host);
      UI::ScopedModalHandler stepHandler([&](QWidget* win) {
        if (seen) return;  // a later window of the same step
        seen = Seen{QString::fromLatin1(win->metaObject()->className()), questions(),
                    typedRows(), entry && entry->isVisible()};
      });
      take(c.step, w);
      entryOpenAfter = entry && entry->isVisible();
      if (entryOpenAfter) {
        payeeAfter = e->PayeeCombo->currentText();
        // Left open by Cancel: the user records it after all.
        e->RecordButtonsContainer1->RecordButton()->click();
      }
    });
    ASSERT_TRUE(app()._FileNewTransaction_Action());

    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    // Asked before anything else the step says or opens.
    EXPECT_FALSE(prompts->asked.isEmpty());
    const Platform::ScriptedPrompts::Asked first =
        prompts->asked.isEmpty() ? Platform::ScriptedPrompts::Asked{} : prompts->asked.first();
    EXPECT_EQ(first.text, QStringLiteral("The entry you are typing has not been recorded, and "
                                         "%1. Record it, or discard what was typed?")
                              .arg(stepWords(c.step)));
    const QStringList offered = first.messageRequest.buttons;
    // A change of appearance has already happened: nothing is left to cancel.
    if (c.step == Step::Appearance)
      EXPECT_EQ(offered, (QStringList{Strings::kRecord(), Strings::kDiscard()}));
    else
      EXPECT_EQ(offered, (QStringList{Strings::kRecord(), Strings::kDiscard(), Strings::kCancel()}));
    if (c.step == Step::GearPreferences) EXPECT_TRUE(gearMenuOpened);

    const bool opensWindow = c.step == Step::ImportOfx || c.step == Step::ImportQif ||
                             c.step == Step::ImportCsv || c.step == Step::GearPreferences ||
                             c.step == Step::NewFile || c.step == Step::MenuPreferences ||
                             c.step == Step::ImportConnect;
    const bool closes = c.step == Step::FileClose || c.step == Step::Quit;
    if (c.answer == kCancel) {
      // Nothing began: no window, the entry open with what was typed, the program running.
      EXPECT_FALSE(seen) << (seen ? seen->window.toStdString() : "");
      EXPECT_TRUE(entryOpenAfter);
      EXPECT_EQ(payeeAfter, QStringLiteral("Corner Shop"));
      EXPECT_TRUE(w && w->isVisible());
      EXPECT_TRUE(app().MainDatabase && app().MainDatabase->DatabaseFile() == file);
      EXPECT_TRUE(desktop->quits.isEmpty());
      EXPECT_EQ(typedRows(), 1);  // recorded by the user afterwards
    } else {
      const qint64 kept = c.answer == kRecord ? 1 : 0;
      EXPECT_EQ(bool(seen), opensWindow);
      if (seen) {
        EXPECT_EQ(seen->questions, 1) << seen->window.toStdString();
        EXPECT_EQ(seen->rows, kept);
        EXPECT_FALSE(seen->entryOpen);
      }
      EXPECT_FALSE(entryOpenAfter);
      if (closes) {
        EXPECT_FALSE(w && w->isVisible());
        EXPECT_FALSE(app().MainDatabase);
        EXPECT_FALSE(desktop->quits.isEmpty());
      }
      if (c.step == Step::Appearance) EXPECT_EQ(w->CurrentPage, PageNavigation::kOverview);
      if (c.step == Step::OpenFile)
        EXPECT_TRUE(app().MainDatabase && app().MainDatabase->DatabaseFile() == other);
      EXPECT_EQ(typedRows(), kept);
    }

    // The next case starts a fresh program, in the light palette.
    closeProgram();
    QApplication::setPalette(light);
    QCoreApplication::processEvents();
  }
}

}  // namespace
