// The Tools windows, the forecast and the transaction form open where their owner is (the
// import filters list, which keeps no place, centred on its owner's screen): fresh,
// centred over the window they were opened from (the form over the main window, or Reconcile
// for its Add button), moved onto the screen's free area as little as it takes; with a
// place the user left them at, back there while their whole frame fits the free area, and over
// their owner again when it does not (a frame stored on a larger screen). The main window at
// its first size, maximized, and at 820×600 at the screen's left edge and near its lower right.
#include <QScopeGuard>
#include <QScreen>
#include <QWindow>
#include <functional>

#include "ColumnsRoomFixture.h"
#include "OverTheOwner.h"
#include "WindowStack.h"
#include "app/menus/AppMenuHandlers.h"
#include "app/windows/NotesWindow.h"
#include "entities/CategoriesWindow.h"
#include "entities/PayeesWindow.h"
#include "entities/TagWindows.h"
#include "entities/currencies/CurrencyWindow.h"
#include "forecast/BalanceForecastWindow.h"
#include "forecast/BalanceForecastWindow2.h"
#include "importexport/ImportFiltersWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "reconcile/ReconcileWindow2.h"
#include "transactions/TransactionWindows.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/MyBevelButton.h"

namespace {

using OverTheOwner::framed;
using OverTheOwner::where;
using OverTheOwner::whereItsOwnerIs;

// What the settings hold for the window as it opens.
enum class Stored {
  None,         // never closed: fresh settings
  WhereLeft,    // left at the screen's top left corner, away from the owner
  UnderTheTop,  // its inside at the area's top: the title bar would stand above the screen
  OffScreen,    // left on a larger screen: past this one's right edge
};

class ToolWindowsPlacingTest : public ColumnsRoomTest {
 protected:
  // Back at the inside's place and size the user left, its whole frame on the free area.
  static testing::AssertionResult whereLeft(QWidget* w, const QRect& left) {
    const QRect frame = WindowStack::nativeFrame(w), room = WindowStack::nativeWorkArea();
    if (!room.contains(frame)) return testing::AssertionFailure() << "off the screen: " << where(w);
    if ((w->geometry().topLeft() - left.topLeft()).manhattanLength() > 2 ||
        w->size() != left.size())
      return testing::AssertionFailure() << where(w) << ", left at " << left.x() << "," << left.y()
                                         << " " << left.width() << "x" << left.height();
    return testing::AssertionSuccess();
  }

  // The main window in a state a user leaves it in.
  void putOwner(MainWindow* w, const QString& state) {
    const QRect area = w->screen()->availableGeometry();
    if (state == QLatin1String("maximized")) {
      maximizeAndWait(w);
    } else if (state != QLatin1String("first size")) {
      if (w->isMaximized()) {
        w->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isMaximized(); }, 10000));
        ASSERT_TRUE(WindowStack::sizeSettled(w));
      }
      restoreAndSize(w, 820, 600);
      const QRect f = w->frameGeometry();
      w->move(state.contains(QLatin1String("left"))
                  ? QPoint(area.left(), area.top() + 40)
                  : area.bottomRight() - QPoint(f.width() + 20, f.height() + 10));
    }
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    ASSERT_TRUE(WindowStack::settle());
    activate(w);
  }

  // Where the user left a window `size` large: near the screen's top left corner, its frame
  // on the screen (a window as wide as a small screen nearer its edge).
  static QRect leftAt(const QSize& size) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return {QPoint(area.left() + std::min(10, area.width() - size.width() - 4),
                   area.top() + std::min(30, area.height() - size.height() - 4)),
            size};
  }
  static void store(const QString& prefix, Stored stored, const QSize& size) {
    const Preferences::WindowFrameSettings s = Preferences::FrameSettingsOf(prefix);
    if (!s.Left) return;  // a window that keeps no place
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QRect inside = leftAt(size);
    if (stored == Stored::UnderTheTop) inside.moveTop(area.top());
    if (stored == Stored::OffScreen) inside.moveLeft(area.right() - size.width() / 2);
    *s.Left = stored == Stored::None ? Preferences::kUnsetGeometry : inside.left();
    *s.Top = inside.top();
    if (s.Width) *s.Width = stored == Stored::None ? Preferences::kUnsetGeometry : inside.width();
    if (s.Height) *s.Height = inside.height();
    if (s.Maximized) *s.Maximized = false;
  }
};

