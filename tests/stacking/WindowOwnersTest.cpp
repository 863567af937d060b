// Every window the program opens modally belongs to the window it blocks (the window manager
// keeps it in front of that one), and every window that does not wait comes up in front of the
// main window and belongs to none, so that either can be in front, but Find, which belongs to
// the main window it searches: each opener of the window
// openers' registry, as the program fills it at start-up, is called, and each window it shows
// is found with its owner.
#include <QApplication>
#include <QPointer>
#include <QWindow>

#include "StackingFixture.h"
#include "entities/reminders/ReminderWindow.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/UndecidedPairs.h"
#include "transactions/TransactionHosts.h"
#include "ui/ButtonResultWindow.h"
#include "ui/ItemWindows.h"
#include "ui/OpenerWindows.h"
#include "ui/WindowOpeners.h"

namespace {

using WindowStack::belongsTo;

class WindowOwnersTest : public StackingTest {
 protected:
  // The window shown modally goes to check, and every window it opens in turn; each is
  // closed after its check, and the keys then go back to the main window.
  void checkModal(const QString& name, const std::function<void()>& open) {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      checked << name + QStringLiteral(": ") + w->objectName();
      EXPECT_TRUE(belongsTo(w, main)) << name.toStdString() << " (modal)";
      w->hide();
    });
    ASSERT_TRUE(TestSupport::activateWindow(main)) << name.toStdString();
    open();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QGuiApplication::focusWindow() == main->windowHandle(); }, 20000))
        << name.toStdString() << ": the keys went to "
        << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->objectName()
                                           : QStringLiteral("none"))
               .toStdString();
  }
  // A window made by an opener, shown as the program shows a window of its own that does
  // not wait (a list or a find window): it lives beside the main window.
  void checkModeless(const QString& name, QWidget* w) {
    ASSERT_TRUE(w) << name.toStdString();
    QPointer<QWidget> guard(w);
    UI::ScopedModalHandler handler([&](QWidget* inner) { inner->hide(); });
    UI::OpenWindow(w, false, false, nullptr);
    if (guard && guard->isVisible()) {
      checked << name + QStringLiteral(": ") + guard->objectName();
      EXPECT_TRUE(WindowStack::isAbove(guard, main)) << name.toStdString() << " (modeless)";
      // Find belongs to the main window it is opened from, which keeps it in front of that one.
      if (guard->objectName() == QLatin1String("FindWindow")) {
        EXPECT_TRUE(belongsTo(guard, main)) << name.toStdString() << " (modeless)";
      } else {
        EXPECT_EQ(WindowStack::transientFor(guard), 0u) << name.toStdString() << " (modeless)";
      }
    }
    if (guard) {
      guard->hide();
      guard->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Made twice: shown without waiting, then modally.
  template <typename Make>
  void checkBoth(const QString& name, Make make) {
    checkModeless(name, make());
    checkModal(name, [&] {
      std::unique_ptr<QWidget> w(make());
      UI::OpenWindow(w.get(), true, false, nullptr);
    });
  }

  QStringList checked;
};

TEST_F(WindowOwnersTest, everyWindowOfTheOpenersRegistryBelongsToAWindow) {
  UI::WindowOpeners& openers = UI::windowOpeners();
  const qint64 checking = app().MainDatabase->SelectValue(
      QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Checking'")).toLongLong();
  // Openers that need a live service or a document to work on: their windows are checked by
  // the tests of the paths that open them.
  const QStringList elsewhere{
      // The bank-connection refresh and balance download, the cloud password change.
      QStringLiteral("ConnectAutoRefreshWindow"), QStringLiteral("CoinwickConnectFIWindow.Refresh"),
      QStringLiteral("winCloudChangePassword"),
      QStringLiteral("ImportDirectConnectCoinwickConnectWindow.GetReconcileBalance"),
      // A reminder to view is a row of the data file's.
      QStringLiteral("ViewGeneralReminderWindow"),
      // The check calibration hands over a printed page.
      QStringLiteral("winReportDesigner"),
      // Inline editors lie over a register's row, inside its window.
      Transactions::HostClass(Transactions::HostKind::Inline),
      Transactions::HostClass(Transactions::HostKind::InlineInvestment)};
  QStringList unknown;
  for (const QString& name : openers.Names()) {
    SCOPED_TRACE(name.toStdString());
    if (name == QLatin1String("FindWindow")) {
      // Find is only ever opened without waiting, over the main window it belongs to.
      checkModeless(name, openers.Find<UI::MakeWindow>(name)());
    } else if (openers.Holds<UI::MakeWindow>(name)) {
      checkBoth(name, [&] { return openers.Find<UI::MakeWindow>(name)(); });
    } else if (openers.Holds<UI::MakeResultWindow>(name)) {
      checkBoth(name, [&] { return openers.Find<UI::MakeResultWindow>(name)(); });
    } else if (openers.Holds<UI::MakeResultWindowWithFlag>(name)) {
      checkBoth(name, [&] { return openers.Find<UI::MakeResultWindowWithFlag>(name)(false); });
    } else if (openers.Holds<UI::MakeResultWindowForFile>(name)) {
      checkBoth(name, [&] { return openers.Find<UI::MakeResultWindowForFile>(name)({}); });
    } else if (openers.Holds<ButtonResultWindow*(qint64)>(name)) {
      checkBoth(name, [&] { return openers.Find<ButtonResultWindow*(qint64)>(name)(-1); });
    } else if (openers.Holds<UI::MakeDuplicatesWindow>(name)) {
      checkBoth(name, [&] {
        return openers.Find<UI::MakeDuplicatesWindow>(name)(checking, {}, {});
      });
    } else if (openers.Holds<void(QWidget*)>(name)) {
      // The pairs an import left unanswered, asked over the window that opened the file.
      Data::CWDatabase& db = *app().MainDatabase;
      const auto add = [&] {
        db.SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                         "Withdrawal) VALUES (?, '2025-03-01', 5)"),
                          {checking}, Data::CommitFlag::Yes);
        return db.LastRowID();
      };
      const qint64 held = add();
      const qint64 copy = add();
      {
        Data::Transaction marking(db);
        ImportExport::MarkUndecided(db, {checking, {copy}, {held}, std::nullopt});
        marking.commit();
      }
      checkModal(name, [&] { openers.Find<void(QWidget*)>(name)(main); });
    } else if (openers.Holds<ButtonResultWindow*(const Transactions::HostRequest&)>(name)) {
      if (elsewhere.contains(name)) continue;
      Transactions::HostRequest request;
      request.request.kind = UI::ItemKind::Transaction;
      request.request.accountId = checking;
      request.viewingAccountId = checking;
      checkBoth(name, [&] {
        return openers.Find<ButtonResultWindow*(const Transactions::HostRequest&)>(name)(request);
      });
    } else if (openers.Holds<qint64(const UI::ItemWindowRequest&)>(name)) {
      // A new item of each kind, in a form of its own.
      UI::ItemWindowRequest request;
      for (int k = 0; k <= int(UI::ItemKind::ImportFilter); ++k)
        if (UI::ItemWindowClass(UI::ItemKind(k)) == name) request.kind = UI::ItemKind(k);
      request.accountId = checking;
      request.forceForm = true;
      checkModal(name, [&] { openers.Find<qint64(const UI::ItemWindowRequest&)>(name)(request); });
    } else if (openers.Holds<bool()>(name)) {
      checkModal(name, [&] { openers.Find<bool()>(name)(); });
    } else if (openers.Holds<UI::ChooseBillPayPayee>(name)) {
      QString payee, number, memo;
      checkModal(name, [&] {
        openers.Find<UI::ChooseBillPayPayee>(name)(checking, payee, number, memo);
      });
    } else if (openers.Holds<Reminders::SplitEditorOpener>(name)) {
      Transactions::SplitLines lines;
      QList<qint64> deleted;
      checkModal(name, [&] {
        openers.Find<Reminders::SplitEditorOpener>(name)(
            checking, Platform::Currency::fromDouble(10), lines, deleted);
      });
    } else if (!elsewhere.contains(name)) {
      unknown << name;
    }
  }
  // A new opener is added here, with the way to call it.
  EXPECT_TRUE(unknown.isEmpty()) << unknown.join(u' ').toStdString();
  // Windows that really came up, from every library that registers one.
  for (const char* window : {"FindWindow", "AccountsWindow", "ImportCSVWindow", "AccountWindow",
                             "PreferencesWindow", "TransactionWindow", "UndecidedDuplicates"})
    EXPECT_TRUE(checked.filter(QLatin1String(window)).size() > 0) << window;
  RecordProperty("checked", checked.join(QStringLiteral(", ")).toStdString());
}

}  // namespace
