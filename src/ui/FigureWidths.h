// The rule that no figure is ever cut. The designed column widths were measured with another
// platform's fonts: the columns keep their designed proportions, but a column whose texts must
// show whole (a balance, an amount, a sidebar name) is at least as wide as its widest text in
// the font in use. The sidebar and the register apply it once their rows are filled.
#pragma once

#include <QList>
#include <utility>
#include <vector>

class CustomListBox;

namespace UI {

// The columns' widths in a list `available` wide: the designed widths, scaled down together
// when they are wider than that; then each column that must show whole raised to what it needs
// (needed 0: it need not), the room taken from the columns with room to spare, in proportion
// to what each can spare. Only when what the whole columns need is wider than the list do the
// widths add up to more than it.
QList<int> FitColumnWidths(const QList<int>& designed, const QList<int>& needed, int available);

// The widest text of each column, its heading included, in the font the list draws it in, with
// the cell's margins, in one walk over the rows.
std::vector<int> WidestCellWidths(const CustomListBox& list, const std::vector<int>& columns);

// Applies the rule to the list, now and whenever the list's width changes: the designed widths
// are the columns' width expressions as they stand (the rule's own widths count as the design
// they came from), and `whole` names the columns whose texts must show whole. Answers the width
// those columns need together. The `wholeWhileRoom` columns show whole as long as the list has
// room for them beside the `whole` ones; without it they share what is left and their texts
// are elided (a sidebar's names beside its balances). The `sharing` columns (a register's
// payee, category, memo and tags) divide the room the rule leaves them by what their texts
// need: each as wide as its widest text while they all fit, the spare in proportion to their
// designed widths; else the narrower ones whole and the others sharing the rest in that
// proportion, their texts elided. An empty memo column thus leaves its room to the payees.
int KeepTextsWhole(CustomListBox& list, const QList<int>& whole,
                   const QList<int>& wholeWhileRoom = {}, const QList<int>& sharing = {});

// The sharing step alone, on widths: `needs` holds each sharing column's need (others absent).
void ShareRoomByNeed(QList<int>& widths, const QList<std::pair<int, int>>& needs);

}  // namespace UI
