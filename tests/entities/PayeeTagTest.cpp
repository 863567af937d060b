// Payees and tags against real data files: the editors' checks and saves, the payees and tags
// lists with their deletes (and the references a delete clears), the payee merge with every
// table it rewrites, its failure rolling back, and both windows reached from the Tools menu.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <optional>

#include "EntitiesTestSupport.h"
#include "UiTestSupport.h"
#include "app/App.h"
#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "core/text/WebAddress.h"
#include "entities/EntityWindows.h"
#include "entities/PayeeRecord.h"
#include "entities/PayeeTagWindows.h"
#include "entities/PayeeWindow.h"
#include "entities/PayeesWindow.h"
#include "entities/TagWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

namespace {

using namespace Entities;

// Fixture for the payee and tag tests: it registers the windows that the lists and menus open, and
// adds short helpers for inserting rows and for reading back cells, lists and prompts.
class PayeeTagTest : public EntitiesTest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallEntityWindows();
    InstallPayeeTagWindows();
  }
  // The openers and the modal handler are reached through free functions and outlive the fixture,
  // so both are reset here; otherwise the next test would start with this one's handler.
  void TearDown() override {
    UI::windowOpeners().Clear();
    UI::setModalHandler({});
    EditorTest::TearDown();
  }
  // Without a second argument Closed is bound as an invalid QVariant, which is stored as NULL. The
  // fixed phone number lets the editor test check that a save keeps it.
  qint64 payee(const QString& name, const QVariant& closed = {}) {
    return insert(QStringLiteral("INSERT INTO Payees (Name, Closed, Phone) VALUES (?,?,'555')"),
                  {name, closed});
  }
  qint64 tag(const QString& name) {
    return insert(QStringLiteral("INSERT INTO Tags (Name) VALUES (?)"), {name});
  }
  // NULL and an empty string both come back as an empty QString; a test that must tell them apart
  // uses value().
  QString text(const QString& sql, const QVariantList& p = {}) { return value(sql, p).toString(); }
  // Reads column 0 from top to bottom, so a comparison checks the order of the rows as well as
  // their names.
  static QStringList names(const CustomListBox* list) {
    QStringList out;
    for (int i = 0; i < list->RowCount(); ++i) out << list->Cell(i, 0);
    return out;
  }
  // The texts of all prompts since prompts->asked was last cleared, oldest first; last() is
  // therefore the most recent one.
  QStringList messages() const {
    QStringList out;
    for (const auto& m : prompts->messages()) out << m.text;
    return out;
  }
};

// ---- Rules ----------------------------------------------------------------------------------

