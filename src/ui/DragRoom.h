// A column the user dragged keeps its width in the room it was dragged in: the list's room then
// goes with the width (into the settings where the width is stored). In as much room or more the
// drag holds as it stands; in less it gives way, down to its widest whole text, before any other
// text is cut, and comes back as the room grows again. A width kept without its room (one an
// older version stored) holds in any room. The lists that share the width (the register, an
// investment's, the forecast's) each hold columns of their own, and so does each account's
// register (every account's is one more): the drag holds as it stands only in the list and the
// account it was made in. Another account's register lays its columns out as undragged (a drag
// in one register never moves another's), and the other lists hold it only while every other
// column there reads whole beside it. It stays the user's width wherever it gives way.
#pragma once

#include <QHash>
#include <QList>

#include "ui/FigureWidths.h"

class CustomListBox;

namespace UI {

// The lists that share the register's widths: an account's register or every account's (one
// list, its columns the same but for the accounts'; a list given none counts as it), an
// investment's, the forecast's.
enum class DragList { Register = 0, Investment = 1, Forecast = 2 };
// `account`: the account whose rows the list shows (0: every account's; -1: none in particular).
void SetDragList(CustomListBox& list, DragList kind, qint64 account = -1);
DragList DragListOf(const CustomListBox& list);
qint64 DragAccountOf(const CustomListBox& list);
// The list kind a stored number names (an unknown one: an account's register, where the drags
// of the versions that stored none were made).
DragList DragListFrom(qint64 stored);

// Where a drag was made: the list's room (DragRoomOf; 0: not known), which list, and whose
// account's rows it showed (0: every account's; -1: not known, as the versions that stored no
// account left it: any account's register is then its own).
struct MadeIn {
  int room = 0;
  DragList list = DragList::Register;
  qint64 account = -1;
};

// Whether a drag made in `made` stands as the user left it in list `here` of `account`, `room`
// wide: in the list and account it was made in with as much room or more, or where its room is
// not known. Elsewhere it is as DraggedInLessRoom has it.
bool DragHolds(MadeIn made, int room, DragList here, qint64 account = -1);

// Whether a drag made in `made` is the drag of the register `here` of `account` shows (its list
// and account; one whose account is not known is any register's of its list), in any room: one
// that is not lays the column out there as undragged.
bool DragIsThisRegisters(MadeIn made, DragList here, qint64 account);

// The number the settings keep beside a drag's room: its list, and the account it was made in
// above it (4 × (account + 1)), so that a number an older version stored (its list alone) reads
// as a drag whose account is not known, and an older version reads the list of a newer one's
// drag as an account's register.
qint64 StoredMadeIn(DragList list, qint64 account);
// ...and the drag such a number names, made in `room` (any number: one not made so reads as a
// drag made in an account's register, its account not known).
MadeIn MadeInFrom(int room, qint64 stored);

// The room of the list's columns, a vertical scroll bar's width counted in: the room a drag is
// made in and compared with, so that one account's rows filling the list past its height (and
// another's not) is no other room. In the list's points, as its columns' widths.
int DragRoomOf(const CustomListBox& list);

// The room the width of `column` was dragged in (0: unknown, the drag holds in any room).
int DragRoom(const CustomListBox& list, int column);
MadeIn DragMadeIn(const CustomListBox& list, int column);
void SetDragRoom(CustomListBox& list, int column, MadeIn made);
// ...made in this list.
void SetDragRoom(CustomListBox& list, int column, int room);

// The room `column` of `rooms` takes where the user dragged it `wish` wide in more room than the
// list's `available` has now, or in another list; `rooms[column]` is its room as the rule sees
// it undragged. It keeps its wish while every other column reads whole beside it, else gives the
// others what they lack of whole, down to its widest text (its wish where that is narrower);
// where the others are cut beside it even so, a text is fitted as undragged, never wider than
// that, and a figure stays at its widest text.
ColumnRoom DraggedInLessRoom(const QList<ColumnRoom>& rooms, int column, int wish, int available);

// The program's own widths: every resize of the list's columns made while one of these stands
// (a fit, an entry's room, a refill, a text size, another account) is no drag, and the list does
// not report it as resized; one made outside (the user's mouse) is the user's, reported at the
// width the list shows, whatever the program did to that column after it. They nest.
class ProgramsWidths {
 public:
  explicit ProgramsWidths(CustomListBox& list);
  ~ProgramsWidths();
  ProgramsWidths(const ProgramsWidths&) = delete;
  ProgramsWidths& operator=(const ProgramsWidths&) = delete;

 private:
  CustomListBox* mList;
};
bool ProgramIsSizing(const CustomListBox& list);
// The width a drag of `column` ended at, as the list showed it when the mouse let go, kept for the
// register to store while the rule lays the list out again around it (which may narrow it below
// that, as it does wherever that width is shown again); a resize the user makes after drops it.
void HoldDragEnd(CustomListBox& list, int column, int width);
// ...and the width to store for a resize of `column` the list reports: the drag's end held, once
// (else the width the list shows).
int TakeUsersWidth(CustomListBox& list, int column);

// For KeepTextsWhole, before it measures: the drag under way is made in the list's present room;
// every other column the user sized where it does not hold (DragHolds) is marked unchosen in
// `now`, so that it is measured as a text. Answers those columns and their wishes.
QHash<int, int> DragsGivingWay(CustomListBox& list, const ColumnRoles& roles,
                               ColumnsAsTheyStand& now, bool dragging, int dragged);
// ...and once the rooms are made: each of those columns as DraggedInLessRoom has it.
void GiveWay(QList<ColumnRoom>& rooms, const QHash<int, int>& wishes, int available);

}  // namespace UI
