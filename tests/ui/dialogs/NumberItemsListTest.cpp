// The stored check-number presets: reading, adding and removing lines.
#include <gtest/gtest.h>

#include "ui/dialogs/NumberItemsList.h"

using namespace NumberItemsList;

namespace {

TEST(NumberItemsListTest, showsThePresetsSortedWhateverTheLineEnds) {
  EXPECT_EQ(presetsToShow(QStringLiteral("POS\nATM\nEFT\n")), (QStringList{"ATM", "EFT", "POS"}));
  // A lone "\r" ends a line just as "\n" does, while "\r\n" counts as one break, so this text
  // gives three presets and no blank row between them.
  EXPECT_EQ(presetsToShow(QStringLiteral("b\r\na\rc\r\n")), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(presetsToShow(QString()), QStringList());
  EXPECT_EQ(presetsToShow(QStringLiteral("ATM\nEFT")), (QStringList{"ATM", "EFT"}));
  // pieces keeps the empty string after the last line break, which presetsToShow leaves out of its
  // rows.
  EXPECT_EQ(pieces(QStringLiteral("ATM\nEFT\n")), (QStringList{"ATM", "EFT", ""}));
}

TEST(NumberItemsListTest, findsDuplicatesIgnoringCaseAndBlanks) {
  const QString stored = QStringLiteral("ATM\r\nEFT\r\n");
  EXPECT_TRUE(containsPreset(stored, QStringLiteral(" atm ")));
  EXPECT_FALSE(containsPreset(stored, QStringLiteral("atm2")));
  EXPECT_FALSE(containsPreset(QString(), QStringLiteral("ATM")));
}

TEST(NumberItemsListTest, addingAppendsALineToTheTextAsStored) {
  EXPECT_EQ(withPresetAdded(QStringLiteral("ATM\nEFT\nPOS\n"), QStringLiteral("Wire")),
            QStringLiteral("ATM\nEFT\nPOS\nWire\n"));
  // The text already stored is not normalised: the old "\r\n" stays, and only the new line ends in
  // "\n".
  EXPECT_EQ(withPresetAdded(QStringLiteral("ATM\r\n"), QStringLiteral("atm2")),
            QStringLiteral("ATM\r\natm2\n"));
  EXPECT_EQ(withPresetAdded(QString(), QStringLiteral("ATM")), QStringLiteral("ATM\n"));
  // A last line without a break is given one first, or the two presets would join as "ATMEFT".
  EXPECT_EQ(withPresetAdded(QStringLiteral("ATM"), QStringLiteral("EFT")),
            QStringLiteral("ATM\nEFT\n"));
}

TEST(NumberItemsListTest, removingTakesOnlyTheFirstEqualLine) {
  EXPECT_EQ(withPresetRemoved(QStringLiteral("XATM\nMID\nATM\n"), QStringLiteral("ATM")),
            QStringLiteral("XATM\nMID\n"));
  // Removing rewrites the remaining line ends as "\n", unlike adding, and the second "ATM" stays.
  EXPECT_EQ(withPresetRemoved(QStringLiteral("ATM\r\nEFT\r\nATM\r\n"), QStringLiteral("ATM")),
            QStringLiteral("EFT\nATM\n"));
  EXPECT_EQ(withPresetRemoved(QStringLiteral("ATM\nEFT"), QStringLiteral("EFT")),
            QStringLiteral("ATM\n"));
  EXPECT_EQ(withPresetRemoved(QStringLiteral("ATM\n"), QStringLiteral("ATM")), QString());
}

}  // namespace
