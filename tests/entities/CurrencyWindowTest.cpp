// The currency window on a real data file: the list and its heading, moving the base currency
// (one change that keeps every conversion), the rate dialog with its check, the frame it
// remembers, and the Tools command that opens it.
#include <QDir>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <cmath>
#include <optional>

#include "EntitiesTestSupport.h"
#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "entities/currencies/CurrencyRates.h"
#include "entities/currencies/CurrencyWindow.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

// Runs the currency window on three fixed rates against the dollar. A rate says how many units one
// unit of the base buys, so the base itself stands at 1 and an amount is turned into base money by
// dividing by its rate.
class CurrencyWindowTest : public EntitiesTest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Four currencies keep the rows readable; the seed's others add nothing here.
    db->SQLExecuteSafe(
        QStringLiteral("DELETE FROM Currencies WHERE Code NOT IN ('USD', 'EUR', 'GBP', 'JPY')"),
        Data::CommitFlag::No);
    setRate("EUR", 0.9);
    setRate("GBP", 0.8);
    setRate("JPY", 150);
  }
  void setRate(const char* code, double rate) {
    db->SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET Rate = ? WHERE Code = ?"),
                       {rate, QString::fromLatin1(code)}, Data::CommitFlag::No);
  }
  // A code without a row also reads as 0, since an empty QVariant converts to 0. No rate used here
  // is 0, so the two can't be confused.
  double rate(const char* code) {
    return value(QStringLiteral("SELECT Rate FROM Currencies WHERE Code = ?"),
                 {QString::fromLatin1(code)})
        .toDouble();
  }
  // Returns a single code even if several rows carry the mark, so the number of base rows has to
  // be checked separately.
  QString baseCode() {
    return value(QStringLiteral("SELECT Code FROM Currencies WHERE BaseCurrency = 1")).toString();
  }
  // Joins name, code and rate as shown, such as "Euro|EUR|0.9", in list order.
  static QStringList rows(const CustomListBox* list) {
    QStringList out;
    for (int r = 0; r < list->RowCount(); ++r)
      out << list->Cell(r, 0) + QLatin1Char('|') + list->Cell(r, 1) + QLatin1Char('|') +
                 list->Cell(r, 2);
    return out;
  }
  // Finds a row by its code, since sorting and a change of base move the rows. The -1 for an
  // unlisted code also serves to show that the base is left out.
  static int rowOf(const CustomListBox* list, const QString& code) {
    for (int r = 0; r < list->RowCount(); ++r)
      if (list->Cell(r, 1) == code) return r;
    return -1;
  }
};

