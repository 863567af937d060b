// The rule that no figure is ever cut. The designed column widths were measured with another
// platform's fonts: a column whose texts must show whole (an amount, a date, a balance) is as
// wide as its widest text in the font in use, heading included, and the text columns (payees,
// categories, descriptions, a sidebar's names) share what those leave by what their texts need;
// a text short of room ends in "…". Deciding is a pure function of widths (GiveTextsTheRest);
// measuring lives in ColumnMeasure.h; KeepTextsWhole measures, decides and applies.
#pragma once

#include <QHash>
#include <QList>
#include <functional>
#include <optional>
#include <utility>

#include "ui/ColumnMeasure.h"

class CustomListBox;

namespace UI {

// A field of the entry over `column`, `width` wide its frame and button included. One that must
// read whole (the date) takes its room however little the list has, the list scrolling sideways
// at the last; the others (a payee, a category offering values wider than their column) take
// it only where it shows nothing now, and otherwise scroll their text as a line edit does.
struct EntryField {
  int column = -1;
  int width = 0;
  bool must = false;
  // An entry whose texts show their start in their fields (an investment's security and
  // transfer): its fields that must read whole take the texts' room down to their least before
  // a figure's heading gives way, and below it before the list scrolls sideways.
  bool fromTexts = false;
  // The width of the text typed in the field (a payee or category a person types, or the row's
  // own, its frame and button included; 0: none): a text that shows, not a value it may offer, so
  // where its column is narrower it takes the room that shows nothing and then the figures' room
  // beyond their cells, an empty figure field's included, however short of whole it stays.
  int typed = 0;
  // A field that must read whole and takes the texts' room as `fromTexts` has it only where,
  // without that, it would push the list sideways past what it held without the entry (an
  // account's date field, whose figures or cleared mark would else leave the view). Decided by
  // the rule at each fit, from the list as it stands then: never kept from an earlier one.
  bool fromTextsWhereScrolls = false;
  bool operator==(const EntryField&) const = default;
};

// A whole column whose rows' pictures stand before their texts (a register's first column: the
// import's mark, an attachment's clip, a reminder's bell before the dates) and may be drawn
// smaller: its need without them, with them at their least size and at their whole size.
struct PicturesBeforeTexts {
  int column = -1;  // -1: no row shows a picture there
  int noneNeed = 0;
  int leastNeed = 0;
  int wholeNeed = 0;
};

// The parts a list's columns play in the rule. A column named in none keeps its designed width.
struct ColumnRoles {
  ColumnRoles(QList<int> whole = {}, QList<int> texts = {}, QList<int> readFirst = {})
      : whole(std::move(whole)), texts(std::move(texts)), readFirst(std::move(readFirst)) {}
  // Figures: as wide as their widest text, heading included, never cut.
  QList<int> whole;
  // Texts: share what the others leave, each its heading first while there is room.
  QList<int> texts;
  // The texts a person reads first (a register's payees and categories): they take the spare,
  // and their room before the others take more than their headings. None named: every text.
  QList<int> readFirst;
  // Whole columns that take at most this width (their heading's where that is wider): a longer
  // text ends in "…" (a register's #, whose long bank references must not squeeze the payees).
  QHash<int, int> atMost;
  // Whole columns at least this wide, whatever their texts. A text named here is whole while it
  // is (an investment's actions under the entry's action field): a field over it must never
  // read cut.
  QHash<int, int> atLeast;
  // Whole columns that give back, down to this width (their heading's where that is wider),
  // what the texts lack of their least (a register's #: a bank's word there gives way before
  // the payees go under their ten characters).
  QHash<int, int> givesBack;
  // Texts that take at least this width (their texts' where those are narrower) before the
  // other texts take more than their headings (a register's payees, ten characters).
  QHash<int, int> least;
  // Texts that take at least this width as those in `least` do while no column of the list is
  // sized by the user (a register's categories, as many characters as its payees: the sidebar
  // beside the registers counts them so); a column the user sized keeps its width before them.
  QHash<int, int> leastUnsized;
  // Texts read first whose texts up to this width outrank the headings of the texts in
  // `yields` (a register's payees and categories, thirty characters).
  QHash<int, int> claim;
  // Texts that give up their headings' room, down to this width (their heading's first letter
  // and "…"), while the texts read first are short of their claims (a register's memos, tags).
  QHash<int, int> yields;
  // Every column with nothing to show in its rows gives its room down to its heading's first
  // letter and "…" to the texts read first while those are cut (a register's empty category,
  // a card's deposits), and a text among them reads after those that hold something; this
  // names another width for a column.
  QHash<int, int> emptyGives;
  // Texts that never go narrower than this in a list that scrolls sideways (their first
  // letters and "…": a register's payees, categories and account names stay readable in a
  // window too small for their headings, the list scrolling sideways to the rest).
  QHash<int, int> firstLetters;
  // Texts whose rows' first letters (after their indents and pictures) never go cut in a list
  // that scrolls sideways, however narrow their heading (an account deep in a folder, or beside
  // the import's picture, under "Account"): the texts that yield give their room above their
  // shortest first, then the list scrolls on.
  QHash<int, int> rowsFirstLetters;
  // Beyond the leasts and claims, a text that needs no more than half of what is left reads
  // whole before the longer ones share the rest (the found rows: one long transfer's name cut,
  // not every memo beside it). Off: the texts that lack room share it by their parts.
  bool wholeBeforeCut = false;
  // The cells decide between every text, those read first and the others alike, a heading
  // counted as one of its column's cells (every account's register: one long account name
  // gives way to the memos of many rows). Off: one read first keeps its claim against the
  // others. On, room a text holds beyond the cells it shows whole goes where it makes something
  // whole, as roomBeyondWholeMoves has it.
  bool cellsDecide = false;
  // Room a text holds beyond the cells it shows whole (its heading one of them) goes where it
  // makes something whole, as where the cells decide, but the texts read first keep their
  // claims and a column with nothing to show keeps giving way (an investment's register: its
  // securities held 49 points past their widest whole name beside "Withdr…" and "M…"). Off (and
  // cellsDecide off): a text keeps what the tiers gave it. On, too, a figure's heading reads
  // whole before a text keeps room for its cells beyond its heading, least and claim.
  bool roomBeyondWholeMoves = false;
  // A text whose every cell is narrower than its heading gives its heading's room beyond them
  // to the texts read first while those are cut, as a column with nothing to show does, never
  // under its widest cell (a register's category showing one split's "2 Splits" and nothing
  // else beside cut payees). Off: such a heading reads whole like any other.
  bool shortCellsGive = false;
  // A list with nothing in any text to read (a register with no rows yet) shares a short room
  // by its headings alike, after those that yield: none is read before another.
  bool headingsAlikeWithoutText = false;
  // The fields of an entry open over the list, which take their room from the widths the rule
  // gives the list without them (EntryFieldsTakeRoom).
  QList<EntryField> entryFields;
  // The pictures before a whole column's texts, read at each fit from the list as it stands
  // (GiveTextsTheRestBesidePictures gives their room); `picturesWithin` is told the column's
  // width, to draw them as large as it lets them (-1: no column shows them; whole). On rows
  // that may all lie out of view, a picture's room would else stand blank beside the cut texts
  // and headings of the rows in view.
  std::function<PicturesBeforeTexts(CustomListBox&)> pictures;
  std::function<void(CustomListBox&, int width)> picturesWithin;

