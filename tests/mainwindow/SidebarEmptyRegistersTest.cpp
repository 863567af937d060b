// A file the setup just made, its one account of a long name with only its opening balance:
// its registers show their headings alone, and the sidebar beside them takes the room they leave
// at that, fresh or after a quit on the demo in a window as wide. Pictures go to CW_SHOTS.
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>

#include "ColumnsRoomFixture.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/sidebar/SidebarRoom.h"
#include "ui/controls/RegisterListBox.h"

namespace {

const QString kLongName = QStringLiteral("Compte courant Crédit Mutualiste de la Vallée");

class SidebarEmptyRegistersTest : public ColumnsRoomTest {
 protected:
  void TearDown() override {
    Preferences::TextSize = 0;
    ColumnsRoomTest::TearDown();
  }
  // As the setup leaves it: the account and its opening balance of 1250.00, no transaction.
  MainWindow* openNew() {
    const QString path = tempPath(QStringLiteral("Essai%1.cwd").arg(++mFiles));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    EXPECT_TRUE(db);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, InitialBalance, CurrencyID) VALUES "
                       "(201, ?, 0, 1250, (SELECT ID FROM Currencies WHERE BaseCurrency = 1))"),
        {kLongName}, Data::CommitFlag::Yes);
    db->Close();
    app().InitialFilename = path;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    return w;
  }
  int mFiles = 0;

  // What the register shows with no rows, its headings (the balance's cell where wider), border
  // and scroll bar: its least and its whole alike.
  static int headingsShown(const CustomListBox& list) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    int need = 2 * list.frameWidth() + list.style()->pixelMetric(QStyle::PM_ScrollBarExtent,
                                                                 nullptr, list.verticalScrollBar());
    for (int column = 0; column < list.ColumnCount(); ++column) {
      if (list.ColumnWidthActual(column) <= 0) continue;
      int width = list.HeadingWidthNeeded(column);
      if (column == c.balance)
        for (int row = 0; row < list.RowCount(); ++row)
          width = std::max(width, list.CellWidthNeeded(row, column, size(list)));
      need += width;
    }
    return need;
  }
};

// 820×600, 1024×768, 1366×768 and 1600×900's 1558×785, at the normal and the Larger text, in
// French: the new file fresh and after the demo was quit in a window as wide, and the demo.
// The new file's registers count their headings (fr_FR Larger: 808 and 16 of border and scroll
// bar, 824; the ten characters of payees and categories they do not hold and the sidebar's
// "€ " beside the balance made that 866), so in the 1558 window 1558 - 20 - 824 = 714 holds
// its name's 666 whole; before, the demo's 402 stood there and read "Compte courant C…" beside
// 240 blank in Payee and 277 in Category. Wherever the registers leave the names less, the
// sidebar (the demo's width too) takes no more than that, and the register beside it reads
// every heading whole.
TEST_F(SidebarEmptyRegistersTest, theEmptyRegistersLeaveTheSidebarTheRoomTheyDoNotShow) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  const struct {
    const char* name;
    int width, height;
  } screens[] = {{"820x600", 820, 600},
                 {"1024x768", 1022, 743},
                 {"1366x768", 1366, 740},
                 {"1600x900", 1558, 785}};
  for (const int textSize : {0, 2})
    for (const auto& screen : screens) {
      const std::string state = std::string(screen.name) + "-text" + std::to_string(textSize);
      SCOPED_TRACE(state);
      Preferences::TextSize = textSize;
      // The demo as a quit leaves it in this window.
      MainWindow* w = openDemo(false, nullptr, true);
      openEveryFolder(*w->ShortcutsList);
      restoreAndSize(w, screen.width, screen.height);
      ASSERT_TRUE(UiTest::resizeSettled(w));
      const int demoWindow = w->width(), demoSidebar = w->ShortcutsList->width();
      const int demoRoom =
          w->centralWidget()->width() - w->PageMargins() - w->RegistersRoom().second;
      // The demo's names give way only beside its registers at their least.
      if (w->SidebarWidthNeeded() > demoSidebar)
        EXPECT_LE(demoSidebar, std::max(demoRoom, w->SidebarLeastWidth()));
      TearDown();
      SetUp();
      Preferences::TextSize = textSize;
      for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "after the demo's quit" : "fresh");
        if (stored) {
          Preferences::ShortcutsSidebarWidth = demoSidebar;
          Preferences::ShortcutsSidebarWindowWidth = demoWindow;
        }
        w = openNew();
        restoreAndSize(w, screen.width, screen.height);
        ASSERT_TRUE(UiTest::resizeSettled(w));
        ASSERT_EQ(w->width(), demoWindow);
        clickSidebarRow(w, kLongName);
        ASSERT_TRUE(UiTest::resizeSettled(w));
        const CustomListBox& list = *w->registerPage()->RegisterList;
        ASSERT_EQ(w->RegistersRoomRows(), 0);
        const int least = w->RegistersRoom().second;
        EXPECT_EQ(least, headingsShown(list));
        EXPECT_EQ(w->RegistersRoom().first, least);
        const int sidebar = w->ShortcutsList->width(), names = w->SidebarWidthNeeded();
        const int room = w->centralWidget()->width() - w->PageMargins() - least;
        const SidebarRoom::Room r = w->SidebarRoomHere(true);
        if (std::min({room, r.widest, SidebarRoom::TabsBound(r)}) >= names) {
          EXPECT_EQ(sidebar, names) << "the name whole beside the empty register";
        } else {
          EXPECT_LT(sidebar, names);
          EXPECT_LE(sidebar, std::max(room, w->SidebarLeastWidth()));
        }
        if (room >= sidebar)
          for (int column = 0; column < list.ColumnCount(); ++column)
            if (list.ColumnWidthActual(column) > 0)
              EXPECT_GE(list.ColumnWidthActual(column), list.HeadingWidthNeeded(column))
                  << list.Heading(column).toStdString() << widthsOf(list);
        UiTest::shotIfAsked(w, QString::fromStdString(state) +
                                   (stored ? QStringLiteral("-stored") : QStringLiteral("-fresh")));
        TearDown();
        SetUp();
        Preferences::TextSize = textSize;
      }
    }
}

}  // namespace
