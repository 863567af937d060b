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

}  // namespace RegisterSelection