TEST_F(PayeeTagTest, payeeChecksFoldCaseOnBothSidesAndSkipTheEditedRow) {
  // One name covers three hazards: an apostrophe that would break SQL put together from text, a
  // letter outside ASCII to fold, and a closed payee.
  const qint64 acme = payee(QStringLiteral("O'Brien Café"), true);
  struct Case {
    QString name;
    qint64 id;
    PayeeCheck expected;
  };
  const Case cases[] = {
      {QStringLiteral("  "), -1, PayeeCheck::BlankName},
      {QStringLiteral(" o'brien café "), -1, PayeeCheck::Duplicate},  // closed payees count
      {QStringLiteral("O'BRIEN CAFÉ"), -1, PayeeCheck::Duplicate},    // Unicode folding, both sides
      {QStringLiteral("O'Brien Café"), acme, PayeeCheck::Ok},
      {QStringLiteral("Other"), -1, PayeeCheck::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    // The draft's id decides which row is left out of the comparison: with acme's own id its
    // unchanged name is Ok, while with -1 the same name in capitals is a Duplicate.
    PayeeDraft d;
    d.id = c.id;
    d.name = c.name;
    EXPECT_EQ(CheckPayeeDraft(*db, d), c.expected);
  }
  EXPECT_EQ(WebAddress::WithScheme(QStringLiteral(" example.org ")),
            QStringLiteral("https://example.org"));
  EXPECT_EQ(WebAddress::WithScheme(QStringLiteral("HTTPS://x.org")),
            QStringLiteral("HTTPS://x.org"));
  EXPECT_EQ(WebAddress::WithScheme(QStringLiteral("   ")), QString());
}

TEST_F(PayeeTagTest, deletingPayeesStopsAtOneInUseAndClearsWhatNamedTheDeleted) {
  const qint64 a = payee(QStringLiteral("A"));
  const qint64 b = payee(QStringLiteral("B"));
  const qint64 c = payee(QStringLiteral("C"));
  // One transaction is enough to put B in use, and B stands between two payees that are free.
  insert(QStringLiteral("INSERT INTO Transactions (PayeeID) VALUES (?)"), {b});
  const qint64 filter = insert(
      QStringLiteral("INSERT INTO ImportFilters (SearchText, PayeeID) VALUES ('x', ?)"), {a});
  const qint64 invoice =
      insert(QStringLiteral("INSERT INTO Invoices (Name, PayeeID) VALUES ('i', ?)"), {a});
  const qint64 report =
      insert(QStringLiteral("INSERT INTO SavedReports (Name, Payees) VALUES ('r', ?)"),
             {QStringLiteral("%1,%2").arg(a).arg(c)});
  QList<qint64> told;
  // The walk goes in the order given: A is deleted, B is reported through the callback and ends
  // it, and C is never tried although nothing uses it. That leaves two payees.
  EXPECT_EQ(DeletePayees(*db, {a, b, c}, [&](qint64 id) { told << id; }), QList<qint64>{a});
  EXPECT_EQ(told, QList<qint64>{b});
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Payees")), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT PayeeID FROM ImportFilters WHERE ID = ?"), {filter}), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT PayeeID FROM Invoices WHERE ID = ?"), {invoice}), 0);
  // Only the deleted id is taken out of the comma-separated list: "a,c" becomes "c".
  EXPECT_EQ(text(QStringLiteral("SELECT Payees FROM SavedReports WHERE ID = ?"), {report}),
            QString::number(c));
  // A new payee takes the freed id and inherits nothing.
  const qint64 next = payee(QStringLiteral("D"));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ImportFilters WHERE PayeeID = ?"), {next}),
            0);
}

TEST_F(PayeeTagTest, theMergeRewritesEveryReferenceAndTheReportFilters) {
  // The inputs of one call to MergedPayeeList() and its result: the saved filter, the payees
  // merged, and the payee they go into.
  struct Case {
    QString filter;
    QList<qint64> selected;
    qint64 target;
    QVariant expected;  // invalid: not written
  };
  // Filters are written with the ids of the example: 3 and 5 into 3, 5 and 9 into 7.
  const Case cases[] = {
      {"3,5", {3, 5}, 3, "3"}, {"5,8", {3, 5}, 3, "8,3"},   {"8", {3, 5}, 3, {}},
      {"all", {3, 5}, 3, {}},  {"2,5,9", {5, 9}, 7, "2,7"}, {"7,5", {5, 9}, 7, "7,7"},
      {" 5", {5, 9}, 7, {}},   {"5", {5, 9}, 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter.toStdString());
    // Selected ids are dropped and the target is appended once: "5,8" with 3 and 5 into 3 loses
    // the 5, keeps the 8 and becomes "8,3". A target that isn't selected isn't looked for first,
    // so "7,5" into 7 gives "7,7". Entries must match exactly: " 5" with its blank counts as no
    // match.
    const auto merged = MergedPayeeList(c.filter, c.selected, c.target);
    // No value means that the filter names none of the selected payees and its row is to be left
    // alone, which differs from a list that was rewritten.
    EXPECT_EQ(merged.has_value(), c.expected.isValid());
    if (merged) {
      EXPECT_EQ(*merged, c.expected.toString());
    }
  }

  const qint64 keep = payee(QStringLiteral("Keep"));
  const qint64 gone = payee(QStringLiteral("Gone"));
  const qint64 other = payee(QStringLiteral("Other"));
  // Only the surviving payee has a memo, to show that the merge leaves the target's own row as it
  // was.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Payees SET LastMemo = 'memo' WHERE ID = ?"), {keep},
                     Data::CommitFlag::No);
  // A table name can't be a bound parameter, so it is put into the text; the id is still bound.
  for (const char* table : {"Transactions", "Reminders", "ImportFilters", "Invoices"})
    insert(QStringLiteral("INSERT INTO %1 (PayeeID) VALUES (?)").arg(QLatin1String(table)), {gone});
  const qint64 report =
      insert(QStringLiteral("INSERT INTO SavedReports (Name, Payees) VALUES ('r', ?)"),
             {QStringLiteral("%1,%2").arg(gone).arg(other)});
  // The target may be among the selected payees. It must then be neither deleted nor counted.
  const MergedPayees merged = MergePayees(*db, {keep, gone}, keep);
  // The target is no payee merged, and only the transaction that named "Gone" changed.
  EXPECT_EQ(merged.payees, 1);
  EXPECT_EQ(merged.transactions, 1);
  for (const char* table : {"Transactions", "Reminders", "ImportFilters", "Invoices"})
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PayeeID = ?").arg(QLatin1String(table)),
              {keep}),
        1)
        << table;
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Payees WHERE ID = ?"), {gone}), 0);
  EXPECT_EQ(text(QStringLiteral("SELECT LastMemo FROM Payees WHERE ID = ?"), {keep}),
            QStringLiteral("memo"));
  // "gone,other" becomes "other,keep": the target goes to the end, not to the place of the id it
  // replaces.
  EXPECT_EQ(text(QStringLiteral("SELECT Payees FROM SavedReports WHERE ID = ?"), {report}),
            QStringLiteral("%1,%2").arg(other).arg(keep));
}

