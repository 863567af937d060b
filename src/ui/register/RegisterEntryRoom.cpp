// The room a register's columns give an inline entry open over the list: the fields it holds
// whole (the date, the #, an investment's action and figures) and those it offers blank room
// (the payee, category, tags, security and transfer), and the column roles that read them.
#include <QByteArray>
#include <QVariant>
#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

#include "ui/EntryFieldRoom.h"
#include "ui/FigureWidths.h"
#include "ui/controls/CustomListBox.h"
#include "ui/register/RegisterColumnTable.h"
#include "ui/register/RegisterFill.h"

namespace UI {

namespace {
const char* const kEntryDateHeld = "cwEntryDateHeld";
const char* const kEntryNumberHeld = "cwEntryNumberHeld";
// Whether the # field's hold is for its own number (else for a longer one the entry does not
// show), and the # of the row an entry opening over the list edits (NoteEntryRow).
const char* const kEntryNumberMust = "cwEntryNumberMust";
const char* const kEntryRowNumber = "cwEntryRowNumber";
const char* const kEntryActionHeld = "cwEntryActionHeld";
const char* const kEntrySecurityOffered = "cwEntrySecurityOffered";
const char* const kEntryTransferOffered = "cwEntryTransferOffered";
const char* const kEntryPayeeOffered = "cwEntryPayeeOffered";
const char* const kEntryCategoryOffered = "cwEntryCategoryOffered";
const char* const kEntryTagsOffered = "cwEntryTagsOffered";
// The width of the text typed in the payee or category field (OfferEntryPayee).
const char* const kEntryPayeeTyped = "cwEntryPayeeTyped";
const char* const kEntryCategoryTyped = "cwEntryCategoryTyped";

// The property holding the entry's figure field over `column`.
QByteArray entryFigureKey(int column) { return "cwEntryFigureHeld" + QByteArray::number(column); }

// Whether the entry open over the list is an investment's (its action, figures, security or
// transfer held).
bool investmentEntry(const CustomListBox& list) {
  const RegisterColumns c = RegisterColumns::fromPreferences();
  for (const QByteArray& key : {QByteArray(kEntryActionHeld), QByteArray(kEntrySecurityOffered),
                                QByteArray(kEntryTransferOffered), entryFigureKey(c.withdrawal),
                                entryFigureKey(c.deposit), entryFigureKey(c.balance)})
    if (list.property(key.constData()).toInt() > 0) return true;
  return false;
}

// The entry's fields as the list holds them now, in the order they take their room: however
// the entry came to hold them (its fields offered before or after its date, a width changed),
// the same fields take the same room.
// An investment's security and transfer fields show their start: the fields that must read
// whole take those texts' room before a figure's heading gives way or the list scrolls.
// An account's date field that would push a figure or the cleared mark out of view so takes
// the payees' and categories' room too, as an investment's does: down to their least, then
// (the figures', memos' and tags' headings given) to their first letters, before the list
// scrolls. Whether it would is the rule's to decide at each fit, from the list as it stands.
QList<EntryField> entryFieldsOf(const CustomListBox& list, const RegisterColumns& c, bool actions) {
  QList<EntryField> fields;
  if (const int held = list.property(kEntryDateHeld).toInt(); held > 0)
    fields.append({c.date, held, true, actions, 0, !actions});
  // An account's # field reads its number whole: a check's first digit scrolled out of sight
  // reads as another number. Held for a longer number than its own, it takes only room that
  // shows nothing, after the others.
  const int numberHeld = !actions ? list.property(kEntryNumberHeld).toInt() : 0;
  const bool numberMust = list.property(kEntryNumberMust).toBool();
  if (numberHeld > 0 && numberMust) fields.append({c.number, numberHeld, true});
  if (const int held = list.property(kEntryActionHeld).toInt(); actions && held > 0)
    fields.append({c.number, held, true, true});
  for (const int column : {c.withdrawal, c.deposit, c.balance})
    if (const int held = list.property(entryFigureKey(column).constData()).toInt();
        actions && held > 0)
      fields.append({column, held, true, true});
  const auto offer = [&](const char* key, int column, bool shown, const char* typed = nullptr) {
    if (const int offered = list.property(key).toInt(); shown && offered > 0)
      fields.append({column, offered, false, false, typed ? list.property(typed).toInt() : 0});
  };
  // The tags field's tokens are the row's own: they take the room that shows nothing before
  // the payee and category fields' widest values, which no row may show; the category's after
  // the payee's.
  offer(kEntryTagsOffered, c.tags, !actions);
  offer(kEntryPayeeOffered, c.payee, !actions, kEntryPayeeTyped);
  offer(kEntryCategoryOffered, c.category, !actions, kEntryCategoryTyped);
  offer(kEntrySecurityOffered, c.payee, actions);
  offer(kEntryTransferOffered, c.category, actions);
  if (numberHeld > 0 && !numberMust) fields.append({c.number, numberHeld, false});
  return fields;
}

// The columns fitted again around the entry's fields as they stand.
void fitEntryAgain(CustomListBox& list) {
  FitAgainHoldingFields(
      list, entryFieldsOf(list, RegisterColumns::fromPreferences(), investmentEntry(list)));
}

// The entry's field `key` names set to `width` (none at 0) and the columns fitted again around
// the entry.
void holdEntryRoom(CustomListBox& list, const char* key, int width) {
  width = std::max(0, width);
  if (list.property(key).toInt() == width) return;
  list.setProperty(key, width);
  fitEntryAgain(list);
}
}

ColumnRoles RegisterColumnRoles(const CustomListBox& list, const RegisterColumns& c,
                                qint64 accountId, bool investment, bool entriesInList) {
  // Which account a row is in is read with its payee and category; an investment's # holds
  // actions, a text.
  const bool actions = investment && accountId != 0;
  QList<int> whole, texts, readFirst;
  for (const RegisterColumnInfo& k : RegisterColumnTable()) {
    const int col = c.*k.field;
    if (k.field == &RegisterColumns::account && accountId != 0) continue;
    if (k.part == ColumnPart::Figure && !(actions && k.field == &RegisterColumns::number))
      whole << col;
    else
      texts << col;
    if (k.part == ColumnPart::ReadFirst) readFirst << col;
  }
  ColumnRoles roles(whole, texts, readFirst);
  // Room a payee or category holds beyond its widest whole name reads a memo, tags or a
  // heading whole beside it: no text is cut while the list holds room that shows nothing.
  roles.roomBeyondWholeMoves = true;
  // One split's "2 Splits" among rows without categories reads whole, its heading giving way
  // to cut payees.
  roles.shortCellsGive = true;
  // With no rows yet its headings are all it shows: none is read before another.
  roles.headingsAlikeWithoutText = true;
  if (accountId == 0) {
    // Every account's names, payees, categories, memos and tags: the rows decide which reads
    // whole (one long account name gives way to the memos of many rows).
    roles.cellsDecide = true;
    // The # as in an account's register: every account's check numbers read whole here too.
    roles.atMost.insert(c.number, NumberColumnBound(list, c.number));
    roles.givesBack.insert(c.number, DigitsWidth(list, c.number, kShortNumberDigits));
  } else if (investment) {
    // An action ("Reinvest dividend") is a text: every heading reads before it, then it reads
    // whole before the others pass their headings.
    roles.least.insert(c.number, std::numeric_limits<int>::max());
  } else {
    // As wide as the account's check numbers and short words: a longer bank reference ends in
    // "…" within it.
    roles.atMost.insert(c.number, NumberColumnBound(list, c.number));
    roles.givesBack.insert(c.number, DigitsWidth(list, c.number, kShortNumberDigits));
  }
  roles.least.insert(c.payee, PayeeLeastWidth(list, c.payee));
  // An account's categories hold as many characters as its payees, as the sidebar beside the
  // registers counts them when it grows for its names; a column the user sized keeps its width
  // before them (in every account's register the cells decide).
  if (accountId != 0 && !investment)
    roles.leastUnsized.insert(c.category, PayeeLeastWidth(list, c.category));
  // An inline entry open over the list: its date field reads whole (an investment's action
  // field too, whose widest action would else read cut at its left), and the payee and category
  // fields of an account's entry (an investment's security and transfer fields) their widest
  // values where the list has room that shows nothing, from the widths the list has without it.
  // Without one that room would show nothing beside the texts it cuts; past it the fields scroll
  // their text, the list never scrolling sideways for them.
  if (entriesInList) roles.entryFields = entryFieldsOf(list, c, actions);
  // The payees and categories are read before the memos and tags, whose headings give way
  // (an investment's memos too: its securities and categories are what its rows say).
  // Where the window is too small for their headings, they keep their first three letters and
  // "…", the list scrolling sideways to the rest.
  for (const int column : roles.readFirst) {
    roles.claim.insert(column, ReadWholeWidth(list, column));
    roles.firstLetters.insert(column, ShortHeadingWidth(list, column, 3));
  }
  // The import's mark and the other pictures before the dates, on rows that may all lie out of
  // view: beyond half their size they take only room that would else show nothing, drawn as
  // large as the date column then lets them.
  roles.pictures = [date = c.date](CustomListBox& l) { return RegisterPictureNeeds(l, date); };
  roles.picturesWithin = [](CustomListBox& l, int width) { DrawRegisterPicturesWithin(l, width); };
  // A column with nothing to show gives its room to the payees and categories still cut.
  for (const RegisterColumnInfo& k : RegisterColumnTable()) {
    const int column = c.*k.field;
    if (column < 0 || column >= list.ColumnCount()) continue;
    if (k.yieldsHeading) roles.yields.insert(column, ShortHeadingWidth(list, column));
    if (k.emptyGives) roles.emptyGives.insert(column, ShortHeadingWidth(list, column));
  }
  return roles;
}

void HoldEntryDate(CustomListBox& list, int width) { holdEntryRoom(list, kEntryDateHeld, width); }

namespace {
// A payee's or category's field offering `width`, `typed` of it the text typed in it, and the
// columns fitted again around the entry.
void offerTyped(CustomListBox& list, const char* key, const char* typedKey, int width, int typed) {
  width = std::max(0, width);
  typed = width > 0 ? std::clamp(typed, 0, width) : 0;
  if (list.property(key).toInt() == width && list.property(typedKey).toInt() == typed) return;
  list.setProperty(key, width);
  list.setProperty(typedKey, typed);
  fitEntryAgain(list);
}
}  // namespace

void OfferEntryPayee(CustomListBox& list, int width, int typed) {
  offerTyped(list, kEntryPayeeOffered, kEntryPayeeTyped, width, typed);
}

void OfferEntryCategory(CustomListBox& list, int width, int typed) {
  offerTyped(list, kEntryCategoryOffered, kEntryCategoryTyped, width, typed);
}

void OfferEntryTags(CustomListBox& list, int width) {
  holdEntryRoom(list, kEntryTagsOffered, width);
}

namespace {

// The width a # shows in the list's column, its cell's padding left out.
int numberTextWidth(const CustomListBox& list, int column, const QString& text) {
  const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
  return list.TextWidthNeeded(text, column, size) - list.TextWidthNeeded(QString(), column, size);
}

// The longest check number among the list's rows, as it shows in the column (0: none).
int longestNumber(const CustomListBox& list, int column) {
  if (column < 0 || column >= list.ColumnCount()) return 0;
  QString longest;
  for (int row = 0; row < list.RowCount(); ++row) {
    const QString cell = list.Cell(row, column).trimmed();
    if (cell.size() <= longest.size() ||
        !std::all_of(cell.begin(), cell.end(), [](QChar ch) { return ch.isDigit(); }))
      continue;
    longest = cell;
  }
  return longest.isEmpty() ? 0 : numberTextWidth(list, column, longest);
}

}  // namespace

void NoteEntryRow(CustomListBox& list, int row) {
  const int column = RegisterColumns::fromPreferences().number;
  if (row < -1 || column < 0 || column >= list.ColumnCount() || row >= list.RowCount())
    list.setProperty(kEntryRowNumber, QVariant());
  else
    list.setProperty(kEntryRowNumber, row < 0 ? QString() : list.Cell(row, column).trimmed());
}

void HoldEntryNumber(CustomListBox& list, int width) {
  const int column = RegisterColumns::fromPreferences().number;
  width = std::max(0, width);
  // The field's own number (the row's, none for a new entry) must read whole where its column
  // is too narrow for it, and then nothing beyond it is held; where the column holds it, the
  // room for the rows' longest number comes only from room that shows nothing: a new entry's
  // empty field takes no heading for a number it does not show. An entry whose row was not
  // noted holds the width asked as its own.
  bool must = true;
  int held = width;
  if (const QVariant noted = list.property(kEntryRowNumber);
      width > 0 && noted.isValid() && column >= 0 && column < list.ColumnCount()) {
    const QString own = noted.toString();
    const int chrome = std::max(0, width - longestNumber(list, column));
    const int ownWidth = chrome + (own.isEmpty() ? 0 : numberTextWidth(list, column, own));
    const QList<ColumnRoom> rooms = RoomsAsLastFitted(list);
    if (column < rooms.size()) {
      const ColumnRoom& r = rooms[column];
      must = ownWidth > (r.most > 0 ? std::min(r.need, r.most) : r.need);
      if (must) held = ownWidth;
    }
  }
  if (list.property(kEntryNumberHeld).toInt() == held &&
      list.property(kEntryNumberMust).toBool() == must)
    return;
  list.setProperty(kEntryNumberHeld, held);
  list.setProperty(kEntryNumberMust, must);
  fitEntryAgain(list);
}

int EntryNumberWidth(const CustomListBox& list, int chrome, int own) {
  // The widest number, not a bank's word ("Debit", "EFT"): a new entry's field holds a check
  // number at most, and a word the row holds is its own.
  const int shown = longestNumber(list, RegisterColumns::fromPreferences().number);
  return std::max(0, chrome) + std::max({0, own, shown});
}

void HoldEntryAction(CustomListBox& list, int width) {
  holdEntryRoom(list, kEntryActionHeld, width);
}

int EntryActionWidth(int field, int widest, int shown) {
  return std::max(0, field - widest) + std::max(0, shown);
}

void OfferEntrySecurity(CustomListBox& list, int width) {
  holdEntryRoom(list, kEntrySecurityOffered, width);
}

void OfferEntryTransfer(CustomListBox& list, int width) {
  holdEntryRoom(list, kEntryTransferOffered, width);
}

void HoldEntryFigure(CustomListBox& list, int column, int width) {
  if (column < 0) return;
  holdEntryRoom(list, entryFigureKey(column).constData(), width);
}

void ReleaseEntryFigures(CustomListBox& list) {
  const RegisterColumns c = RegisterColumns::fromPreferences();
  for (const int column : {c.withdrawal, c.deposit, c.balance}) HoldEntryFigure(list, column, 0);
}

}  // namespace UI
