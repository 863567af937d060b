// The register's own drawing rules and the totals of its selected rows.
#include "mainwindow/register/RegisterPainting.h"

#include <QItemSelectionModel>
#include <vector>

#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/services/Clock.h"
#include "platform/statusbar/StatusBar.h"
#include "ui/DateTexts.h"
#include "ui/ThemeColours.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/controls/RegisterRowOrder.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"

namespace RegisterPane {

namespace {

// Colours are plain red-green-blue values; QColor built from a QRgb ignores the alpha byte and is
// opaque.
constexpr QRgb kTodayLine = 0x006FF5;
constexpr QRgb kProjectedText = 0x808080;
// Height of the today line, and also the length by which the vertical grid line is shortened to
// leave the band clear.
constexpr int kBand = 3;

bool isProjected(const QVariant& tag) {
  return tag.toString().contains(QLatin1String("reminder;"));
}

// An invalid variant and an empty text both count as no tag.
bool present(const QVariant& tag) { return tag.isValid() && !tag.toString().isEmpty(); }

}  // namespace

// The line belongs to the row on the past side of the border. With today the 10th, an ascending
// list with the 9th above the 12th marks the 9th at its bottom; a descending list with the 12th
// above the 9th marks the 9th at its top. Both put the line between the two rows.
LinePlace todayLinePlace(bool sortedByDate, bool descending, int row, int rowCount,
                         const LineRow& self, const LineRow& neighbour, const QString& today) {
  if (!sortedByDate || row < 1 || row >= rowCount || !self.hasDate) return LinePlace::None;
  // Dates are year-month-day texts, so text order is date order.
  const bool hasNeighbour = descending || row < rowCount - 1;
  // Descending needs no further test, since row is at least 1 here and so has a row above.
  // Ascending, the last row has nothing below it.
  if (!hasNeighbour) return LinePlace::None;
  const LinePlace place = descending ? LinePlace::Top : LinePlace::Bottom;
  // A row dated today still counts as past, so the line comes after today's rows.
  if (self.date <= today && neighbour.hasDate && neighbour.date > today) return place;
  // The second border is the one between a recorded row and a projected one, and it holds whatever
  // their dates: a recorded row on the 8th beside a reminder on the 9th carries the line even when
  // today is the 10th.
  if (self.hasTag && neighbour.hasTag && !self.projected && neighbour.projected) return place;
  return LinePlace::None;
}

LineRow lineRowOf(const CustomListBox& list, int row, int dateColumn) {
  LineRow r;
  const QVariant& tag = list.RowTagRef(row);
  r.hasTag = present(tag);
  r.projected = r.hasTag && isProjected(tag);
  // A date column outside the list leaves hasDate false, which todayLinePlace answers with no
  // line.
  if (dateColumn >= 0 && dateColumn < list.ColumnCount()) {
    const QVariant& date = list.CellTagRef(row, dateColumn);
    r.hasDate = present(date);
    if (r.hasDate) r.date = date.toString();
  }
  return r;
}

bool paintTodayLine(const CustomListBox& list, Platform::CellGraphics& g, int row,
                    qint64 dateColumn) {
  // Answers at once for every cell of a register not sorted by date.
  if (Preferences::RegisterSortColumn != dateColumn) return false;
  const int rows = list.RowCount();
  if (row < 1 || row >= rows) return false;
  const bool descending = Preferences::RegisterSortDescending;
  // Every cell of a row asks; the row's place is found once a paint.
  static struct {
    const CustomListBox* list = nullptr;
    quint64 paint = 0;
    int row = -1, rows = -1;
    bool descending = false;
    LinePlace place = LinePlace::None;
  } found;
  // The remembered place is shared by all lists and holds one row, so everything that could change
  // the answer is compared: list, paint, row, row count and direction. A paint serial of 0 never
  // counts as a match, so the place is then worked out afresh for every cell.
  if (found.list != &list || found.paint != list.PaintSerial() || found.paint == 0 ||
      found.row != row || found.rows != rows || found.descending != descending) {
    const LineRow self = lineRowOf(list, row, int(dateColumn));
    // In a descending list row - 1 is at least 0 because row 0 has already been turned away; in an
    // ascending one the row below may not exist, and an empty LineRow stands in for it.
    const int other = descending ? row - 1 : row + 1;
    const LineRow neighbour =
        self.hasDate && other < rows ? lineRowOf(list, other, int(dateColumn)) : LineRow();
    const LinePlace place =
        self.hasDate ? todayLinePlace(true, descending, row, rows, self, neighbour,
                                      UI::SafeSQLDate(Platform::Clock::today()))
                     : LinePlace::None;
    found = {&list, list.PaintSerial(), row, rows, descending, place};
  }
  const LinePlace place = found.place;
  if (place == LinePlace::None) return false;

  // Returning true replaces the list's own background, so the selection has to be filled here, and
  // before the band, which would otherwise be covered.
  if (list.Selected(row)) {
    g.ForeColor(list.IsActive() ? OSTheme::GetHighlightColor()
                                : OSTheme::GetHighlightInactiveColor());
    g.FillRect(0, 0, g.Width(), g.Height());
  }
  // In a cell 20 high the band fills 0 to 2 at the top, or 17 to 19 at the bottom.
  const bool top = place == LinePlace::Top;
  g.ForeColor(QColor(kTodayLine));
  g.FillRect(0, top ? 0 : g.Height() - kBand, g.Width(), kBand);
  if (list.HasCustomVerticalGridLines || list.HasCustomHorizontalGridLines) {
    // In that cell of 20 the vertical line is 17 long, starting at 3 under a top band and at 0
    // above a bottom one. It is 2 wide from the last column of pixels, so it reaches one past the
    // cell's width.
    g.ForeColor(list.CustomGridLineColor);
    // The grid line runs beside the band, not across it; no horizontal line on this row.
    if (list.HasCustomVerticalGridLines)
      g.FillRect(g.Width() - 1, top ? kBand : 0, 2, g.Height() - kBand);
  }
  return true;
}

// Only sets the drawing colour, so it has to run before the cell's text is drawn; for other rows
// the colour stays as the caller left it.
void paintProjectedText(const CustomListBox& list, Platform::CellGraphics& g, int row) {
  if (row < 0 || row >= list.RowCount()) return;
  if (isProjected(list.RowTagRef(row))) g.ForeColor(QColor(kProjectedText));
}

QColor registerGridColor(bool dark) { return QColor(QRgb(dark ? 0x4C4C4C : 0xE7E9ED)); }

QColor dateRangeLinkColor(bool dark) { return QColor(QRgb(dark ? 0xFFFFFF : 0x0000FF)); }

// The colour is kept on the list, where paintTodayLine reads it again for the piece of grid line
// it draws itself.
void applyRegisterMarks(CustomListBox& list, bool dark) {
  list.CustomGridLineColor = registerGridColor(dark);
  list.InvalidateCell(-1, -1);
}

void applyDateRangeLink(Platform::StatusBar& bar, bool dark) {
  bar.SetLink(Strings::kCustomize(), UI::SmartTitleCase(Strings::kCustomize()));
  bar.LinkColor(dateRangeLinkColor(dark));
}

// Each selected row is read in one of two ways: from the model when the row comes from it, else
// from the tags of its amount cells. The choice is made row by row, so a list may mix both. A
// column outside the list adds nothing to its sum.
SelectionTotals selectionTotals(const CustomListBox& list, int withdrawalColumn,
                                int depositColumn) {
  Platform::CurrencySum withdrawals, deposits;
  const int rows = list.RowCount();
  const int columns = list.ColumnCount();
  const bool hasWithdrawal = withdrawalColumn >= 0 && withdrawalColumn < columns;
  const bool hasDeposit = depositColumn >= 0 && depositColumn < columns;
  // The selection's ranges, so only selected rows are read; each row counts once even where
  // ranges of several columns overlap.
  const QItemSelection selection = list.selectionModel()->selection();
  // One mark per row. The size is fixed from the row count taken above, so the loop below must not
  // go past that count.
  std::vector<char> seen(size_t(std::max(rows, 0)), 0);
  // A row drawn from the register's values is summed from them, as its amount cells' tags
  // would read, without making the cells of a long selection.
  const auto* registerList = qobject_cast<const RegisterListBox*>(&list);
  const Register::RegisterModel* model = registerList ? registerList->Model : nullptr;
  // The model's withdrawal and deposit stand for the columns set in the preferences. If the caller
  // asks for other columns, the model is dropped and the cell tags of the columns asked for are
  // read.
  if (model && registerList->CellSource()) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    if (c.withdrawal != withdrawalColumn || c.deposit != depositColumn) model = nullptr;
  }
  for (const QItemSelectionRange& range : selection) {
    // Ranges under a parent index number their rows within that parent, so they cannot be matched
    // to list rows.
    if (range.parent().isValid()) continue;
    for (int r = std::max(range.top(), 0); r <= range.bottom() && r < rows; ++r) {
      if (seen[size_t(r)]) continue;
      seen[size_t(r)] = 1;
      // -1 sends the row to the cell tags below: there is no usable model, or the row was not
      // filled from it.
      const int source = model && list.RowFromSource(r) ? list.RowSource(r) : -1;
      if (source >= 0 && source < model->size()) {
        const Register::RegisterRow& v = model->row(source);
        // An amount counts only if it is present, tagged and moves cash; the other rows of the
        // model add nothing but are still finished here.
        if (hasWithdrawal && v.hasWithdrawal && v.amountTagged && v.withdrawalMovesCash)
          withdrawals += v.withdrawal;
        if (hasDeposit && v.hasDeposit && v.amountTagged && v.depositMovesCash)
          deposits += v.deposit;
        // Without this the same row would be added a second time from its cells.
        continue;
      }
      if (hasWithdrawal) {
        const QVariant& w = list.CellTagRef(r, withdrawalColumn);
        if (present(w))
          withdrawals += Platform::Currency::fromDouble(RegisterRowOrder::tagNumber(w));
      }
      if (hasDeposit) {
        const QVariant& d = list.CellTagRef(r, depositColumn);
        if (present(d))
          deposits += Platform::Currency::fromDouble(RegisterRowOrder::tagNumber(d));
      }
    }
  }
  // Each sum is reported on its own, so one that cannot be expressed as money leaves the other
  // intact.
  return {withdrawals.value(), deposits.value()};
}

}  // namespace RegisterPane
