// The file chooser's list of files in its detail view: the size, type and date whole beside
// the names, which take the rest of the list's width.
#pragma once

#include <vector>

class QFileDialog;

namespace Platform {

// The widths of a file list's columns, the name's first: every other column as wide as its
// widest text or heading (`needs`, the name's first), the name all the rest of the list's width
// `room`, so no column keeps blank room beside a cut name, and never less than `nameLeast` (or
// its own need, where that is less): a list too narrow for that scrolls sideways.
std::vector<int> FileColumnWidths(const std::vector<int>& needs, int room, int nameLeast);

// The chooser's width for its columns' `need` where its list shows `viewport` of the dialog's
// `width`: wider by what the names lack, up to `screenRoom`; never narrower than it is.
int FileDialogWidth(int width, int viewport, int need, int screenRoom);

// Keeps the widget dialog's file list by that rule as folders load and the list is sized,
// until the user sizes a column; the dialog widens by that rule for a folder's names until the
// user sizes it. A dialog without such a list is left as it is.
void FitFileColumns(QFileDialog& dialog);

}  // namespace Platform