  bool isText(int c) const {
    return texts.contains(c) && !whole.contains(c) && !atLeast.contains(c);
  }
};

// One column of a list as the rule sees it: a kept column has `width` (one the user chose, one
// hidden, one in no role), a whole one its `need` (its widest text, heading included) and a text
// one shares what those leave.
struct ColumnRoom {
  enum Kind { Kept, Whole, Text };
  Kind kind = Kept;
  int width = 0;      // Kept: its width; Text: its designed width
  int need = 0;       // Whole, Text: its widest text, heading included
  int heading = 0;    // Text: its heading's width
  double shares = 0;  // Text: its shares of the spare room; those with none are read after
  int most = 0;       // Whole: at most this wide (0: no bound)
  int least = 0;      // Text: this wide (or its need) before the other texts pass their headings
  int claim = 0;      // Text read first: whole up to this before the yielding pass their shortest
  int shortest = 0;   // Text: as narrow as this while those read first are short of their claims
  // Kept or Whole one the user sized, or a whole one that gives way (a register's #): gives
  // back, down to this, what the texts lack of their least (-1: gives nothing), so that a drag
  // takes its room from what has room to spare.
  int floor = -1;
  // One that gives way by its part (a register's #) gives for the texts' least before the
  // columns the user sized, but never for their headings: a drag takes its room from the
  // texts down to their headings, never from the # beside it.
  bool givesFirst = false;
  // Text: ColumnRoles::wholeBeforeCut.
  bool wholeFirst = false;
  // Text: ColumnRoles::cellsDecide.
  bool cellsDecide = false;
  // Text: ColumnRoles::roomBeyondWholeMoves.
  bool roomBeyondWholeMoves = false;
  // One with nothing to show gives the texts read first its room down to this (0: none).
  int emptyShortest = 0;
  // Text: its heading's first letter and "…", what a column the user sized to its left may
  // take it down to (0: its heading). Whole: what its heading gives way down to, no narrower
  // than its cells (0: it gives nothing).
  int shortHeading = 0;
  // Text: never narrower than this (its heading where that is narrower), however little room
  // the list has: beyond it the list scrolls sideways (0: it may go to nothing).
  int narrowest = 0;
  // Text: in a list that scrolls sideways, never narrower than this, its heading however narrow
  // (ColumnRoles::rowsFirstLetters; 0: none).
  int rowsFirstLetters = 0;
  // Text: each of its cells' widths, widest first (none: only its need is known, and it takes
  // no part in the trade by cells).
  QList<int> cells{};
  // Text: nothing in its rows (or no rows), in a list whose headings then give alike
  // (ColumnRoles::headingsAlikeWithoutText).
  bool empty = false;
};

// The widths of such a list `available` wide. Kept columns keep their widths and whole ones
// take their needs (up to their bounds); the text columns share the rest, each its heading at
// least while the list has room for the headings (else they share it by their headings). With
// room for all, each takes what its texts need, and the spare goes to the columns with shares,
// by their shares (where none has one, to those whose texts are wider than their headings by
// their designed widths, or to all). Without room for all, each text first takes its least (no
// more than it needs), then the columns with shares come first,
// then the others: within each, those that need less than their part take it whole and the
// others share what is left by their designed widths. Between the leasts and those tiers, the
// columns read first take their claims (no more than they need) from the spare and then from
// the headings of the columns that yield, down to their shortest. A column without shares whose
// cells are all empty thus takes no more than its heading. A list too narrow for the headings takes
// the room first from the headings that yield; what those keep above their shortest still goes
// to the leasts and claims of the columns read first, as with room to spare. A column the user
// sized (or one with a floor) is as wide as the user left it (or its need) while every text
// keeps its least (its heading, or its shortest where it yields; its `least` where it has one,
// no more than it needs): beyond that it gives back, down to its floor (for the texts' headings
// before the columns that give way by their part, for the rest after them).
// The texts right of the first column the user sized give it their headings' room too, down to
// their first letter and "…" (their shortest where they yield); those left of it keep their
// headings and leasts.
// Texts read first still cut at the end take the room of the columns with nothing to show,
// down to their shortest; a list too narrow for the headings takes that room before it cuts
// those read first, and a drag takes it from the columns to its right before it gives back.
// No text goes under its narrowest (in a list that scrolls sideways, its heading's first letter
// and "…", its shortest where it yields): below those the widths add up to more than the list.
// A text read first still under its least once the spare and the yielding headings are given
// takes the room of the figures with nothing to show, then what the figures' headings take
// beyond their cells (down to their first letter and "…"), before anything else gives way; only
// that lack: beyond the leasts the headings read whole before the texts grow.
// A figure is whole by its cells: what its heading takes beyond them (down to its first letter
// and "…", never under its cells) makes whole the texts it can once the spare is shared, the
// nearest to whole first (those that yield after the others while one read first is short of
// its claim), and goes before a text goes under its heading or a drag takes the texts' own room;
// it is never cut for a text that would stay cut. Where room moves to make something whole
// (ColumnRoles::roomBeyondWholeMoves, or where the cells decide) the heading comes first: it
// lends only to a text whose widest cell is within what that text keeps before the headings
// (its heading, its least, its claim where it is read first), so a memo's long receipts end in
// "…" beside a whole "Withdrawal"; where the cells do not decide, to one read first whose
// cells past its claim are fewer than those within it lends up to its widest cell within the
// claim, as to one whose cells all lie within (one long payee takes no room from the payees
// that read whole beside it); and where the cells do not decide, no text gives its own
// heading's room for another's cells, in a trade or as room that shows nothing.
// Last, the texts whose cells are known pass room between them while a move makes more of
// their cells whole than it cuts: a few points a text holds beyond the cells it shows whole make
// another's whole. One read first never goes under its claim for another (but for another read
// first short of its own: between those the cells decide, so one long account name gives way
// to the categories of many rows), none under its least, and one that yields takes only its
// whole texts while one read first is short of its claim, unless that hold weighed by the cells
// (the name's rows against the others') leaves fewer cells cut and no more figures' headings:
// then that layout stands (one long account name no longer keeps many tags cut). Where neither a
// text's own room nor what the figures' headings hold beyond their cells makes another whole alone,
// the two do together for a text whose widest cell is within what it keeps before the headings (a
// category within its claim): the text gives down to the widest cell it still shows whole, the
// headings the rest, where that makes more cells whole than it cuts (a heading whole before
// counted as one of them). What the figures' headings hold
// beyond their cells then makes whole the texts the trade left just short. A text gives only
// its own room in the trade: one that gives goes back under its need, so what the headings lent
// it goes back to them first, never on to a text that stays cut.
// Where the cells decide (ColumnRoles::cellsDecide) no claim holds against the others, a
// heading counts as one of its column's cells (one that yields takes it too while one read
// first is short of its claim), a heading that reads whole again by what a text gives back
// counts as a cell it makes whole, and a text may pass on what a heading lent it where that
// makes another text whole and more cells whole.
// Last, where the cells decide or the roles ask for it (ColumnRoles::roomBeyondWholeMoves), what
// a text holds beyond the cells it shows whole (its heading one of them), above its least, goes
// where it makes something whole: a cut heading first (a figure's or a text's; where the cells
// do not decide, not one of a column with nothing to show), then (where the cells do not
// decide) one read first short of its claim, then a text's next cells, the nearest first; else
// it stays. No text loses a whole cell by it; a trade by cells may follow it again.
// Last of all, a text whose rows' first letters lie past its width (ColumnRoom::rowsFirstLetters)
// takes them, from the room the texts that yield hold above their shortest, then beyond the
// list.
QList<int> GiveTextsTheRest(const QList<ColumnRoom>& columns, int available);

// The widths of GiveTextsTheRest beside the pictures before a whole `column`'s texts: the list
// laid out without them, then the pictures take room that shows nothing (the list's beyond its
// columns, a text's beyond its widest cell) up to their whole size, and what the texts hold
// above their headings (their shortest where they yield) and leasts, the most first, up to
// their least size; no figure gives for them. The rule's own widths for the need so found
// stand where they narrow no figure and take no text under what it keeps that way (a figure's
// heading lent to a text the pictures cut again comes back). Short of their least size that
// way, it is the column's need as any other. `need` receives the need the widths answer.
QList<int> GiveTextsTheRestBesidePictures(const QList<ColumnRoom>& columns, int column,
                                          const PicturesBeforeTexts& pictures, int available,
                                          int* need = nullptr);

// A drag that widens `column` takes exactly what the rule's widths (`rule`) give it over the
// widths shown when it began (`before`), from the columns the rule narrowed, and gives nothing
// to the others: the rule fits the texts afresh around a column the user sizes, and one that had
// given its room to that column while the rule fitted it (a memo beside a long payee) must not
// take it back from the column beside the drag. So no column but the dragged one widens; what
// the rule gave the others goes back to those it narrowed, by what each gave. A drag that does
// not widen keeps the rule's widths.
QList<int> DragTakesOnlyWhatItAsks(const QList<int>& rule, const QList<int>& before, int column);

// A list's columns as they stand when the rule is applied: each one's designed width in the
// list's present width, whether it is hidden and whether the user chose its width; the needs
// (widest text, heading included) and headings of the columns measured.
struct ColumnsAsTheyStand {
  QList<int> designed;
  QList<bool> hidden, chosen;
  QList<std::pair<int, int>> needs;  // column, need
  QHash<int, int> headings;
  // The columns measured whose rows show nothing: whatever their part, their headings give
  // way (down to their first letter and "…") to the texts that hold something and are cut.
  QList<int> empty;
  QHash<int, int> shortHeadings;  // the columns measured: their headings' first letter and "…"
  // The columns measured: their widest cells, headings left out (a figure's heading wider than
  // its figures may give that room).
  QHash<int, int> cells;
  // The texts measured cell by cell: every cell's width, widest first.
  QHash<int, QList<int>> cellWidths;
  // Whether the list scrolls sideways: then no text goes under its first letter and "…".
  bool scrollsSideways = false;
};

// The rule's view of those columns: a column whose width the user chose keeps it (a figure's
// no narrower than its texts), a hidden one stays hidden.
QList<ColumnRoom> ColumnRooms(const ColumnRoles& roles, const ColumnsAsTheyStand& now);

// Applies the rule to the list, now and whenever the list's width changes: the designed widths
// are the columns' width expressions as they stand (the rule's own widths count as the design
// they came from). Answers the width the whole columns need together.
int KeepTextsWhole(CustomListBox& list, const ColumnRoles& roles);

// The list fitted again by the roles it was last fitted with, `column` at least `width` wide
// (0: no longer held). Nothing for a list the rule has not fitted.
void FitAgainHolding(CustomListBox& list, int column, int width);
// Likewise with the entry's field over `column` (ColumnRoles::entryFields) `width` wide (0: no
// longer open).
void FitAgainHoldingField(CustomListBox& list, const EntryField& field);
// Likewise with the entry's fields all given, in the order they take their room: the entry's
// layout then follows from its fields, not from the order they were held in.
void FitAgainHoldingFields(CustomListBox& list, const QList<EntryField>& fields);

// The list's width expressions as they stand are its design from now on: the next fit starts
// from them, whatever an earlier fit gave (a register laid out again for another account,
// whose widths still equal some the last fit gave).
void StartFromTheDesign(CustomListBox& list);

// The widest text of the column, heading included, as the rule last measured it (none for a
// column it did not measure: a figure's, one the user sized, one hidden).
std::optional<int> MeasuredNeed(const CustomListBox& list, int column);

// The rule's view of the list's columns when it last fitted them (none before it did): what they
// need and keep, whatever widths the fit then gave them.
QList<ColumnRoom> RoomsAsLastFitted(const CustomListBox& list);

// The width the column's heading takes as its first letter and "…", for ColumnRoles::yields;
// with `letters`, as that many first letters and "…".
int ShortHeadingWidth(const CustomListBox& list, int column, int letters = 1);

// The width a cell of `digits` digits takes in the list's font (a bound for ColumnRoles::atMost).
int DigitsWidth(const CustomListBox& list, int column, int digits);

}  // namespace UI
