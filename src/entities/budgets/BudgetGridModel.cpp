// The grid's rows, their texts and looks, edits and totals.
#include "entities/budgets/BudgetGridModel.h"

#include <QFont>
#include <cmath>

#include "core/strings/Strings.h"
#include "core/money/AmountReading.h"
#include "entities/AmountText.h"
#include "platform/services/Host.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"

namespace Budgets {

namespace {

// A child's internal id is its folder's top-level row plus one; top-level rows carry 0.
constexpr quintptr kTopLevel = 0;

QString folderCaption(Folder f) {
  switch (f) {
    case Folder::Income:
      return Strings::kIncome().toUpper();
    case Folder::Expense:
      return Strings::kExpense().toUpper();
    case Folder::Transfer:
      return Strings::kTransfer().toUpper();
  }
  return {};
}

// Rounds half away from zero on the raw count, which has four decimals. With 2 base decimals the
// unit is 100: 12.3456 has count 123456, giving q 1234 and r 56; twice 56 reaches 100, so the
// result is 1235 * 100, or 12.35. Division truncates toward zero and r takes the sign of n, so a
// negative count steps down by one instead. With 4 decimals the unit is 1 and the amount is
// unchanged.
Currency roundedToBase(Currency c) {
  const qint64 decimals = std::clamp<qint64>(Platform::host().State().BaseDecimalPlaces, 0, 4);
  qint64 unit = 1;
  for (qint64 i = decimals; i < 4; ++i) unit *= 10;
  const qint64 n = c.count();
  const qint64 q = n / unit, r = n % unit;
  qint64 out = q;
  if (2 * std::llabs(r) >= unit) out += n < 0 ? -1 : 1;
  return Currency::fromCount(out * unit);
}

}  // namespace

BudgetGridModel::BudgetGridModel(QObject* parent) : QAbstractItemModel(parent) {
  mColors = {QColor(0, 128, 0), QColor(128, 0, 0), QColor(51, 51, 51), QColor(222, 225, 233)};
}

// The reader's own refusal comes first; the sign is tested only on an amount it accepted. Rounding
// is last, so a small negative amount is refused before it could round to 0. The refusal text is
// written only when the caller passed a place for it.
std::optional<Currency> BudgetGridModel::ReadTypedAmount(const QString& text, QString* refusal) {
  const MoneyText::AmountReading reading = MoneyText::readAmountText(text);
  QString message = MoneyText::RefusalMessage(reading, text);
  if (message.isEmpty() && reading.amount < Currency()) message = NegativeAmountMessage();
  if (!message.isEmpty()) {
    if (refusal) *refusal = message;
    return std::nullopt;
  }
  return roundedToBase(reading.amount);  // an empty text is 0
}

QString BudgetGridModel::NegativeAmountMessage() {
  return QStringLiteral("A budget amount cannot be negative.");
}

QString BudgetGridModel::AmountText(Currency amount) { return UI::FormatAmount(amount, false, -1); }

// Everything is rebuilt inside a model reset, so indexes and row pointers taken earlier are void
// and rows from AddCategoryRow are gone. The top level becomes folder, separator, folder,
// separator and so on, which puts income at 0, expense at 2 and transfer at 4 until a category is
// added above them.
void BudgetGridModel::Populate(const std::vector<BudgetCandidate>& candidates,
                               const std::vector<StoredItem>& stored, bool separateMonths,
                               bool keepItemIds) {
  beginResetModel();
  mSeparate = separateMonths;
  mTop.clear();
  for (Folder f : {Folder::Income, Folder::Expense, Folder::Transfer}) {
    GridRow folder;
    folder.kind = RowKind::Folder;
    folder.folder = f;
    folder.name = folderCaption(f);
    for (const BudgetCandidate& c : candidates) {
      if (c.folder != f) continue;
      GridRow row;
      row.kind = RowKind::Category;
      row.folder = f;
      row.categoryId = c.id;
      row.name = c.name;
      // Transfer rows count as expenses too; only the income folder does not.
      row.expense = f != Folder::Income;
      folder.children.push_back(row);
    }
    mTop.push_back(folder);
    GridRow separator;
    separator.kind = RowKind::Separator;
    mTop.push_back(separator);
  }
  for (const StoredItem& item : stored) {
    for (GridRow& top : mTop) {
      auto it = std::find_if(top.children.begin(), top.children.end(),
                             [&](const GridRow& r) { return r.categoryId == item.categoryId; });
      if (it == top.children.end()) continue;
      const int months = separateMonths ? 12 : 1;
      // Clearing all twelve first leaves February to December at zero when the budget has one
      // amount, and drops what an earlier item of the same category wrote.
      it->amounts = {};
      for (int m = 0; m < months; ++m) it->amounts[size_t(m)] = item.amounts[size_t(m)];
      // With -1 the draft from Items carries no link to a stored row, so a copied budget does not
      // point at the items of its source.
      it->itemId = keepItemIds ? item.itemId : -1;
      break;
    }
  }
  endResetModel();
}

// The row goes in at position 0, so the latest addition stands first and the folders move down by
// one. Code must therefore find folders by kind, not by a fixed position.
QModelIndex BudgetGridModel::AddCategoryRow(qint64 categoryId, const QString& name, bool expense) {
  GridRow row;
  row.kind = RowKind::AddedCategory;
  row.folder = expense ? Folder::Expense : Folder::Income;
  row.categoryId = categoryId;
  row.name = name;
  row.expense = expense;
  beginInsertRows({}, 0, 0);
  mTop.insert(mTop.begin(), row);
  endInsertRows();
  return index(0, 0);
}

void BudgetGridModel::CopyFirstMonthToAll(const QModelIndex& index) {
  GridRow* row = rowAt(index);
  if (!row || !IsAmountRow(index) || !mSeparate) return;
  for (int m = 1; m < 12; ++m) row->amounts[size_t(m)] = row->amounts[0];
  // The name column is included because its bold look depends on all the months.
  emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(12));
  emit AmountsEdited();
}