// Works on plain values without a data file, hence TEST and not the fixture.
TEST(MergedPayeesText, saysHowManyPayeesWentIntoWhichAndTheTransactionsChanged) {
  struct Case {
    MergedPayees merged;
    QString target;
    const char* expected;
  };
  // The singular is for exactly 1, so 0 takes the plural. An empty target name reads "no payee",
  // without quotation marks.
  const Case cases[] = {
      {{1, 1},
       QStringLiteral("City Charity"),
       "1 payee was merged into \u201CCity Charity\u201D; 1 transaction changed."},
      {{3, 0},
       QStringLiteral("Fruit"),
       "3 payees were merged into \u201CFruit\u201D; 0 transactions changed."},
      {{2, 14}, QString(), "2 payees were merged into no payee; 14 transactions changed."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MergedPayeesText(c.merged, c.target), QString::fromUtf8(c.expected));
}

TEST_F(PayeeTagTest, aFailingMergeLeavesTheFileAsItWas) {
  const qint64 a = payee(QStringLiteral("A"));
  const qint64 b = payee(QStringLiteral("B"));
  insert(QStringLiteral("INSERT INTO Transactions (PayeeID) VALUES (?)"), {b});
  // With this table gone, the merge fails when it comes to rewrite the invoices.
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Invoices"), Data::CommitFlag::No);
  EXPECT_THROW(MergePayees(*db, {a, b}, a), Data::CWDatabaseException);
  // The exception must not leave a transaction open, or later writes would land inside it.
  EXPECT_FALSE(db->InTransaction());
  // The transaction still names B and both payees exist, so anything the merge had done before it
  // failed was undone.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE PayeeID = ?"), {b}), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Payees")), 2);
  // One failure is reported to the host once, even though the exception also travels on to the
  // caller.
  EXPECT_EQ(host.errors.size(), 1);
}

TEST_F(PayeeTagTest, deletingTagsTakesTheirLinksAndEveryListThatNamedThem) {
  const qint64 trip = tag(QStringLiteral("Trip"));
  const qint64 food = tag(QStringLiteral("Food"));
  // The link table points at transactions, splits or reminders through separate columns. Trip gets
  // one link of each of the first two kinds, Food one of the third.
  insert(QStringLiteral("INSERT INTO TransactionTags (TagID, TransactionID) VALUES (?, 1)"),
         {trip});
  insert(QStringLiteral("INSERT INTO TransactionTags (TagID, SplitID) VALUES (?, 2)"), {trip});
  insert(QStringLiteral("INSERT INTO TransactionTags (TagID, ReminderID) VALUES (?, 3)"), {food});
  const qint64 p = payee(QStringLiteral("Shop"));
  db->SaveLastPayeeTagsToDB(p, QStringLiteral("%1,%2").arg(trip).arg(food));
  const qint64 report =
      insert(QStringLiteral("INSERT INTO SavedReports (Name, Tags) VALUES ('r', ?)"),
             {QString::number(trip)});
  DeleteTags(*db, {trip});
  // Both of Trip's links are gone, whichever column they used; the one left is Food's.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionTags")), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tags")), 1);
  // The payee's remembered tags were "trip,food"; only the deleted id leaves the list.
  EXPECT_EQ(db->GetLastPayeeTags(p), QString::number(food));
  EXPECT_EQ(text(QStringLiteral("SELECT Tags FROM SavedReports WHERE ID = ?"), {report}),
            QString());

  // The name is trimmed and compared without regard to case, as for payees. The next line leaves
  // out Food's own row, so a tag can be saved again in other capitals.
  EXPECT_EQ(CheckTagName(*db, -1, QStringLiteral(" food ")), TagCheck::Duplicate);
  EXPECT_EQ(CheckTagName(*db, food, QStringLiteral("FOOD")), TagCheck::Ok);
  EXPECT_EQ(CheckTagName(*db, -1, QStringLiteral("\t\n")), TagCheck::BlankName);
  // SaveTag() returns the id of the row it wrote, here a new one because of the -1, and stores the
  // name trimmed with its apostrophe intact.
  EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Tags WHERE ID = ?"),
                 {SaveTag(*db, -1, QStringLiteral(" It's "))}),
            QStringLiteral("It's"));
}

