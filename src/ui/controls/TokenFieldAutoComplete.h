// The token field's floating list of matching tokens: a child of the field's window, raised
// above the window's other controls, placed under the field's holder; it never takes the
// focus by showing. Return or a click chooses a row, Escape or Up on the first row hides it.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QWidget>
#include <tuple>

class QListWidget;

class TokenFieldAutoCompleteListBoxCC : public QWidget {
  Q_OBJECT

 public:
  explicit TokenFieldAutoCompleteListBoxCC(QWidget* window);

  QListWidget* L() const { return mList; }
  // Rows: the token's text, its tag and its colour (an invalid colour for none).
  void Fill(const QList<std::tuple<QString, QString, QColor>>& rows);
  bool MouseIsWithin() const { return mMouseIsWithin; }
  // The focus into the list, its first row selected when none is.
  void ReceiveFocus();
  // The tags of the rows, top to bottom.
  QStringList RowTags() const;
  // The width of the widest row's text in the list's font, each text measured once while the
  // font stays: a keystroke among thousands of tags refills the list with most of the same.
  int WidestRowText() const;
  // What the list takes across beside a row's text: the row's text margins and the frame.
  int RoomBesideText() const;
  // Whether rows this many scroll in a list this high.
  bool RowsScroll(int rows, int height) const;

 signals:
  void SelectedAutoComplete(QObject* sender, const QString& tag);
  void WantsHide(QObject* sender);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void fillRows(const QList<std::tuple<QString, QString, QColor>>& rows);

  QListWidget* mList;
  QList<std::tuple<QString, QString, QColor>> mRows;  // as the list shows them
  bool mMouseIsWithin = false;
  mutable QHash<QString, qreal> mTextWidths;  // in mWidthsFont
  mutable QFont mWidthsFont;
};
