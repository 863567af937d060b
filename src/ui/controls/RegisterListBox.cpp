// RegisterListBox: amount colours from the preferences and the register's row order.
#include "ui/controls/RegisterListBox.h"

#include <limits>
#include <optional>
#include <utility>

#include <QKeyEvent>
#include <QScrollBar>

#include "data/preferences/Preferences.h"
#include "platform/listbox/ListBoxModel.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/controls/WholeRowScroll.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"
#include "ui/register/RegisterSortKeys.h"

bool RegisterKeys::HeldKeys::Press(int key, bool autoRepeat, quint64 time) {
  bool atRelease = false;
  for (const auto& [released, at] : mReleased)
    if (released == key) atRelease = at == time;
  if (autoRepeat || atRelease) return mHeld.contains(key);
  if (!mHeld.contains(key)) mHeld << key;
  return true;
}

void RegisterKeys::HeldKeys::Release(int key, quint64 time) {
  for (auto& [released, at] : mReleased) {
    if (released != key) continue;
    at = time;
    return;
  }
  mReleased.append({key, time});
}

void RegisterListBox::keyPressEvent(QKeyEvent* event) {
  if (!mHeldKeys.Press(event->key(), event->isAutoRepeat(), event->timestamp())) {
    event->accept();
    return;
  }
  CustomListBox::keyPressEvent(event);
}

void RegisterListBox::keyReleaseEvent(QKeyEvent* event) {
  mHeldKeys.Release(event->key(), event->timestamp());
  CustomListBox::keyReleaseEvent(event);
}

void RegisterListBox::focusOutEvent(QFocusEvent* event) {
  mHeldKeys.Forget();
  CustomListBox::focusOutEvent(event);
}

RegisterListBox::RegisterListBox(QWidget* parent) : CustomListBox(parent) {
  // The view lays its rows out by pixels; the bar is held to whole rows.
  WholeRowScroll::HoldToWholeRows(*this);
}

void RegisterListBox::UseRegisterColumnPreferences() {
  mColumns = UI::RegisterColumns::fromPreferences();
  mSortColumns = UI::RowOrderColumnsOf(mColumns, mTable);
}

void RegisterListBox::UseColumnTable(std::span<const UI::RegisterColumnInfo> table) {
  mTable = table;
  mSortColumns = UI::RowOrderColumnsOf(mColumns, mTable);
}

bool RegisterListBox::Event_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x,
                                          int y) {
  beginCellTextPaint(g);
  // The painting follows the register's column preferences, not the sort's columns.
  const RegisterRowOrder::PaintColumns columns =
      UI::PaintColumnsOf(UI::RegisterColumns::fromPreferences());
  RegisterRowOrder::PaintCell cell;
  cell.column = column;
  cell.text = CellRef(row, column);
  cell.tag = &CellTagRef(row, column);
  cell.withdrawalText = CellRef(row, int(columns.withdrawal));
  cell.depositText = CellRef(row, int(columns.deposit));
  const RegisterRowOrder::AmountColor kind = RegisterRowOrder::cellColor(columns, cell);
  if (kind != RegisterRowOrder::AmountColor::None) {
    // The appearance is asked for each coloured cell.
    const Preferences::AmountColorSet set = Preferences::AmountColors(UI::shell().IsBlackMode());
    g.ForeColor(Preferences::ToQColor(kind == RegisterRowOrder::AmountColor::Debit ? set.debit
                                                                                   : set.credit));
  }
  // The owner's event has no say over the drawing.
  Platform::ListBox::Event_CellTextPaint(g, row, column, x, y);
  return finishCellTextPaint(g, row, column, x, y);
}

bool RegisterListBox::Event_CompareRows(int row1, int row2, int column, int& result) {
  return RegisterRowOrder::compare(*this, SortColumns(), row1, row2, column, result);
}

Register::SortKey RegisterListBox::ModelSortKey(int column) const {
  // The account column stands past an account's own register.
  if (column < 0 || column >= ColumnCount()) return Register::SortKey::None;
  return UI::SortKeyOfColumn(mColumns, column, mTable);
}

