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

// Whether the entry's date field `width` wide, taking its room only from what shows nothing,
// the figures' headings and the memos' and tags' headings (as an account's entry does), would
// still push the list sideways past what it held without the entry: a balance or the cleared
// mark would leave the view.
bool dateFieldScrollsTheList(const CustomListBox& list, int column, int width) {
  const QList<ColumnRoom> rooms = RoomsAsLastFitted(list);
  const int available = list.ColumnsAreaWidth();
  if (width <= 0 || available <= 0 || column < 0 || column >= rooms.size() ||
      rooms.size() != list.ColumnCount())
    return false;
  const QList<int> plain = GiveTextsTheRest(rooms, available);
  const QList<int> held = EntryFieldsTakeRoom(rooms, plain, {{column, width, true, false}}, available);
  qint64 used = 0, before = 0;
  for (const int w : held) used += w;
  for (const int w : plain) before += w;
  return used > std::max<qint64>(available, before);
}

// The entry's field `key` names, over `column`, set to `width` (none at 0) and the columns
// fitted again around it.
void holdEntryRoom(CustomListBox& list, const char* key, int column, int width, bool must,
                   bool fromTexts = false) {
  width = std::max(0, width);
  if (list.property(key).toInt() == width) return;
  list.setProperty(key, width);
  FitAgainHoldingField(list, {column, width, must, fromTexts});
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
  // An inline entry open over the list: its date field reads whole (an investment's action
  // field too, whose widest action would else read cut at its left), and the payee and category
  // fields of an account's entry (an investment's security and transfer fields) their widest
  // values where the list has room that shows nothing, from the widths the list has without it.
  // Without one that room would show nothing beside the texts it cuts; past it the fields scroll
  // their text, the list never scrolling sideways for them.
  // An investment's security and transfer fields show their start: the fields that must read
  // whole take those texts' room before a figure's heading gives way or the list scrolls.
  // An account's date field that would push a figure or the cleared mark out of view so takes
  // the payees' and categories' room too, as an investment's does: down to their least, then
  // (the figures', memos' and tags' headings given) to their first letters, before the list
  // scrolls.
  if (const int held = list.property(kEntryDateHeld).toInt(); entriesInList && held > 0)
    roles.entryFields.append(
        {c.date, held, true, actions || dateFieldScrollsTheList(list, c.date, held)});
  // An account's # field reads its number whole: a check's first digit scrolled out of sight
  // reads as another number. Held for a longer number than its own, it takes only room that
  // shows nothing, after the others.
  const int numberHeld = !actions && entriesInList ? list.property(kEntryNumberHeld).toInt() : 0;
  const bool numberMust = list.property(kEntryNumberMust).toBool();
  if (numberHeld > 0 && numberMust) roles.entryFields.append({c.number, numberHeld, true});
  if (const int held = list.property(kEntryActionHeld).toInt();
      actions && entriesInList && held > 0)
    roles.entryFields.append({c.number, held, true, true});
  for (const int column : {c.withdrawal, c.deposit, c.balance})
    if (const int held = list.property(entryFigureKey(column).constData()).toInt();
        actions && entriesInList && held > 0)
      roles.entryFields.append({column, held, true, true});
  const auto offer = [&](const char* key, int column, bool shown, const char* typed = nullptr) {
    if (const int offered = list.property(key).toInt(); shown && entriesInList && offered > 0)
      roles.entryFields.append(
          {column, offered, false, false, typed ? list.property(typed).toInt() : 0});
  };
  // The tags field's tokens are the row's own: they take the room that shows nothing before
  // the payee and category fields' widest values, which no row may show.
  offer(kEntryTagsOffered, c.tags, !actions);
  offer(kEntryPayeeOffered, c.payee, !actions, kEntryPayeeTyped);
  offer(kEntryCategoryOffered, c.category, !actions, kEntryCategoryTyped);
  offer(kEntrySecurityOffered, c.payee, actions);
  offer(kEntryTransferOffered, c.category, actions);
  if (numberHeld > 0 && !numberMust) roles.entryFields.append({c.number, numberHeld, false});
  // The payees and categories are read before the memos and tags, whose headings give way
  // (an investment's memos too: its securities and categories are what its rows say).
  // Where the window is too small for their headings, they keep their first three letters and
  // "…", the list scrolling sideways to the rest.
  for (const int column : roles.readFirst) {
    roles.claim.insert(column, ReadWholeWidth(list, column));
    roles.firstLetters.insert(column, ShortHeadingWidth(list, column, 3));
  }
  // A column with nothing to show gives its room to the payees and categories still cut.
  for (const RegisterColumnInfo& k : RegisterColumnTable()) {
    const int column = c.*k.field;
    if (column < 0 || column >= list.ColumnCount()) continue;
    if (k.yieldsHeading) roles.yields.insert(column, ShortHeadingWidth(list, column));
    if (k.emptyGives) roles.emptyGives.insert(column, ShortHeadingWidth(list, column));
  }
  return roles;
}