// The cast only shares the lookup; rowAt itself changes nothing.
const GridRow* BudgetGridModel::RowAt(const QModelIndex& index) const {
  return const_cast<BudgetGridModel*>(this)->rowAt(index);
}

// Turns an index back into its row. Internal id 0 means a position in mTop; any other id is the
// folder's position plus one, so id 3 with row 1 is the second child of mTop[2]. The pointer leads
// into the vectors and must not be kept across Populate or AddCategoryRow, which can move the
// rows.
GridRow* BudgetGridModel::rowAt(const QModelIndex& index) {
  if (!index.isValid() || index.model() != this) return nullptr;
  const quintptr parentRow = index.internalId();
  if (parentRow == kTopLevel) {
    if (index.row() >= int(mTop.size())) return nullptr;
    return &mTop[size_t(index.row())];
  }
  GridRow& folder = mTop[size_t(parentRow - 1)];
  if (index.row() >= int(folder.children.size())) return nullptr;
  return &folder.children[size_t(index.row())];
}

bool BudgetGridModel::IsAmountRow(const QModelIndex& index) const {
  const GridRow* row = RowAt(index);
  return row && (row->kind == RowKind::Category || row->kind == RowKind::AddedCategory);
}

// Folders and separators are passed over themselves; only a folder's children are listed, and rows
// of the other kinds have none. Items and Totals both walk this list, so they see the same rows.
QList<QModelIndex> BudgetGridModel::AmountRows() const {
  QList<QModelIndex> rows;
  for (int t = 0; t < int(mTop.size()); ++t) {
    const GridRow& top = mTop[size_t(t)];
    if (top.kind == RowKind::AddedCategory) rows << index(t, 0);
    const QModelIndex folder = index(t, 0);
    for (int c = 0; c < int(top.children.size()); ++c) rows << index(c, 0, folder);
  }
  return rows;
}

