// The QIF import as a user runs it: File > Import QIF in a running program with two workspaces
// on the file, the assistant filled in and Next pressed, the account chooser answered, and the
// imported rows in the sidebar of both main windows; the assistant's checks before it starts.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include "WindowLifeFixture.h"
#include "core/strings/Strings.h"
#include "importexport/ImportDirectConnectCoinwickConnectWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "platform/services/Clock.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

class QifImportWindowTest : public WindowLifeTest {
 protected:
  void SetUp() override {
    WindowLifeTest::SetUp();
    // The registry as it was comes back afterwards, for the tests of stand-in openers.
    mSavedOpeners = UI::windowOpeners();
    ImportExport::InstallImportWindows();
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 20), QTime(8, 0)));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    Platform::Clock::reset();
    UI::windowOpeners() = mSavedOpeners;
    WindowLifeTest::TearDown();
  }
  QString qif(const QString& text) {
    const QString path = tempPath(QStringLiteral("statement.qif"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
  }
  static std::string sidebarChecking(MainWindow& w) {
    CustomListBox& list = *w.ShortcutsList;
    for (int r = 0; r < list.RowCount(); ++r)
      if (list.Cell(r, 0).contains(QLatin1String("Checking"))) return list.Cell(r, 1).toStdString();
    return "no Checking row";
  }
  static void grabTo(QWidget* w, const char* name) {
    if (const QByteArray dir = qgetenv("CW_QIF_PICTURES"); !dir.isEmpty())
      w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
  }

  UI::WindowOpeners mSavedOpeners;
};

TEST_F(QifImportWindowTest, theFileMenusImportWithTheChooserReachesEveryWorkspace) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* first = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  MainWindow* second = addWorkspace();
  const std::string before = sidebarChecking(*first);
  const QString path = qif(
      "!Type:Bank\nD3/1/2025\nT-12.50\nPCorner Shop\nLFood\n^\n"
      "D3/2/25\nT-7.50\nPCorner Shop\n^\n"
      "D2/1/2025\nT-100\nPToo early\n^\n");

  QStringList seen;
  int progressAtChooser = -1;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << w->objectName();
    if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
      auto* assistant = qobject_cast<ImportQIFWindow*>(UI::windowList().value(1));
      if (assistant) progressAtChooser = assistant->ProgressBar1->value();
      grabTo(chooser, "qif-chooser.png");
      chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
      EXPECT_FALSE(chooser->CustomDateControl1->isEnabled());
      chooser->DateCheck->click();
      EXPECT_TRUE(chooser->CustomDateControl1->isEnabled());
      // Typed as a person types it, separators included, in a month-first locale.
      chooser->CustomDateControl1->setFocus();
      QTest::keyClicks(chooser->CustomDateControl1, QStringLiteral("3/1/2025"));
      EXPECT_EQ(chooser->CustomDateControl1->SafeDateValue().date(), QDate(2025, 3, 1));
      chooser->OKButton->click();
      return;
    }
    auto* assistant = qobject_cast<ImportQIFWindow*>(w);
    ASSERT_TRUE(assistant);
    assistant->FilenameField->setText(QDir::toNativeSeparators(path));
    assistant->BankRadio->click();
    grabTo(assistant, "qif-assistant.png");
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    // Finished: the one button left closes the window.
    EXPECT_FALSE(assistant->OKCancelButtonsContainer1->OKButton()->isEnabled());
    EXPECT_EQ(assistant->ProgressBar1->value(), 100);
    grabTo(assistant, "qif-finished.png");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportQIF_Action());

  EXPECT_EQ(seen, (QStringList{"ImportQIFWindow", "SelectQIFAccountWindow"}));
  EXPECT_EQ(progressAtChooser, 20);
  EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toInt(), 2);
  EXPECT_FALSE(app().MainDatabase->InTransaction());
  EXPECT_EQ(app().ImportedTransactionIDs.size(), 2);
  // Both workspaces show the 20 spent.
  EXPECT_NE(sidebarChecking(*first), before);
  EXPECT_EQ(sidebarChecking(*first), sidebarChecking(*second));
  EXPECT_NE(sidebarChecking(*second).find("20"), std::string::npos) << sidebarChecking(*second);
  EXPECT_TRUE(prompts->messages().isEmpty());
  EXPECT_EQ(Preferences::QIFDate, 0);
}

// Next first asks for the file and for its origin; a cancelled chooser stores nothing and
// says nothing, and the assistant still ends "Finished".
TEST_F(QifImportWindowTest, nextChecksTheFieldsAndACancelledChooserStoresNothing) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  const QString path = qif("!Type:Cat\nNNew\n^\n!Type:Bank\nD15.03.2025\nT-1,50\n^\n");
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
      chooser->CancelButton->click();
      return;
    }
    auto* assistant = qobject_cast<ImportQIFWindow*>(w);
    ASSERT_TRUE(assistant);
    QPushButton* next = assistant->OKCancelButtonsContainer1->OKButton();
    next->click();
    assistant->FilenameField->setText(path);
    next->click();
    assistant->PackageRadio->click();
    assistant->DatePopup->setCurrentIndex(1);
    next->click();
    EXPECT_EQ(assistant->ButtonResult, 0);
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportQIF_Action());
  QStringList texts;
  for (const auto& m : prompts->messages()) texts << m.text;
  EXPECT_EQ(texts, (QStringList{Strings::kSelectFile(), Strings::kPleaseSpecifyWhetherThisFileIs()}));
  EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toInt(), 0);
  EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Accounts WHERE Name = 'New'").toInt(), 0);
  EXPECT_EQ(Preferences::QIFDate, 1);
}

}  // namespace
