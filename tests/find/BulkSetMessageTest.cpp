// What a bulk set tells the user, from what the setter says it set and why it left the rest:
// one message, each reason on a line of its own, the figures adding up to the rows chosen.
#include <gtest/gtest.h>

#include "data/BulkEdits.h"
#include "find/BulkSet.h"

namespace {

using Kind = BulkWindow::FieldKind;
using Left = Data::BulkEditLeft;

// The message is empty when every chosen row was set. Rows left only for want of a rate get a text
// of their own. Any other mix gets a heading with the set count out of set plus left, then one
// line for each reason. In the tags case, nothing set and three left gives "0 of 3", with the two
// investments sharing a line. Nouns follow the number beside them, so one payee left reads "0 of 1
// transaction".
TEST(BulkSetMessageTest, countsWhatWasSetAndNamesEachReasonARowWasLeft) {
  // Starts at the colon because it follows a count and noun. It fits the category case only; the
  // tags case spells out its own wording, since the sentence names the field.
  const QString splitCategories =
      QStringLiteral(": the categories of a split transaction are on its split lines; change "
                     "them in the split editor.");
  // The same for each field, so the tags, number and payee cases share it, after a singular or a
  // plural noun.
  const QString investmentWindow =
      QStringLiteral(": an investment transaction is changed in its own window.");
  // One row of input and expected text. The numbers in both lists are transaction IDs, and each
  // entry left unchanged is paired with its reason. Only how many there are, and why, shows in the
  // text; the IDs themselves do not appear.
  struct Case {
    const char* name;
    Kind kind;
    QList<qint64> set;
    QList<QPair<qint64, Left>> left;
    QString expected;
  } cases[] = {
      {"none left", Kind::Category, {1, 2}, {}, QString()},
      {"the memo is set everywhere", Kind::Memo, {1}, {}, QString()},
      {"transfers without a rate alone",
       Kind::Category,
       {1},
       {{3, Left::NeedsRate}, {4, Left::NeedsRate}},
       QStringLiteral("2 transaction(s) were left unchanged: a transfer to an account in another "
                      "currency needs an exchange rate. Edit these transactions one at a time to "
                      "enter the rate.")},
      {"a split and a transfer without a rate: one message",
       Kind::Category,
       {1},
       {{2, Left::Split}, {3, Left::NeedsRate}},
       QStringLiteral("The category was set on 1 of 3 transactions.\n\nLeft unchanged:\n1 split "
                      "transaction") +
           splitCategories +
           QStringLiteral("\n1 transfer to an account in another currency: it needs an exchange "
                          "rate.")},
      {"the own account",
       Kind::Category,
       {},
       {{1, Left::OwnAccount}, {2, Left::OwnAccount}},
       QStringLiteral("The category was set on 0 of 2 transactions.\n\nLeft unchanged:\n2 "
                      "transactions of the chosen account: an account cannot transfer to "
                      "itself.")},
      {"tags of a split and of investments",
       Kind::Tags,
       {},
       {{1, Left::Split}, {2, Left::Investment}, {3, Left::Investment}},
       QStringLiteral("The tags were set on 0 of 3 transactions.\n\nLeft unchanged:\n1 split "
                      "transaction: the tags of a split transaction are on its split lines; "
                      "change them in the split editor.\n2 investment transactions") +
           investmentWindow},
      {"a number beside an investment",
       Kind::Number,
       {1},
       {{2, Left::Investment}},
       QStringLiteral("The number was set on 1 of 2 transactions.\n\nLeft unchanged:\n1 "
                      "investment transaction") +
           investmentWindow},
      {"one payee left of one",
       Kind::Payee,
       {},
       {{5, Left::Investment}},
       QStringLiteral("The payee was set on 0 of 1 transaction.\n\nLeft unchanged:\n1 investment "
                      "transaction") +
           investmentWindow},
  };
  for (const Case& c : cases) {
    // The cases share one expectation, so the name is what tells which of them failed.
    SCOPED_TRACE(c.name);
    Data::BulkEditResult result;
    // Set for each case, including those where no row took the value, so the texts here are those
    // for a result marked as written.
    result.written = true;
    result.set = c.set;
    result.left = c.left;
    // Converted so that a failure prints readable text.
    EXPECT_EQ(UI::BulkSetMessage(c.kind, result).toStdString(), c.expected.toStdString());
  }
}

// The one line the window's status bar shows after every bulk set: what took the value, what
// was left and why, or that nothing was changed.
TEST(BulkSetMessageTest, theLineSaidAfterABulkSetCountsWhatWasSetAndWhatWasLeft) {
  // Unlike the message above, this line is never empty. With nothing left it gives the plain
  // count, as in "on 3 transactions"; with rows left it turns to "1 of 3" and lists the counts by
  // reason after a semicolon, without the advice. With nothing set it opens with "Nothing was
  // changed" whatever the field, and the reasons follow if there are any. The last case has both
  // lists empty, so that sentence stands alone.
  struct Case {
    const char* name;
    Kind kind;
    QList<qint64> set;
    QList<QPair<qint64, Left>> left;
    const char* expected;
  } cases[] = {
      {"one memo", Kind::Memo, {1}, {}, "The memo was set on 1 transaction."},
      {"dates of three", Kind::Date, {1, 2, 3}, {}, "The date was set on 3 transactions."},
      {"tags beside a split and an investment",
       Kind::Tags,
       {1},
       {{2, Left::Split}, {3, Left::Investment}},
       "The tags were set on 1 of 3 transactions; left unchanged: 1 split transaction, 1 "
       "investment transaction."},
      {"a payee", Kind::Payee, {4, 5}, {}, "The payee was set on 2 transactions."},
      {"a number beside two investments",
       Kind::Number,
       {1},
       {{2, Left::Investment}, {3, Left::Investment}},
       "The number was set on 1 of 3 transactions; left unchanged: 2 investment transactions."},
      {"none set: the own account",
       Kind::Category,
       {},
       {{1, Left::OwnAccount}, {2, Left::OwnAccount}},
       "Nothing was changed; left unchanged: 2 transactions of the chosen account."},
      {"a transfer without a rate",
       Kind::Category,
       {7},
       {{8, Left::NeedsRate}},
       "The category was set on 1 of 2 transactions; left unchanged: 1 transfer without an "
       "exchange rate."},
      {"no chosen row was in the file", Kind::Memo, {}, {}, "Nothing was changed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh result for each case, so no IDs carry over from the one before.
    Data::BulkEditResult result;
    result.written = true;
    result.set = c.set;
    result.left = c.left;
    EXPECT_EQ(UI::BulkSetDone(c.kind, result).toStdString(), std::string(c.expected));
  }
}

}  // namespace