// Rows with no amount are included as well, so the receiver gets zeros for them.
std::vector<BudgetItemDraft> BudgetGridModel::Items() const {
  std::vector<BudgetItemDraft> items;
  for (const QModelIndex& i : AmountRows()) {
    const GridRow* row = RowAt(i);
    items.push_back({row->itemId, row->categoryId, row->amounts});
  }
  return items;
}

// Looks only at the columns in use, so without separate months the first amount alone decides.
// Negative amounts, which stored items may hold, do not count.
bool BudgetGridModel::hasAmount(const GridRow& row) const {
  for (int m = 0; m < AmountColumns(); ++m)
    if (row.amounts[size_t(m)] > Currency()) return true;
  return false;
}

// A row is admitted by any month but adds only its first: January 0 with March 50 is admitted and
// adds 0. A row holding just -5 is left out, while January -5 with February 10 adds -5. The
// unbudgeted amount joins the expenses even when no row does.
GridTotals BudgetGridModel::Totals(Currency unbudgeted) const {
  Platform::CurrencySum income, expense;
  for (const QModelIndex& i : AmountRows()) {
    const GridRow* row = RowAt(i);
    if (!hasAmount(*row)) continue;
    (row->expense ? expense : income) += row->amounts[0];
  }
  expense += unbudgeted;
  GridTotals t;
  t.income = income.value();
  t.expense = expense.value();
  return t;
}

void BudgetGridModel::setColors(const GridColors& colors) {
  mColors = colors;
  if (!mTop.empty()) emit dataChanged(index(0, 0), index(int(mTop.size()) - 1, columnCount() - 1));
}

// A child stores its folder's row plus one, since a plain 0 for the first folder would read as top
// level. The tree is two levels deep: a parent that is itself a child yields no index, and a
// separator or added category has no children to pass the bound check.
QModelIndex BudgetGridModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount()) return {};
  if (!parent.isValid()) {
    if (row >= int(mTop.size())) return {};
    return createIndex(row, column, kTopLevel);
  }
  if (parent.internalId() != kTopLevel) return {};
  const GridRow& folder = mTop[size_t(parent.row())];
  if (row >= int(folder.children.size())) return {};
  return createIndex(row, column, quintptr(parent.row() + 1));
}

// Undoes the plus one made in index. The parent is given in column 0, the only column for which
// rowCount reports children.
QModelIndex BudgetGridModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kTopLevel) return {};
  return createIndex(int(child.internalId() - 1), 0, kTopLevel);
}

int BudgetGridModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return int(mTop.size());
  if (parent.internalId() != kTopLevel || parent.column() != 0) return 0;
  return int(mTop[size_t(parent.row())].children.size());
}

int BudgetGridModel::columnCount(const QModelIndex&) const { return mSeparate ? 13 : 2; }

// Column 0 is the name and column n shows amounts[n - 1]. Unknown roles and indexes without a row
// give an empty value, which leaves the choice to the view.
QVariant BudgetGridModel::data(const QModelIndex& index, int role) const {
  const GridRow* row = RowAt(index);
  if (!row) return {};
  const int column = index.column();
  const bool amountRow = row->kind == RowKind::Category || row->kind == RowKind::AddedCategory;
  switch (role) {
    case Qt::DisplayRole:
      if (column == 0) return row->name;
      if (!amountRow) return {};
      return AmountText(row->amounts[size_t(column - 1)]);
    case Qt::EditRole:
      // An edit starts from the absolute value without grouping.
      if (!amountRow || column == 0) return {};
      {
        Currency a = row->amounts[size_t(column - 1)];
        if (a < Currency()) a = -a;
        return Entities::FormatAmountForEditing(a, -1);
      }
    case Qt::TextAlignmentRole:
      // January, or the one amount, keeps the grid's own alignment; the months right-align.
      if (column >= 2 && amountRow) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole: {
      QFont font;
      font.setPointSize(mFontSize);
      if (row->kind == RowKind::Folder) {
        font.setBold(column == 0);
      } else if (amountRow) {
        // A name is emphasised when any shown amount is non-zero, an amount cell only for its own
        // value. A negative amount is emphasised too, although hasAmount would not count it.
        bool nonZero = false;
        if (column == 0) {
          for (int m = 0; m < AmountColumns(); ++m)
            nonZero |= row->amounts[size_t(m)] != Currency();
        } else {
          nonZero = row->amounts[size_t(column - 1)] != Currency();
        }
        if (nonZero) {
          font.setBold(true);
          font.setPointSize(mFontSize + 1);
        }
      }
      return font;
    }
    case Qt::ForegroundRole:
      if (row->kind == RowKind::Folder) return mColors.folderText;
      // Zero amounts keep the view's default colour.
      if (amountRow && column >= 1 && row->amounts[size_t(column - 1)] != Currency())
        return row->expense ? mColors.debit : mColors.credit;
      return {};
    case Qt::BackgroundRole:
      if (row->kind == RowKind::Folder) return mColors.folderBack;
      return {};
    default:
      return {};
  }
}

