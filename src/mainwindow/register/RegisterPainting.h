// How the register page draws its list beyond the shared list's own look: the today line between
// past and future rows (and where projected reminder rows begin), the grey text of projected
// rows, the page's fixed marks in the light and dark appearance, the status bar's date-range
// link, and the totals of the selected rows that the status bar shows.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "platform/currency/Currency.h"

class CustomListBox;
namespace Platform {
class CellGraphics;
class StatusBar;
}  // namespace Platform

namespace RegisterPane {

// Where the line sits on a row's cells.
enum class LinePlace { None, Top, Bottom };

// What the line reads of one row: its row tag and its date cell tag ("yyyy-MM-dd").
struct LineRow {
  bool hasTag = false;
  bool projected = false;  // the tag contains "reminder;"
  bool hasDate = false;
  QString date;
};

// The line of `row` in a list of `rowCount` rows. The neighbour is the row above when sorting
// descends and the row below when it ascends (ignored where there is none). Only a list sorted
// by its date column carries a line; row 0 never does, nor a row without a date.
LinePlace todayLinePlace(bool sortedByDate, bool descending, int row, int rowCount,
                         const LineRow& self, const LineRow& neighbour, const QString& today);

// The register list's row as the line reads it.
LineRow lineRowOf(const CustomListBox& list, int row, int dateColumn);

// The whole background step of a register cell: answers false (the list paints as usual)
// unless the row carries the line, which it then paints over the selection fill with the grid
// line kept beside the band, and answers true.
bool paintTodayLine(const CustomListBox& list, Platform::CellGraphics& g, int row,
                    qint64 dateColumn);

// Projected reminder rows are grey in every column, amounts included.
void paintProjectedText(const CustomListBox& list, Platform::CellGraphics& g, int row);

// Grid lines of the register in the appearance shown.
QColor registerGridColor(bool dark);
// The date-range link of the status bar in the appearance shown.
QColor dateRangeLinkColor(bool dark);
// The register list's fixed marks for the appearance shown.
void applyRegisterMarks(CustomListBox& list, bool dark);
// The status bar's date-range link: the Customize text, coloured for the appearance shown.
void applyDateRangeLink(Platform::StatusBar& bar, bool dark);

// The withdrawals (negative) and deposits of the selected rows, from the amount cell tags.
// Each sum is nothing when it is beyond the money type.
struct SelectionTotals {
  std::optional<Platform::Currency> withdrawals;
  std::optional<Platform::Currency> deposits;
};
SelectionTotals selectionTotals(const CustomListBox& list, int withdrawalColumn, int depositColumn);

}  // namespace RegisterPane
