// The room a register's columns give an inline entry open over the list: the fields it holds
// whole (the date, the #, an investment's action and figures) and those it offers blank room
// (the payee, category, tags, security and transfer), and the column roles that read them.
#include <QByteArray>
#include <QVariant>
#include <algorithm>
#include <limits>

#include "ui/FigureWidths.h"
#include "ui/controls/CustomListBox.h"
#include "ui/register/RegisterColumnTable.h"
#include "ui/register/RegisterFill.h"

namespace UI {

namespace {
const char* const kEntryDateHeld = "cwEntryDateHeld";
const char* const kEntryNumberHeld = "cwEntryNumberHeld";
const char* const kEntryActionHeld = "cwEntryActionHeld";
const char* const kEntrySecurityOffered = "cwEntrySecurityOffered";
const char* const kEntryTransferOffered = "cwEntryTransferOffered";
const char* const kEntryPayeeOffered = "cwEntryPayeeOffered";
const char* const kEntryCategoryOffered = "cwEntryCategoryOffered";
const char* const kEntryTagsOffered = "cwEntryTagsOffered";

// The property holding the entry's figure field over `column`.
QByteArray entryFigureKey(int column) { return "cwEntryFigureHeld" + QByteArray::number(column); }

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
  if (const int held = list.property(kEntryDateHeld).toInt(); entriesInList && held > 0)
    roles.entryFields.append({c.date, held, true, actions});
  // An account's # field reads its number whole: a check's first digit scrolled out of sight
  // reads as another number.
  if (const int held = list.property(kEntryNumberHeld).toInt();
      !actions && entriesInList && held > 0)
    roles.entryFields.append({c.number, held, true});
  if (const int held = list.property(kEntryActionHeld).toInt();
      actions && entriesInList && held > 0)
    roles.entryFields.append({c.number, held, true, true});
  for (const int column : {c.withdrawal, c.deposit, c.balance})
    if (const int held = list.property(entryFigureKey(column).constData()).toInt();
        actions && entriesInList && held > 0)
      roles.entryFields.append({column, held, true, true});
  const auto offer = [&](const char* key, int column, bool shown) {
    if (const int offered = list.property(key).toInt(); shown && entriesInList && offered > 0)
      roles.entryFields.append({column, offered, false});
  };
  offer(kEntryPayeeOffered, c.payee, !actions);
  offer(kEntryCategoryOffered, c.category, !actions);
  offer(kEntryTagsOffered, c.tags, !actions);
  offer(kEntrySecurityOffered, c.payee, actions);
  offer(kEntryTransferOffered, c.category, actions);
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
  holdEntryRoom(list, kEntryDateHeld, RegisterColumns::fromPreferences().date, width, true);
}

void OfferEntryPayee(CustomListBox& list, int width) {
  holdEntryRoom(list, kEntryPayeeOffered, RegisterColumns::fromPreferences().payee, width, false);
}

void OfferEntryCategory(CustomListBox& list, int width) {
  holdEntryRoom(list, kEntryCategoryOffered, RegisterColumns::fromPreferences().category, width,
                false);
}

void OfferEntryTags(CustomListBox& list, int width) {
  holdEntryRoom(list, kEntryTagsOffered, RegisterColumns::fromPreferences().tags, width, false);
}

void HoldEntryNumber(CustomListBox& list, int width) {
  holdEntryRoom(list, kEntryNumberHeld, RegisterColumns::fromPreferences().number, width, true);
}

int EntryNumberWidth(const CustomListBox& list, int chrome, int own) {
  const int column = RegisterColumns::fromPreferences().number;
  int shown = 0;
  if (column >= 0 && column < list.ColumnCount()) {
    // The widest number, not a bank's word ("Debit", "EFT"): a new entry's field holds a check
    // number at most, and a word the row holds is its own.
    const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
    const int blank = list.TextWidthNeeded(QString(), column, size);
    qsizetype longest = 0;
    for (int row = 0; row < list.RowCount(); ++row) {
      const QString cell = list.Cell(row, column).trimmed();
      if (cell.size() <= longest ||
          !std::all_of(cell.begin(), cell.end(), [](QChar ch) { return ch.isDigit(); }))
        continue;
      longest = cell.size();
      shown = list.TextWidthNeeded(cell, column, size) - blank;
    }
  }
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
