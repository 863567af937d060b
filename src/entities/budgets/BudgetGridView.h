// The budget editor's grid on screen: folders always open and deaf to the mouse, a click on a
// category row editing its amount (the name column edits the first amount), as F2, Return or a
// digit typed on its selected row does; Return and Tab
// moving the edit between the amount cells of category rows only, and in the twelve-month
// layout the arrow at the left of January that copies it to every month.
#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <functional>

namespace Budgets {

class BudgetGridModel;

// What a key does on a selected amount row while no cell is being edited: F2, Return and keypad
// Enter open the row's amount edit, a digit or the decimal point opens it and types itself over
// the amount; anything else (and any key with Control, Alt or Meta) is the list's own.
enum class RowKey { ListOwn, OpenEdit, OpenAndType };
RowKey RowKeyOf(int key, const QString& text, Qt::KeyboardModifiers modifiers,
                const QString& decimalPoint);

// The grid's column widths in a list whose rows are `viewport` wide. Figures and their headings
// read whole: every amount column is at least amountNeed wide, the first one the copy arrow
// wider. When everything fits, the names take what they want and the amounts share the rest;
// otherwise the names give way (ending in "…") down to their floor (never above what they
// want), and only below that the grid scrolls sideways.
struct GridColumnWidths {
  int name = 0;
  int amount = 0;  // each amount column, the first one without its arrow
  bool scrolls = false;
  bool operator==(const GridColumnWidths&) const = default;
};
GridColumnWidths FitGridColumns(int viewport, int nameWant, int nameFloor, int amountNeed,
                                int amountColumns, int arrow);

class BudgetGridView : public QTreeView {
  Q_OBJECT

 public:
  explicit BudgetGridView(QWidget* parent = nullptr);

  BudgetGridModel* Model() const;
  void setGridModel(BudgetGridModel* model);

  // Opens the edit of an amount cell (the name column stands for the first amount).
  void EditCell(const QModelIndex& index);
  // Moves the edit from the cell by Return (down, Shift up) or Tab (right, Shift left); false
  // when there is no cell to go to.
  bool MoveEdit(const QModelIndex& from, bool tab, bool backwards);
  // The open cell editor, or null.
  QWidget* OpenEditor() const;
  // The columns by FitGridColumns: the names want their widest text and 50 more, their floor
  // holds the heading and about sixteen characters; an amount column needs its widest figure
  // or heading.
  void FitColumns();

  // Answers whether to copy January to every month; the default asks the user.
  std::function<bool()> confirmCopy;

 signals:
  void CopiedToAllMonths();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

 private:
  friend class BudgetAmountDelegate;
  QPersistentModelIndex mEditing;
};

// The amount editor of a cell: digits, at most ten before the decimal separator and four
// after it, no sign; opened with the whole text selected.
class BudgetAmountDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit BudgetAmountDelegate(BudgetGridView* view);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  BudgetGridView* mView;
};

}  // namespace Budgets