void HoldEntryDate(CustomListBox& list, int width) {
  const int column = RegisterColumns::fromPreferences().date;
  holdEntryRoom(list, kEntryDateHeld, column, width, true,
                dateFieldScrollsTheList(list, column, width));
}

namespace {
// A payee's or category's field offering `width`, `typed` of it the text typed in it.
// Answers whether the columns were fitted again.
bool offerTyped(CustomListBox& list, const char* key, const char* typedKey, int column, int width,
                int typed) {
  width = std::max(0, width);
  typed = width > 0 ? std::clamp(typed, 0, width) : 0;
  if (list.property(key).toInt() == width && list.property(typedKey).toInt() == typed)
    return false;
  list.setProperty(key, width);
  list.setProperty(typedKey, typed);
  FitAgainHoldingField(list, {column, width, false, false, typed});
  return true;
}
}  // namespace

void OfferEntryPayee(CustomListBox& list, int width, int typed) {
  const RegisterColumns c = RegisterColumns::fromPreferences();
  if (!offerTyped(list, kEntryPayeeOffered, kEntryPayeeTyped, c.payee, width, typed)) return;
  // The category's widest value takes its room after the payee's, whichever was offered again
  // (the fields take theirs in the order they were last offered).
  if (const int offered = list.property(kEntryCategoryOffered).toInt(); offered > 0)
    FitAgainHoldingField(list, {c.category, offered, false, false,
                                list.property(kEntryCategoryTyped).toInt()});
}

void OfferEntryCategory(CustomListBox& list, int width, int typed) {
  offerTyped(list, kEntryCategoryOffered, kEntryCategoryTyped,
             RegisterColumns::fromPreferences().category, width, typed);
}

void OfferEntryTags(CustomListBox& list, int width) {
  const RegisterColumns c = RegisterColumns::fromPreferences();
  if (std::max(0, width) == list.property(kEntryTagsOffered).toInt()) return;
  holdEntryRoom(list, kEntryTagsOffered, c.tags, width, false);
  // The fields offered values no row may show take their room after the tags' tokens.
  for (const auto& [key, typed, column] :
       {std::tuple{kEntryPayeeOffered, kEntryPayeeTyped, c.payee},
        std::tuple{kEntryCategoryOffered, kEntryCategoryTyped, c.category}})
    if (const int offered = list.property(key).toInt(); offered > 0)
      FitAgainHoldingField(list, {column, offered, false, false, list.property(typed).toInt()});
  if (const int held = list.property(kEntryNumberHeld).toInt();
      held > 0 && !list.property(kEntryNumberMust).toBool())
    FitAgainHoldingField(list, {c.number, held, false});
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
  FitAgainHoldingField(list, {column, held, must});
}

int EntryNumberWidth(const CustomListBox& list, int chrome, int own) {
  // The widest number, not a bank's word ("Debit", "EFT"): a new entry's field holds a check
  // number at most, and a word the row holds is its own.
  const int shown = longestNumber(list, RegisterColumns::fromPreferences().number);
  return std::max(0, chrome) + std::max({0, own, shown});
}

void HoldEntryAction(CustomListBox& list, int width) {
  holdEntryRoom(list, kEntryActionHeld, RegisterColumns::fromPreferences().number, width, true,
                true);
}

int EntryActionWidth(int field, int widest, int shown) {
  return std::max(0, field - widest) + std::max(0, shown);
}

void OfferEntrySecurity(CustomListBox& list, int width) {
  holdEntryRoom(list, kEntrySecurityOffered, RegisterColumns::fromPreferences().payee, width,
                false);
}

void OfferEntryTransfer(CustomListBox& list, int width) {
  holdEntryRoom(list, kEntryTransferOffered, RegisterColumns::fromPreferences().category, width,
                false);
}

void HoldEntryFigure(CustomListBox& list, int column, int width) {
  if (column < 0) return;
  holdEntryRoom(list, entryFigureKey(column).constData(), column, width, true, true);
}

void ReleaseEntryFigures(CustomListBox& list) {
  const RegisterColumns c = RegisterColumns::fromPreferences();
  for (const int column : {c.withdrawal, c.deposit, c.balance}) HoldEntryFigure(list, column, 0);
}

}  // namespace UI
