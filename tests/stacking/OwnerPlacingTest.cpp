// Find, the QIF export assistant and the reconcile working window open where their owner is:
// centred over the main window's frame, moved onto the screen's free area as little as it
// takes, their whole frame on it as the window manager draws it; fresh, and Reconcile at the
// size it was closed with elsewhere; the message boxes and the import assistants through their
// pages too. The main window at 820×600 at the screen's left edge, near its lower right corner
// or partly past its left edge, at its first size and maximized, on the demo file (whose memos
// widen the reconcile window as its rows come).
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinter>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include "ColumnsRoomFixture.h"
#include "OverTheOwner.h"
#include "WindowStack.h"
#include "app/menus/AppMenuHandlers.h"
#include "importexport/ExportQifWindow.h"
#include "importexport/ImportCSVWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "platform/prompts/Prompts.h"
#include "mainwindow/pages/RegisterPage.h"
#include "reconcile/ReconcileWindow2.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using OverTheOwner::framed;
using OverTheOwner::where;
using OverTheOwner::whereItsOwnerIs;

class OwnerPlacingTest : public ColumnsRoomTest {
 protected:
  // The frame as the window manager last reported it.
  static QRect frameOf(const QWidget* w) {
    return w->windowHandle() ? w->windowHandle()->frameGeometry() : w->frameGeometry();
  }
  // The main window at its first size, maximized, 820×600 at the screen's left edge or near its
  // lower right, or 820×600 partly past the screen's left edge; its frame once settled.
  QRect putMainWindow(MainWindow* w, const QString& state) {
    const QRect area = w->screen()->availableGeometry();
    if (state == QLatin1String("maximized")) {
      maximizeAndWait(w);
    } else if (state != QLatin1String("first size")) {
      if (w->isMaximized()) {
        w->showNormal();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isMaximized(); }, 10000));
        EXPECT_TRUE(WindowStack::sizeSettled(w));
      }
      restoreAndSize(w, 820, 600);
      const QRect f = w->frameGeometry();
      if (state.contains(QLatin1String("left edge")))
        w->move(QPoint(area.left(), area.top() + 40));
      else if (state.contains(QLatin1String("lower right")))
        w->move(area.bottomRight() - QPoint(f.width() + 20, f.height() + 10));
      else
        w->move(QPoint(area.left() - 300, area.top() + 60));
    }
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    EXPECT_TRUE(WindowStack::settle());
    activate(w);
    return WindowStack::nativeFrame(w);
  }
};

// The widget that takes a window's keys.
QWidget* focused(QWidget* window) {
  QWidget* w = window->window()->focusWidget();
  return w ? w : window->window();
}

qint64 rows() {
  return app().MainDatabase->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions"))
      .toLongLong();
}

const char* const kOwnerStates[] = {"first size", "maximized", "820x600 at the left edge",
                                    "820x600 near the lower right", "820x600 partly off the left"};

