// The sidebar's mark of an account that holds a transaction imported in this run, as the user
// sees it on the real window: the arrow stands out from whatever the row is drawn on, and the
// account's name keeps the place it has without it.
#include <QImage>

#include "ColumnsRoomFixture.h"
#include "mainwindow/sidebar/SidebarTags.h"

namespace {

class SidebarArrowTest : public ColumnsRoomTest {
 protected:
  // WCAG's contrast of two colours, 1 (the same) to 21 (black on white).
  static double contrast(QRgb a, QRgb b) {
    const auto luminance = [](QRgb c) {
      const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
      };
      return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
  }
  static int rowOf(MainWindow* w, qint64 account) {
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      if (w->SidebarRowTag(row) == SidebarTag::account(account)) return row;
    return -1;
  }
  // The row across the sidebar, as the list draws it now.
  static QImage band(CustomListBox& list, int row) {
    const QRect cell = list.visualRect(list.model()->index(row, 0));
    return list.viewport()
        ->grab(QRect(0, cell.top(), list.viewport()->width(), cell.height()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // Where the name begins: the first column at which the row drawn with its name differs from
  // the same row drawn without it.
  static int nameLeft(CustomListBox& list, int row) {
    const QImage with = band(list, row);
    const QString name = list.Cell(row, 0);
    list.Cell(row, 0, QString());
    const QImage without = band(list, row);
    list.Cell(row, 0, name);
    for (int x = 0; x < with.width(); ++x)
      for (int y = 0; y < with.height(); ++y)
        if (with.pixel(x, y) != without.pixel(x, y)) return x;
    return -1;
  }
};

TEST_F(SidebarArrowTest, theImportArrowStandsOutOnEveryRowAndTheNameKeepsItsPlace) {
  MainWindow* w = openDemo(false);
  CustomListBox& list = *w->ShortcutsList;
  const qint64 checking = accountNamed(w, QStringLiteral("Checking"));
  auto rs = app().MainDatabase->SQLSelectSafe(
      QStringLiteral("SELECT ID FROM Transactions WHERE AccountID = ? LIMIT 1"), {checking});
  ASSERT_TRUE(rs && !rs->AfterLastRow());
  const qint64 imported = rs->IdxField(1).IntegerValue();

  enum State { Plain, Shown, Selected };
  const char* const names[] = {"not highlighted", "the account shown, on the bar",
                               "selected in the list"};
  // The row in each state: its picture and where its name begins; without the import mark,
  // then with it.
  QImage drawn[2][3];
  int left[2][3];
  for (const bool marked : {false, true}) {
    app().ImportedTransactionIDs = marked ? QList<qint64>{imported} : QList<qint64>{};
    w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
    w->PopulateShortcutsList();
    openEveryFolder(list);
    for (const State state : {Plain, Shown, Selected}) {
      for (int r = 0; r < list.RowCount(); ++r) list.Selected(r, false);
      if (state == Shown) w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
      if (state != Shown) w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
      QCoreApplication::processEvents();
      const int row = rowOf(w, checking);
      ASSERT_GE(row, 0);
      if (state == Selected) list.Selected(row, true);
      drawn[marked][state] = band(list, row);
      left[marked][state] = nameLeft(list, row);
    }
  }
  app().ImportedTransactionIDs.clear();

  for (const State state : {Plain, Shown, Selected}) {
    SCOPED_TRACE(names[state]);
    EXPECT_GT(left[false][state], 0);
    EXPECT_EQ(left[true][state], left[false][state]);
    // The arrow: the pixels before the name that the mark changed, each against the very
    // pixel the row has there without it, at a contrast the eye reads (3:1 for a symbol).
    const QImage& with = drawn[true][state];
    const QImage& without = drawn[false][state];
    ASSERT_EQ(with.size(), without.size());
    int changed = 0, standingOut = 0;
    for (int x = 0; x < left[false][state]; ++x)
      for (int y = 0; y < with.height(); ++y) {
        if (with.pixel(x, y) == without.pixel(x, y)) continue;
        ++changed;
        if (contrast(with.pixel(x, y), without.pixel(x, y)) >= 3.0) ++standingOut;
      }
    EXPECT_GE(standingOut, 30) << changed << " changed";
  }
}

}  // namespace
