// The room an entry open over a list takes for its fields: the list's columns as they stand
// without it, changed only where a field needs more than its column, and then from what shows
// nothing first, so opening an entry never cuts a text the list showed whole beside room that
// holds no text.
#pragma once

#include <QList>

#include "ui/FigureWidths.h"

namespace UI {

// The widths of the list's columns (`rooms`: as the rule saw them; `plain`: the widths it gave
// them without the entry) while the entry's `fields` are open, the list `available` wide. Each
// field in turn (those that must read whole first, then the texts typed, the nearest to whole
// first, else in the order given) takes what it lacks: the room the list leaves unused, then
// the room that shows nothing (each column's beyond its widest whole text, heading included),
// the most such room first. A field that may scroll takes that or nothing: never a text's
// heading; a payee or category field whose column is narrower than its texts need takes that and
// then the figures' room beyond their cells, however short of whole it stays, and so does the
// text typed in a field (EntryField::typed), up to its own width: that one after the room that
// shows nothing and before the figures' headings takes the memos' and tags' room beyond their
// widest cells, then down to their shortest.
// A field that must read whole takes more: first from the memos and tags the list cuts already,
// down to their shortest, then the room each column holds beyond its widest cell (a figure's
// heading down to its first letter and "…", a text's heading beyond its cells), then the headings
// of the texts that yield (memos, tags) down to their shortest, then their first letters and "…";
// last, the list scrolls sideways. The texts read first (payees, categories) never give below their
// widths without the entry: their fields are the ones a person types in. A kept column (one the
// user sized, one in no part) gives nothing. Where the entry's texts show their start in their
// fields (EntryField::fromTexts: an investment's security and transfer), the fields that must read
// whole take, after the room that shows nothing, the texts' blank beside their cells and then the
// texts read first down to their least (a text the user sized down to its heading) before a
// figure's heading gives way, and those texts (the one the user sized too) down to their first
// letters before the list scrolls sideways. A field that does so only where it would else push
// the list sideways (EntryField::fromTextsWhereScrolls) is decided from `rooms`, `plain` and
// `available` as given.
QList<int> EntryFieldsTakeRoom(const QList<ColumnRoom>& rooms, const QList<int>& plain,
                               const QList<EntryField>& fields, int available);

}  // namespace UI
