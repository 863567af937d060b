// A file the setup just made: one account of a long name with its opening balance and no
// transaction. Its register shows its headings alone: where the list is too narrow for them,
// they share it alike, none under its first letter and "…", nothing behind the list's edge;
// the sidebar beside it reads its name whole wherever the pages and the tabs leave it the room.
// A width the last quit stored for another file is not this file's. Pictures go to CW_SHOTS.
#include <QScopeGuard>

#include "ColumnsRoomFixture.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/sidebar/SidebarRoom.h"
#include "ui/FigureWidths.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace {

const QString kLongName = QStringLiteral("Current account with a rather long name");

class NewFileRoomTest : public ColumnsRoomTest {
 protected:
  // As the setup leaves it: the account and its opening balance of 250.00, no row.
  MainWindow* openNew() {
    const QString path = tempPath(QStringLiteral("Trial%1.cwd").arg(++mFiles));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    EXPECT_TRUE(db);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, InitialBalance, CurrencyID) VALUES "
                       "(201, ?, 0, 250, (SELECT ID FROM Currencies WHERE BaseCurrency = 1))"),
        {kLongName}, Data::CommitFlag::Yes);
    db->Close();
    app().InitialFilename = path;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    return w;
  }
  int mFiles = 0;

  // The sidebar's names read whole wherever the pages and the tabs leave them the room; one
  // that a wider sidebar would still cut takes none from the pages.
  static void namesWholeWhereThePagesHaveRoom(MainWindow* w) {
    if (w->SidebarWidthNeeded() <= w->ShortcutsList->width()) return;
    EXPECT_TRUE(namesAsTheRoomHasThem(w));
  }

  // No heading under its least (its first letter and "…", a payee's or category's three), none
  // behind the list's edge, and where any is cut, every one that does not yield and has room
  // above its least is cut alike: none whole beside another cut. (A least about as wide as the
  // heading whole, "Pay…" beside "Payee", leaves it whole.)
  static constexpr int kAboutAsWide = 8;
  static void headingsAlike(const CustomListBox& list) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    allInSight(list);
    bool anyCut = false, anyWhole = false;
    for (const int column : {c.date, c.payee, c.withdrawal, c.deposit, c.category}) {
      const int width = list.ColumnWidthActual(column), heading = list.HeadingWidthNeeded(column);
      const int letters = column == c.payee || column == c.category ? 3 : 1;
      const int least = std::min(heading, UI::ShortHeadingWidth(list, column, letters));
      EXPECT_GE(width, least) << list.Heading(column).toStdString() << widthsOf(list);
      if (width < heading)
        anyCut = true;
      else if (least + kAboutAsWide < heading)
        anyWhole = true;
    }
    EXPECT_FALSE(anyCut && anyWhole) << widthsOf(list);
  }
};

// 820×600, 1024×700 and maximized, at the normal and the Large text, the new file and the demo,
// fresh and with a sidebar drag the last quit stored: on the Overview and on the register.
// Before, the new file's headings read "Withdr…", "D…" at 820 (normal: 99 of 112, 71 of 78;
// Large: 65 of 131, 53 of 91) beside "Payee" and "Category" whole.
TEST_F(NewFileRoomTest, theHeadingsOfTheEmptyRegisterShareItsRoomAlike) {
  const auto back = qScopeGuard([&] { Preferences::TextSize = 0; });
  const struct {
    const char* name;
    int width, height;  // 0: maximized
  } sizes[] = {{"820x600", 820, 600}, {"1024x700", 1024, 700}, {"maximized", 0, 0}};
  for (const bool demo : {false, true})
    for (const int textSize : {1, 0})
      for (const bool dragged : {false, true}) {
        const QString state = QStringLiteral("%1-text%2-%3")
                                  .arg(demo ? QStringLiteral("demo") : QStringLiteral("new"))
                                  .arg(textSize)
                                  .arg(dragged ? QStringLiteral("dragged") : QStringLiteral("fresh"));
        SCOPED_TRACE(state.toStdString());
        Preferences::TextSize = textSize;
        if (dragged) {
          Preferences::ShortcutsSplitterPos = 300;
          Preferences::ShortcutsSplitterDragged = true;
        }
        MainWindow* w = demo ? openDemo(false, nullptr, true) : openNew();
        openEveryFolder(*w->ShortcutsList);
        for (const auto& size : sizes) {
          SCOPED_TRACE(size.name);
          if (size.width == 0)
            maximizeAndWait(w);
          else
            restoreAndSize(w, size.width, size.height);
          ASSERT_TRUE(UiTest::resizeSettled(w));
          w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
          ASSERT_TRUE(UiTest::resizeSettled(w));
          const int sidebar = w->ShortcutsList->width();
          if (!dragged) namesWholeWhereThePagesHaveRoom(w);
          clickSidebarRow(w, demo ? QStringLiteral("Checking") : kLongName);
          ASSERT_TRUE(UiTest::resizeSettled(w));
          EXPECT_EQ(w->ShortcutsList->width(), sidebar) << "the same on every page";
          const CustomListBox& list = *w->registerPage()->RegisterList;
          if (!demo) headingsAlike(list);
          UiTest::shotIfAsked(w, state + QLatin1Char('-') + QLatin1String(size.name));
        }
        TearDown();
        SetUp();
      }
}

// The program quit on another file (the demo, its sidebar 315 in the maximized window) and
// started again on the file the setup makes: that width was not this file's, and its name reads
// whole beside its headings.
TEST_F(NewFileRoomTest, aNewFileTakesNoWidthAnotherFileWasQuitWith) {
  MainWindow* w = openNew();
  maximizeAndWait(w);
  ASSERT_TRUE(UiTest::resizeSettled(w));
  const int window = w->width();
  TearDown();
  SetUp();
  Preferences::MainWindowMaximized = true;
  Preferences::ShortcutsSidebarWidth = 315;
  Preferences::ShortcutsSidebarWindowWidth = window;
  w = openNew();
  maximizeAndWait(w);
  ASSERT_TRUE(UiTest::resizeSettled(w));
  ASSERT_EQ(w->width(), window);
  EXPECT_GE(w->ShortcutsList->width(), w->SidebarWidthNeeded());
}

}  // namespace
