// The suggestion popup of a type-ahead combo box: a small panel with one list, placed in the
// field's window right under the field. It takes the pointer and the keys inside its list and
// hands the user's choice, or cancellation, back to the field, then hides itself.
#pragma once

#include <QPointer>
#include <QWidget>

class AutoCompleteTextfield_Class;
class QListWidget;
class QTimer;

class AutoComplete_Container : public QWidget {
  Q_OBJECT

 public:
  explicit AutoComplete_Container(QWidget* parent = nullptr);

  // The field that owns the popup.
  QPointer<AutoCompleteTextfield_Class> pAutoCompleteTextField;
  QListWidget* AC_Listbox;

  void DeleteAllRows();
  // Hides the popup; with refocus the field first takes the focus, caret at the end.
  void UserCanceled(bool refocus);
  // Puts the row's item into the field (row -1: the only row of a one-row list), gives the
  // field the focus with the caret at the end and hides the popup.
  void UserSelected(qint64 row);

  void AddRow(const QString& text);
  int rowHeight() const { return mRowHeight; }
  // The small system font with 18-point rows: the list's own font made smaller, once.
  void useSmallSystemFont();
  // What the popup takes across beside a row's text: the row's insets, the list's frame and
  // the panel's margins round the list.
  int RoomBesideText() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void foo2();
  bool listKeyDown(QKeyEvent* event);

  int mRowHeight = 24;
  bool mSmallFont = false;
  QTimer* mTimer2 = nullptr;
};