// Takes a typed text, not a number: ReadTypedAmount parses it, and a refusal is announced through
// AmountRefused while the cell keeps its value.
bool BudgetGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || index.column() < 1 || !IsAmountRow(index)) return false;
  GridRow* row = rowAt(index);
  const QString text = value.toString();
  QString refusal;
  const std::optional<Currency> amount = ReadTypedAmount(text, &refusal);
  if (!amount) {
    emit AmountRefused(refusal);
    return false;
  }
  Currency& cell = row->amounts[size_t(index.column() - 1)];
  // The new amount has to be in the row before Totals is called, because Totals reads the rows
  // themselves; the old value is held so that a refusal can put it back.
  const Currency before = cell;
  cell = *amount;
  // A larger amount that takes the editor's totals past the money type is refused like one
  // typed too large; a smaller one is taken, so a file holding such totals can be mended.
  const GridTotals totals = Totals(Currency());
  // Totals already too large do not block a reduction: going from 900 to 500 is accepted even if
  // the sum is still beyond the type, while 900 to 950 is refused.
  if ((!totals.income || !totals.expense) && *amount > before) {
    cell = before;
    emit AmountRefused(MoneyText::RefusalMessage(
        {MoneyText::AmountReading::TooLarge, Currency()}, text));
    return false;
  }
  // Starts at the name cell, whose weight and size may change with this amount.
  emit dataChanged(index.siblingAtColumn(0), index);
  emit AmountsEdited();
  return true;
}

Qt::ItemFlags BudgetGridModel::flags(const QModelIndex& index) const {
  const GridRow* row = RowAt(index);
  if (!row) return Qt::NoItemFlags;
  // Folders and separators stay enabled but can be neither selected nor edited.
  if (row->kind == RowKind::Folder || row->kind == RowKind::Separator) return Qt::ItemIsEnabled;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (index.column() >= 1) f |= Qt::ItemIsEditable;
  return f;
}

QVariant BudgetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(section >= 2 ? Qt::AlignRight | Qt::AlignVCenter
                                            : Qt::AlignLeft | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  if (section == 0) return UI::SmartTitleCase(Strings::kCategory());
  if (mSeparate) {
    const QString months[] = {Strings::kJanuary(), Strings::kFebruary(), Strings::kMarch(),
                              Strings::kApril(),   Strings::kMay(),      Strings::kJune(),
                              Strings::kJuly(),    Strings::kAugust(),   Strings::kSeptember(),
                              Strings::kOctober(), Strings::kNovember(), Strings::kDecember()};
    // Cuts the month's name to three characters before the casing is applied, so "January" shows
    // as "Jan".
    if (section >= 1 && section <= 12) return UI::SmartTitleCase(months[section - 1].left(3));
    return {};
  }
  return section == 1 ? mAmountCaption : QVariant();
}

// Only the single amount column has a settable caption. It is stored even while separate months
// are shown, when headerData uses the month names instead, and it outlasts Populate.
bool BudgetGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                    int role) {
  if (orientation != Qt::Horizontal || section != 1 || role != Qt::DisplayRole) return false;
  mAmountCaption = value.toString();
  emit headerDataChanged(orientation, 1, 1);
  return true;
}

}  // namespace Budgets
