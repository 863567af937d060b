// The list box's internal pieces: the delegate that paints a cell through the list's paint
// events, the header that paints headings through HeaderContentPaint, the scroll bars, and the
// line edit of an in-cell edit.
#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <array>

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
  // A text's width in `font`, the list's `base` font in the cell's `style`: kept while the
  // list's font and the screen's resolution stay, so a repaint after a scroll or an added row
  // measures only the texts it had not shown before.
  int placedWidth(const QFont& base, int style, const QFont& font, const QString& text) const;

  // A text cut to a room, with its "…", and the cut text's width.
  struct Cut {
    QString text;
    int width = 0;
  };
  // `text` in `font` cut to `room`: kept as the widths are, so a repaint of a narrow column
  // does not shape every cut text twice again.
  const Cut& cutText(int style, const QFont& font, const QString& text, int room) const;
  struct CutKey {
    QString text;
    int room = 0;
    bool operator==(const CutKey& o) const { return room == o.room && text == o.text; }
  };
  friend size_t qHash(const CutKey& key, size_t seed) { return qHashMulti(seed, key.text, key.room); }

  ListBox* mList;
  mutable QFont mPlacedFont;
  mutable qreal mPlacedDpi = 0;
  mutable qsizetype mPlacedCount = 0;
  mutable std::array<QHash<QString, int>, 8> mPlacedWidths;  // by style
  mutable std::array<QHash<CutKey, Cut>, 8> mCutTexts;       // by style
};

class ListBoxHeader : public QHeaderView {
 public:
  explicit ListBoxHeader(ListBox* list);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  ListBox* mList;
};

// A list's scroll bar. Every layout of a list stacks both of its bars again, which draws them
// again though they show what they showed; the bar then puts up the picture it drew last, as
// long as it looks the same and is neither pointed at nor pressed (looks the bar keeps to itself).
// The face a list's scroll bar draws its thumb in: plainly apart from its groove, darker on a
// light look and lighter on a dark one, so that the thumb never reads as the track.
QColor ScrollThumbFace(const QPalette& palette);

class ListBoxScrollBar : public QScrollBar {
 public:
  explicit ListBoxScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void paintThumbFace(QPainter& painter, const QStyleOptionSlider& option) const;

  struct Look {
    QStyleOptionSlider option;
    qint64 palette = 0;
    qreal ratio = 0;
    const QStyle* style = nullptr;
    bool operator==(const Look& o) const;
  };
  QPixmap mPicture;
  Look mLook;
  bool mPressed = false;
};

// Gives `view` `bar` as its bar of the bar's orientation, joined to the view's own handlers,
// which the scroll area does not join to a new bar.
void SetListScrollBar(QAbstractItemView& view, QScrollBar* bar);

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