bool RegisterListBox::ShowsModelRows(std::vector<int>* shown) const {
  if (!Model) return false;
  const auto inModel = [&](int source) { return source >= 0 && source < Model->size(); };
  // A caller that asks only whether makes no copy of every row's source.
  if (shown) {
    std::vector<int> sources = RowSources();
    for (const int source : sources)
      if (!inModel(source)) return false;
    *shown = std::move(sources);
  } else if (!RowSourcesWithin(Model->size())) {
    return false;
  }
  auto* self = const_cast<RegisterListBox*>(this);
  for (int h = 0; h < HiddenRowCount(); ++h)
    if (!inModel(self->HiddenRow(h).source)) return false;
  return true;
}

bool RegisterListBox::MakeSortKeys(int column, std::vector<Platform::ListSortKey>& keys) {
  const Register::SortKey key = ModelSortKey(column);
  std::vector<int> sources;
  const std::vector<int>* ranks =
      key != Register::SortKey::None && ShowsModelRows(&sources) ? Model->ranks(key) : nullptr;
  if (ranks) {
    // A row's rank orders it as its whole key does.
    keys.assign(sources.size(), Platform::ListSortKey{});
    for (size_t r = 0; r < sources.size(); ++r) keys[r].part[0] = (*ranks)[size_t(sources[r])];
    return true;
  }
  RegisterRowOrder::makeSortKeys(*this, RowCount(), SortColumns(), column, keys);
  return true;
}

bool RegisterListBox::MakeSortOrder(int column, bool descending, std::vector<int>& order) {
  const Register::SortKey key = ModelSortKey(column);
  std::vector<int> sources;
  if (key == Register::SortKey::None || !ShowsModelRows(&sources)) return false;
  const std::vector<int>* ranks = Model->ranks(key);
  if (!ranks) return false;
  const int n = int(sources.size());
  // Rows already in the order (new ones added in their places) keep it: equal ranks stay in
  // the rows' order, so the order is the rows as they stand.
  bool inOrder = true;
  for (int r = 1; r < n && inOrder; ++r) {
    const int before = (*ranks)[size_t(sources[size_t(r - 1)])];
    const int rank = (*ranks)[size_t(sources[size_t(r)])];
    inOrder = descending ? rank <= before : rank >= before;
  }
  if (inOrder) {
    order.resize(size_t(n));
    for (int r = 0; r < n; ++r) order[size_t(r)] = r;
    return true;
  }
  order = Register::RankedOrder(*ranks, sources.data(), n, descending);
  return true;
}

Platform::ListBox::CellLookKeys RegisterListBox::CellLookKeysOf(int column) const {
  if (!Model || !CellSource()) return {};
  // The cells the fill draws from the values: a date cell shows the row's date, a cleared cell
  // its status, and neither shows anything on a balance or blank row (nor a cleared mark on a
  // projected one). Where two kinds share a column the cell is read.
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const bool date = column == c.date && column != c.balance;
  const bool cleared = column == c.cleared && column != c.date && column != c.number &&
                       column != c.payee && column != c.account && column != c.category &&
                       column != c.tags && column != c.withdrawal && column != c.deposit &&
                       column != c.balance;
  const Register::RegisterModel* model = Model;
  // A column of one kind of text shows the row's text as it stands: rows that share a text
  // share its storage, whose address is the key, so each text is made and measured once
  // rather than once a row.
  const std::optional<Register::RowText> text = c.textAt(column);
  if (text) {
    return [this, model, which = *text](int row, int known, qint64& key) {
      if (known < 0 && !RowFromSource(row)) return false;
      const int source = known >= 0 ? known : RowSource(row);
      if (source < 0 || source >= model->size()) return false;
      const Register::RegisterRow& r = model->row(source);
      using Register::RowKind;
      if (r.kind == RowKind::BalanceOnly || r.kind == RowKind::BlankEntry)
        key = std::numeric_limits<qint64>::min();
      else
        key = qint64(quintptr(r.text(which).constData()));
      return true;
    };
  }
  if (!date && !cleared) return {};
  return [this, model, date](int row, int known, qint64& key) {
    if (known < 0 && !RowFromSource(row)) return false;
    const int source = known >= 0 ? known : RowSource(row);
    if (source < 0 || source >= model->size()) return false;
    const Register::RegisterRow& r = model->row(source);
    using Register::RowKind;
    if (r.kind == RowKind::BalanceOnly || r.kind == RowKind::BlankEntry) {
      key = std::numeric_limits<qint64>::min();
    } else if (date) {
      key = r.date.isValid() ? r.date.toJulianDay() : std::numeric_limits<qint64>::min() + 1;
    } else {
      key = r.kind == RowKind::Projected ? -1 : r.status;
    }
    return true;
  };
}