struct Case {
  const char* name;
  const char* owner;
  Stored stored;
};
const Case kCases[] = {
    {"fresh, the main window at its first size", "first size", Stored::None},
    {"fresh, the main window maximized", "maximized", Stored::None},
    {"fresh, the main window 820x600 at the left edge", "820x600 at the left edge", Stored::None},
    {"fresh, the main window 820x600 near the lower right", "820x600 near the lower right",
     Stored::None},
    {"left at the top left, the main window moved to the lower right",
     "820x600 near the lower right", Stored::WhereLeft},
    {"left with its title bar above the screen", "820x600 at the left edge", Stored::UnderTheTop},
    {"left on a larger screen, the main window at the left edge", "820x600 at the left edge",
     Stored::OffScreen},
    {"left on a larger screen, the main window maximized", "maximized", Stored::OffScreen},
};

TEST_F(ToolWindowsPlacingTest, theToolsWindowsAndTheForecastOpenOverTheMainWindowOrWhereLeft) {
  MainWindow* w = openDemo(false, nullptr, true);
  ASSERT_TRUE(w);
  Preferences::UseTransactionForm = false;
  // Each window: its settings' prefix (none: it keeps no place), and how the user opens it.
  // A modal window is measured inside its modal show.
  struct Window {
    const char* name;
    const char* prefix;
    std::function<QWidget*(const std::function<void(QWidget*)>&)> open;
  };
  const auto modalTool = [&](const char* command, const QMetaObject& kind) {
    return [&, command](const std::function<void(QWidget*)>& measure) -> QWidget* {
      const QString name = QString::fromLatin1(command);
      bool seen = false;
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        if (!kind.cast(shown) || seen) return;
        seen = true;
        measure(shown);
        shown->close();
      });
      // The currencies are the main window's command, the others the application's.
      EXPECT_TRUE(name == QLatin1String("ToolsCurrencies") ? w->_ToolsCurrencies_Action()
                                                           : Menus::RunAppMenuHandler(app(), name));
      EXPECT_TRUE(seen) << command;
      return nullptr;
    };
  };
  const auto modelessTool = [&](const char* command, auto* kind) {
    using W = std::remove_pointer_t<decltype(kind)>;
    return [&, command](const std::function<void(QWidget*)>& measure) -> QWidget* {
      EXPECT_TRUE(Menus::RunAppMenuHandler(app(), QString::fromLatin1(command)));
      W* shown = WindowStack::shown<W>();
      EXPECT_TRUE(shown) << command;
      if (!shown) return nullptr;
      measure(shown);
      shown->close();
      return nullptr;
    };
  };
  const std::vector<Window> windows = {
      {"Notes", "NotesWindow", modelessTool("ToolsNotes", static_cast<NotesWindow*>(nullptr))},
      {"Import filters", "",
       modelessTool("ToolsImportFilters", static_cast<ImportFiltersWindow*>(nullptr))},
      {"Categories", "CategoriesWindow",
       modalTool("ToolsCategories", Entities::CategoriesWindow::staticMetaObject)},
      {"Payees", "PayeesWindow",
       modalTool("ToolsPayees", Entities::PayeesWindow::staticMetaObject)},
      {"Tags", "TagsWindow", modalTool("ToolsTags", Entities::TagsWindow::staticMetaObject)},
      {"Currencies", "CurrencyWindow",
       modalTool("ToolsCurrencies", CurrencyWindow::staticMetaObject)},
      {"Forecast", "ForecastWindow",
       [&](const std::function<void(QWidget*)>& measure) -> QWidget* {
         {
           UI::ScopedModalHandler handler([&](QWidget* shown) {
             if (auto* prompt = qobject_cast<BalanceForecastWindow*>(shown))
               prompt->OKCancelButtonsContainer1->OKButton()->click();
           });
           w->registerPage()->ForecastButton->Push();
         }
         const QList<BalanceForecastWindow2*> open =
             BalanceForecastWindow2::WindowsOf(app().MainDatabase.get());
         EXPECT_EQ(open.size(), 1);
         if (open.isEmpty()) return nullptr;
         measure(open.first());
         open.first()->close();
         return nullptr;
       }},
  };
  // The size each opens at fresh, for the place a user leaves it at.
  std::map<std::string, QSize> sizes;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    putOwner(w, QString::fromLatin1(c.owner));
    clickSidebarRow(w, QStringLiteral("Checking"));
    activate(w);
    const QRect owner = WindowStack::nativeFrame(w);
    ASSERT_FALSE(owner.isEmpty());
    for (const Window& window : windows) {
      SCOPED_TRACE(window.name);
      const QString prefix = QString::fromLatin1(window.prefix);
      const bool keeps = !prefix.isEmpty();
      if (keeps) store(prefix, c.stored, sizes[window.name]);
      const QRect left = leftAt(sizes[window.name]);
      bool measured = false;
      window.open([&](QWidget* shown) {
        measured = true;
        framed(shown);
        if (c.stored == Stored::None) sizes[window.name] = shown->size();
        if (keeps && c.stored == Stored::WhereLeft) {
          EXPECT_TRUE(whereLeft(shown, left));
        } else if (keeps && c.stored == Stored::UnderTheTop) {
          // As far left as the user left it, the title bar moved down onto the screen.
          const QRect frame = WindowStack::nativeFrame(shown);
          EXPECT_TRUE(WindowStack::nativeWorkArea().contains(frame)) << where(shown);
          EXPECT_NEAR(shown->geometry().left(), left.left(), 2) << where(shown);
        } else if (!keeps) {
          // Import filters is centred on the screen of the window it was opened from.
          EXPECT_TRUE(whereItsOwnerIs(shown, WindowStack::nativeWorkArea()));
        } else {
          EXPECT_TRUE(whereItsOwnerIs(shown, owner));
        }
        screenShot("CW_PLACING_SHOTS",
                   QStringLiteral("%1, %2").arg(QLatin1String(window.name), QLatin1String(c.name)));
      });
      EXPECT_TRUE(measured);
      activate(w);
    }
  }
}

