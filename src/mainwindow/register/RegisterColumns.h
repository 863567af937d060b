// The register's column widths and sort choice as preferences: which width setting a resized
// column stores into, and the sort column and direction a header press keeps.
#pragma once

#include <QtGlobal>

namespace RegisterPane {

// The width setting of list column `column`, matched in a fixed order (date, number, payee,
// category, tag, withdrawal, deposit, cleared, memo, balance) against the columns' list
// positions; null for a column without one (the cleared balance, the account).
qint64* widthPreferenceOf(qint64 column);

// A column was resized by the user in a list `room` wide (DragRoomOf), one of the kind `list`
// (DragList): its width, that room, that list and the account (0: all accounts) are kept while
// the page is the register (page 4) of an account or of all accounts. False when nothing was
// stored.
bool storeColumnWidth(qint64 column, int width, int room, int list, qint64 currentPage,
                      qint64 currentAccountId);

// A header press the list accepted: the column and the direction the user now sees.
void storeSortChoice(qint64 column, int direction);

}  // namespace RegisterPane