TEST_F(CurrencyWindowTest, theListShowsEveryCurrencyButTheBaseWithItsRateUnder) {
  db->SQLExecuteSafe(QStringLiteral("CREATE TABLE Writes (Code TEXT)"), Data::CommitFlag::No);
  // The trigger logs each update of a currency row, even one that stores the value already there,
  // which comparing rates could not reveal. It is made after SetUp, so the fixture's own updates
  // are not logged.
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER counted AFTER UPDATE ON Currencies BEGIN "
                                    "INSERT INTO Writes VALUES (NEW.Code); END"),
                     Data::CommitFlag::No);
  CurrencyWindow w;
  w.show();
  EXPECT_EQ(w.BaseCurrencyPopup->currentText(), QStringLiteral("United States Dollar (USD)"));
  // The rows start sorted by name, so the pound comes before the euro.
  EXPECT_EQ(rows(w.CurrencyList),
            (QStringList{"British Pound|GBP|0.8", "Euro|EUR|0.9", "Japanese Yen|JPY|150"}));
  EXPECT_EQ(w.CurrencyList->Heading(2), QStringLiteral("Rate/United States Dollar (USD)"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Currencies"));
  // The rate heading does not sort; the name and code headings do.
  EXPECT_EQ(w.CurrencyList->HeaderType(2), Platform::ListBox::HeaderNotSortable);
  // Sorting by code puts EUR ahead of GBP, which changes the first row and so proves that the
  // press had an effect.
  w.CurrencyList->PressHeader(1);
  EXPECT_EQ(w.CurrencyList->Cell(0, 1), QStringLiteral("EUR"));
  // Opening wrote nothing: the base was the base at 1 already, and filling the chooser is no
  // choice of another base.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Writes")), 0);
  EXPECT_EQ(rate("EUR"), 0.9);
}

// The currencies read at the size the register's rows take, as the other item lists' items do,
// with every heading and text whole in the window's room; the normal size leaves the list its
// own.
TEST_F(CurrencyWindowTest, theListShowsTheCurrenciesAtTheChosenTextSize) {
  // Setting 0 leaves the list its own font and row height, so its numbers are placeholders that
  // are not compared. The other two rows are 2.5 times the point size high: 14 gives 35 and 16
  // gives 40.
  const struct {
    qint64 setting;
    bool custom;
    int points, rowHeight;
  } sizes[] = {{0, false, 0, 0}, {1, true, 14, 35}, {2, true, 16, 40}};
  // The preference is global and a failed ASSERT returns early, so a guard resets it for the cases
  // that follow.
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.setting);
    // The size is set before the window is built, and each size gets a window of its own.
    Preferences::TextSize = size.setting;
    CurrencyWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Saves a picture when the environment names a folder; no check depends on it.
    if (const QString dir = qEnvironmentVariable("CW_SCREENSHOT_DIR"); !dir.isEmpty())
      w.grab().save(dir + QStringLiteral("/currencies-text-size-%1.png").arg(size.setting));
    const CustomListBox& list = *w.CurrencyList;
    EXPECT_EQ(list.HasCustomTextSize, size.custom);
    if (size.custom) {
      EXPECT_EQ(list.CustomTextSize, size.points);
      EXPECT_EQ(list.TextSize(), size.points);
      EXPECT_EQ(list.DefaultRowHeight(), size.rowHeight);
    }
    // The headings are drawn in the rows' font, not bold.
    const int textSize = size.custom ? size.points : 0;
    QFont font = list.font();
    if (textSize > 0) font.setPointSize(textSize);
    for (int c = 0; c < 3; ++c) {
      // Text widths are fractional and column widths whole, so the need is rounded up: a heading
      // 80.3 wide needs 81, and 80 would cut it.
      EXPECT_GE(list.header()->sectionSize(c),
                int(std::ceil(QFontMetricsF(font).horizontalAdvance(list.Heading(c)))))
          << list.Heading(c).toStdString();
      for (int row = 0; row < list.RowCount(); ++row)
        EXPECT_GE(list.TextRoom(row, c), list.CellWidthNeeded(row, c, textSize))
            << list.CellRef(row, c).toStdString();
    }
  }
}

// Every currency a new file holds, at each text size in the window's own size: the rate's
// heading reads whole while the names' column holds room beyond its widest name, the rows out of
// view counted.
class CurrencyWindowSeedTest : public EntitiesTest::EditorTest {};

