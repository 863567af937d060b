// How much of the open file the first window's width is measured on.
#pragma once

#include <QString>
#include <algorithm>
#include <vector>

namespace FirstSize {

// The accounts measured: the first ones the sidebar lists, so that a file of many accounts
// does not open slowly.
constexpr int kMeasuredAccounts = 8;
// Of each, its latest rows: what its register shows first and many screens back, so that an
// account of many years does not open slowly either (a file that small is measured whole).
constexpr int kMeasuredRows = 1000;

// Whether the registers' room is measured again: for another file or none measured yet, and
// where the last measure found no rows (a file the setup wizard just made) and the file has
// changed since, so its first rows are measured as the next start would measure them. A measure
// that found rows stands: the sidebar beside it keeps its width while the file changes.
inline bool MeasureAgain(bool measuredThisFile, bool foundRows, bool changedSince) {
  return !measuredThisFile || (!foundRows && changedSince);
}

// A figure column of a register at the register's least: its widest text (`width`); one with
// nothing to show in the rows measured (`empty`, a checking account's deposits before the first
// one) as far down as it gives its room to cut payees, its heading's first letter and "…"
// (`emptyLeast`, 0: it gives none), so that it never cuts the sidebar's names instead.
inline int FigureLeast(int width, bool empty, int emptyLeast) {
  return empty && emptyLeast > 0 ? std::min(width, emptyLeast) : width;
}

// A text read first (a payee, a category, every account's names) of a register at the
// register's least: ten characters (`tenCharacters`, no more than its widest text `need`), its
// heading at least. One with nothing to show in the rows measured (`empty`) gives its room down
// to its heading's first letter and "…" (`emptyLeast`) while another read first is cut there
// (`othersCut`), as the register gives it to them: counted at its heading it would cut the
// sidebar's names by room the register shows nothing in.
inline int ReadFirstLeast(int heading, int need, int tenCharacters, bool empty, int emptyLeast,
                          bool othersCut) {
  if (empty && othersCut && emptyLeast > 0) return std::min(heading, emptyLeast);
  return std::max(heading, std::min(need, tenCharacters));
}

// Where no register has rows yet (a file the setup wizard just made), a register is as wide as
// what it shows: its headings (`headings`, each column's) whole and the account's balance
// (`balance`, its column's width; 0: not shown), whole and at its least alike. Counted at the
// ten characters of payees it does not hold, it would cut the sidebar's names beside room that
// shows nothing; the rows that come later are measured then, and a width the sidebar kept
// beside the empty registers holds over them.
inline int EmptyRegisterNeed(const std::vector<int>& headings, int balance) {
  int need = balance;
  for (const int heading : headings) need += heading;
  return need;
}

}  // namespace FirstSize
