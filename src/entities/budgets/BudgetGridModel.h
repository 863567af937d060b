// The budget editor's grid as data: typed rows (the income, expense and transfer folders with
// their category rows, a separator after each folder, and categories added from the editor at
// the top) holding amounts per month. Texts are made for display only; typed amounts are read
// by the one amount reader of the editors and kept in the base currency's decimals.
#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <optional>
#include <vector>

#include "entities/budgets/BudgetStore.h"

namespace Budgets {

enum class RowKind { Folder, Category, Separator, AddedCategory };

struct GridRow {
  RowKind kind = RowKind::Category;
  Folder folder = Folder::Expense;  // a folder's group
  qint64 categoryId = 0;            // Accounts.ID of a category or account row
  qint64 itemId = -1;               // the stored BudgetItems row, -1 for none yet
  QString name;
  bool expense = false;  // counts among the expenses (expense categories and accounts)
  MonthAmounts amounts{};
  std::vector<GridRow> children;  // a folder's category rows
};

// Each total is nothing when it is beyond the money type.
struct GridTotals {
  std::optional<Currency> income;
  std::optional<Currency> expense;  // the unbudgeted amount included
  std::optional<Currency> difference() const {
    if (!income || !expense) return std::nullopt;
    return Currency::checkedSub(*income, *expense);
  }
};

// The colours the grid paints with, chosen by the appearance.
struct GridColors {
  QColor credit, debit, folderText, folderBack;
};

class BudgetGridModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit BudgetGridModel(QObject* parent = nullptr);

  // Rebuilds the grid: each folder with its candidates, then the stored items written into
  // the rows of their categories (a later item of one category wins; an item without a row is
  // left alone). keepItemIds false makes every row new, as for a copy of another budget.
  void Populate(const std::vector<BudgetCandidate>& candidates,
                const std::vector<StoredItem>& stored, bool separateMonths, bool keepItemIds);
  // A newly created category at the very top, outside the folders, with no amount yet.
  QModelIndex AddCategoryRow(qint64 categoryId, const QString& name, bool expense);
  // February to December take January's amount.
  void CopyFirstMonthToAll(const QModelIndex& index);

  bool SeparateMonths() const { return mSeparate; }
  int AmountColumns() const { return mSeparate ? 12 : 1; }

  // The row behind an index, or null for an invalid one.
  const GridRow* RowAt(const QModelIndex& index) const;
  bool IsAmountRow(const QModelIndex& index) const;
  // The rows that hold amounts, top to bottom.
  QList<QModelIndex> AmountRows() const;
  // Every category row as an item of the draft.
  std::vector<BudgetItemDraft> Items() const;
  // Income and expense: a row counts when one of its amounts is above zero, and adds its
  // first amount.
  GridTotals Totals(Currency unbudgeted) const;

  // The amount a typed text stands for, read as the transaction form reads it (an empty text
  // is 0), kept in the base currency's decimals, half away from zero. Nothing, with the
  // form's message in refusal, for no number, one beyond the money type or a negative one.
  static std::optional<Currency> ReadTypedAmount(const QString& text, QString* refusal = nullptr);
  static QString NegativeAmountMessage();
  static QString AmountText(Currency amount);

  void setColors(const GridColors& colors);
  void setBaseFontSize(int points) { mFontSize = points; }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                     int role) override;

 signals:
  // An amount changed by an edit or a copy.
  void AmountsEdited();
  // A typed amount was refused and the cell kept; the message says why.
  void AmountRefused(const QString& message);

 private:
  GridRow* rowAt(const QModelIndex& index);
  bool hasAmount(const GridRow& row) const;

  std::vector<GridRow> mTop;
  bool mSeparate = false;
  QString mAmountCaption;
  GridColors mColors;
  int mFontSize = 12;
};

}  // namespace Budgets
