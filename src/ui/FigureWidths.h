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
// proportion, their texts elided. With sharing columns the whole ones take their widest texts
// and no more, and the sharing ones the rest (GiveTextsTheRest); a column whose width the
// user chose (Platform::ListBoxWidths::Chosen) keeps it, a figure's column no narrower than its
// texts. An empty memo column thus leaves its room to the payees.
// `readFirst` names the sharing columns a person reads first (a register's payees and
// categories): they take the spare, and their room before the others take more than their
// headings; none named, every sharing column is read first.
int KeepTextsWhole(CustomListBox& list, const QList<int>& whole,
                   const QList<int>& wholeWhileRoom = {}, const QList<int>& sharing = {},
                   const QList<int>& readFirst = {});

// The sharing step alone, on widths: `needs` holds each sharing column's need (others absent).
void ShareRoomByNeed(QList<int>& widths, const QList<std::pair<int, int>>& needs);

// One column of a list whose text columns read first (a register's, the find window's): a
// kept column has `width` (one the user chose, one hidden, one the rule does not fit), a whole
// one its `need` (its widest text, heading included), and a text one shares what those leave.
struct ColumnRoom {
  enum Kind { Kept, Whole, Text };
  Kind kind = Kept;
  int width = 0;      // Kept: its width; Text: its designed width
  int need = 0;       // Whole, Text: its widest text, heading included
  int heading = 0;    // Text: its heading's width
  double shares = 0;  // Text: its shares of the spare room; those with none are read after
};

// The widths of such a list `available` wide. Kept columns keep their widths and whole ones
// take their needs; the text columns share the rest, each its heading at least while the list
// has room for the headings (else they share it by their headings). With room for all, each
// takes what its texts need, and the spare goes to the columns with shares, by their shares
// (where none has one, to those whose texts are wider than their headings by their designed
// widths, or to all). Without room for all, the columns with shares come first, then the
// others: within each, those that need less than their part take it whole and the others
// share what is left by their designed widths. A column without shares whose cells are all
// empty thus takes no more than its heading. Only when the whole columns are wider than the
// list do the widths add up to more than it.
QList<int> GiveTextsTheRest(const QList<ColumnRoom>& columns, int available);

}  // namespace UI