TEST_F(OwnerPlacingTest, findTheQifExportAndReconcileOpenOverTheMainWindow) {
  // Fresh, at the first size the file's texts give it, as a new user meets it.
  MainWindow* w = openDemo(false, nullptr, true);
  ASSERT_TRUE(w);
  const QRect area = w->screen()->availableGeometry();
  const char* const states[] = {"first size", "maximized", "820x600 at the left edge",
                                "820x600 near the lower right"};
  for (const char* state : states) {
    SCOPED_TRACE(state);
    const QString s = QString::fromLatin1(state);
    if (s == QLatin1String("maximized")) {
      maximizeAndWait(w);
    } else if (s != QLatin1String("first size")) {
      // Restored first: the first size may be wider than restoreAndSize waits for.
      if (w->isMaximized()) {
        w->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isMaximized(); }, 10000));
        ASSERT_TRUE(WindowStack::sizeSettled(w));
      }
      restoreAndSize(w, 820, 600);
      const QRect f = w->frameGeometry();
      w->move(s.contains(QLatin1String("left"))
                  ? QPoint(area.left(), area.top() + 40)
                  : area.bottomRight() - QPoint(f.width() + 20, f.height() + 10));
    }
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    ASSERT_TRUE(WindowStack::settle());
    clickSidebarRow(w, QStringLiteral("Checking"));
    activate(w);
    const QRect owner = WindowStack::nativeFrame(w);
    ASSERT_FALSE(owner.isEmpty());

    // Near the lower right Find and Reconcile open with the frames the user left elsewhere (Find
    // sized by them in the area's top left, Reconcile closed at the left edge): their sizes
    // kept as far as the owner holds them, their places over the owner again.
    const bool stored = s.contains(QLatin1String("lower right"));
    Preferences::FindWindowWidth = Preferences::FindWindowHeight = Preferences::kUnsetGeometry;
    if (stored) {
      Preferences::FindWindowLeft = area.left();
      Preferences::FindWindowTop = area.top();
      Preferences::FindWindowWidth = 760;
      Preferences::FindWindowHeight = 540;
    }
    app()._EditFind_Action();
    FindWindow* find = findInSight();
    ASSERT_TRUE(find);
    framed(find);
    EXPECT_TRUE(whereItsOwnerIs(find, owner)) << "Find";
    if (stored) {
      EXPECT_EQ(find->size(), QSize(760, 540)) << "Find";
    }
    screenShot("CW_PLACING_SHOTS", QStringLiteral("find, the main window %1").arg(s));
    find->close();

    ASSERT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FileExportQIF")));
    ExportQifWindow* assistant = WindowStack::shown<ExportQifWindow>();
    ASSERT_TRUE(assistant);
    framed(assistant);
    EXPECT_TRUE(whereItsOwnerIs(assistant, owner)) << "the QIF export assistant";
    screenShot("CW_PLACING_SHOTS", QStringLiteral("qif export, the main window %1").arg(s));
    assistant->CancelButton->click();

    // Opened fresh each time: a frame the user left stays where it was.
    const QSize reconcileStored(int(Preferences::ReconcileWindowWidth),
                                int(Preferences::ReconcileWindowHeight));
    if (!stored) Preferences::ReconcileWindowWidth = Preferences::kUnsetGeometry;
    bool reconciled = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        if (answerReconcilePrompt(shown)) return;
        auto* reconcile = qobject_cast<ReconcileWindow2*>(shown);
        ASSERT_TRUE(reconcile);
        reconciled = true;
        framed(reconcile);
        // Its rows in, as they widen it for their memos.
        ASSERT_TRUE(QTest::qWaitFor([&] { return reconcile->RegisterList->RowCount() > 0; }, 20000));
        ASSERT_TRUE(UiTest::resizeSettled(reconcile));
        framed(reconcile);
        EXPECT_TRUE(whereItsOwnerIs(reconcile, owner)) << "reconcile";
        // No larger than its owner, its head re-laid for it.
        if (stored)
          EXPECT_EQ(reconcile->size(), reconcileStored.boundedTo(w->size())) << "reconcile";
        screenShot("CW_PLACING_SHOTS", QStringLiteral("reconcile, the main window %1").arg(s));
        reconcile->close();
      });
      w->registerPage()->ReconcileButton->Push();
    }
    EXPECT_TRUE(reconciled);
  }
}