// ---- Windows --------------------------------------------------------------------------------

TEST_F(PayeeTagTest, thePayeeEditorFillsChecksAndSavesOnlyItsColumns) {
  const qint64 acme = payee(QStringLiteral("Acme"));
  // The two old line endings, CR LF and a lone CR, must both show as single line breaks in the
  // fields.
  db->SQLExecuteSafe(
      QStringLiteral("UPDATE Payees SET Notes = 'a\r\nb', Address = 'x\ry', Username = 'u' "
                     "WHERE ID = ?"),
      {acme}, Data::CommitFlag::No);
  PayeeWindow w(acme);
  w.runOpen();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Edit Payee"));
  EXPECT_FALSE(w.ClosedCheck->isHidden());
  EXPECT_TRUE(w.RecordButtonsContainer1->AddMoreButton()->isHidden());
  EXPECT_EQ(w.NotesField->toPlainText(), QStringLiteral("a\nb"));
  EXPECT_EQ(w.AddressField->toPlainText(), QStringLiteral("x\ny"));
  // Filling the fields and converting line endings must not count as a change, or cancelling an
  // untouched payee would ask.
  EXPECT_FALSE(w.mChanged);
  w.WebsiteField->setText(QStringLiteral("acme.example"));
  EXPECT_FALSE(w.mChanged);  // the website alone asks nothing on cancel
  // click() goes the way of a user's click, with its signals, where setChecked() would only set
  // the state.
  w.ClosedCheck->click();
  w.NameField->setText(QStringLiteral("  Acme Ltd\n"));
  w.RecordButtonsContainer1->RecordButton()->click();
  // 0 stands for recorded; a window that was cancelled or hasn't been recorded yet has 1.
  EXPECT_EQ(w.ButtonResult, 0);
  EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Payees WHERE ID = ?"), {acme}),
            QStringLiteral("Acme Ltd"));
  EXPECT_EQ(text(QStringLiteral("SELECT Website FROM Payees WHERE ID = ?"), {acme}),
            QStringLiteral("https://acme.example"));
  EXPECT_EQ(count(QStringLiteral("SELECT Closed FROM Payees WHERE ID = ?"), {acme}), 1);
  // Phone and Username had values before the edit and the test never touches them, so the save
  // must leave both as they were.
  EXPECT_EQ(text(QStringLiteral("SELECT Phone FROM Payees WHERE ID = ?"), {acme}),
            QStringLiteral("555"));
  EXPECT_EQ(text(QStringLiteral("SELECT Username FROM Payees WHERE ID = ?"), {acme}),
            QStringLiteral("u"));

  PayeeWindow fresh(-1);
  fresh.runOpen();
  EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Add Payee"));
  EXPECT_TRUE(fresh.ClosedCheck->isHidden());
  // Equals the "Acme Ltd" just saved, once trimmed and folded, so Record refuses it.
  fresh.NameField->setText(QStringLiteral(" acme ltd "));
  fresh.WebsiteField->setText(QStringLiteral("b.example"));
  fresh.RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(messages().last(), Strings::kItemAlreadyExists());
  EXPECT_EQ(fresh.WebsiteField->text(), QStringLiteral("https://b.example"));  // visibly, even so
  // A refused save keeps the result at 1 and leaves the window usable: the same editor is recorded
  // under another name next.
  EXPECT_EQ(fresh.ButtonResult, 1);
  fresh.NameField->setText(QStringLiteral("Bolt"));
  fresh.RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(fresh.ButtonResult, 0);
  const qint64 bolt = db->GetPayeeID(QStringLiteral("Bolt"));
  // A new payee has no visible Closed box, and its column stays NULL instead of getting a 0.
  EXPECT_TRUE(value(QStringLiteral("SELECT Closed FROM Payees WHERE ID = ?"), {bolt}).isNull());
  EXPECT_EQ(value(QStringLiteral("SELECT Password FROM Payees WHERE ID = ?"), {bolt}),
            QVariant(QString()));

  // Typing and then Cancel asks; No keeps the window and its entries.
  PayeeWindow asked(-1);
  asked.show();
  asked.NotesField->setPlainText(QStringLiteral("n"));
  prompts->answerNo();
  asked.RecordButtonsContainer1->CancelButton()->click();
  EXPECT_TRUE(asked.isVisible());
  prompts->answerYes();
  // Closing the window asks the same question as the Cancel button; this time the queued Yes lets
  // it go.
  asked.close();
  EXPECT_FALSE(asked.isVisible());
  EXPECT_EQ(asked.ButtonResult, 1);
}

