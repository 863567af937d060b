#include "ui/HideShowListBox.h"

#include "platform/services/RuntimeException.h"

namespace HideShowListBox {

namespace {

QList<std::shared_ptr<ToggleList>>& Lists() {
  static QList<std::shared_ptr<ToggleList>> lists;
  return lists;
}

// Entries of lists that are gone go first: their rows can never be shown again, and a new
// list must not meet them.
void prune() {
  Lists().removeIf([](const std::shared_ptr<ToggleList>& e) { return e->linkedlist.isNull(); });
}

ToggleList* findEntry(const HideableList& list) {
  prune();
  QObject* const object = list.listObject();
  for (const auto& entry : Lists())
    if (entry->linkedlist == object) return entry.get();
  return nullptr;
}

[[noreturn]] void outOfBounds(qint64 index) {
  throw Platform::RuntimeException(QStringLiteral("Index out of bounds: ") +
                                       QString::number(index),
                                   0);
}

}  // namespace

void HideRow(HideableList& list, qint64 row) {
  if (row < 0 || row >= list.RowCount()) outOfBounds(row);
  auto hidden = std::make_shared<ToggleRow>();
  ToggleList* entry = findEntry(list);
  if (!entry) {
    auto created = std::make_shared<ToggleList>();
    created->linkedlist = list.listObject();
    Lists().append(created);
    entry = created.get();
  }
  const int columns = list.ColumnCount();
  hidden->Cell.reserve(columns);
  for (int j = 0; j < columns; ++j) hidden->Cell.append(list.cellState(int(row), j));
  hidden->listindex = row;
  hidden->RowTag = list.RowTag(int(row));
  hidden->RowPicture = list.RowPicture(int(row));
  hidden->RowIsFolder = list.RowIsFolder(int(row));
  entry->hideRow(hidden);
  list.RemoveRow(int(row));
}

void ShowRow(HideableList& list, qint64 position) {
  if (position < 0) outOfBounds(position);
  if (position >= HiddenRowCount(list)) return;
  ToggleList* entry = findEntry(list);
  const std::shared_ptr<ToggleRow> r = entry->rows.at(position);
  // After only some rows came back the recorded index can lie past the end.
  const int at = int(qMin<qint64>(r->listindex, list.RowCount()));
  list.InsertRow(at, QString(), 0);
  const int b = list.LastIndex();
  list.setRowTag(b, r->RowTag);
  list.setRowPicture(b, r->RowPicture);
  // Columns added since the row was hidden get an empty cell.
  const ToggleCell empty;
  const int columns = list.ColumnCount();
  for (int j = 0; j < columns; ++j)
    list.setCellText(b, j, j < r->Cell.size() ? r->Cell.at(j).data : QString());
  for (int j = 0; j < columns; ++j) list.setCellFormat(b, j, j < r->Cell.size() ? r->Cell.at(j) : empty);
  entry->showRow(position);
}

ToggleRow* HiddenRow(HideableList& list, qint64 position) {
  if (position < 0 || position >= HiddenRowCount(list)) return nullptr;
  return findEntry(list)->rows.at(position).get();
}

qint64 HiddenRowCount(HideableList& list) {
  const ToggleList* entry = findEntry(list);
  return entry ? entry->HiddenRowCount() + 1 : 0;
}

void ResetHiddenRows(HideableList& list) {
  prune();
  QObject* const object = list.listObject();
  for (qsizetype i = 0; i < Lists().size(); ++i) {
    if (Lists().at(i)->linkedlist == object) {
      Lists().removeAt(i);
      return;
    }
  }
}

int registeredListCount() {
  prune();
  return int(Lists().size());
}

}  // namespace HideShowListBox
