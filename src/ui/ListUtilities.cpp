// Selection checks of lists, copying lists as delimited text, and the imported-transaction test.
#include "ui/ListUtilities.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListView>
#include <QTableView>
#include <QTreeView>
#include <vector>

#include "core/strings/Strings.h"
#include "core/text/Csv.h"
#include "data/preferences/Preferences.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Host.h"
#include "platform/services/Yield.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/controls/CustomListBox.h"

namespace UI {

// Persistent indexes follow their rows when the model inserts or moves others, and turn invalid
// when their row is removed. Plain indexes could not be kept between calls.
struct ItemViewContents::Rows {
  std::vector<QPersistentModelIndex> rows;
};

namespace {

// Walks the model depth first, so each expanded row is followed at once by its visible children.
// With A expanded over A1 and A2, and then B, the result is A, A1, A2, B.
void collectRows(const QAbstractItemView& view, const QModelIndex& parent,
                 std::vector<QPersistentModelIndex>& out) {
  const QAbstractItemModel* model = view.model();
  const auto* tree = qobject_cast<const QTreeView*>(&view);
  const auto* table = qobject_cast<const QTableView*>(&view);
  const auto* list = qobject_cast<const QListView*>(&view);
  const int rows = model->rowCount(parent);
  for (int r = 0; r < rows; ++r) {
    // Skipping a hidden row also skips its children, since the descent below is never reached for
    // it.
    if (tree && tree->isRowHidden(r, parent)) continue;
    if (table && table->isRowHidden(r)) continue;
    if (list && list->isRowHidden(r)) continue;
    const QModelIndex index = model->index(r, 0, parent);
    out.emplace_back(index);
    if (tree && tree->isExpanded(index)) collectRows(view, index, out);
  }
}

QModelIndex cellIndex(const QAbstractItemView& view, const QPersistentModelIndex& row, int column) {
  // A row removed from the model since the rows were collected yields an invalid index. Reading
  // data from that gives an empty value, so such a row shows as blank and unticked.
  if (!row.isValid()) return {};
  return view.model()->index(row.row(), column, row.parent());
}

}  // namespace

ItemViewContents::ItemViewContents(const QAbstractItemView& view)
    : mView(view), mRows(std::make_unique<Rows>()) {
  // The visible rows are fixed at construction: rows expanded, hidden or added later are not
  // noticed. The view is held by reference and must outlive this object; without a model there are
  // simply no rows.
  if (view.model()) collectRows(view, QModelIndex(), mRows->rows);
}

// Defined here because the unique_ptr can only delete Rows where that type is complete, and the
// header merely declares it.
ItemViewContents::~ItemViewContents() = default;

bool ItemViewContents::headingShown() const {
  if (const auto* tree = qobject_cast<const QTreeView*>(&mView)) return !tree->isHeaderHidden();
  if (const auto* table = qobject_cast<const QTableView*>(&mView))
    return !table->horizontalHeader()->isHidden();
  return false;
}

int ItemViewContents::columnCount() const {
  return mView.model() ? mView.model()->columnCount() : 0;
}

QString ItemViewContents::heading(int column) const {
  // Needs a model. A loop bounded by columnCount() respects that, as the count is 0 without one.
  return mView.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

int ItemViewContents::rowCount() const { return int(mRows->rows.size()); }

QString ItemViewContents::cellText(int row, int column) const {
  return cellIndex(mView, mRows->rows[size_t(row)], column).data(Qt::DisplayRole).toString();
}

bool ItemViewContents::cellIsCheckBox(int row, int column) const {
  const QModelIndex index = cellIndex(mView, mRows->rows[size_t(row)], column);
  return index.isValid() &&
         ((index.flags() & Qt::ItemIsUserCheckable) || index.data(Qt::CheckStateRole).isValid());
}

bool ItemViewContents::cellChecked(int row, int column) const {
  const QModelIndex index = cellIndex(mView, mRows->rows[size_t(row)], column);
  // Only a full tick counts: a partially checked cell and one without any check state both read as
  // not ticked.
  return index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

bool ItemViewContents::rowSelected(int row) const {
  const QItemSelectionModel* selection = mView.selectionModel();
  const QPersistentModelIndex& index = mRows->rows[size_t(row)];
  // One selected cell is enough for its row to count as selected.
  return selection && index.isValid() &&
         selection->rowIntersectsSelection(index.row(), index.parent());
}

int ItemViewContents::selectedIndex() const {
  // The result is a position among the visible rows, not a model row. A selection that lies only
  // in hidden rows or under a collapsed parent gives -1.
  for (int r = 0; r < rowCount(); ++r)
    if (rowSelected(r)) return r;
  return -1;
}

bool CheckSelected(const ListContents& list) {
  if (list.selectedIndex() == -1) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return false;
  }
  return true;
}

bool CheckSelected(const QAbstractItemView& list) { return CheckSelected(ItemViewContents(list)); }

QString CopyToSpreadsheet(const ListContents& list, bool selectedOnly, bool noClipboard,
                          qint64 separator) {
  const QChar sep = QChar(char16_t(separator));
  Text::CsvOptions options;
  options.separator = sep;
  options.quoteAll = true;
  options.inertFormulas = separator != 9;
  Platform::Yielder yielder;

  QString text;
  const int columns = list.columnCount();
  if (list.headingShown()) {
    for (int c = 0; c < columns; ++c) {
      if (c > 0) text += sep;
      text += Text::csvCell(list.heading(c), options);
    }
    text += u'\n';
  }
  for (int r = 0; r < list.rowCount(); ++r) {
    if (selectedOnly && !list.rowSelected(r)) continue;
    for (int c = 0; c < columns; ++c) {
      // The separator is written before the cell's kind is looked at, so an unticked box still
      // holds its column. With a comma, Rent, an unticked box and 5 give "Rent",,"5"; ticked, the
      // line is "Rent","C","5".
      if (c > 0) text += sep;
      if (list.cellIsCheckBox(r, c)) {
        if (list.cellChecked(r, c)) text += QLatin1String("\"C\"");
      } else {
        text += Text::csvCell(list.cellText(r, c), options);
      }
    }
    text += u'\n';
    yielder.step();
  }
  if (!noClipboard) {
    // The clipboard is replaced even when the text is empty, as with selectedOnly, no selected row
    // and no heading shown.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
  }
  return text;
}

QString CopyToSpreadsheet(const QAbstractItemView& list, bool selectedOnly, bool noClipboard,
                          qint64 separator) {
  return CopyToSpreadsheet(ItemViewContents(list), selectedOnly, noClipboard, separator);
}

bool CheckImportedTransactionIDs(qint64 id) {
  return Platform::host().State().ImportedTransactionIDs.contains(id);
}

void ApplyListPreferences(CustomListBox& list) {
  // The preferences are read once, at the time of the call, so a later change of colours or text
  // size needs another call to reach the list.
  const Preferences::ListColorSet colours = Preferences::ListColors(shell().IsBlackMode());
  list.HasCustomBgColor = list.HasCustomTextColor = list.HasCustomTextSize = true;
  list.CustomBgColor = Preferences::ToQColor(colours.back);
  list.CustomBgColor2 = Preferences::ToQColor(colours.back2);
  list.CustomTextColor = Preferences::ToQColor(colours.text);
  // Row height and text size come from the same text size preference and belong together; setting
  // only one would leave the rows at a height meant for another size.
  list.DefaultRowHeight(int(GetTextSizePreferenceRowHeight()));
  list.CustomTextSize = GetTextSizePreference(false);
  list.Bold(Preferences::TextBold);
}

}  // namespace UI