TEST_F(PayeeTagTest, thePayeesListOrdersAddsEditsDeletesAndMerges) {
  // The last literal is split because a hex escape takes in every hex digit that follows: written
  // in one piece, the "c" of "clair" would become part of \x89.
  for (const char* n : {"banana", "Apple", "apple pie",
                        "\xC3\x89"
                        "clair"})
    payee(QString::fromUtf8(n));
  PayeesWindow w;
  w.runOpen();
  // Capitals and small letters sort together, so "Apple" and "apple pie" come before "banana"; the
  // accented capital comes after the ASCII letters.
  EXPECT_EQ(names(w.PayeeList), (QStringList{"Apple", "apple pie", "banana",
                                             QString::fromUtf8("\xC3\x89"
                                                               "clair")}));
  EXPECT_EQ(w.ButtonsContainer->RecordButton()->text(), QStringLiteral("Add"));
  EXPECT_EQ(w.ButtonsContainer->AddMoreButton()->text(), QStringLiteral("Edit"));
  EXPECT_EQ(w.ButtonsContainer->CancelButton()->text(), QStringLiteral("Delete"));

  // Add through the item opener: the new payee is selected after the refill.
  UI::setModalHandler([](QWidget* shown) {
    // The cast makes sure that the expected window was opened. ASSERT_TRUE leaves only this
    // lambda, not the whole test.
    auto* editor = qobject_cast<PayeeWindow*>(shown);
    ASSERT_TRUE(editor);
    editor->NameField->setText(QStringLiteral("Cherry"));
    editor->RecordButtonsContainer1->RecordButton()->click();
  });
  w.ButtonsContainer->RecordButton()->click();
  EXPECT_EQ(w.PayeeList->Cell(w.PayeeList->ListIndex(), 0), QStringLiteral("Cherry"));
  // Without this the handler would also run for the next window opened and take it for an editor.
  UI::setModalHandler({});

  // Merge: one selected is refused; two into a typed new name.
  w.PayeeList->ListIndex(0);
  w.btnMerge->click();
  EXPECT_EQ(messages().last(), Strings::kYouMustSelectAtLeast2OrMorePayees());
  const qint64 banana = db->GetPayeeID(QStringLiteral("banana"));
  insert(QStringLiteral("INSERT INTO Transactions (PayeeID) VALUES (?)"), {banana});
  // The list now reads Apple, apple pie, banana, Cherry and the accented name. ListIndex() selects
  // row 1 alone and Selected() adds row 2, so "apple pie" and "banana" are merged.
  w.PayeeList->ListIndex(1);
  w.PayeeList->Selected(2, true);
  UI::setModalHandler([](QWidget* shown) {
    auto* dialog = qobject_cast<winMergePayees*>(shown);
    ASSERT_TRUE(dialog);
    // No payee has this name, so the merge has to create one, with the blanks trimmed off.
    dialog->cmbPayee->setEditText(QStringLiteral(" Fruit "));
    dialog->OKCancelButtonsContainer1->OKButton()->click();
  });
  prompts->answerYes();
  w.btnMerge->click();
  UI::setModalHandler({});
  const qint64 fruit = db->GetPayeeID(QStringLiteral("Fruit"));
  ASSERT_GT(fruit, 0);
  // The table holds a single row, so count() serves here to read its payee id.
  EXPECT_EQ(count(QStringLiteral("SELECT PayeeID FROM Transactions")), fruit);
  EXPECT_EQ(w.PayeeList->Cell(w.PayeeList->ListIndex(), 0), QStringLiteral("Fruit"));
  // The merge says what it did: "apple pie" and "banana" went into the new name, and banana's
  // one transaction with them.
  EXPECT_EQ(messages().last(),
            Strings::kFinishedMergingPayees() +
                QString::fromUtf8("\n2 payees were merged into \u201CFruit\u201D; "
                                  "1 transaction changed."));
  EXPECT_EQ(names(w.PayeeList), (QStringList{"Apple", "Cherry", "Fruit",
                                             QString::fromUtf8("\xC3\x89"
                                                               "clair")}));

  // Delete the last two rows: the in-use one stops the walk.
  w.PayeeList->ListIndex(2);
  // Row 2 is Fruit, in use since the merge, and row 3 is free. The walk stops at Fruit, so row 3
  // survives as well and all four rows remain.
  w.PayeeList->Selected(3, true);
  prompts->answerYes();
  w.ButtonsContainer->CancelButton()->click();
  EXPECT_EQ(messages().last(), Strings::kThePayeeIsInUse());
  EXPECT_EQ(names(w.PayeeList).size(), 4);
  EXPECT_EQ(w.PayeeList->ListIndex(), 2);
  w.PayeeList->ListIndex(3);
  prompts->answerYes();
  w.ButtonsContainer->CancelButton()->click();
  EXPECT_EQ(names(w.PayeeList).size(), 3);
  // Row 3 no longer exists after the delete, so the selection falls back to the last row there is.
  EXPECT_EQ(w.PayeeList->ListIndex(), 2);  // the new last row
  EXPECT_EQ(prompts->unscriptedCount(), 0);
}

