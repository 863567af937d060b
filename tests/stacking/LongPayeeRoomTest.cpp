// A register under the window manager after one long payee is recorded through the inline
// entry: the payees that read whole before still do.
#include <QApplication>
#include <QScopeGuard>

#include "ColumnsRoomFixture.h"
#include "UiTestSupport.h"
#include "WindowStack.h"
#include "transactions/TransactionContainer.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/register/RegisterFill.h"

namespace {

using UiTest::tabTo;
using UiTest::typeKeys;

class LongPayeeRoomTest : public ColumnsRoomTest {
 protected:
  void TearDown() override {
    Preferences::UseTransactionForm = formBefore;
    Preferences::TextSize = textSizeBefore;
    ColumnsRoomTest::TearDown();
  }
  // The widest payee the list shows whole.
  static int widestWholePayee(const CustomListBox& list) {
    const int column = UI::RegisterColumns::fromPreferences().payee;
    int widest = 0;
    for (int row = 0; row < list.RowCount(); ++row)
      if (const int need = list.CellWidthNeeded(row, column, size(list));
          need <= list.TextRoom(row, column))
        widest = std::max(widest, need);
    return widest;
  }
  bool formBefore = Preferences::UseTransactionForm;
  qint64 textSizeBefore = Preferences::TextSize;
};

// Checking maximized (de_DE, the large text, the form off): a payee far longer than the others
// typed in a new inline entry and recorded. Back on the register every payee that read whole
// before reads whole, the long one cut only where the list has no room for it.
TEST_F(LongPayeeRoomTest, oneLongPayeeRecordedCutsNoPayeeThatReadWhole) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Preferences::UseTransactionForm = false;
  Preferences::TextSize = 1;
  const QString payee = QStringLiteral("Harbour Road Stationery and Print Supplies");
  MainWindow* w = openDemo(false);
  ASSERT_TRUE(w);
  maximizeAndWait(w);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  clickSidebarRow(w, QStringLiteral("Checking"));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  CustomListBox& list = *w->registerPage()->RegisterList;
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const int rows = list.RowCount();
  const QStringList cutBefore = cut(list, {c.payee});
  const int wholeBefore = widestWholePayee(list);
  ASSERT_GT(wholeBefore, 0);
  screenShot("CW_PAYEE_SHOTS", QStringLiteral("long-payee-before"));
  int opened = 0;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      ++opened;
      auto* e = shown->findChild<TransactionContainer*>();
      ASSERT_TRUE(e);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !e->InitialFocusTimer->isActive(); }, 20000));
      ASSERT_TRUE(tabTo(e->PayeeCombo));
      typeKeys(payee);
      ASSERT_TRUE(tabTo(e->DebitField));
      typeKeys(QStringLiteral("12,34"));
      screenShot("CW_PAYEE_SHOTS", QStringLiteral("long-payee-typed"));
      QTest::mouseClick(e->RecordButtonsContainer1->RecordButton(), Qt::LeftButton);
    });
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(list.model()->index(0, 0)).center());
    QCoreApplication::processEvents();
    QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
  }
  ASSERT_EQ(opened, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.RowCount() == rows + 1; }, 10000));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  QCoreApplication::processEvents();
  screenShot("CW_PAYEE_SHOTS", QStringLiteral("long-payee-recorded"));
  // The long payee is the only one newly cut.
  QStringList cutNow = cut(list, {c.payee});
  cutNow.removeIf([&](const QString& cell) { return cell.endsWith(payee); });
  EXPECT_LE(cutNow.size(), cutBefore.size()) << cutNow.join(QStringLiteral(", ")).toStdString();
  EXPECT_GE(widestWholePayee(list), wholeBefore) << widthsOf(list);
}

}  // namespace
