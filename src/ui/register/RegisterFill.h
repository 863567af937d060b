// The one fill of a register list (the register page, the reconcile window, the bulk-set
// window, the forecast list and the account-history report): the layout of its columns, the
// rows of RegisterRows.h written into cells with the tags commands read, the running balances,
// and marking a row cleared.
#pragma once

#include <QDate>
#include <QPixmap>
#include <QStringList>
#include <optional>

#include "platform/currency/Currency.h"
#include "ui/FigureWidths.h"
#include "ui/register/RegisterColumnTable.h"
#include "ui/register/RegisterRows.h"

namespace Register {
class RegisterModel;
}

class CustomListBox;

namespace UI {

struct RegisterFillFlags {
  bool resetScroll = false;
  bool hideReconciled = false;
  bool keepLayout = false;
  bool excludeTransfers = false;
  bool noSort = false;
  bool layoutOnly = false;
  bool hideCleared = false;
  bool includeSubAccounts = false;
  bool forReconcile = false;
  // Read on the main connection alone, the names caches taken as current and no tags read (a
  // few rows each of many fills that follow one another, as the first size's measure makes).
  bool mainConnectionOnly = false;
  bool namesCurrent = false;
  bool noTags = false;
  // The start date tested on the dates as stored, which the index orders: the latest rows of a
  // long account read without a date function over all of its rows.
  bool startAsStored = false;
};

// The row pictures, given by the application at start (the fill itself knows no resources).
struct RegisterPictures {
  QPixmap paperclip, downArrow, reminder;
};
void SetRegisterPictures(const RegisterPictures& pictures);

// Fills `list`. txId -1 fills every row (result -1); otherwise only that transaction's rows,
// into `row` when it is not -1, and the result is the row the transaction ends in after the
// sort (-1 when none). layoutOnly sets the columns up and returns 0. The wait cursor and the
// list's visibility are restored on every exit, a database failure (already shown) included.
qint64 PopulateRegisterList(qint64 accountId, qint64 txId, qint64 row, CustomListBox& list,
                            const QDate& startDate, const QDate& endDate,
                            const RegisterFillFlags& flags);

// Adds the rows of transactions recorded since the list was filled (those it lists already
// left out) to a register list that shows its model's rows, each drawn from its value, the
// rows a hidden status takes out hidden; the projected rows leave the list and the model for
// the caller to make again, and the caller sorts. False, with nothing changed, when the list
// does not show its model's rows alone or was filled for hidden statuses: it needs a refill.
// `changesBefore`: the file's change stamp (SQLiteDatabase::ChangeStamp, as a pair) before the
// transactions were recorded, when known; balances the fill summed that stood then are summed on
// over the added rows, so the balance walk that follows reads none of the account's rows again.
// `placed`, when given, says whether the rows went straight to their places in the list's sorted
// order (a few rows, every one shown), so the caller has no sort to make.
bool AddRegisterRows(qint64 accountId, const std::vector<qint64>& txIds, CustomListBox& list,
                     const QDate& startDate, const QDate& endDate,
                     const QList<qint64>& changesBefore = {}, bool* placed = nullptr);

// Writes one row's cells, tags and picture into list row `listRow`, replacing all it held;
// `source` is the row's index in the list's register model, -1 when it has none.
void WriteRegisterRow(CustomListBox& list, int listRow, const Register::RegisterRow& row,
                      const RegisterColumns& columns, int source = -1);

// Every value of the model appended as a row drawn from it, in the model's order: no cell is
// made until it is read.
void AppendModelRows(CustomListBox& list, const Register::RegisterModel& model,
                     const RegisterColumns& columns);

// The tags of the list rows' date cells ("yyyy-mm-dd"; empty for none), in row order, read
// from the register model's values where the rows are drawn from them, so no cell is made.
QStringList RegisterDateTags(CustomListBox& list, int dateColumn);

// The register model a register list shows (RegisterListBox::Model), null for other lists.
Register::RegisterModel* ModelOf(CustomListBox& list);

// A check number runs to at most this many digits; the short words of the # column (EFT, ATM,
// DEP) take less room.
constexpr int kCheckNumberDigits = 6;
// Short of room, the # gives way before the payees go under their ten characters, down to a
// check number of this many digits: a personal check's number reads whole, a bank's word
// ("DEBIT", "Print check") ends in "…".
constexpr int kShortNumberDigits = 4;
// The width the list's # column takes at most: its check numbers (digits alone, no more than
// kCheckNumberDigits of them, kShortNumberDigits at least) and its short words ("Debit", "EFT",
// no longer than that and without digits). A longer bank reference ends in "…" within it.
int NumberColumnBound(const CustomListBox& list, int numberColumn);
// The distinct short words of the # measured for that bound, at most.
constexpr int kNumberWordsMeasured = 32;
// The payees keep room for this many characters before the other texts take more than their
// headings, and before the sidebar beside the register takes more than its designed width.
constexpr int kPayeeCharacters = 10;
// That room in the list's font, its heading where that is wider.
int PayeeLeastWidth(const CustomListBox& list, int payeeColumn);
// The payees and categories read whole up to this many characters before the sidebar beside
// the register takes more than its designed width; a longer one (a transfer between accounts
// of long names) takes the room the sidebar leaves.
constexpr int kReadWholeCharacters = 30;
int ReadWholeWidth(const CustomListBox& list, int column);

// The length class of an amount's text as FormatAmount writes it with `decimals` (-1: the
// base currency's), for ListCellSource::lengthRank: grouped by the decimals and sign, ranked by
// the digits of the whole part, so figures of one group and rank differ only in their digits.
// False for one that shows as beyond the type or is too large to be told exactly.
bool FigureLengthRank(const Platform::Currency& amount, qint64 decimals, int& group, int& rank);

// The pictures before a register's dates (the import's mark, an attachment's clip, a reminder's
// bell), for ColumnRoles::pictures: the date column's need with them at half their size and
// whole, from the rows as the list holds them (none where no row shows one, or where the first
// column is not the dates'). DrawRegisterPicturesWithin draws them as large as the column's
// `width` lets them beside the widest date among their rows (-1: whole).
PicturesBeforeTexts RegisterPictureNeeds(CustomListBox& list, int dateColumn);
void DrawRegisterPicturesWithin(CustomListBox& list, int width);

// The parts the register's columns play in the no-figure-cut rule: the figures whole, the #
// of one account's checks no wider than a check number (a bank's long reference ends in "…"
// rather than squeeze the payees) and giving way down to a short one before the payees go
// under their least, the payees and categories read first, the payees their least before the
// rest. Every account's
// register reads its account column first with them; an investment account's # holds actions.
// `entriesInList`: entries may be made in the list (the register, reconcile; not the forecast):
// while an inline entry is open over it (HoldEntryDate), the date column holds its date field
// and an investment's action column its action field (HoldEntryAction), and the payees' and
// categories' columns take the entry's payee and category fields (an investment's security and
// transfer fields) where the list holds room that shows nothing for them (OfferEntryPayee,
// OfferEntryCategory, OfferEntrySecurity, OfferEntryTransfer).
ColumnRoles RegisterColumnRoles(const CustomListBox& list, const RegisterColumns& c,
                                qint64 accountId, bool investment = false,
                                bool entriesInList = true);

// An inline entry opening over the list (`width`: its date field's, its frame and button
// included) or closing (0): the date column holds that width while the entry is open and
// gives it back as it closes, the columns fitted again at once. The room comes from the widths
// the list has without the entry, what shows nothing first (EntryFieldsTakeRoom): a payee or
// category the list shows whole stays whole while the list has such room. Where the field would
// else push a figure or the cleared mark out of view, the payees and categories give it room
// down to their least, then (the headings given) to their first letters, before the list
// scrolls sideways.
void HoldEntryDate(CustomListBox& list, int width);

// An account's inline entry offering payees and categories (`width`: its payee or category
// field's for the widest value it offers, its frame and button included; 0 as it closes): the
// column takes that width while the entry is open where the list holds room that shows nothing,
// and else keeps the width it has without the entry, the field scrolling its text. `typed`: the
// width of the text typed in the field (or the row's own), if any (within `width`): where the
// column cuts it, it also takes the figures' room beyond their cells.
void OfferEntryPayee(CustomListBox& list, int width, int typed = 0);
void OfferEntryCategory(CustomListBox& list, int width, int typed = 0);
// Its tags field likewise (`width`: the field's for the tokens it shows, which are wider than
// the row's text): the tags' column takes it where the list holds room that shows nothing,
// before the payee and category fields take it for values no row may show.
void OfferEntryTags(CustomListBox& list, int width);

// An account's inline entry opening over the list (`width`: its # field's, EntryNumberWidth)
// or closing (0): the # column holds the field's number whole while the entry is open, as the
// date column holds the date field, from the same room; its bound on long references does not
// hold the field. For an entry whose row was noted (NoteEntryRow): where the column holds the
// field's own number (a new entry's empty field), the room for the rows' longest number comes
// only from room that shows nothing, after the tags field, never from a heading; where it does
// not, the column holds the field's own number whole, nothing beyond it.
void HoldEntryNumber(CustomListBox& list, int width);

// An inline entry about to open over the list for its row `row` (-1: a new entry, whose #
// field shows no number of a row), or closed (below -1): the # the field will show, noted for
// HoldEntryNumber.
void NoteEntryRow(CustomListBox& list, int row);

// The width the # column holds for the # field: the field's frame and button (`chrome`) beside
// the wider of the text it shows (`own`) and the longest number among the list's rows (a check
// 1017 reads whole in its field as in its row; a bank's word in other rows takes no room).
int EntryNumberWidth(const CustomListBox& list, int chrome, int own);

// An investment's inline entry opening over the list (`width`: its action field's for the
// action it shows, its frame and button included: EntryActionWidth) or closing (0): the action column holds it
// whole while the entry is open, as the date column holds the date field, from the same room.
void HoldEntryAction(CustomListBox& list, int width);

// The width the action column holds for the action field (`field`: its width for its widest
// action, `widest` that action's text, `shown` the text of the action it shows): the shown
// action whole. Its list drops down as wide as every action needs, so the column keeps no room
// for the actions it does not show.
int EntryActionWidth(int field, int widest, int shown);

// Its security and transfer fields offering securities and categories, as an account's entry
// offers payees and categories (`width`: the field's for the widest value it offers): the
// securities' or categories' column takes that width where the list holds room that shows
// nothing, and else keeps the width it has without them, the field scrolling its text.
void OfferEntrySecurity(CustomListBox& list, int width);
void OfferEntryTransfer(CustomListBox& list, int width);

// Its figure fields over the figures' columns (`column`: the withdrawals' for its dividend and
// price, the deposits' for its quantity, the balances' for its total; `width`: the field's for
// the text it shows, 0 for none): the column holds it whole while the entry is open, as the date
// column holds the date field, so a figure being typed is never cut. ReleaseEntryFigures gives
// every such column back as the entry closes. The investment entry's fields that must read whole
// (the date's too) take their room from the securities and categories, whose fields show their
// start, before a figure's heading gives way or the list scrolls sideways.
void HoldEntryFigure(CustomListBox& list, int column, int width);
void ReleaseEntryFigures(CustomListBox& list);

// Running balances of the recorded rows, anchored on the account's balance as of `asOf` at
// the newest end and computed over every row of the register, the rows a search has hidden
// included, so each shown row has its true balance. Returns the balance; the cleared balance
// goes to `clearedBalance` for the caller that owns the status bar.
Platform::Currency PopulateRegisterListBalances(qint64 accountId, CustomListBox& list,
                                                const QDate& asOf,
                                                Platform::Currency* clearedBalance = nullptr);

// Sets a row cleared or uncleared on the side the register shows; a reconciled row is never
// demoted by clearing. The caller brackets the calls in a database transaction.
void MarkTransactionCleared(qint64 row, bool cleared, bool restoreOnError, CustomListBox& list,
                            qint64 column, qint64 accountId);

// Many rows marked at once, as MarkTransactionCleared marks each: StoreTransactionsCleared
// writes the statuses with one update over the rows of each side and status column (`sides`
// holds each row's side), joining the caller's transaction, and answers the rows it changed; a
// failure raises Data::CWDatabaseException with nothing shown. ShowTransactionsCleared then
// shows those rows so, after the caller's commit.
// The register's kept balances (RegisterModel::fillBalances), when they stood before the marks,
// are brought up to date by the marked transactions' rows and kept again by the showing.
struct ClearedMarks {
  std::vector<int> rows;
  bool cleared = false;
  int column = 0;
  Register::FillBalances tally;
  std::pair<qint64, qint64> tallyStamp{-1, -1};  // the file's after the marks; -1: no tally
};
ClearedMarks StoreTransactionsCleared(const std::vector<int>& rows,
                                      const std::vector<qint64>& sides, bool cleared,
                                      const CustomListBox& list, int column);
void ShowTransactionsCleared(const ClearedMarks& marks, CustomListBox& list);

// A date-range code resolved to its first and last day (Register::ProcessTxRangeSettings).
inline void ProcessTxRangeSettings(QDateTime& startDate, QDateTime& endDate, qint64 rangeCode,
                                   qint64 kind) {
  const Register::DateRange r = Register::ProcessTxRangeSettings(rangeCode, kind);
  startDate = r.first;
  endDate = r.last;
}

// The register search: hides the rows that contain no cell matching the text (amounts compared
// without thousands separators) and brings back hidden rows that match; an empty text brings
// every row back. Returns true when the search was empty.
bool FilterRegisterList(CustomListBox& list, const QString& text);

}  // namespace UI