// This fixture does not thin out the currencies, so the long seeded names compete with the rate's
// heading for the window's width.
TEST_F(CurrencyWindowSeedTest, theRatesHeadingTakesTheRoomTheNamesHoldBeyondTheirWidest) {
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  for (const qint64 size : {0, 1, 2}) {
    SCOPED_TRACE(size);
    Preferences::TextSize = size;
    CurrencyWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Lets pending layout events run, so the widths measured below are the settled ones.
    QCoreApplication::processEvents();
    if (const QString dir = qEnvironmentVariable("CW_SCREENSHOT_DIR"); !dir.isEmpty())
      w.grab().save(dir + QStringLiteral("/currencies-every-%1.png").arg(size));
    const CustomListBox& list = *w.CurrencyList;
    // Guards the premise: with a handful of short names the width checks would pass without
    // proving much.
    ASSERT_GT(list.RowCount(), 50);
    // Starts from the heading's own need, so the result is what the whole column needs even if no
    // name is wider than its heading. Rows scrolled out of view count too.
    int widestName = list.HeadingWidthNeeded(0);
    for (int row = 0; row < list.RowCount(); ++row)
      widestName = std::max(
          widestName,
          list.CellWidthNeeded(row, 0, list.HasCustomTextSize ? int(list.CustomTextSize) : 0));
    const int nameRoom = list.ColumnWidthActual(0);
    const int rateHeading = list.HeadingWidthNeeded(2);
    const int rateRoom = list.ColumnWidthActual(2);
    // The rate's heading may be cut only when the names have nothing to spare. If it needs 200 and
    // has 180, the name column must not be wider than its widest entry. With the check after it, a
    // cut heading means that the name column is exactly as wide as it needs to be.
    if (rateRoom < rateHeading)
      EXPECT_LE(nameRoom, widestName)
          << "the rate's heading lacks " << rateHeading - rateRoom << " beside names "
          << nameRoom - widestName << " wider than their widest";
    // The long names (out of view at the top) and the heading never both cut.
    EXPECT_TRUE(nameRoom >= widestName || rateRoom >= rateHeading)
        << nameRoom << "/" << widestName;
    // Nothing behind the list's right edge.
    int used = 0;
    // Adds up all columns, because widening one to fit its text could push the last one past the
    // visible area.
    for (int c = 0; c < list.ColumnCount(); ++c) used += list.ColumnWidthActual(c);
    EXPECT_LE(used, list.ColumnsAreaWidth());
  }
}

TEST_F(CurrencyWindowTest, movingTheBaseRescalesEveryRateInOneChange) {
  CurrencyWindow w;
  w.show();
  // Choosing an entry applies the change at once; there is no separate save step.
  w.BaseCurrencyPopup->setCurrentIndex(w.BaseCurrencyPopup->findText(QStringLiteral("Euro (EUR)")));
  EXPECT_EQ(baseCode(), QStringLiteral("EUR"));
  // The old base must lose its mark in the same change, or two rows would claim to be the base.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Currencies WHERE BaseCurrency = 1")), 1);
  // Each rate is now per euro: a dollar amount divided by its rate gives the same euros as
  // before, when it went through the dollar.
  EXPECT_DOUBLE_EQ(rate("EUR"), 1.0);
  EXPECT_DOUBLE_EQ(rate("USD"), 1.0 / 0.9);
  EXPECT_DOUBLE_EQ(rate("GBP"), 0.8 / 0.9);
  EXPECT_DOUBLE_EQ(rate("JPY"), 150 / 0.9);
  EXPECT_EQ(w.CurrencyList->Heading(2), QStringLiteral("Rate/Euro (EUR)"));
  EXPECT_EQ(rowOf(w.CurrencyList, QStringLiteral("EUR")), -1);
  // The cell holds text, so it is compared with what RateText makes of the expected number.
  EXPECT_EQ(w.CurrencyList->Cell(rowOf(w.CurrencyList, QStringLiteral("USD")), 2),
            Currencies::RateText(1.0 / 0.9));
  // The yen as base: the application shows base amounts with its 0 decimals.
  w.BaseCurrencyPopup->setCurrentIndex(
      w.BaseCurrencyPopup->findText(QStringLiteral("Japanese Yen (JPY)")));
  EXPECT_EQ(host.state.BaseDecimalPlaces, 0);
  // Written as the two divisions that were really made, euro first and yen second; it comes to
  // about 1 / 150. The comparison allows for the last digits that such rounding can change.
  EXPECT_DOUBLE_EQ(rate("USD"), (1.0 / 0.9) / (150 / 0.9));
}

TEST_F(CurrencyWindowTest, aFailedBaseChangeLeavesTheFileWithItsOneBase) {
  CurrencyWindow w;
  w.show();
  // The trigger aborts the update of the pound's row, so the change fails while several rows are
  // being rewritten. It is created after the window opened, so it affects nothing but the change
  // of base.
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER no_gbp BEFORE UPDATE ON Currencies WHEN "
                                    "NEW.Code = 'GBP' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                     Data::CommitFlag::No);
  w.BaseCurrencyPopup->setCurrentIndex(w.BaseCurrencyPopup->findText(QStringLiteral("Euro (EUR)")));
  EXPECT_EQ(baseCode(), QStringLiteral("USD"));
  // Exact comparison is right here: after a rollback the stored values are the old ones, not
  // values scaled there and back.
  EXPECT_EQ(rate("EUR"), 0.9);
  EXPECT_EQ(rate("USD"), 1.0);
  EXPECT_FALSE(host.errors.isEmpty());
}

