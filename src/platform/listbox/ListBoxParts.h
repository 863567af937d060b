// The list box's internal pieces: the delegate that paints a cell through the list's paint
// events, the header that paints headings through HeaderContentPaint, and the line edit of an
// in-cell edit.
#pragma once

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace Platform {

class ListBox;

// Where the pieces of a cell go, relative to the cell's top-left corner.
struct CellLayout {
  QRect disclosure;  // the folder triangle (empty when none)
  QRect picture;     // the row picture (empty when none)
  QRect checkBox;    // the check box (empty when none)
  int textLeft = 0;  // where the text area starts
};

class ListBoxDelegate : public QStyledItemDelegate {
 public:
  explicit ListBoxDelegate(ListBox* list);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Paints one cell (or, for a row past the last, its empty slot) in viewport coordinates.
  void paintCell(QPainter* painter, const QRect& rect, int row, int column,
                 bool withText = true) const;

  static constexpr int kIndent = 16;
  static constexpr int kPadding = 4;

 private:
  void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}

  ListBox* mList;
};

class ListBoxHeader : public QHeaderView {
 public:
  explicit ListBoxHeader(ListBox* list);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  ListBox* mList;
};

class ListBoxCellEditor : public QLineEdit {
 public:
  explicit ListBoxCellEditor(ListBox* list);
  void detach() { mList = nullptr; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  ListBox* mList;
};

}  // namespace Platform
