// What a user opens through the program's own wiring: the openers every library registers at
// start-up (as the application's main registers them), a real main window on a real file, and
// the timers and handlers that the window binds. Nothing here is a stand-in.
#include <gtest/gtest.h>

#include <QCursor>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "app/App.h"
#include "app/ReportDatabases.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "mainwindow/MainWindowLife.h"
#include "mainwindow/pages/ReportsPage.h"
#include "mainwindow/register/RegisterPaneLogic.h"
#include "platform/reportkit/Document.h"
#include "platform/reportkit/Preview.h"
#include "platform/timer/Timer.h"
#include "program/ProgramWindows.h"
#include "program/ReportBuilders.h"
#include "register/RegisterFixtures.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/dialogs/NumberItemsWindows.h"

namespace {

class ProgramWiringTest : public RegisterTest::RegisterFileFixture {
 protected:
  void SetUp() override {
    RegisterFileFixture::SetUp();
    if (HasFatalFailure()) return;
    saved = UI::windowOpeners();
    Program::InstallProgramWindows();
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
        "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000), "
        "(503, 'Rent', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
    exec(
        "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Memo) "
        "VALUES (1, 501, '2026-01-02', 503, 45.5, 'groceries')");
    // Monthly rent on the 15th: a projected row of the checking register.
    exec(
        "INSERT INTO Reminders (ID, ReminderDate, TransactionReminder, AccountID, CategoryID, "
        "Withdrawal, Repeat) VALUES (71, '2026-01-15', 1, 501, 503, 1200, '2,0,15')");
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window.get() && w->isVisible()) w->close();
    QCoreApplication::processEvents();
    UI::windowOpeners() = saved;
    Preferences::ShowFutureTransactions = 0;
    RegisterFileFixture::TearDown();
  }
  // Waits (without a deadline of its own) for the message the user is shown.
  bool waitForMessage(const QString& text) {
    return QTest::qWaitFor(
        [&] {
          for (const auto& asked : prompts->messages())
            if (asked.text == text) return true;
          return false;
        },
        kPatience);
  }
  // Long enough for any load; the waits end as soon as their condition holds.
  static constexpr int kPatience = 120000;
  static QString notAvailable(const QString& caption) {
    return Strings::kWindowNotAvailable().arg(caption);
  }

  UI::WindowOpeners saved;
};

TEST_F(ProgramWiringTest, openingAProjectedReminderRowOpensItsFormThroughTheViewer) {
  Preferences::ShowFutureTransactions = 1;
  openRegister(501);
  const int projected = rowOf(QStringLiteral("reminder;71"));
  ASSERT_GE(projected, 0);
  struct Way {
    const char* name;
    std::function<void()> open;
  };
  const Way ways[] = {
      {"double click",
       [&] {
         const QModelIndex index = list()->model()->index(projected, int(list()->PayeeColumnIndex));
         const QPoint at = list()->visualRect(index).center();
         // The deferred double click reads the pointer where the user left it.
         QCursor::setPos(list()->viewport()->mapToGlobal(at));
         QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
       }},
      {"Return",
       [&] {
         list()->setFocus();
         QTest::keyClick(list(), Qt::Key_Return);
       }},
      {"Edit transaction",
       [&] {
         window->registerPage()->RunEditItem(int(RegisterPane::EditItem::EditTransaction), {});
       }},
  };
  // The viewer the program installs shows the reminder's transaction form; closing it records
  // nothing.
  QStringList shown;
  UI::ScopedModalHandler closeAtOnce([&](QWidget* w) {
    shown << QString::fromLatin1(w->metaObject()->className());
    w->close();
  });
  const auto transactions = [&] {
    auto rs = db->SQLSelectSafe(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
    return rs->IdxField(1).IntegerValue();
  };
  const qint64 before = transactions();
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    shown.clear();
    window->mReminderId = -1;
    list()->ListIndex(projected);
    way.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 20000));
    EXPECT_EQ(shown.first(), QStringLiteral("TransactionWindow"));
    EXPECT_EQ(window->mReminderId, 71);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->ViewCalendarReminderTimer->RunMode() == 0; }, 20000));
    // Nothing was recorded and the projected row is still there.
    EXPECT_EQ(transactions(), before);
    EXPECT_GE(rowOf(QStringLiteral("reminder;71")), 0);
  }
}