TEST_F(CurrencyWindowTest, setAsksForASelectionAndStoresOnlyARateAboveZero) {
  CurrencyWindow w;
  w.show();
  // Nothing is selected yet, so the button answers with a message instead of the dialog. That
  // message is the first of the five counted below.
  w.SetRateButton->click();
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kNoItemIsSelected());

  const int gbp = rowOf(w.CurrencyList, QStringLiteral("GBP"));
  w.CurrencyList->ListIndex(gbp);
  QString shown;
  UI::ScopedModalHandler handler([&](QWidget* shownWindow) {
    auto* dialog = qobject_cast<SetRateWindow*>(shownWindow);
    ASSERT_TRUE(dialog);
    shown = dialog->RateField->text();
    // Typed as a person types: 0 and text are refused, the dialog stays.
    for (const char* bad : {"0", "-2", "abc", ""}) {
      // Selecting all first makes the typed keys replace the old text instead of adding to it.
      dialog->RateField->selectAll();
      QTest::keyClicks(dialog->RateField, QString::fromLatin1(bad));
      // Typing an empty string presses no key, so the field would keep the previous text; it has
      // to be cleared by hand.
      if (QString::fromLatin1(bad).isEmpty()) dialog->RateField->clear();
      dialog->OKButton->click();
      EXPECT_TRUE(dialog->isVisible()) << bad;
    }
    dialog->RateField->selectAll();
    QTest::keyClicks(dialog->RateField, QStringLiteral("0.7925"));
    // Return in the field accepts the dialog, as OK does, and the valid rate adds no message.
    QTest::keyClick(dialog->RateField, Qt::Key_Return);
  });
  // Calls the double-click handler directly. It returns after the dialog has closed, so the text
  // captured inside the handler can be read afterwards.
  w.CurrencyList_DoubleClick();
  // The dialog opens with the current rate as the list shows it.
  EXPECT_EQ(shown, QStringLiteral("0.8"));
  EXPECT_EQ(prompts->messages().size(), 5);
  EXPECT_EQ(prompts->messages().last().text, Strings::kTheRateMustBeANumberAboveZero());
  EXPECT_DOUBLE_EQ(rate("GBP"), 0.7925);
  EXPECT_EQ(w.CurrencyList->Cell(rowOf(w.CurrencyList, QStringLiteral("GBP")), 2),
            QStringLiteral("0.7925"));
}

TEST_F(CurrencyWindowTest, escapeLeavesTheRateDialogWithTheRateAsItWas) {
  CurrencyWindow w;
  w.show();
  w.CurrencyList->ListIndex(rowOf(w.CurrencyList, QStringLiteral("GBP")));
  bool closed = false;
  UI::ScopedModalHandler handler([&](QWidget* shownWindow) {
    auto* dialog = qobject_cast<SetRateWindow*>(shownWindow);
    ASSERT_TRUE(dialog);
    dialog->RateField->selectAll();
    QTest::keyClicks(dialog->RateField, QStringLiteral("2.5"));
    QTest::keyClick(dialog->RateField, Qt::Key_Escape);
    // Visibility is read inside the handler, while the dialog certainly still exists, and carried
    // out in a flag.
    closed = !dialog->isVisible();
  });
  w.SetRateButton->click();
  EXPECT_TRUE(closed);
  EXPECT_EQ(rate("GBP"), 0.8);
  // Escape drops the typed 2.5 without a question, unlike the category editor, which asks before
  // it discards an edit.
  EXPECT_TRUE(prompts->messages().isEmpty());
}