// Over a maximized main window, the only window shown (no normal window's frame to go by):
// Find and Reconcile stand with their frames centred on the main window's within the pixel or
// so the points' rounding gives, at a whole scale and at 1.25 (the screen's pixels, as the
// window manager draws them), fresh and at the sizes they were closed with.
TEST_F(OwnerPlacingTest, overAMaximizedOwnerFindAndReconcileStandCentredWithinAPixel) {
  MainWindow* w = openDemo(false, nullptr, true);
  ASSERT_TRUE(w);
  maximizeAndWait(w);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  clickSidebarRow(w, QStringLiteral("Checking"));
  activate(w);
  const QRect owner = WindowStack::nativeFrame(w);
  ASSERT_FALSE(owner.isEmpty());
  const QRect room = WindowStack::nativeWorkArea();
  // Twice the centre's distance, so that a half pixel counts; where the frame fills the area's
  // height or width, its place on the area instead.
  const auto offCentre = [&](QWidget* window) {
    const QRect f = WindowStack::nativeFrame(window);
    EXPECT_TRUE(room.contains(f)) << OverTheOwner::where(window);
    const QPoint off = (f.topLeft() + f.bottomRight()) - (owner.topLeft() + owner.bottomRight());
    return std::max(std::abs(off.x()), std::abs(off.y())) / 2.0;
  };
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "at the sizes they were closed with" : "fresh");
    Preferences::FindWindowWidth = Preferences::FindWindowHeight = Preferences::kUnsetGeometry;
    if (stored) {
      Preferences::FindWindowLeft = room.left();
      Preferences::FindWindowTop = room.top();
      Preferences::FindWindowWidth = 760;
      Preferences::FindWindowHeight = 540;
    } else {
      Preferences::ReconcileWindowWidth = Preferences::kUnsetGeometry;
    }
    app()._EditFind_Action();
    FindWindow* find = findInSight();
    ASSERT_TRUE(find);
    framed(find);
    screenShot("CW_PLACING_SHOTS",
               QStringLiteral("find over a maximized owner%1").arg(stored ? ", stored" : ""));
    EXPECT_LE(offCentre(find), 1.5) << "Find: " << OverTheOwner::where(find);
    find->close();
    bool reconciled = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        if (answerReconcilePrompt(shown)) return;
        auto* reconcile = qobject_cast<ReconcileWindow2*>(shown);
        ASSERT_TRUE(reconcile);
        reconciled = true;
        framed(reconcile);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return reconcile->RegisterList->RowCount() > 0; }, 20000));
        ASSERT_TRUE(UiTest::resizeSettled(reconcile));
        framed(reconcile);
        screenShot("CW_PLACING_SHOTS", QStringLiteral("reconcile over a maximized owner%1")
                                           .arg(stored ? ", stored" : ""));
        EXPECT_LE(offCentre(reconcile), 1.5) << "Reconcile: " << OverTheOwner::where(reconcile);
        reconcile->close();
      });
      w->registerPage()->ReconcileButton->Push();
    }
    EXPECT_TRUE(reconciled);
  }
}

// Every box, a question, an information box, the error window, the password prompt, the file
// choosers and the print dialog, opens with its frame centred over the main window's, whole on the free area: the
// toolkit's own centring put it a title bar's height above (and 40 points above, 9 to the left,
// over a maximized main window).
TEST_F(OwnerPlacingTest, everyBoxAndFileChooserOpensCentredOverTheMainWindow) {
  MainWindow* w = openDemo(false, nullptr, true);
  ASSERT_TRUE(w);
  Platform::WidgetPrompts real;
  const QString folder = QFileInfo(tempPath(QStringLiteral("statement.qif"))).absolutePath();
  using Mode = Platform::FileRequest::Mode;
  for (const char* state : kOwnerStates) {
    SCOPED_TRACE(state);
    const QRect owner = putMainWindow(w, QString::fromLatin1(state));
    ASSERT_FALSE(owner.isEmpty());
    for (const char* kind : {"question", "information", "error", "password", "open file",
                             "save file", "folder", "print"}) {
      SCOPED_TRACE(kind);
      activate(w);
      bool measured = false;
      QTimer poll;
      QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || measured) return;
        measured = true;
        poll.stop();
        framed(box);
        EXPECT_TRUE(whereItsOwnerIs(box, owner)) << box->metaObject()->className();
        screenShot("CW_PLACING_SHOTS",
                   QStringLiteral("%1 box, the main window %2").arg(kind, state));
        auto* message = qobject_cast<QMessageBox*>(box);
        message && message->escapeButton() ? message->escapeButton()->click() : box->reject();
      });
      poll.start(20);
      const QString k = QString::fromLatin1(kind);
      if (k == QLatin1String("error")) {
        real.error({QStringLiteral("The file could not be read."), 12,
                    QStringLiteral("MainWindow.Open"), QStringLiteral("report")});
      } else if (k == QLatin1String("print")) {
        QPrinter printer;
        EXPECT_FALSE(real.print({&printer, 2}));
      } else if (k == QLatin1String("password")) {
        EXPECT_FALSE(real.password({QStringLiteral("Home.cwd"), QStringLiteral("Password"), {}}));
      } else if (k.endsWith(QLatin1String("file")) || k == QLatin1String("folder")) {
        const Mode mode = k.startsWith(QLatin1String("open"))   ? Mode::Open
                          : k.startsWith(QLatin1String("save")) ? Mode::Save
                                                                : Mode::Folder;
        EXPECT_TRUE(real.chooseFiles({mode, QStringLiteral("Choose"), folder,
                                      QStringLiteral("export.qif"), QStringLiteral("QIF (*.qif)")})
                        .isEmpty());
      } else {
        Platform::MessageRequest r;
        r.text = k == QLatin1String("question")
                     ? QStringLiteral("Are you sure you want to delete this transaction?")
                     : QStringLiteral("The statement holds no new transactions.");
        if (k == QLatin1String("question")) r.buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
        real.message(r);
      }
      EXPECT_TRUE(measured);
    }
  }
}

