// A register's search over its rows: the rows a typed text finds hidden or shown in place.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "ui/AmountFormat.h"
#include "ui/HideShowListBox.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterCell.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"

namespace UI {

namespace {

bool RowMatches(const Register::RegisterModel& model, int i, const Register::RowSearch& search,
                const RegisterColumns& c, int columns) {
  const Register::RegisterRow& row = model.row(i);
  const bool blank =
      row.kind == Register::RowKind::BalanceOnly || row.kind == Register::RowKind::BlankEntry;
  // The texts first, read in place (the columns of one text, by the column table): most matches
  // are found there without formatting a figure.
  std::array<std::pair<int, const QString*>, size_t(Register::RowText::Count)> texts{};
  size_t textCount = 0;
  for (const RegisterColumnInfo& k : RegisterColumnTable())
    if (k.text && textCount < texts.size()) texts[textCount++] = {c.*k.field, &row.text(*k.text)};
  const auto textColumns = std::span(texts).first(blank ? 0 : textCount);
  for (const auto& [column, text] : textColumns)
    if (column < columns && search.cellMatches(column, *text)) return true;
  // Then the other cells as the row shows them.
  for (int col = 0; col < columns; ++col) {
    if (std::any_of(textColumns.begin(), textColumns.end(),
                    [&](const auto& t) { return t.first == col; }))
      continue;
    Platform::ListCell cell;
    makeRegisterCell(row, c, col, model.balanceDecimals(), cell);
    if (search.cellMatches(col, cell.text)) return true;
  }
  return false;
}

}  // namespace

bool FilterRegisterList(CustomListBox& list, const QString& given) {
  const QString search = given.trimmed();
  const RegisterColumns c = RegisterColumns::fromPreferences();
  const Register::RowSearch matcher(search, c.withdrawal, c.deposit, GetThousandsSeparator());
  const int columns = list.ColumnCount();
  // Rows taken out through the older registry come back first: from here on the list box
  // itself hides the rows, so every row is in one place.
  if (HideShowListBox::HiddenRowCount(list) > 0) {
    list.BeginBulkRowChanges();
    for (qint64 h = HideShowListBox::HiddenRowCount(list) - 1; h >= 0; --h)
      HideShowListBox::ShowRow(list, h);
    list.EndBulkRowChanges();
  }
  auto* registerList = qobject_cast<RegisterListBox*>(&list);
  if (registerList && registerList->Model && registerList->ShowsModelRows()) {
    // The search as a mask over the model's values, the rows then hidden or shown by it.
    Register::RegisterModel& model = *registerList->Model;
    std::vector<char> visible(size_t(model.size()), 1);
    if (!matcher.empty())
      for (int i = 0; i < model.size(); ++i)
        visible[size_t(i)] = RowMatches(model, i, matcher, c, columns) ? 1 : 0;
    model.setVisible(std::move(visible));
    list.FilterRows([&](const Platform::ListRow& row) { return model.visible(row.source); });
    return search.isEmpty();
  }
  // One pass over every row and one rebuild of the view: the rows stay in the list box, so a
  // keystroke neither copies nor moves their cells one by one.
  // A row still drawn from the model keeps its status hidden.
  const Register::RegisterModel* model = registerList ? registerList->Model : nullptr;
  list.FilterRows([&](const Platform::ListRow& row) {
    if (model && row.fromSource && !model->statusShown(row.source)) return false;
    if (matcher.empty()) return true;
    const std::vector<Platform::ListCell>& cells = row.cells();
    const int n = std::min(columns, int(cells.size()));
    for (int col = 0; col < n; ++col)
      if (matcher.cellMatches(col, cells[size_t(col)].text)) return true;
    return false;
  });
  return search.isEmpty();
}

}  // namespace UI