// Delete looks first: a payee in use is refused before any question, and the question is
// asked only for the payees above it in the selection, which are all that can go.
TEST_F(PayeeTagTest, deleteRefusesAPayeeInUseBeforeAskingAndAsksOnlyForWhatCanGo) {
  payee(QStringLiteral("A"));
  const qint64 b = payee(QStringLiteral("B"));
  payee(QStringLiteral("C"));
  // A reminder alone, without any transaction, is enough to put a payee in use.
  insert(QStringLiteral("INSERT INTO Reminders (Description, PayeeID) VALUES ('Rent', ?)"), {b});
  PayeesWindow w;
  w.runOpen();
  ASSERT_EQ(names(w.PayeeList), (QStringList{"A", "B", "C"}));
  const QString inUse = Strings::kThePayeeIsInUse();
  const QString sure = Strings::kAreYouSureYouWantToDelete();
  // The cases share one window and build on each other: rows are positions in the list as the case
  // before left it, and left is what the next one starts with.
  struct Case {
    const char* what;
    QList<int> rows;
    // Empty where no question may come. It is read only for a "sure" entry in told, and each case
    // with such an entry has a value here.
    std::optional<bool> yes;  // the answer to the question, when one is asked
    QStringList told;
    QStringList left;
  };
  const Case cases[] = {
      {"the one in use alone", {1}, std::nullopt, {inUse}, {"A", "B", "C"}},
      {"one free above it, No", {0, 1}, false, {inUse, sure}, {"A", "B", "C"}},
      {"one free above it, Yes", {0, 1}, true, {inUse, sure}, {"B", "C"}},
      {"the one in use above a free one", {0, 1}, std::nullopt, {inUse}, {"B", "C"}},
      {"a free one alone", {1}, true, {sure}, {"B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ListIndex() first replaces the selection of the case before; Selected() then adds to it.
    // After the third case A is gone, so rows 0 and 1 mean B and C.
    w.PayeeList->ListIndex(c.rows.first());
    for (int row : c.rows) w.PayeeList->Selected(row, true);
    // Cleared for each case, so that messages() can be compared whole, order included.
    prompts->asked.clear();
    // The refusal's OK, then the question's answer, in the order they are to come.
    for (const QString& told : c.told) {
      // The refusal has only its OK to press, button 0, while the question takes a Yes or a No.
      if (told == inUse)
        prompts->answerButton(0);
      else
        *c.yes ? prompts->answerYes() : prompts->answerNo();
    }
    w.ButtonsContainer->CancelButton()->click();
    EXPECT_EQ(messages(), c.told);
    // An answer left over would mean that an expected prompt never came; the check of
    // unscriptedCount() at the end catches the opposite, a prompt nobody expected.
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(names(w.PayeeList), c.left);
  }
  EXPECT_EQ(prompts->unscriptedCount(), 0);
}

TEST_F(PayeeTagTest, theTagEditorAndTagsListWorkOnTheFile) {
  for (const char* n : {"banana", "Cherry", "apple"}) tag(QString::fromLatin1(n));
  TagsWindow w;
  w.runOpen();
  // Unlike the payees list, capitals come before all small letters here, so "Cherry" stands ahead
  // of "apple".
  EXPECT_EQ(names(w.TagList), (QStringList{"Cherry", "apple", "banana"}));
  EXPECT_EQ(w.size(), QSize(400, 400));

  UI::setModalHandler([](QWidget* shown) {
    auto* editor = qobject_cast<TagWindow*>(shown);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Edit Tag"));
    // Renaming the first row moves it to the end of the list.
    editor->NameField->setText(QStringLiteral("zebra"));
    editor->RecordButtonsContainer1->RecordButton()->click();
  });
  w.TagList->ListIndex(0);
  w.ButtonsContainer->AddMoreButton()->click();
  UI::setModalHandler({});
  // The selection followed the tag to its new place and didn't stay on row 0.
  EXPECT_EQ(w.TagList->Cell(w.TagList->ListIndex(), 0), QStringLiteral("zebra"));

  TagWindow blank(-1);
  blank.runOpen();
  EXPECT_EQ(blank.windowTitle(), QStringLiteral("Add Tag"));
  blank.NameField->setText(QStringLiteral("  "));
  blank.RecordButtonsContainer1->RecordButton()->click();
  // The message names the field at fault, and the check is made on the trimmed text: two blanks
  // count as nothing.
  EXPECT_EQ(messages().last(), Strings::kFieldCantBeBlank().arg(Strings::kName()));
  blank.NameField->setText(QStringLiteral(" APPLE"));
  blank.RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(messages().last(), Strings::kItemAlreadyExists());
  // Neither refusal recorded anything, so the result is still that of a cancelled window.
  EXPECT_EQ(blank.ButtonResult, 1);

  // Delete everything: one question, one transaction, nothing selected after.
  for (int i = 0; i < w.TagList->RowCount(); ++i) w.TagList->Selected(i, true);
  prompts->answerYes();
  w.ButtonsContainer->CancelButton()->click();
  EXPECT_EQ(w.TagList->RowCount(), 0);
  // -1 means that no row is selected; with the list empty there is no last row to fall back to.
  EXPECT_EQ(w.TagList->ListIndex(), -1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tags")), 0);

  // A failing query is reported, not shown as a file without tags.
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Tags"), Data::CommitFlag::No);
  // The error must get past the window to the caller, and the host hears of it once.
  EXPECT_THROW(w.PopulateTagList(), Data::CWDatabaseException);
  EXPECT_EQ(host.errors.size(), 1);
}

TEST_F(PayeeTagTest, theToolsMenuOpensBothListWindows) {
  payee(QStringLiteral("Acme"));
  QStringList seen;
  // The handler only notes the class and returns, so each menu action opens its window and comes
  // straight back. className() includes the namespace.
  UI::setModalHandler([&](QWidget* shown) { seen << shown->metaObject()->className(); });
  app().HandleToolsPayees();
  app()._ToolsTags_Action();
  UI::setModalHandler({});
  EXPECT_EQ(seen, (QStringList{"Entities::PayeesWindow", "Entities::TagsWindow"}));
}

TEST_F(PayeeTagTest, theWindowsStandAtTheirDesignedPlaces) {
  const qint64 acme = payee(QStringLiteral("Acme"));
  payee(QStringLiteral("Bolt"));
  tag(QStringLiteral("Trip"));
  // Unless this variable names a directory, the test checks the geometry and writes no images.
  const QString dir = qEnvironmentVariable("CW_SCREENSHOT_DIR");
  for (const bool dark : {false, true}) {
    // Declared before the windows, so it is destroyed after them: the dark palette lasts for the
    // whole pass and is gone once the pass ends.
    std::optional<UiTest::ScopedDarkPalette> darkPalette;
    if (dark) darkPalette.emplace();
    const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
    PayeeWindow editor(acme);
    editor.show();
    EXPECT_EQ(editor.size(), QSize(634, 426));
    // The same numbers are checked in both passes, so the palette must not shift the layout.
    EXPECT_EQ(editor.NameField->geometry(), QRect(192, 14, 422, 22));
    EXPECT_EQ(editor.ClosedCheck->geometry(), QRect(192, 319, 281, 20));
    EXPECT_EQ(editor.NameLabel->text(), QStringLiteral("Name:"));
    PayeesWindow list;
    list.show();
    EXPECT_EQ(list.PayeeList->geometry(), QRect(20, 14, 480, 315));
    EXPECT_EQ(list.btnMerge->geometry(), QRect(20, 354, 120, 20));
    winMergePayees merge;
    merge.show();
    TagsWindow tags;
    tags.show();
    EXPECT_EQ(tags.TagList->geometry(), QRect(20, 14, 360, 322));
    TagWindow tagEditor(-1);
    tagEditor.show();
    EXPECT_EQ(tagEditor.size(), QSize(524, 122));
    EXPECT_EQ(tagEditor.NameField->geometry(), QRect(164, 16, 340, 22));
    if (!dir.isEmpty()) {
      editor.grab().save(dir + "/payee" + suffix);
      list.grab().save(dir + "/payees" + suffix);
      merge.grab().save(dir + "/mergepayees" + suffix);
      tags.grab().save(dir + "/tags" + suffix);
      tagEditor.grab().save(dir + "/tag" + suffix);
    }
    // hide() sends no close event, so the editors go away without running their close path and its
    // question.
    editor.hide();
    tagEditor.hide();
  }
}

}  // namespace