// The import assistants change their height between their pages (the progress page is shorter,
// a long end text grows it): each size keeps the window centred over the main window, whole on
// the free area, where it opened; it used to keep its top edge.
TEST_F(OwnerPlacingTest, theImportAssistantsStayCentredOverTheMainWindowAsTheirSizeChanges) {
  MainWindow* w = openDemo(false, nullptr, true);
  ASSERT_TRUE(w);
  const QString qif = tempPath(QStringLiteral("statement.qif"));
  const QString csv = tempPath(QStringLiteral("statement.csv"));
  int run = 0;
  for (const char* state : kOwnerStates) {
    SCOPED_TRACE(state);
    // A row of its own each time, so none is offered as a duplicate.
    ++run;
    for (const auto& [path, bytes] :
         {std::pair{qif, "!Type:Bank\nD3/1/2025\nT-1" + QByteArray::number(run) +
                             ".50\nPCorner Shop\n^\n"},
          std::pair{csv, "2025-03-01,Corner Shop,-2" + QByteArray::number(run) + ".50\n"}}) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
    const QRect owner = putMainWindow(w, QString::fromLatin1(state));
    ASSERT_FALSE(owner.isEmpty());
    for (const bool isCsv : {false, true}) {
      SCOPED_TRACE(isCsv ? "CSV" : "QIF");
      int heights = 0;
      QSize opened;
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        // The account proposed.
        if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(shown)) {
          activate(chooser);
          QTest::keyClick(focused(chooser), Qt::Key_Return);
          return;
        }
        auto* assistant = qobject_cast<ButtonResultWindow*>(shown);
        ASSERT_TRUE(qobject_cast<ImportQIFWindow*>(shown) || qobject_cast<ImportCSVWindow*>(shown))
            << shown->metaObject()->className();
        framed(assistant);
        opened = assistant->size();
        EXPECT_TRUE(whereItsOwnerIs(assistant, owner)) << "opening";
        activate(assistant);
        QLineEdit* field = nullptr;
        OKCancelButtonsContainer* buttons = nullptr;
        if (auto* q = qobject_cast<ImportQIFWindow*>(shown)) {
          field = q->FilenameField, buttons = q->OKCancelButtonsContainer1;
          q->BankRadio->setChecked(true);
        } else if (auto* c = qobject_cast<ImportCSVWindow*>(shown)) {
          field = c->FilenameField, buttons = c->OKCancelButtonsContainer1;
          c->BankRadio->setChecked(true);
          c->DatePopup1->setCurrentIndex(2);  // Year/Month/Day
          c->PayeePopup->setCurrentIndex(2);
          c->WithdrawalPopup->setCurrentIndex(3);
          c->DepositPopup->setCurrentIndex(3);
          c->NumberPopup->setCurrentIndex(0);
          c->MemoPopup->setCurrentIndex(0);
          c->CategoryPopup->setCurrentIndex(0);
        }
        ASSERT_TRUE(field && buttons);
        field->setFocus();
        QTest::keyClicks(field, QDir::toNativeSeparators(isCsv ? csv : qif));
        QTest::keyClick(field, Qt::Key_Return);
        if (auto* c = qobject_cast<ImportCSVWindow*>(shown)) {
          ASSERT_EQ(c->MainPanel->currentIndex(), 2);
          framed(c);
          EXPECT_TRUE(whereItsOwnerIs(c, owner)) << "the columns page";
          QTest::keyClick(focused(c), Qt::Key_Return);
        }
        ASSERT_EQ(buttons->CancelButton()->text(), "Finished");
        // The window manager's answer to the new size in.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return WindowStack::nativeFrame(assistant).height() < opened.height(); }, 20000));
        framed(assistant);
        heights = opened.height() - assistant->height();
        EXPECT_TRUE(whereItsOwnerIs(assistant, owner)) << "the finished page";
        screenShot("CW_PLACING_SHOTS", QStringLiteral("%1 import finished, the main window %2")
                                           .arg(isCsv ? "csv" : "qif", state));
        QTest::keyClick(focused(assistant), Qt::Key_Escape);
      });
      const qint64 before = rows();
      ASSERT_TRUE(isCsv ? app()._FileImportCSV_Action() : app()._FileImportQIF_Action());
      EXPECT_GT(heights, 0) << "the finished page is shorter than the first";
      EXPECT_EQ(rows(), before + 1) << "imported";
    }
  }
}