TEST_F(CurrencyWindowTest, aRateReadsBackAsTheSameNumberInEveryLocale) {
  for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
    // The numbers are picked to strain the text form: a repeating fraction that needs all its
    // digits, a very small value, and one with nine whole digits that a locale would normally
    // group.
    for (double r : {0.9, 1.0 / 0.9, 150.0, 1e-7, 123456789.125}) {
      const QString text = Currencies::RateText(r, locale);
      // Stops before the next line would dereference an empty result.
      ASSERT_TRUE(Currencies::ParseRate(text, locale)) << text.toStdString();
      // Compared exactly, because opening the rate dialog and accepting the text unchanged must
      // not shift the stored rate.
      EXPECT_EQ(*Currencies::ParseRate(text, locale), r) << text.toStdString();
      // The German group separator is a point, which a reader could take for a decimal point, so
      // the text leaves grouping out.
      EXPECT_FALSE(text.contains(locale.groupSeparator())) << text.toStdString();
    }
  }
  // Both words can parse as floating-point values. Infinity is above zero and comparisons with nan
  // are false, so a plain test against zero is not enough to keep them out.
  EXPECT_FALSE(Currencies::ParseRate(QStringLiteral("inf")));
  EXPECT_FALSE(Currencies::ParseRate(QStringLiteral("nan")));
}

TEST_F(CurrencyWindowTest, theToolsCommandOpensItAndClosingAlwaysAnswersZeroAndKeepsTheFrame) {
  Entities::InstallCurrencyWindows();
  QString opened;
  UI::ScopedModalHandler handler([&](QWidget* shownWindow) {
    opened = shownWindow->objectName();
    // Resizes the window while it is open; the size it has when it closes is what the preferences
    // must hold afterwards.
    shownWindow->setGeometry(40, 60, 600, 450);
  });
  const std::optional<qint64> result = Menus::OpenMenuWindow(QStringLiteral("CurrencyWindow"),
                                                             Strings::kCurrencies(), true, true);
  // This fixture has no TearDown that clears the openers, so the registration is undone here
  // before any check can end the case early.
  UI::windowOpeners().Unregister(QStringLiteral("CurrencyWindow"));
  EXPECT_EQ(opened, QStringLiteral("CurrencyWindow"));
  // An empty result must stop the case, since the next line dereferences it.
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, 0);
  EXPECT_EQ(Preferences::CurrencyWindowWidth, 600);
  EXPECT_EQ(Preferences::CurrencyWindowHeight, 450);
  EXPECT_FALSE(Preferences::CurrencyWindowMaximized);
}

}  // namespace

namespace {

TEST_F(CurrencyWindowTest, theListAndTheRateDialogAreLookedAtInLightAndDark) {
  const QString dir = qEnvironmentVariable("CW_SCREENSHOT_DIR");
  for (const bool dark : {false, true}) {
    // Declared before the window so that it is destroyed after it: the dark palette covers the
    // window's whole life and ends with this pass of the loop. In the light pass it stays empty.
    std::optional<UiTest::ScopedDarkPalette> darkPalette;
    if (dark) darkPalette.emplace();
    const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
    CurrencyWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.size(), QSize(635, 500));
    EXPECT_EQ(w.SetRateButton->geometry(), QRect(474, 458, 140, 22));
    // The pinned numbers line up: list and button both end at 614 across (20 + 594 and 474 + 140),
    // and the button starts 19 below the list's end at 439.
    EXPECT_EQ(w.CurrencyList->geometry(), QRect(20, 80, 594, 359));
    if (!dir.isEmpty()) w.grab().save(dir + "/currencies" + suffix);
    // Without a selected row the button would show its message and the dialog checked in the
    // handler would not open.
    w.CurrencyList->ListIndex(rowOf(w.CurrencyList, QStringLiteral("EUR")));
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* dialog = qobject_cast<SetRateWindow*>(shown);
      ASSERT_TRUE(dialog);
      EXPECT_EQ(dialog->size(), QSize(209, 153));
      EXPECT_EQ(dialog->RateLabel->text(), QStringLiteral("Rate:"));
      if (!dir.isEmpty()) dialog->grab().save(dir + "/rate-dialog" + suffix);
    });
    w.SetRateButton->click();
  }
}

}  // namespace
