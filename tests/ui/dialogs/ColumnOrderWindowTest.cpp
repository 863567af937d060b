// The register column-order dialog: the rows in register order, moving them, and what OK and
// Cancel leave in the preferences.
#include <QCheckBox>
#include <QFile>

#include "UiTestSupport.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/dialogs/ColumnOrderWindow.h"

namespace {

// Drives the column-order dialog through its own buttons and checks the preferences it leaves
// behind. Each test hands run() a callback that works in the opened window and ends by pushing OK
// or Cancel; the values are then read back through Preferences. Those preferences are static state
// shared by all tests, so they are reset before and after each one, and every test starts from the
// default order.
class ColumnOrderWindowTest : public UiTest::WindowTest {
 protected:
  void SetUp() override {
    UiTest::WindowTest::SetUp();
    Preferences::ResetAllToDefaults();
  }
  void TearDown() override {
    Preferences::ResetAllToDefaults();
    UiTest::WindowTest::TearDown();
  }

  static QStringList rows(ColumnOrderWindow* w) {
    QStringList result;
    for (int row = 0; row < w->ColumnList->RowCount(); ++row) result << w->ColumnList->Cell(row, 0);
    return result;
  }
  static QString amountRow() { return Strings::kWithdrawal() + u'/' + Strings::kDeposit(); }
  static QStringList defaultRows() {
    // Withdrawal and deposit share one row, so these nine rows stand for ten register columns.
    return {Strings::kDate(),
            "#",
            Strings::kPayee(),
            amountRow(),
            Strings::kCategory(),
            Strings::kTags(),
            Strings::kMemo(),
            Strings::kBalance(),
            "C"};
  }

  // Opens the dialog, lets `act` work in it and answers its result.
  qint64 run(const std::function<void(ColumnOrderWindow*)>& act) {
    // The handler has to be in place before OpenWindow, because the modal call returns only once
    // the dialog is done. The cast gives null if another kind of widget opens.
    UI::ScopedModalHandler handler([&](QWidget* w) { act(qobject_cast<ColumnOrderWindow*>(w)); });
    ColumnOrderWindow window;
    return UI::OpenWindow(&window, true, true, nullptr);
  }
};

TEST_F(ColumnOrderWindowTest, listsTheColumnsInRegisterOrderWithTheFirstSelected) {
  for (bool switched : {false, true}) {
    // Set before the dialog opens, so the checkbox has to pick it up. The caption of the amounts
    // row is the same either way.
    Preferences::SwitchAmountColumns = switched;
    run([&](ColumnOrderWindow* w) {
      // A failed ASSERT leaves only this lambda, not the test around it.
      ASSERT_TRUE(w);
      EXPECT_EQ(rows(w), defaultRows());
      EXPECT_EQ(w->ColumnList->ListIndex(), 0);
      EXPECT_TRUE(w->ColumnList->IsActive());
      EXPECT_EQ(w->SwitchAmountsCheck->isChecked(), switched);
      EXPECT_EQ(w->windowTitle(), QStringLiteral("Column order"));
      EXPECT_EQ(w->size(), QSize(411, 308));
      w->OKCancelButtonsContainer1->CancelButton()->Push();
    });
  }
}

TEST_F(ColumnOrderWindowTest, movingTheAmountsFirstSortsTheRegisterByTheDateColumn) {
  const qint64 result = run([&](ColumnOrderWindow* w) {
    // The selection travels with the moved row, so three pushes take the amounts from row 3 to row
    // 0.
    w->ColumnList->ListIndex(3);
    w->UpButton->Push();
    w->UpButton->Push();
    w->UpButton->Push();
    w->UpButton->Push();  // on the first row: nothing more
    EXPECT_EQ(w->ColumnList->ListIndex(), 0);
    w->ColumnList->ListIndex(8);
    w->DownButton->Push();  // on the last row: nothing
    EXPECT_EQ(w->ColumnList->ListIndex(), 8);
    w->SwitchAmountsCheck->setChecked(true);
    w->OKCancelButtonsContainer1->OKButton()->Push();
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Preferences::AmountColumnIndex(), 0);
  // The amounts fill slots 0 and 1, which puts the date in 2, the number in 3 and the last of the
  // nine rows in 9.
  EXPECT_EQ(Preferences::DateColumnIndex(), 2);
  EXPECT_EQ(Preferences::NumberColumnIndex(), 3);
  EXPECT_EQ(Preferences::ClearedColumnIndex(), 9);
  EXPECT_EQ(Preferences::RegisterSortColumn, 2);
  EXPECT_TRUE(Preferences::SwitchAmountColumns);
  EXPECT_TRUE(Preferences::LoadPref(QStringLiteral("AmountColumnIndex4")) == QStringLiteral("0"));
  EXPECT_TRUE(Preferences::LoadPref(QStringLiteral("SwitchAmountColumns"))
                  .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0);
}

TEST_F(ColumnOrderWindowTest, okWithoutMovesStillWritesTheSlotsAndSortsByDate) {
  // Starts away from the date's slot, so the 0 expected below has to come from OK.
  Preferences::RegisterSortColumn = 5;
  EXPECT_EQ(run([](ColumnOrderWindow* w) { w->OKCancelButtonsContainer1->OKButton()->Push(); }), 0);
  EXPECT_EQ(Preferences::RegisterSortColumn, 0);
  EXPECT_EQ(Preferences::LoadPref(QStringLiteral("TagColumnIndex4")), QStringLiteral("5"));
}

TEST_F(ColumnOrderWindowTest, rowsAreKnownByTheirColumnNotTheirCaption) {
  // Two rows captioned alike would still write their own columns.
  run([](ColumnOrderWindow* w) {
    // Row 0 is still the date but now reads like row 8. Moving it down one swaps it with "#",
    // giving number 0 and date 1, while the cleared column stays at 9.
    w->ColumnList->Cell(0, 0, QStringLiteral("C"));
    w->ColumnList->ListIndex(0);
    w->DownButton->Push();
    w->OKCancelButtonsContainer1->OKButton()->Push();
  });
  EXPECT_EQ(Preferences::NumberColumnIndex(), 0);
  EXPECT_EQ(Preferences::DateColumnIndex(), 1);
  EXPECT_EQ(Preferences::ClearedColumnIndex(), 9);
}

TEST_F(ColumnOrderWindowTest, cancelAfterMovesChangesNothing) {
  const qint64 result = run([](ColumnOrderWindow* w) {
    w->ColumnList->ListIndex(2);
    w->UpButton->Push();
    w->SwitchAmountsCheck->setChecked(true);
    w->OKCancelButtonsContainer1->CancelButton()->Push();
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Preferences::PayeeColumnIndex(), 2);
  EXPECT_FALSE(Preferences::SwitchAmountColumns);
  // An empty stored value shows that nothing was written, which the unchanged index alone would
  // not prove.
  EXPECT_TRUE(Preferences::LoadPref(QStringLiteral("PayeeColumnIndex4")).isEmpty());
}

}  // namespace
