#include "ui/DragRoom.h"

#include <QHeaderView>
#include <QVariant>
#include <algorithm>
#include <limits>

#include "ui/controls/CustomListBox.h"

namespace UI {

namespace {

const char* const kDragRooms = "cwDragRooms";
const char* const kDragMadeIn = "cwDragMadeIn";
const char* const kDragList = "cwDragList";
const char* const kDragAccount = "cwDragAccount";
const char* const kDragMadeInAccount = "cwDragMadeInAccount";
const char* const kProgramsWidths = "cwProgramsWidths";
const char* const kWidthsWatcher = "cwProgramsWidthsWatcher";
const char* const kUsersWidths = "cwUsersWidths";

// A resize made while the program sizes the list is taken as the width the list was last seen
// at, so no paint reports it; unless a resize of the user's is still to be reported there (the
// width last seen is not the one the program resized from).
void watchTheProgramsWidths(CustomListBox& list) {
  if (list.findChild<QObject*>(QLatin1String(kWidthsWatcher), Qt::FindDirectChildrenOnly))
    return;
  auto* watcher = new QObject(&list);
  watcher->setObjectName(QLatin1String(kWidthsWatcher));
  QObject::connect(list.header(), &QHeaderView::sectionResized, watcher,
                   [&list](int column, int from, int to) {
                     if (column < 0 || column >= CustomListBox::kTrackedColumns) return;
                     if (!ProgramIsSizing(list)) {
                       QVariantMap held = list.property(kUsersWidths).toMap();
                       if (held.remove(QString::number(column)) > 0)
                         list.setProperty(kUsersWidths, held);
                       return;
                     }
                     qint64& seen = list.mColumnWidths[size_t(column)];
                     if (seen != 0 && seen == from) seen = to;
                   });
}

// A text the user sized, as the rule keeps one: its width, giving back down to its heading
// what the other texts lack.
ColumnRoom kept(int width, int heading) {
  ColumnRoom room{ColumnRoom::Kept, width};
  room.floor = std::min(width, heading);
  return room;
}

// What a column takes to read whole: a bounded figure its bound (its longer texts end in "…"
// whatever the drag), a kept one its width.
int wholeWidth(const ColumnRoom& c) {
  switch (c.kind) {
    case ColumnRoom::Kept:
      return c.width;
    case ColumnRoom::Whole:
      return c.most > 0 ? std::min(c.need, c.most) : c.need;
    case ColumnRoom::Text:
      return c.need;
  }
  return c.need;
}

}  // namespace

void SetDragList(CustomListBox& list, DragList kind, qint64 account) {
  list.setProperty(kDragList, int(kind));
  list.setProperty(kDragAccount, std::max<qint64>(-1, account));
}

DragList DragListOf(const CustomListBox& list) {
  return DragListFrom(list.property(kDragList).toInt());
}

qint64 DragAccountOf(const CustomListBox& list) {
  const QVariant account = list.property(kDragAccount);
  return account.isValid() ? account.toLongLong() : -1;
}

DragList DragListFrom(qint64 stored) {
  switch (stored) {
    case int(DragList::Investment):
      return DragList::Investment;
    case int(DragList::Forecast):
      return DragList::Forecast;
    default:
      return DragList::Register;
  }
}

bool DragHolds(MadeIn made, int room, DragList here, qint64 account) {
  // Another list's columns, or another account's texts in them, were never seen beside the
  // drag: there it yields to them first.
  const bool sameAccount = made.account < 0 || account < 0 || made.account == account;
  return made.room <= 0 || (here == made.list && sameAccount && room >= made.room);
}

bool DragIsThisRegisters(MadeIn made, DragList here, qint64 account) {
  return made.list == here && (made.account < 0 || account < 0 || made.account == account);
}

qint64 StoredMadeIn(DragList list, qint64 account) {
  if (account < 0 || account >= std::numeric_limits<qint64>::max() / 4 - 1) return int(list);
  return int(list) + 4 * (account + 1);
}

MadeIn MadeInFrom(int room, qint64 stored) {
  if (stored < 0) return {room, DragList::Register, -1};
  return {room, DragListFrom(stored % 4), stored >= 4 ? stored / 4 - 1 : -1};
}

int DragRoomOf(const CustomListBox& list) {
  // Inside the list's frame, not its viewport: the viewport narrows for the vertical scroll bar
  // before the bar shows (and a hidden list has laid out neither).
  return std::max(0, list.width() - 2 * list.frameWidth());
}

int DragRoom(const CustomListBox& list, int column) {
  const QVariantList rooms = list.property(kDragRooms).toList();
  return column >= 0 && column < rooms.size() ? rooms[column].toInt() : 0;
}

MadeIn DragMadeIn(const CustomListBox& list, int column) {
  const QVariantList lists = list.property(kDragMadeIn).toList();
  const QVariantList accounts = list.property(kDragMadeInAccount).toList();
  const bool listed = column >= 0 && column < lists.size();
  return {DragRoom(list, column), listed ? DragListFrom(lists[column].toInt()) : DragList::Register,
          column >= 0 && column < accounts.size() ? accounts[column].toLongLong() : -1};
}

void SetDragRoom(CustomListBox& list, int column, MadeIn made) {
  if (column < 0 || column >= list.ColumnCount()) return;
  QVariantList rooms = list.property(kDragRooms).toList();
  QVariantList lists = list.property(kDragMadeIn).toList();
  QVariantList accounts = list.property(kDragMadeInAccount).toList();
  while (rooms.size() <= column) rooms.append(0);
  while (lists.size() <= column) lists.append(0);
  while (accounts.size() <= column) accounts.append(qint64(-1));
  rooms[column] = std::max(0, made.room);
  lists[column] = int(made.list);
  accounts[column] = std::max<qint64>(-1, made.account);
  list.setProperty(kDragRooms, rooms);
  list.setProperty(kDragMadeIn, lists);
  list.setProperty(kDragMadeInAccount, accounts);
}

void SetDragRoom(CustomListBox& list, int column, int room) {
  SetDragRoom(list, column, MadeIn{room, DragListOf(list), DragAccountOf(list)});
}

ProgramsWidths::ProgramsWidths(CustomListBox& list) : mList(&list) {
  watchTheProgramsWidths(list);
  list.setProperty(kProgramsWidths, list.property(kProgramsWidths).toInt() + 1);
}

ProgramsWidths::~ProgramsWidths() {
  mList->setProperty(kProgramsWidths, std::max(0, mList->property(kProgramsWidths).toInt() - 1));
}

bool ProgramIsSizing(const CustomListBox& list) {
  return list.property(kProgramsWidths).toInt() > 0;
}

void HoldDragEnd(CustomListBox& list, int column, int width) {
  if (column < 0 || width <= 0) return;
  watchTheProgramsWidths(list);
  QVariantMap held = list.property(kUsersWidths).toMap();
  held.insert(QString::number(column), width);
  list.setProperty(kUsersWidths, held);
}

int TakeUsersWidth(CustomListBox& list, int column) {
  QVariantMap users = list.property(kUsersWidths).toMap();
  const QVariant given = users.take(QString::number(column));
  list.setProperty(kUsersWidths, users);
  return given.isValid() && given.toInt() > 0 ? given.toInt() : list.ColumnWidthActual(column);
}

ColumnRoom DraggedInLessRoom(const QList<ColumnRoom>& rooms, int column, int wish, int available) {
  if (column < 0 || column >= rooms.size()) return {};
  const ColumnRoom& undragged = rooms[column];
  if (undragged.kind == ColumnRoom::Kept || wish <= 0) return kept(std::max(0, wish), 0);
  qint64 others = 0;
  for (qsizetype o = 0; o < rooms.size(); ++o)
    if (o != column) others += wholeWidth(rooms[o]);
  const qint64 spare = available - others;
  if (undragged.kind == ColumnRoom::Whole) {
    // A figure reads whole whatever the room: it gives only what it holds beyond its texts,
    // and keeps its heading whole as one the user sized does.
    ColumnRoom figure = undragged;
    figure.most = 0;
    figure.shortHeading = 0;
    figure.emptyShortest = 0;
    figure.floor = undragged.need;
    figure.need = int(std::clamp<qint64>(spare, undragged.need, std::max(wish, undragged.need)));
    return figure;
  }
  const int whole = std::min(wish, undragged.need);
  if (spare >= whole) return kept(int(std::min<qint64>(wish, spare)), undragged.heading);
  // Others are cut even beside its widest text: the rule decides as though it were undragged.
  if (GiveTextsTheRest(rooms, available).value(column) >= whole)
    return kept(whole, undragged.heading);
  return undragged;
}

QHash<int, int> DragsGivingWay(CustomListBox& list, const ColumnRoles& roles,
                               ColumnsAsTheyStand& now, bool dragging, int dragged) {
  QHash<int, int> wishes;
  const int room = DragRoomOf(list);
  if (dragging && dragged >= 0) SetDragRoom(list, dragged, room);
  for (int c = 0; c < now.chosen.size() && c < now.designed.size(); ++c) {
    // (A # that gives way by its part gives way at the user's width already.)
    if (!now.chosen[c] || now.hidden.value(c) || roles.givesBack.contains(c) ||
        !(roles.isText(c) || roles.whole.contains(c)))
      continue;
    if (DragHolds(DragMadeIn(list, c), room, DragListOf(list), DragAccountOf(list))) continue;
    wishes.insert(c, now.designed[c]);
    now.chosen[c] = false;
  }
  return wishes;
}

void GiveWay(QList<ColumnRoom>& rooms, const QHash<int, int>& wishes, int available) {
  QList<int> columns = wishes.keys();
  std::sort(columns.begin(), columns.end());
  for (const int c : columns)
    if (c >= 0 && c < rooms.size())
      rooms[c] = DraggedInLessRoom(rooms, c, wishes.value(c), available);
}

}  // namespace UI
