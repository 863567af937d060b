// The import assistants' progress page: the status text and the bar keep at least their size
// hints, wherever the font or the style makes those larger than the design; the text the page
// ends on.
#include <gtest/gtest.h>

#include "importexport/ImportEnd.h"
#include "importexport/ImportFileWindow.h"

namespace {

struct Case {
  const char* what;
  QRect status;
  QSize statusHint;
  QRect bar;
  QSize barHint;
  QRect wantStatus;
  QRect wantBar;
  int wantHeight;
};

TEST(PlaceProgressPage, EachKeepsItsHintAndTheWindowGrowsToHoldThem) {
  // The page's designs: the QIF bar under its status text, the OFX and CSV busy bars beside it;
  // 140 of the window lie outside the page (panel's top, the gap and the footer).
  const QRect qifStatus(34, 11, 356, 33), qifBar(34, 46, 350, 20);
  const QRect ofxStatus(54, 21, 356, 33), ofxBar(6, 30, 40, 16);
  const QRect csvStatus(34, 11, 356, 33), csvBar(6, 19, 16, 16);
  const Case cases[] = {
      {"hints within the design: nothing moves, the window stays 200", ofxStatus, {200, 30},
       ofxBar, {40, 16}, ofxStatus, ofxBar, 200},
      // 46 + 23 = 69 high page, 69 + 140 = 209.
      {"a bar below its text taller than designed: whole, the window grows", qifStatus, {200, 30},
       qifBar, {100, 23}, qifStatus, QRect(34, 46, 350, 23), 209},
      // The text 60 high (11..70): the bar goes down by 27 to 73, 73 + 23 = 96, 96 + 140 = 236.
      {"a taller text pushes the bar below it down", qifStatus, {200, 60}, qifBar, {100, 23},
       QRect(34, 11, 356, 60), QRect(34, 73, 350, 23), 236},
      // 7 taller: up by 3 (30 - 7 / 2), 27..49 beside the text's 21..53; the page ends at 54.
      {"a bar beside its text keeps its centre against the text's", ofxStatus, {200, 30}, ofxBar,
       {90, 23}, ofxStatus, QRect(6, 27, 40, 23), 200},
      // Text 31 taller (11..74), bar 30 taller: 19 + (31 - 30) / 2 = 19, 19..64; 75 + 140 = 215.
      {"both at twice the text size", csvStatus, {400, 64}, csvBar, {60, 46},
       QRect(34, 11, 356, 64), QRect(6, 19, 16, 46), 215},
      // 44 taller: 19 - 22 would stand above the page.
      {"a bar taller than the text beside it starts at the page's top", csvStatus, {200, 20},
       csvBar, {16, 60}, csvStatus, QRect(6, 0, 16, 60), 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgressPagePlaces got = PlaceProgressPage(c.status, c.statusHint, c.bar, c.barHint, 140);
    EXPECT_EQ(got.status, c.wantStatus);
    EXPECT_EQ(got.bar, c.wantBar);
    EXPECT_EQ(got.windowHeight, c.wantHeight);
  }
}

}  // namespace

// What the end of an import says, by what it did: the rows it kept and where (each account's
// own count where it is known), every row held before, a cancelled chooser, a failure; kept
// rows always come first.
TEST(ImportEndText, SaysWhatTheImportDid) {
  using ImportExport::ImportOutcome;
  struct Case {
    ImportOutcome outcome;
    const char* text;
  };
  const Case cases[] = {
      {{false, false, {"Savings 12300 000012345678"}, 3, 0, {}, {}},
       "3 transactions imported into Savings 12300 000012345678"},
      {{false, false, {"Checking"}, 1, 2, {}, {}}, "1 transaction imported into Checking"},
      {{false, false, {"Checking", "Card"}, 5, 0, {}, {}},
       "5 transactions imported into Checking and Card"},
      {{false, false, {"A", "B", "C"}, 9, 0, {}, {}}, "9 transactions imported into 3 accounts"},
      // Each account with its own count where the rows were counted by account.
      {{false, false, {"Checking 5550001", "Savings 5550002"}, 5, 0, {}, {3, 2}},
       "5 transactions imported: 3 into Checking 5550001 and 2 into Savings 5550002"},
      {{false, false, {"A", "B", "C"}, 9, 0, {}, {4, 1, 4}},
       "9 transactions imported: 4 into A, 1 into B and 4 into C"},
      {{false, false, {"Checking"}, 1, 0, {}, {1}}, "1 transaction imported into Checking"},
      // A statement stored before the user cancelled the next one's chooser.
      {{true, false, {"Checking"}, 2, 0, {}, {}}, "2 transactions imported into Checking"},
      {{false, false, {}, 0, 4, {}, {}}, "No new transactions: every row was imported before"},
      {{true, false, {}, 0, 0, {}, {}}, "Import cancelled: nothing was imported"},
      {{true, true, {}, 0, 3, {}, {}}, "Import cancelled: nothing was imported"},
      {{false, true, {}, 0, 0, {}, {}}, "Import stopped: nothing was imported"},
      {{false, false, {}, 0, 0, {}, {}}, "No transactions were imported"},
      // The answer to an earlier import's pairs at the start removed rows, said with the
      // accounts they were in: never "nothing".
      {{true, false, {}, 0, 0, {}, {}, {{"Checking", 2}}},
       "Import cancelled: no new transactions were imported; 2 copies an earlier import left "
       "were removed from Checking"},
      {{false, true, {}, 0, 0, {}, {}, {{"Savings 12300", 1}}},
       "Import stopped: no new transactions were imported; 1 copy an earlier import left was "
       "removed from Savings 12300"},
      {{false, false, {}, 0, 0, {}, {}, {{"Checking", 2}, {"Savings", 1}}},
       "No new transactions were imported; 3 copies an earlier import left were removed: 2 "
       "from Checking and 1 from Savings"},
      {{false, false, {}, 0, 4, {}, {}, {{"A", 1}, {"B", 1}, {"C", 2}}},
       "No new transactions: every row was imported before; 4 copies an earlier import left "
       "were removed: 1 from A, 1 from B and 2 from C"},
      {{false, false, {"Checking"}, 3, 0, {}, {}, {{"Checking", 1}}},
       "3 transactions imported into Checking; 1 copy an earlier import left was removed from "
       "Checking"},
      // An account the answer took nothing from is not named.
      {{false, false, {"Checking"}, 3, 0, {}, {}, {{"Savings", 0}, {"Checking", 2}}},
       "3 transactions imported into Checking; 2 copies an earlier import left were removed "
       "from Checking"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ImportExport::ImportEndText(c.outcome).toStdString(), c.text);
}

// The page a file was read in is named only where its bytes did not tell it.
TEST(ImportEndText, NamesThePageOnlyWhereTheBytesDidNotTellIt) {
  const struct {
    const char* page;
    bool sure;
    const char* text;
  } cases[] = {
      {"windows-1251", true, ""},
      {"shift_jis", true, ""},
      {"", false, ""},
      {"cp1252", false,
       "The file was read as Windows-1252 (Western European): too few of its letters are beyond "
       "ASCII to tell its code page."},
      {"windows-1257", false,
       "The file was read as Windows-1257 (Baltic): too few of its letters are beyond ASCII to "
       "tell its code page."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ImportExport::PageGuessedText(QString::fromLatin1(c.page), c.sure).toStdString(),
              c.text)
        << c.page;
}