TEST_F(ToolWindowsPlacingTest, theTransactionFormOpensOverItsOwnerOrWhereLeft) {
  MainWindow* w = openDemo(false, nullptr, true);
  ASSERT_TRUE(w);
  Preferences::UseTransactionForm = true;
  QSize formSize;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    putOwner(w, QString::fromLatin1(c.owner));
    clickSidebarRow(w, QStringLiteral("Checking"));
    activate(w);
    const QRect owner = WindowStack::nativeFrame(w);
    ASSERT_FALSE(owner.isEmpty());
    // The form keeps its frame's top left only.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint left = leftAt(formSize).topLeft();
    if (c.stored == Stored::UnderTheTop) left.setY(area.top());
    if (c.stored == Stored::OffScreen) left.setX(area.right() - formSize.width() / 2);
    Preferences::TransactionWindowLeft =
        c.stored == Stored::None ? Preferences::kUnsetGeometry : left.x();
    Preferences::TransactionWindowTop = left.y();
    bool measured = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        auto* form = qobject_cast<TransactionWindow*>(shown);
        if (!form || measured) return;
        measured = true;
        framed(form);
        if (c.stored == Stored::None) formSize = form->frameGeometry().size();
        if (c.stored == Stored::WhereLeft || c.stored == Stored::UnderTheTop) {
          EXPECT_TRUE(WindowStack::nativeWorkArea().contains(WindowStack::nativeFrame(form)))
              << where(form);
          EXPECT_NEAR(WindowStack::nativeFrame(form).left(), left.x(), 2) << where(form);
          if (c.stored == Stored::WhereLeft) {
            EXPECT_NEAR(WindowStack::nativeFrame(form).top(), left.y(), 2) << where(form);
          }
        } else {
          EXPECT_TRUE(whereItsOwnerIs(form, owner));
        }
        screenShot("CW_PLACING_SHOTS", QStringLiteral("form, %1").arg(QLatin1String(c.name)));
        form->close();
      });
      w->registerPage()->NewTxButton->Push();
    }
    EXPECT_TRUE(measured);
  }

  // From the reconcile window's Add button: over the reconcile window.
  putOwner(w, QStringLiteral("first size"));
  clickSidebarRow(w, QStringLiteral("Checking"));
  activate(w);
  Preferences::TransactionWindowLeft = Preferences::kUnsetGeometry;
  bool reconciled = false, added = false;
  ReconcileWindow2* reconcile = nullptr;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      if (answerReconcilePrompt(shown)) return;
      if (auto* form = qobject_cast<TransactionWindow*>(shown)) {
        added = true;
        framed(form);
        ASSERT_TRUE(reconcile);
        EXPECT_TRUE(whereItsOwnerIs(form, WindowStack::nativeFrame(reconcile)));
        screenShot("CW_PLACING_SHOTS", QStringLiteral("form from reconcile"));
        form->close();
        return;
      }
      reconcile = qobject_cast<ReconcileWindow2*>(shown);
      ASSERT_TRUE(reconcile);
      reconciled = true;
      framed(reconcile);
      ASSERT_TRUE(QTest::qWaitFor([&] { return reconcile->RegisterList->RowCount() > 0; }, 20000));
      ASSERT_TRUE(UiTest::resizeSettled(reconcile));
      framed(reconcile);
      reconcile->AddItemButton->click();
      reconcile->close();
    });
    w->registerPage()->ReconcileButton->Push();
  }
  EXPECT_TRUE(reconciled);
  EXPECT_TRUE(added);
  Preferences::UseTransactionForm = false;
}

}  // namespace