// The account editor (its height set for the account's type as it opens), the archive window and
// About, opened from the main window's menus, stand centred over it, whole on the free area: the
// editor stood a title bar's height and more above, placed by its first height; the two others
// in the middle of the screen, away from a main window at its edge.
TEST_F(OwnerPlacingTest, theAccountEditorArchiveAndAboutOpenOverTheMainWindow) {
  MainWindow* w = openDemo(false, nullptr, true);
  ASSERT_TRUE(w);
  for (const char* state : kOwnerStates) {
    SCOPED_TRACE(state);
    const QRect owner = putMainWindow(w, QString::fromLatin1(state));
    ASSERT_FALSE(owner.isEmpty());
    for (const char* item : {"FileNewAccount", "FileArchiveAccounts", "HelpAbout"}) {
      SCOPED_TRACE(item);
      activate(w);
      QSet<QWidget*> before;
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible()) before << t;
      int seen = 0;
      auto check = [&](QWidget* shown) {
        ++seen;
        framed(shown);
        EXPECT_TRUE(whereItsOwnerIs(shown, owner)) << shown->metaObject()->className();
        screenShot("CW_PLACING_SHOTS", QStringLiteral("%1, the main window %2").arg(item, state));
        shown->close();
      };
      {
        UI::ScopedModalHandler handler(check);
        ASSERT_TRUE(Menus::RunAppMenuHandler(app(), QString::fromLatin1(item)));
      }
      // The archive window and About do not wait for the user.
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && !before.contains(t) && t->isWindow() &&
            t->windowType() != Qt::ToolTip && t->windowType() != Qt::Popup)
          check(t);
      EXPECT_EQ(seen, 1);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

// The connection setup, larger than a small owner, opens centred over the main window in every
// state, no larger than it where its least allows: over an 820×600 owner it covers the owner,
// not the screen's corner.
TEST_F(OwnerPlacingTest, theConnectionSetupOpensOverTheMainWindowNoLargerThanIt) {
  MainWindow* w = openDemo(false, nullptr, true);
  ASSERT_TRUE(w);
  for (const char* state : kOwnerStates) {
    SCOPED_TRACE(state);
    const QRect owner = putMainWindow(w, QString::fromLatin1(state));
    ASSERT_FALSE(owner.isEmpty());
    const auto check = [&](QWidget* shown, const char* name) {
      framed(shown);
      EXPECT_TRUE(whereItsOwnerIs(shown, owner)) << name;
      const QRect frame = WindowStack::nativeFrame(shown);
      const QSize border = frame.size() - shown->size();
      EXPECT_LE(frame.width(), std::max(owner.width(), shown->minimumWidth() + border.width()))
          << name << " " << where(shown);
      EXPECT_LE(frame.height(), std::max(owner.height(), shown->minimumHeight() + border.height()))
          << name << " " << where(shown);
      screenShot("CW_PLACING_SHOTS", QStringLiteral("%1, the main window %2").arg(name, state));
    };
    {
      activate(w);
      int seen = 0;
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        ++seen;
        check(shown, "the connection setup");
        shown->close();
      });
      w->_ToolsCoinwickConnectSetup_Action();
      EXPECT_EQ(seen, 1);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

}  // namespace