TEST_F(ProgramWiringTest, theCheckNumberPresetKindOpensTheAddWindowWhichStoresThePreset) {
  QStringList shown;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    shown << QString::fromLatin1(w->metaObject()->className());
    if (auto* add = qobject_cast<NumberItemWindow*>(w)) {
      QTest::keyClicks(add->ItemField, QStringLiteral("WIRE"));
      QTest::keyClick(add->ItemField, Qt::Key_Return);
    }
  });
  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::NumberItem;
  EXPECT_EQ(UI::OpenItemWindow(request), 0);
  EXPECT_EQ(shown, QStringList{QStringLiteral("NumberItemWindow")});
  auto rs = db->SQLSelectSafe(QStringLiteral("SELECT NumberItems FROM Hollenmark WHERE ID = 1"));
  ASSERT_FALSE(rs->AfterLastRow());
  EXPECT_TRUE(
      rs->Field(QStringLiteral("NumberItems")).StringValue().contains(QLatin1String("WIRE")));
}

TEST_F(ProgramWiringTest, aClickOnADetailReportsTransactionRowOpensItInTheForm) {
  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  ReportKit::GroupItem group;
  auto id = std::make_unique<ReportKit::TextItem>();
  id->FieldName = QStringLiteral("CashFlowDetail.TransactionID");
  id->Text = QStringLiteral("1");
  group.Items.push_back(std::move(id));

  QList<TransactionWindow*> forms;
  bool noticeShown = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* form = qobject_cast<TransactionWindow*>(w)) {
      forms << form;
      noticeShown = form->mTransactionContainer->lblReportNotice->isVisibleTo(form);
    }
  });
  emit window->reportsPage()->DetailPreviewCC->ObjectSelected(nullptr, &group);
  ASSERT_EQ(forms.size(), 1);
  EXPECT_TRUE(noticeShown);
  const auto saidNotAvailable = [&] {
    for (const auto& asked : prompts->messages())
      if (asked.text.startsWith(Strings::kWindowNotAvailable().section(QStringLiteral("%1"), 0, 0)))
        return true;
    return false;
  };
  EXPECT_FALSE(saidNotAvailable());

  // A row whose transaction is gone opens nothing and says nothing.
  group.textItem(QStringLiteral("CashFlowDetail.TransactionID"))->Text = QStringLiteral("99");
  emit window->reportsPage()->DetailPreviewCC->ObjectSelected(nullptr, &group);
  EXPECT_EQ(forms.size(), 1);
  EXPECT_FALSE(saidNotAvailable());
}

// The texts of every item the preview shows, once its report is laid out.
QStringList shownTexts(ReportKit::PreviewCC& preview) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.isBusy(); }, 120000));
  QStringList out;
  const auto doc = preview.ctlViewer->Document();
  for (int p = 0; doc && p < doc->PageCount(); ++p)
    for (const auto& group : doc->Page(p)->groups())
      for (const auto& item : group->Items)
        if (const auto* text = dynamic_cast<const ReportKit::TextItem*>(item.get()))
          if (text->visible) out << text->Text;
  return out;
}

