// The menu table and the bar built from it: menus in order, item counts, names and shortcuts
// used once, the auto-enabled exceptions, and the captions' decoration and "&" rule.
#include <gtest/gtest.h>

#include <QMenu>
#include <QSet>

#include "app/menus/MainMenuBar.h"
#include "app/menus/MenuItems.h"
#include "app/menus/MenuTable.h"

namespace {

// Checks the static menu table and the MainMenuBar built from it against each other, from item
// counts down to single shortcut keys and mnemonic letters. Most tests build a fresh bar, which
// needs no window, and look items up by name. Two views of a caption run through the checks:
// Text() is the plain caption, while text() is what Qt displays, with "&" marking the mnemonic and
// "&&" standing for a literal ampersand. UpdateItem turns the stored caption into its final form,
// so tests of finished captions call it first. The names and separators helpers reduce item lists
// to values that can be compared.
QStringList names(const QList<MenuItem*>& items) {
  QStringList out;
  for (const MenuItem* item : items) out.append(item->Name());
  return out;
}

// Separators are children like other items, so a menu's number of commands and submenus is its
// size minus this count. For FileMenu that is 37 - 12 = 25.
int separators(const QList<MenuItem*>& items) {
  int n = 0;
  for (const MenuItem* item : items) n += item->isSeparator() ? 1 : 0;
  return n;
}

// Pins order by comparing whole name lists for the bar and the Window menu, and by a few fixed
// positions for File. Adding or removing a table entry means changing the matching counts here.
TEST(MenuTableTest, theBarHoldsSixMenusInOrderWithTheirItems) {
  MainMenuBar bar;
  EXPECT_EQ(names(bar.Menus()), (QStringList{"FileMenu", "EditMenu", "ViewMenu", "ToolsMenu",
                                             "WindowMenu", "HelpMenu"}));
  struct Count {
    const char* menu;
    int items;
    int separators;
  } counts[] = {{"FileMenu", 37, 12},
                {"EditMenu", 8, 2},
                {"ViewMenu", 25, 7},
                {"ViewSortColumn", 8, 0},
                {"ViewFutureTransactions", 4, 0},
                {"ToolsMenu", 26, 9},
                {"WindowMenu", 9, 1},
                {"HelpMenu", 12, 4},
                {"HelpShare", 4, 0}};
  for (const Count& c : counts) {
    // Submenus such as ViewSortColumn are looked up by name the same way as top menus. In its
    // parent's count a submenu is one item, and its own children are counted in a separate row.
    const QList<MenuItem*> children = bar.Children(QString::fromLatin1(c.menu));
    EXPECT_EQ(children.size(), c.items) << c.menu;
    EXPECT_EQ(separators(children), c.separators) << c.menu;
  }
  const QStringList file = names(bar.Children(QStringLiteral("FileMenu")));
  EXPECT_EQ(file.first(), QStringLiteral("FileNewTransaction"));
  EXPECT_EQ(file.indexOf(QStringLiteral("FileOpen")), 5);
  EXPECT_EQ(file.last(), QStringLiteral("FileQuit"));
  const QStringList window = names(bar.Children(QStringLiteral("WindowMenu")));
  EXPECT_EQ(window, (QStringList{"WindowMinimize", "WindowZoom", "UntitledSeparator11",
                                 "WindowOverview", "WindowAccounts", "WindowReminders",
                                 "WindowBudget", "WindowReports", "WindowInvoices"}));
}

// Items are looked up by name across the whole bar, so a name must be unique over all menus, not
// just within one. The same goes for shortcuts, because one key can trigger only one command.
TEST(MenuTableTest, everyNameAndEveryShortcutIsUsedOnce) {
  QSet<QString> seenNames;
  QHash<int, QString> seenKeys;
  for (const Menus::MenuEntry& e : Menus::MenuTable()) {
    const QString name = QString::fromLatin1(e.name);
    EXPECT_FALSE(seenNames.contains(name)) << e.name;
    seenNames.insert(name);
    // A null pointer and an empty text both mean "no shortcut". The null test must come first, as
    // the second test reads the first character.
    if (!e.shortcut || !*e.shortcut) continue;
    EXPECT_FALSE(e.isSeparator()) << e.name;
    const QKeySequence key = Menus::ShortcutFromText(QString::fromLatin1(e.shortcut));
    // A QKeySequence can hold several key presses in a row. Exactly one is required, which also
    // makes key[0] below valid and catches a text that could not be read as a key.
    ASSERT_EQ(key.count(), 1) << e.name << " " << e.shortcut;
    // Packs the key and its modifiers into one integer, so Cmd+N and Cmd+Shift+N count as
    // different shortcuts.
    const int combined = key[0].toCombined();
    EXPECT_FALSE(seenKeys.contains(combined))
        << e.name << " and " << seenKeys.value(combined).toStdString() << " share " << e.shortcut;
    seenKeys.insert(combined, name);
  }
  // These two spellings are two separate entries. Both are used as names, so making them alike
  // would break the uniqueness checked above.
  EXPECT_TRUE(seenNames.contains(QStringLiteral("ToolsSeaprator6")));
  EXPECT_TRUE(seenNames.contains(QStringLiteral("ToolsSeparator6")));
  // Counts the shortcuts written in the table only. The key of FileQuit is not among them, as the
  // table holds no Ctrl+Q.
  EXPECT_EQ(seenKeys.size(), 26);
}

// First the conversion from text alone, then the same keys as they arrive on real items. "Cmd"
// becomes Qt::CTRL, which Qt maps to the Command key on macOS.
TEST(MenuTableTest, shortcutTextsBecomeKeys) {
  using Menus::ShortcutFromText;
  EXPECT_EQ(ShortcutFromText(QStringLiteral("Cmd+N")), QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(ShortcutFromText(QStringLiteral("Cmd+Shift+N")),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
  EXPECT_EQ(ShortcutFromText(QStringLiteral("Cmd+1")), QKeySequence(Qt::CTRL | Qt::Key_1));
  EXPECT_EQ(ShortcutFromText(QStringLiteral("Del")), QKeySequence(Qt::Key_Delete));
  // Text without a shortcut must give an empty sequence, so the result can be assigned to any item
  // without a check.
  EXPECT_TRUE(ShortcutFromText(QString()).isEmpty());
  MainMenuBar bar;
  EXPECT_EQ(bar.Item(QStringLiteral("EditClear"))->shortcut(), QKeySequence(Qt::Key_Delete));
  EXPECT_EQ(bar.Item(QStringLiteral("ViewHideSidebar"))->shortcut(),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  // An application shortcut works whichever of the program's windows is active, where Qt's default
  // would tie it to the window that owns the action.
  EXPECT_EQ(bar.Item(QStringLiteral("ViewHideSidebar"))->shortcutContext(),
            Qt::ApplicationShortcut);
  EXPECT_TRUE(bar.Item(QStringLiteral("ViewSortColumn"))->shortcut().isEmpty());
}

// Each set lists the exceptions to its menu's rule, so the sets do not all mean the same: File,
// Tools and Window name the items that are auto-enabled, View names the one that is not, and Edit
// has no exception.
TEST(MenuTableTest, onlyTheListedCommandsAreAutoEnabled) {
  // Per menu, the commands (no titles, submenus or separators) whose auto-enabled flag is the
  // exception in that menu.
  const QSet<QString> autoEnabledInFile = {"FilePageSetup", "FileQuit"};
  const QSet<QString> notAutoEnabledInView = {"ViewSidebarAccounts"};
  const QSet<QString> autoEnabledInTools = {"ToolsCalculator", "ToolsCoinwickCloud",
                                            "ToolsOptions"};
  const QSet<QString> autoEnabledInWindow = {"WindowMinimize", "WindowZoom"};
  MainMenuBar bar;
  for (MenuItem* item : bar.AllItems()) {
    const QString name = item->Name();
    // Must come before the prefix rules. A submenu such as ViewSortColumn or a separator such as
    // ToolsSeparator6 shares its menu's prefix, yet is held to the fixed value true.
    if (item->isSeparator() || bar.SubMenu(item->Name())) {
      EXPECT_TRUE(item->AutoEnabled) << name.toStdString();
      continue;
    }
    // Applies to names that match none of the prefixes below, such as HelpAbout or
    // FutureTransactionsNext90. The prefixes exclude one another, so the order of the tests does
    // not matter.
    bool expected = true;
    if (name.startsWith(QLatin1String("File"))) expected = autoEnabledInFile.contains(name);
    if (name.startsWith(QLatin1String("Edit"))) expected = false;
    if (name.startsWith(QLatin1String("View"))) expected = !notAutoEnabledInView.contains(name);
    if (name.startsWith(QLatin1String("Tools"))) expected = autoEnabledInTools.contains(name);
    if (name.startsWith(QLatin1String("Window"))) expected = autoEnabledInWindow.contains(name);
    EXPECT_EQ(item->AutoEnabled, expected) << name.toStdString();
  }
  EXPECT_EQ(static_cast<MenuItem*>(bar.Item(QStringLiteral("HelpSoftwareUpdate")))->Index, 1);
}

// Follows captions through their life: as built, after updates, and after being replaced by hand.
// The dots depend on the item's class, so "New account" gains them and "New transaction" does not.
TEST(MenuTableTest, captionsAreDecoratedOnceByTheirClass) {
  MainMenuBar bar;
  auto text = [&bar](const char* name) {
    return bar.MenuItemNamed(QString::fromLatin1(name))->Text();
  };
  // Stored in sentence case, shown as built until the first update.
  EXPECT_EQ(text("FileNewAccount"), QStringLiteral("New account"));
  for (MenuItem* item : bar.AllItems()) item->UpdateItem();
  // The second pass is deliberate: an update that decorated again would turn "New account..." into
  // a caption with six dots.
  for (MenuItem* item : bar.AllItems()) item->UpdateItem();
  EXPECT_EQ(text("FileNewAccount"), QStringLiteral("New account..."));
  EXPECT_EQ(text("FileNewTransaction"), QStringLiteral("New transaction"));
  EXPECT_EQ(text("FileImportQIF"), QStringLiteral("Import QIF/QMTF..."));
  EXPECT_EQ(text("ToolsOnlineBillPay"), QStringLiteral("Online bill pay..."));
  EXPECT_EQ(text("ToolsOptions"), QStringLiteral("Preferences..."));
  EXPECT_EQ(text("HelpSoftwareUpdate"), QStringLiteral("Check for updates..."));
  EXPECT_EQ(text("HelpAbout"), QStringLiteral("About Coinwick"));
  EXPECT_EQ(text("FileQuit"), QStringLiteral("Exit"));
  EXPECT_EQ(text("WindowMinimize"), QStringLiteral("Minimize"));
  // What the menus show carries the mnemonic's mark.
  EXPECT_EQ(bar.Item(QStringLiteral("FileMenu"))->text(), QStringLiteral("&File"));
  EXPECT_EQ(bar.Item(QStringLiteral("FileQuit"))->text(), QStringLiteral("E&xit"));
  // The mark need not fall on the first letter: "Sa&ve as..." uses V, and a digit serves as well,
  // as in "Next &90 days".
  EXPECT_EQ(bar.Item(QStringLiteral("FileSaveAs"))->text(), QStringLiteral("Sa&ve as..."));
  EXPECT_EQ(bar.Item(QStringLiteral("FutureTransactionsNext90"))->text(),
            QStringLiteral("Next &90 days"));
  // A caption set after the first update stays exactly as set.
  bar.MenuItemNamed(QStringLiteral("FileNewAccount"))->SetText(QStringLiteral("again"));
  bar.MenuItemNamed(QStringLiteral("FileNewAccount"))->UpdateItem();
  EXPECT_EQ(text("FileNewAccount"), QStringLiteral("again"));
  // The item keeps its letter N when its caption changes. No word in "again" starts with N, so the
  // mark goes to the N inside the word.
  EXPECT_EQ(bar.Item(QStringLiteral("FileNewAccount"))->text(), QStringLiteral("agai&n"));
  // No stored caption brings dots or a mnemonic of its own.
  for (const Menus::MenuEntry& e : Menus::MenuTable()) {
    // Dots and marks are added later from the class and the item's letter. Checking the built
    // captions shows that the decorated results above do not come from the table itself.
    EXPECT_FALSE(e.builtCaption().endsWith(QLatin1String("..."))) << e.name;
    EXPECT_FALSE(e.builtCaption().contains(QLatin1Char('&'))) << e.name;
  }
}

// Within one menu a letter may be used once, while different menus can reuse it. For that reason
// seen is created anew for each menu.
TEST(MenuTableTest, everyMenuChoosesEachOfItsItemsByALetterOfItsOwn) {
  MainMenuBar bar;
  // Puts the captions into their final form first, so the letters are checked on the text that the
  // menus show.
  for (MenuItem* item : bar.AllItems()) item->UpdateItem();
  // File holds more items than its captions have letters: only these go without.
  const QSet<QString> without = {"FilePrintChecks", "FileDirectConnectCoinwickConnect"};
  QStringList menus = names(bar.Menus());
  // The empty name stands for the bar, whose own titles need distinct letters too. It is turned
  // back into bar.Menus() in the loop below.
  menus.prepend(QString());  // the bar itself
  for (const Menus::MenuEntry& e : Menus::MenuTable())
    if (*e.parent && bar.SubMenu(QString::fromLatin1(e.name))) menus.append(e.name);
  // One bar, six menus and three submenus: ViewSortColumn, ViewFutureTransactions and HelpShare. A
  // new submenu fails here until the number is raised.
  ASSERT_EQ(menus.size(), 10);
  for (const QString& menu : std::as_const(menus)) {
    const QList<MenuItem*> items = menu.isEmpty() ? bar.Menus() : bar.Children(menu);
    QHash<QChar, QString> seen;
    for (const MenuItem* item : items) {
      if (item->isSeparator()) continue;
      const QChar letter = Menus::MnemonicOf(item->text());
      if (without.contains(item->Name())) {
        EXPECT_TRUE(letter.isNull()) << item->Name().toStdString();
        continue;
      }
      EXPECT_FALSE(letter.isNull()) << item->Name().toStdString() << " " << item->text().toStdString();
      // Removing the mark must give back the plain caption exactly, so the mnemonic changes only
      // how the item is displayed.
      EXPECT_EQ(Menus::CaptionWithoutMnemonic(item->text()), item->Text());
      EXPECT_FALSE(seen.contains(letter))
          << item->Name().toStdString() << " and " << seen.value(letter).toStdString() << " in "
          << menu.toStdString();
      seen.insert(letter, item->Name());
    }
  }
}

// A word's first letter wins over an earlier match inside a word: 'A' in "Save as" marks "Save
// &as", not the second letter of "Save". Only if no word starts with the letter is it marked
// inside one, as with 'V'. Case is ignored, so 'S' finds the "s" of "smith".
TEST(MenuTableTest, aMnemonicMarksAWordsFirstLetterAndAnAmpersandStaysLiteral) {
  struct Case {
    const char* text;
    char letter;
    const char* caption;
  } cases[] = {{"Save as", 'V', "Sa&ve as"},   {"Save as", 'A', "Save &as"},
               {"Next 30 days", '3', "Next &30 days"}, {"smith & sons", 'S', "&smith && sons"},
               {"Exit", 'Q', "Exit"},         {"Exit", 0, "Exit"}};
  for (const Case& c : cases) {
    // A zero letter is passed on as a null QChar, meaning no mnemonic. The result equals that for
    // 'Q' in "Exit", a letter the caption does not contain: both leave the text unmarked.
    const QString caption =
        Menus::MenuCaption(QString::fromUtf8(c.text), c.letter ? QChar::fromLatin1(c.letter) : QChar());
    EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.text;
    // The way back must drop the single mark and also fold "&&" into "&": "&smith && sons" becomes
    // "smith & sons" again.
    EXPECT_EQ(Menus::CaptionWithoutMnemonic(caption), QString::fromUtf8(c.text)) << c.text;
  }
}

// The key reaches the item from outside the table, and IsShortcut must know it all the same. The
// closing loop ensures that no table entry claims it as well, FileQuit's own entry included.
TEST(MenuTableTest, exitQuitsByThePlatformsQuitKey) {
  MainMenuBar bar;
  EXPECT_EQ(bar.Item(QStringLiteral("FileQuit"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(bar.Item(QStringLiteral("FileQuit"))->shortcutContext(), Qt::ApplicationShortcut);
  EXPECT_TRUE(bar.IsShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q)));
  // No item of the table takes the key for itself.
  for (const Menus::MenuEntry& e : Menus::MenuTable())
    EXPECT_NE(Menus::ShortcutFromText(QString::fromLatin1(e.shortcut)),
              QKeySequence(Qt::CTRL | Qt::Key_Q))
        << e.name;
}

// Qt reads a single "&" as a mnemonic mark, so a literal one has to be doubled in text() while
// Text() keeps it single. This holds both before and after the update.
TEST(MenuTableTest, anAmpersandInACaptionShowsAsItself) {
  MenuItemTitleCase item(QStringLiteral("X"), QStringLiteral("smith & sons"));
  EXPECT_EQ(item.text(), QStringLiteral("smith && sons"));
  item.UpdateItem();
  // Only the first letter is raised here: "sons" stays in lower case.
  EXPECT_EQ(item.Text(), QStringLiteral("Smith & sons"));
  EXPECT_EQ(item.text(), QStringLiteral("Smith && sons"));
  // Each ampersand is doubled on its own, even next to another: two become four and the last one
  // becomes two. Pairs are not taken as already escaped.
  EXPECT_EQ(Menus::LiteralMenuCaption(QStringLiteral("A&&B&")), QStringLiteral("A&&&&B&&"));
}

// The handler reads the caption at the moment of the signal. Seeing "Column order..." on the first
// call proves that the class has finished its change by then, so a handler that sets its own
// caption has the last word over that step.
TEST(MenuTableTest, theEnableMenuEventFollowsTheClassStep) {
  MenuItemDots item(QStringLiteral("X"), QStringLiteral("column order"));
  QStringList seen;
  QObject::connect(&item, &MenuItem::EnableMenu, [&] { seen.append(item.Text()); });
  item.UpdateItem();
  item.UpdateItem();
  // Two updates give two entries, so the signal comes once per update, also when the caption no
  // longer changes.
  EXPECT_EQ(seen, (QStringList{"Column order...", "Column order..."}));
}

}  // namespace
