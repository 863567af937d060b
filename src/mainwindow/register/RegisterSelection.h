// The register's selection commands: select all, marking the selected transactions cleared or
// uncleared, and the attachments of the selected transaction. The choice of rows is plain logic
// over the rows' tags; the main window runs it on its register.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class CustomListBox;

namespace RegisterSelection {

// Whether a row of that tag stands for a recorded transaction or split line: not the blank entry
// row (no tag) and not a projected reminder row.
bool isRecordedRow(const QString& tag);

// The selected rows that marking changes, top to bottom.
QList<int> rowsToMark(const CustomListBox& list);

// What marking said it did, for the status bar: `marked` rows now hold the status, `reconciled`
// selected rows kept theirs (clearing never demotes a reconciled row).
QString markedText(int marked, int reconciled, bool cleared);

// The top row after a refill that kept the current row, which moved from `before` to `after`
// (rows came in or went above it): the rows in view move with it, so it stays where the user
// saw it, and it is wholly among the `inView` rows the list shows whole; within 0 and the last
// top row of `rowCount` rows. `before` or `after` -1, or `before` out of view: the old top row,
// kept in range.
int keptTopRow(int top, int before, int after, int inView, int rowCount);

}  // namespace RegisterSelection