TEST_F(ProgramWiringTest, generateBuildsTheBalanceSheetAndTheAccountHistoryOnTheReportsPage) {
  // The start-up's staging database and the program's own resources folder.
  App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
  ReportDatabases::Failure failure;
  app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
      Data::GetLogFolder(), ReportDatabases::RunTimeKey(), &failure);
  ASSERT_FALSE(failure.failed()) << failure.message.toStdString();
  const QString stagingFile = app().ReportStagingDB->DatabaseFile();
  EXPECT_EQ(QFile::permissions(stagingFile) & (QFile::ReadOther | QFile::ReadGroup),
            QFile::Permissions());

  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  ReportsPage& page = *window->reportsPage();
  const auto choose = [&](int type) {
    page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(type));
  };
  choose(Reports::kBalanceSheet);
  page.RefillFilterLists();
  page.Filters().Accounts.CheckAll(true);
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  QStringList shown = shownTexts(*page.SummaryPreviewCC);
  EXPECT_TRUE(shown.contains(QStringLiteral("Checking"))) << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Net worth")));
  EXPECT_TRUE(shown.contains(QStringLiteral("Balance sheet")));
  EXPECT_TRUE(Program::ShownReportCSV(page, false).contains(QStringLiteral("\"Checking\"")));

  choose(Reports::kAccountHistory);
  page.Filters().Accounts.CheckOnly({501});
  page.Filters().Categories.CheckAll(true);
  page.Filters().Payees.CheckAll(true);
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
  shown = shownTexts(*page.DetailPreviewCC);
  EXPECT_TRUE(shown.contains(QStringLiteral("Checking"))) << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("groceries")));
  EXPECT_FALSE(prompts->messages().size() > 0 &&
               prompts->messages().last().text.contains(QStringLiteral("not available")));

  // The other reports still say they are not built yet.
  choose(Reports::kExpensesChart);
  page.Filters().Reset();
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  EXPECT_TRUE(waitForMessage(notAvailable(page.ReportTypePopup->currentText())));

  // At quit the staging file goes with the rows it held.
  ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
  EXPECT_FALSE(QFile::exists(stagingFile));
  App::setBundleResourcesFolderOverride(QString());
}

TEST_F(ProgramWiringTest, theDayIsMarkedDoneOnlyAfterARunThatRecordedWhatWasDue) {
  // The program installs its recorder; a run that could not record what was due marks nothing.
  const auto installed = MainWindowLife::AutoRecordReminders();
  ASSERT_TRUE(installed);
  int runs = 0;
  MainWindowLife::AutoRecordReminders() = [&runs](Data::CWDatabase*) {
    ++runs;
    return false;
  };
  app().LastProcessAutoRecordReminders.clear();
  openRegister(501);
  window->InitiateLoadedFile();
  EXPECT_GE(runs, 1);
  EXPECT_TRUE(app().LastProcessAutoRecordReminders.isEmpty());
  // The daily timer's action neither.
  const int before = runs;
  window->tmrProcessReminders_Action();
  EXPECT_GT(runs, before);
  EXPECT_TRUE(app().LastProcessAutoRecordReminders.isEmpty());
  // The program's own recorder, with nothing automatic due, finishes its run: the day is done.
  MainWindowLife::AutoRecordReminders() = installed;
  window->tmrProcessReminders_Action();
  EXPECT_FALSE(app().LastProcessAutoRecordReminders.isEmpty());
}

TEST_F(ProgramWiringTest, theUploadPollSaysHowTheUploadEndedAndDeletesTheSentFile) {
  openRegister(501);
  const QString sent = tempPath(QStringLiteral("report.pdf"));
  struct Case {
    const char* name;
    bool error;
    QString message;
  };
  const Case cases[] = {{"success", false, Strings::kTheReportWasEmailedSuccessfully()},
                        {"error", true, QStringLiteral("The service refused the file.")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts->asked.clear();
    {
      QFile f(sent);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    window->mAttachmentFile = sent;
    window->AttachmentClient.ResetStatus();
    window->AttachmentTimer->RunMode(2);
    // Still running while the upload has not ended.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->AttachmentTimer->RunMode(), 2);
    window->AttachmentClient.Error = c.error;
    window->AttachmentClient.Success = !c.error;
    window->AttachmentClient.ErrorMessage = c.error ? c.message : QString();
    ASSERT_TRUE(waitForMessage(c.message));
    EXPECT_EQ(window->AttachmentTimer->RunMode(), 0);
    EXPECT_FALSE(QFile::exists(sent));
  }
}

}  // namespace
