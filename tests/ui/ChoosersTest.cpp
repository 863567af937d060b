// The choosers of accounts, categories, currencies, payees and tags, filled from a real data
// file: their texts, order, ids and flags, the row lookups, the combo selection, the creation
// of a typed category, and the payee drop-down's recently-used rule.
#include <QAbstractItemView>
#include <QComboBox>

#include "FakeShell.h"
#include "UiTestSupport.h"
#include "core/strings/Strings.h"
#include "data/FileNotice.h"
#include "data/Schema.h"
#include "ui/ButtonResultWindow.h"
#include "ui/ChooserRoom.h"
#include "ui/Choosers.h"
#include "ui/ComboSelection.h"
#include "ui/ItemWindows.h"
#include "ui/OpenerWindows.h"
#include "ui/Openers.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/TokenField.h"

namespace {

using UiTest::FakeShell;

// Fills combo boxes and token fields from a real data file and checks the texts a user sees and
// the row IDs behind them. SetUp creates the tables and hands the file to the fake shell as its
// main file, which is where the choosers take their data from. The helpers write rows through the
// same database; a test then calls a filler and compares the rows, their item data and, where
// asked for, the map from names to IDs. Tests that open windows register fake ones first.
class ChoosersTest : public UiTest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto file = std::make_shared<Data::CWDatabase>();
    file->setDatabaseFile(tempPath(QStringLiteral("choosers.cwd")));
    ASSERT_TRUE(file->CreateDatabaseFile());
    // Creates the tables and leaves the rows to the tests, which is why they can expect exact
    // lists.
    for (const QString& sql : Data::schemaCreateTableStatements())
      file->SQLExecuteSafe(sql, Data::CommitFlag::No);
    // A plain pointer to the file that shell.main keeps alive once this function ends, so db must
    // not be used after shell.main has been reset.
    db = file.get();
    shell.main = file;
  }
  void TearDown() override {
    // The openers are shared by the whole program, so what one test registered would still be
    // there for the next.
    UI::windowOpeners().Clear();
    WindowTest::TearDown();
  }

  qint64 insert(const QString& sql, const QVariantList& params) {
    db->SQLExecuteSafe(sql, params, Data::CommitFlag::No);
    return db->LastRowID();
  }
  // The defaults give an open top-level account. The parent and the connection are QVariants, so
  // that one left empty is stored as NULL.
  qint64 account(const QString& name, int type = 0, const QString& digits = {},
                 const QVariant& parent = {}, bool closed = false, const QVariant& ofx = {}) {
    return insert(QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits, "
                                 "ParentCategoryID, Closed, OFXConnectionID) VALUES (?,?,?,?,?,?)"),
                  {name, type, digits, parent, closed ? 1 : 0, ofx});
  }
  // Categories are rows of the Accounts table with type 10, so their IDs are drawn from the same
  // sequence as the accounts' and cannot clash with them.
  qint64 category(const QString& name, const QVariant& parent = {}, bool closed = false) {
    return insert(QStringLiteral("INSERT INTO Accounts (Name, Type, ParentCategoryID, Closed) "
                                 "VALUES (?,10,?,?)"),
                  {name, parent, closed ? 1 : 0});
  }
  qint64 payee(const QString& name, bool closed = false) {
    return insert(QStringLiteral("INSERT INTO Payees (Name, Closed) VALUES (?,?)"),
                  {name, closed ? 1 : 0});
  }
  // The account is fixed at 1 because the recently-used rule looks at the payee and the date. An
  // empty payeeId stores a transaction without a payee.
  void used(const QVariant& payeeId, const QDate& date) {
    insert(QStringLiteral("INSERT INTO Transactions (AccountID, PayeeID, TransactionDate) "
                          "VALUES (1,?,?)"),
           {payeeId, date});
  }
  // Payees "Payee 000" ... in order of their number.
  QList<qint64> payees(int count, int from = 0) {
    QList<qint64> ids;
    Data::Transaction transaction(*db);
    // Three digits with leading zeros make the order by name the order by number: "Payee 007"
    // comes before "Payee 010".
    for (int i = from; i < from + count; ++i)
      ids << payee(QStringLiteral("Payee %1").arg(i, 3, 10, QLatin1Char('0')));
    transaction.commit();
    return ids;
  }

  static QStringList texts(const QComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
    return out;
  }

  FakeShell shell;
  Data::CWDatabase* db = nullptr;
};