// Not one of the screens above: the forecast on a desktop's screen at the larger text sizes.
class ForecastOverOwnerTest : public ToolWindowsPlacingTest {};

// Fresh over a main window a user sized nearly to the screen, the forecast (sized for its rows
// at the text size) opens no larger than the main window, its frame within the main window's;
// over the maximized window it keeps the size its rows want. Sized for the screen alone, it
// stood over a 1558x785 owner's title bar and past its foot.
TEST_F(ForecastOverOwnerTest, theForecastOpensNoLargerThanItsOwnerAtTheLargerTextSizes) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  for (const char* locale : {"fr_FR", "en_US"})
    for (const int textSize : {1, 2}) {
      SCOPED_TRACE(std::string(locale) + ", text size " + std::to_string(textSize));
      QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
      Preferences::TextSize = textSize;
      MainWindow* w = openDemo(false, nullptr, true);
      ASSERT_TRUE(w);
      Preferences::UseTransactionForm = false;
      const QRect area = w->screen()->availableGeometry();
      for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximized" : "1558x785 at 21,65");
        if (maximized) {
          putOwner(w, QStringLiteral("maximized"));
        } else {
          putOwner(w, QStringLiteral("820x600 at the left edge"));
          const QSize border = w->frameGeometry().size() - w->size();
          w->resize(QSize(std::min(1558, area.width() - 42), std::min(785, area.height() - 115)) -
                    border);
          ASSERT_TRUE(WindowStack::sizeSettled(w));
          w->move(area.topLeft() + QPoint(21, 65));
          ASSERT_TRUE(WindowStack::settle());
        }
        clickSidebarRow(w, QStringLiteral("Checking"));
        activate(w);
        const QRect owner = WindowStack::nativeFrame(w);
        ASSERT_FALSE(owner.isEmpty());
        store(QStringLiteral("ForecastWindow"), Stored::None, {});
        {
          UI::ScopedModalHandler handler([&](QWidget* shown) {
            if (auto* prompt = qobject_cast<BalanceForecastWindow*>(shown))
              prompt->OKCancelButtonsContainer1->OKButton()->click();
          });
          w->registerPage()->ForecastButton->Push();
        }
        const QList<BalanceForecastWindow2*> open =
            BalanceForecastWindow2::WindowsOf(app().MainDatabase.get());
        ASSERT_EQ(open.size(), 1);
        BalanceForecastWindow2* forecast = open.first();
        framed(forecast);
        const QRect frame = WindowStack::nativeFrame(forecast);
        EXPECT_TRUE(whereItsOwnerIs(forecast, owner));
        if (!maximized) {
          EXPECT_TRUE(owner.contains(frame)) << where(forecast) << " over " << owner.x() << ","
                                             << owner.y() << " " << owner.width() << "x"
                                             << owner.height();
        }
        screenShot("CW_PLACING_SHOTS",
                   QStringLiteral("forecast, %1, text size %2, %3")
                       .arg(QLatin1String(locale))
                       .arg(textSize)
                       .arg(QLatin1String(maximized ? "maximized" : "1558x785")));
        forecast->close();
        activate(w);
      }
      TearDown();
      SetUp();
    }
}