TEST_F(ChoosersTest, accountChoosersShowNamesWithDigitsParentsAndThePrefixTheFlagsAsk) {
  const qint64 ofx =
      insert(QStringLiteral("INSERT INTO OFXConnections (Name) VALUES ('Bank')"), {});
  const qint64 checking =
      account(QStringLiteral("Checking"), 0, QStringLiteral("1234"), {}, false, ofx);
  const qint64 bank = account(QStringLiteral("Bank"), 0, QStringLiteral("9999"));
  account(QStringLiteral("Savings"), 0, QStringLiteral("5678"), bank);
  account(QStringLiteral("Brokerage"), 6);
  account(QStringLiteral("Old card"), 1, {}, {}, true);
  // No account has the ID 77. An account whose parent is missing has to stay in the list, and it
  // counts as a top-level one.
  account(QStringLiteral("Dangling"), 0, {}, {}, false, 77);
  category(QStringLiteral("Food"));

  struct Case {
    const char* what;
    // The flags stand in the order in which the filler takes them, except that it has one more
    // between prefix and investments, which is false in these calls.
    bool prefix, investments, connected, open, topLevel;
    QStringList expected;
  };
  // A sub-account reads as its parent's name without digits, a colon, then its own name with
  // digits: "Bank:Savings 5678". The rows are sorted by that whole text, so it follows its parent.
  const Case cases[] = {
      {"investments and closed",
       false,
       true,
       false,
       false,
       false,
       {"Bank 9999", "Bank:Savings 5678", "Brokerage", "Checking 1234", "Dangling", "Old card"}},
      {"open only",
       false,
       true,
       false,
       true,
       false,
       {"Bank 9999", "Bank:Savings 5678", "Brokerage", "Checking 1234", "Dangling"}},
      {"no investments",
       false,
       false,
       false,
       false,
       false,
       {"Bank 9999", "Bank:Savings 5678", "Checking 1234", "Dangling", "Old card"}},
      {"top level, open",
       false,
       true,
       false,
       true,
       true,
       {"Bank 9999", "Brokerage", "Checking 1234", "Dangling"}},
      {"connected only", true, false, true, true, false, {"Transfer:Checking 1234"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QComboBox box;
    UI::NameMap map;
    UI::PopulateAccountPopup(&box, &map, c.prefix, false, c.investments, c.connected, c.open,
                             c.topLevel);
    EXPECT_EQ(texts(box), c.expected);
    // Qt makes the first row added to an empty combo box the current one, so the filler has to
    // clear that, or the box would seem to hold a choice.
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(map.size(), c.expected.size());
  }
  UI::NameMap map;
  // The box may be null when only the map is wanted. The keys carry the prefix and the digits like
  // the row texts, and they are found whatever their case.
  UI::PopulateAccountPopup(nullptr, &map, true, false, false, true, false, false);
  EXPECT_EQ(map.value(QStringLiteral("transfer:checking 1234")), checking);
}

// An account chooser's list opens as wide as its longest entry (its border and scroll bar
// included), never narrower than its box and never wider than the screen's free area, on the
// screens a user has: a wizard file's long names and the demo's short ones.
TEST(ChooserRoom, theListIsAsWideAsItsLongestEntryWithinTheScreen) {
  const struct {
    const char* what;
    int widest, box, screen, width;
  } cases[] = {
      {"long names on 1600: the longest", 420, 266, 1600, 440},
      {"long names on 1366: the longest", 420, 266, 1366, 440},
      {"demo names: the box", 150, 266, 1600, 266},
      {"a name longer than an 820 screen: the screen", 900, 266, 820, 820},
      {"entries and frame as wide as the box: the box", 246, 266, 1024, 266},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The 20 is what border and scroll bar take. 420 + 20 = 440 is wider than the box and is used;
    // 150 + 20 = 170 is raised to the box's 266; 900 + 20 = 920 is cut to the screen's 820.
    EXPECT_EQ(UI::ChooserListWidth(c.widest, 20, c.box, c.screen), c.width);
  }
}

// Find's and Print check's choosers as a user meets them with a wizard file's long names: the
// chosen name ends in "…" where the box cuts it and reads whole where it fits, and the open
// list is as wide as its longest entry.
TEST_F(ChoosersTest, anAccountChooserShowsWhereANameIsCutAndListsEveryNameWhole) {
  const QString longName = QStringLiteral("Savings 5678 High Yield Emergency Fund at the bank");
  account(QStringLiteral("Checking"));
  account(longName);
  SafePopupMenu box;
  // Narrow enough to cut the long name and wide enough for "Checking", so both outcomes come up in
  // the same box.
  box.resize(180, 24);
  UI::PopulateAccountPopup(&box, nullptr, false, false, true, false, false, false);
  box.show();
  // Lets Qt deal with the pending show and layout events before texts and widths are measured.
  QCoreApplication::processEvents();
  const struct {
    QString name;
    bool cut;
  } cases[] = {{QStringLiteral("Checking"), false}, {longName, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    box.setCurrentIndex(int(UI::GetPopupRowFromText(&box, c.name)));
    const QString shown = UI::ChooserShownText(box);
    if (c.cut) {
      EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
      // Without the "…" the shown text must be the beginning of the name, so the cut is at the end
      // and nothing else is altered.
      EXPECT_TRUE(c.name.startsWith(shown.chopped(1))) << shown.toStdString();
      EXPECT_LT(box.fontMetrics().horizontalAdvance(shown), box.width());
    } else {
      EXPECT_EQ(shown, c.name);
    }
  }
  // More than the text's own width, because the list's border needs room as well.
  EXPECT_GT(box.view()->minimumWidth(), box.view()->fontMetrics().horizontalAdvance(longName));
}

TEST_F(ChoosersTest, aCategoryChooserListsAccountsFirstThenCategoriesEachSorted) {
  const qint64 food = category(QStringLiteral("Food"));
  category(QStringLiteral("Groceries"), food);
  category(QStringLiteral("Auto"));
  category(QStringLiteral("Closed one"), {}, true);
  account(QStringLiteral("Wallet"), 2);
  account(QStringLiteral("Checking"), 0, QStringLiteral("1234"));
  account(QStringLiteral("Brokerage"), 6);

  SafePopupMenu box;
  // With accounts asked for, they stand before the categories and carry the transfer prefix, and
  // both parts are sorted separately. The investment account and the closed category are left out
  // of this call.
  UI::PopulateCategoryPopup(&box, true, nullptr, true, false, true, true);
  EXPECT_EQ(texts(box), (QStringList{"Transfer:Checking 1234", "Transfer:Wallet", "Auto", "Food",
                                     "Food:Groceries"}));
  QComboBox plain;
  // This call asks for no accounts and for closed categories too, and takes a plain QComboBox just
  // as well.
  UI::PopulateCategoryPopup(&plain, false, nullptr, false, true, false, false);
  EXPECT_EQ(texts(plain), (QStringList{"Auto", "Closed one", "Food", "Food:Groceries"}));
}

TEST_F(ChoosersTest, rowsOfEqualTextKeepTheirOwnIdsWhileTheMapKeepsTheOneWrittenLast) {
  const qint64 first = account(QStringLiteral("Cash"), 2);
  const qint64 second = account(QStringLiteral("cash"), 2);
  const qint64 cat = category(QStringLiteral("Cash"));
  QComboBox box;
  UI::NameMap map;
  UI::PopulateCategoryPopup(&box, true, &map, false, true, false, false);
  ASSERT_EQ(box.count(), 3);
  // Compared as a set, because the order of two accounts whose names differ only in case is not
  // laid down.
  QSet<qint64> ids;
  for (int i = 0; i < 3; ++i) ids.insert(box.itemData(i).toLongLong());
  EXPECT_EQ(ids, (QSet<qint64>{first, second, cat}));
  EXPECT_EQ(box.itemData(2).toLongLong(), cat);  // categories after the accounts
  // The three texts share one key, and the category wrote it last because categories are filled in
  // after the accounts. A name looked up in the map therefore cannot tell such rows apart; the
  // row's own item data can.
  EXPECT_EQ(map.size(), 1);
  EXPECT_EQ(map.value(QStringLiteral("CASH")), cat);
}

TEST_F(ChoosersTest, currenciesShowNameAndCodeInNameOrder) {
  const qint64 usd = insert(QStringLiteral("INSERT INTO Currencies (Name, Code, BaseCurrency) "
                                           "VALUES ('US dollar','USD',1)"),
                            {});
  const qint64 eur =
      insert(QStringLiteral("INSERT INTO Currencies (Name, Code) VALUES ('Euro','EUR')"), {});
  insert(QStringLiteral("INSERT INTO Currencies (Name, Code) VALUES ('Yen','JPY')"), {});
  QComboBox box;
  UI::PopulateCurrencyPopup(&box);
  EXPECT_EQ(texts(box), (QStringList{"Euro (EUR)", "US dollar (USD)", "Yen (JPY)"}));
  EXPECT_EQ(box.itemData(0).toLongLong(), eur);
  // The dollar was inserted first and is listed second, so the lookup has to go by the ID kept
  // with the row and not by position.
  EXPECT_EQ(UI::GetPopupRowFromTag(&box, usd), 1);
}

TEST_F(ChoosersTest, rowsAreFoundByTagAsANumberAndByTextIgnoringCaseButNotBlanks) {
  QComboBox box;
  EXPECT_EQ(UI::GetPopupRowFromTag(&box, 1), -1);
  UtilModule::AddRow(&box, QStringLiteral("Groceries"), qint64(7));
  EXPECT_EQ(box.count(), 1);
  EXPECT_EQ(box.itemData(0).toLongLong(), 7);
  // AddRow leaves the box without a choice too, even for its first row.
  EXPECT_EQ(box.currentIndex(), -1);
  // The tag may be stored as a text as well; it is compared as a number, so "8" is found by 8.
  UtilModule::AddRow(&box, QStringLiteral("Rent"), QStringLiteral("8"));
  EXPECT_EQ(UI::GetPopupRowFromTag(&box, 7), 0);
  EXPECT_EQ(UI::GetPopupRowFromTag(&box, qint64(8)), 1);
  EXPECT_EQ(UI::GetPopupRowFromTag(&box, 9), -1);
  EXPECT_EQ(UI::GetPopupRowFromText(&box, QStringLiteral("groceries")), 0);
  EXPECT_EQ(UI::GetPopupRowFromText(&box, QStringLiteral(" Groceries")), -1);
}

TEST_F(ChoosersTest, fillersKeepTheRowsAndSelectionTheyFoundAndAFailureAddsNothing) {
  category(QStringLiteral("Food"));
  QComboBox box;
  // This row stands for a choice the caller put in beforehand. Fillers append behind it and leave
  // it selected, so a box that should start empty must be cleared by the caller.
  box.addItem(QStringLiteral("(none)"), -1);
  box.setCurrentIndex(0);
  UI::PopulateCategoryPopup(&box, false, nullptr, false, true, false, false);
  EXPECT_EQ(texts(box), (QStringList{"(none)", "Food"}));
  EXPECT_EQ(box.currentIndex(), 0);

  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Currencies"), Data::CommitFlag::No);
  EXPECT_THROW(UI::PopulateCurrencyPopup(&box), Data::CWDatabaseException);
  // The rows from before the failure are still there and no half-filled list was added to them.
  EXPECT_EQ(box.count(), 2);
  ASSERT_FALSE(host.errors.isEmpty());
  EXPECT_EQ(host.errors.last().method, QStringLiteral("Data.CWDatabase.SQLSelectSafe"));
}

TEST_F(ChoosersTest, theComboSelectionFollowsTheTrimmedTypedText) {
  CustomComboBox box;
  UtilModule::AddRow(&box, QStringLiteral("Groceries"), qint64(1));
  UtilModule::AddRow(&box, QStringLiteral("Rent"), qint64(2));
  box.setCurrentIndex(-1);
  // The blanks are trimmed and case is ignored, so the typed text selects the row of "Groceries".
  box.setEditText(QStringLiteral(" groceries "));
  UI::EnsureComboSelection(&box);
  EXPECT_EQ(box.currentIndex(), 0);
  // The beginning of a name is not a match. The selection is dropped, and the typed text has to
  // survive that, since changing the index of a combo box would otherwise replace it.
  box.setEditText(QStringLiteral("Grocer"));
  UI::EnsureComboSelection(&box);
  EXPECT_EQ(box.currentIndex(), -1);
  EXPECT_EQ(box.currentText(), QStringLiteral("Grocer"));
}

TEST_F(ChoosersTest, aTypedCategoryIsCreatedOnlyWhenTheUserAgrees) {
  category(QStringLiteral("Food"));
  account(QStringLiteral("Checking"), 0);
  QStringList openedWith;
  std::vector<qint64> results;
  // A fake editor that returns the next entry of results. Result 1 is Cancel and creates nothing;
  // any other creates a category. The list needs one entry for each time the editor opens, as
  // front on an empty vector is undefined.
  UI::RegisterItemWindowOpener(
      UI::ItemKind::Category, [&](const UI::ItemWindowRequest& r) -> qint64 {
        EXPECT_EQ(r.itemId, QStringLiteral("-1"));
        EXPECT_EQ(r.kind, UI::ItemKind::Category);
        openedWith << r.text;
        const qint64 result = results.front();
        results.erase(results.begin());
        if (result != 1) {
          // The return value tells only how the editor was closed, so the new ID is passed on
          // through the shell. The name counts the openings: New 1, then New 2.
          shell.lastAddedCategoryID = category(QStringLiteral("New %1").arg(openedWith.size()));
        }
        return result;
      });
  // Clears the selection after filling and types a name that no row has, with blanks round it; the
  // editor is later given the trimmed "Hobbies".
  auto freshCombo = [&](QComboBox& box) {
    box.setEditable(true);
    UI::PopulateCategoryPopup(&box, true, nullptr, true, true, true, false);
    box.setCurrentIndex(-1);
    box.setEditText(QStringLiteral("  Hobbies "));
  };

  {  // A selected row: no question.
    QComboBox box;
    freshCombo(box);
    box.setCurrentIndex(0);
    EXPECT_TRUE(UI::ValidateCategoryCombo(&box, true));
    EXPECT_TRUE(prompts->messages().isEmpty());
  }
  {  // No.
    QComboBox box;
    freshCombo(box);
    // The answer has to be set beforehand, because the question is asked and answered inside the
    // call below.
    prompts->answerNo();
    EXPECT_FALSE(UI::ValidateCategoryCombo(&box, true));
    EXPECT_EQ(box.currentText(), QString());
    EXPECT_EQ(prompts->messages().last().text, Strings::kCategoryDoesNotExist());
    EXPECT_TRUE(openedWith.isEmpty());
  }
  {  // Yes, then Cancel in the editor.
    QComboBox box;
    freshCombo(box);
    prompts->answerYes();
    results = {1};
    // Cancelling the editor ends like refusing the question: the check fails and the typed text is
    // removed, so no unknown name is left in the box.
    EXPECT_FALSE(UI::ValidateCategoryCombo(&box, true));
    EXPECT_EQ(box.currentText(), QString());
    EXPECT_EQ(openedWith, QStringList{"Hobbies"});
  }
  {  // Yes, Record: refilled the way the caller filled it, the new category selected.
    QComboBox box;
    freshCombo(box);
    prompts->answerYes();
    results = {0};
    // Emptied so that the fake editor starts counting from New 1 again.
    openedWith.clear();
    EXPECT_TRUE(UI::ValidateCategoryCombo(&box, true));
    EXPECT_EQ(box.currentText(), QStringLiteral("New 1"));
    EXPECT_TRUE(texts(box).contains(QStringLiteral("Transfer:Checking")));
  }
  {  // Yes, Record and add another, then Cancel: the first new category stays selected.
    QComboBox box;
    freshCombo(box);
    prompts->answerYes();
    // Result 2 opens the editor once more, this time with an empty text, and 1 then ends the
    // round. Cancelling the second window does not undo the category recorded in the first.
    results = {2, 1};
    openedWith.clear();
    EXPECT_TRUE(UI::ValidateCategoryCombo(&box, true));
    EXPECT_EQ(openedWith, (QStringList{"Hobbies", ""}));
    EXPECT_EQ(box.currentText(), QStringLiteral("New 1"));
  }
}

TEST_F(ChoosersTest, upTo250PayeesAllComeInTheDropDownWithTheirIds) {
  const QList<qint64> ids = payees(250);
  // One payee has been used, which must make no difference while the list is short enough to be
  // shown in full.
  used(ids[5], QDate(2024, 1, 1));
  CustomComboBox box;
  UI::NameMap map;
  UI::PopulatePayeePopup(&box, &map, false, -1);
  ASSERT_EQ(box.count(), 250);
  EXPECT_EQ(box.itemText(0), QStringLiteral("Payee 000"));
  EXPECT_EQ(box.itemData(249).toLongLong(), ids[249]);
  EXPECT_EQ(box.SearchFor(QStringLiteral("Payee")).size(), 250);
  EXPECT_EQ(map.size(), 250);
}

TEST_F(ChoosersTest, moreThan250PayeesOfferTheRecentlyUsedInTheDropDownAndAllByTyping) {
  const QList<qint64> ids = payees(251);
  used(ids[7], QDate(2024, 1, 3));
  used(ids[3], QDate(2024, 1, 2));
  used(QVariant(), QDate(2024, 1, 4));  // no payee: takes a place, adds no row
  used(ids[7], QDate(2023, 1, 1));
  CustomComboBox box;
  UI::NameMap map;
  UI::PopulatePayeePopup(&box, &map, false, -1);
  // Sorted by name and not by date: payee 7 was used last and still comes second, and its two
  // transactions give it one row.
  EXPECT_EQ(texts(box), (QStringList{"Payee 003", "Payee 007"}));
  EXPECT_EQ(box.itemData(1).toLongLong(), ids[7]);
  // Typing and the map still reach all 251 payees although the drop-down has two rows, so its
  // count says nothing about which names are known.
  EXPECT_EQ(box.SearchFor(QStringLiteral("Payee")).size(), 251);
  EXPECT_EQ(map.size(), 251);

  // No transactions: only the included payee.
  db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions"), Data::CommitFlag::No);
  CustomComboBox none;
  // The fourth argument is the ID of a payee to offer in any case; -1 stands for none.
  UI::PopulatePayeePopup(&none, nullptr, false, ids[100]);
  EXPECT_EQ(texts(none), QStringList{"Payee 100"});
  CustomComboBox empty;
  UI::PopulatePayeePopup(&empty, nullptr, false, -1);
  EXPECT_EQ(empty.count(), 0);
}

TEST_F(ChoosersTest, aClosedIncludedPayeeIsOfferedAndCountsTowardsTheLimit) {
  payees(250);
  const qint64 closed = payee(QStringLiteral("Closed payee"), true);
  const qint64 otherClosed = payee(QStringLiteral("Other closed"), true);
  // The most recent use belongs to a closed payee that is not the included one. Being recently
  // used does not bring it back, in the drop-down or in the map.
  used(otherClosed, QDate(2024, 2, 1));
  CustomComboBox box;
  UI::NameMap map;
  UI::PopulatePayeePopup(&box, &map, true, closed);
  // 251 names with the included one: the recently-used rule applies.
  EXPECT_EQ(texts(box), QStringList{"Closed payee"});
  EXPECT_EQ(box.itemData(0).toLongLong(), closed);
  EXPECT_EQ(map.value(QStringLiteral("closed payee")), closed);
  EXPECT_FALSE(map.contains(QStringLiteral("Other closed")));

  CustomComboBox few;
  db->SQLExecuteSafe(QStringLiteral("DELETE FROM Payees WHERE Name LIKE 'Payee%'"),
                     Data::CommitFlag::No);
  // With the numbered payees gone the list is short again, and the other closed payee is still
  // left out.
  UI::PopulatePayeePopup(&few, nullptr, true, closed);
  EXPECT_EQ(texts(few), QStringList{"Closed payee"});
}

TEST_F(ChoosersTest, payeesDifferingOnlyInCaseKeepTheirOwnIdsInRows) {
  const qint64 upper = payee(QStringLiteral("ACME"));
  const qint64 lower = payee(QStringLiteral("acme"));
  CustomComboBox box;
  UI::NameMap names;
  UI::NameMap* none = nullptr;
  UI::PopulatePayeePopup(&box, &names, false, -1);
  ASSERT_EQ(box.count(), 2);
  EXPECT_EQ((QSet<qint64>{box.itemData(0).toLongLong(), box.itemData(1).toLongLong()}),
            (QSet<qint64>{upper, lower}));
  EXPECT_EQ(names.size(), 1);
  // Both names share one key because case is ignored, and the payee inserted later is the one that
  // remains in the map.
  EXPECT_EQ(names.value(QStringLiteral("Acme")), lower);

  UI::NameMap only;
  // As with accounts, a null box fills the map alone.
  UI::PopulatePayeePopup(nullptr, &only, false, -1);
  EXPECT_EQ(only.size(), 1);
  UI::PopulatePayeePopup(nullptr, none, false, -1);  // neither: nothing happens
}

TEST_F(ChoosersTest, everyTagBecomesAnAvailableToken) {
  TokenField field;
  // This token is there before the filling and must be gone after it: tags replace what the field
  // offered, unlike the combo boxes, whose rows are kept.
  field.AddAvailableToken(
      std::make_shared<TokenClass>(QStringLiteral("99"), QStringLiteral("old"), QColor()));
  insert(QStringLiteral("INSERT INTO Tags (Name) VALUES ('Vacation')"), {});
  insert(QStringLiteral("INSERT INTO Tags (Name) VALUES ('<Work>')"), {});
  UI::PopulateTagsTokenField(&field);
  ASSERT_EQ(field.availableTokens().size(), 2);
  EXPECT_EQ(field.availableTokens()[0]->tag, QStringLiteral("1"));
  EXPECT_EQ(field.availableTokens()[0]->myText, QStringLiteral("Vacation"));
  // The angle brackets stored in the name are not part of the token's text.
  EXPECT_EQ(field.availableTokens()[1]->myText, QStringLiteral("Work"));
  // A null token is refused, and so is one whose tag is already offered: "1" belongs to Vacation,
  // whatever the new text says.
  EXPECT_FALSE(field.AddAvailableToken(nullptr));
  EXPECT_FALSE(field.AddAvailableToken(
      std::make_shared<TokenClass>(QStringLiteral("1"), QStringLiteral("x"), QColor())));

  db->SQLExecuteSafe(QStringLiteral("DELETE FROM Tags"), Data::CommitFlag::No);
  UI::PopulateTagsTokenField(&field);
  EXPECT_TRUE(field.availableTokens().isEmpty());
  field.AddAvailableToken(
      std::make_shared<TokenClass>(QStringLiteral("5"), QStringLiteral("y"), QColor()));
  // With no main file the field is emptied and does not keep the token of the earlier file. From
  // here on db may point to a destroyed database.
  shell.main.reset();
  UI::PopulateTagsTokenField(&field);
  EXPECT_TRUE(field.availableTokens().isEmpty());
}

// Q_OBJECT gives the class the type information that qobject_cast needs below to tell it from
// other widgets. As the class is declared in a source file, its moc output is included after the
// namespace.
class Manager : public ButtonResultWindow {
  Q_OBJECT
};

// The manager reports no result: whatever way it closes, every workspace is told once of the
// investment accounts, whose prices, securities and holdings it may have changed.
TEST_F(ChoosersTest, theSecuritiesManagerTellsTheInvestmentAccountsOnceItCloses) {
  // Keeps a copy of the openers so that the fake window registered next can be taken out again.
  const UI::WindowOpeners saved = UI::windowOpeners();
  UI::windowOpeners().Register<UI::MakeResultWindow>(QStringLiteral("InvestmentManagerWindow"),
                                                     [] { return new Manager; });
  const qint64 brokerage = account(QStringLiteral("Brokerage"), 6);
  account(QStringLiteral("Checking"), 0);
  QList<Platform::FileChange> told;
  const Data::FileNoticeSink previous = Data::setFileNoticeSink(
      [&](const Platform::FileChange& change, const Platform::MainWindowFace*) { told << change; });
  // Closes the window once with 0 and once with 1; the notice has to be the same for both.
  for (const qint64 result : {0, 1}) {
    SCOPED_TRACE(result);
    told.clear();
    // Acts for the user while OpenPortfolio runs: it sets the result and closes the window, so
    // that the call can return.
    UI::ScopedModalHandler h([&](QWidget* w) {
      qobject_cast<Manager*>(w)->ButtonResult = result;
      w->close();
    });
    UI::OpenPortfolio();
    ASSERT_EQ(told.size(), 1);
    EXPECT_FALSE(told.first().whole);
    // Names the one account of type 6; the checking account holds no securities and is not told
    // of.
    EXPECT_EQ(told.first().accounts, QList<qint64>{brokerage});
    // The page refresh is the notice's: none by hand.
    EXPECT_EQ(shell.calls, QStringList{});
  }
  // The sink refers to the local list told, so it has to be replaced before that list goes out of
  // scope.
  Data::setFileNoticeSink(previous);
  UI::windowOpeners() = saved;
}

}  // namespace

#include "ChoosersTest.moc"
// Names shorter than the box open a list as wide as the box, not as the window it lies in.
TEST_F(ChoosersTest, anAccountChooserOfShortNamesOpensItsListAsWideAsItsBox) {
  account(QStringLiteral("Checking"));
  account(QStringLiteral("Savings"));
  SafePopupMenu box;
  box.resize(180, 24);
  UI::PopulateAccountPopup(&box, nullptr, false, false, true, false, false, false);
  box.show();
  QCoreApplication::processEvents();
  // Both names with the list's border need less than the 180 set above, so the wider of the two,
  // the box, decides.
  EXPECT_EQ(box.view()->minimumWidth(), 180);
}
