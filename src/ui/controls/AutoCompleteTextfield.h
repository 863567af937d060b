// The type-ahead combo box: an editable combo box that, while the user types, shows the stored
// items matching the typed text in a popup list right under the field. Choosing a suggestion
// puts the whole item into the field. Its own drop-down menu stays; the menu and the popup
// never show together. Every combo box of the program derives from it.
#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>

#include "ui/controls/OpenableControl.h"

class AutoComplete_Container;
class QTimer;

class AutoCompleteTextfield_Class : public QComboBox, public OpenableControl {
  Q_OBJECT

 public:
  explicit AutoCompleteTextfield_Class(QWidget* parent = nullptr);
  ~AutoCompleteTextfield_Class() override;

  // Rows the popup shows before its list scrolls.
  qint64 ACListbox_MaxRows = 9;
  // 0: an item matches when it begins with the typed text; 1: when it holds it anywhere.
  qint64 SearchStartPosition = 0;
  // 1: the popup shows whole items.
  qint64 UseWordSegments = 0;
  // The popup's list in the small system font with 18-point rows.
  bool SmallSystemFont = false;

  // A row of the menu that is also a searchable item.
  void AddRow(const QString& text);
  // A row of the menu unless notInMenu, a searchable item unless notSearchable.
  void AddRowSpecial(const QString& text, bool notInMenu, bool notSearchable);
  // Every menu row, the popup's rows and the searchable items. The typed text stays.
  void DeleteAllRows();
  // Takes one row out of the menu and out of what typing completes to.
  void DeleteRow(int index);
  // The focus into the field with the caret after the last character.
  void SetCursorToEnd();

  QString Text() const { return currentText(); }
  // The text as a disabled field draws it: from its start, ending in "…" where it is cut.
  QString ShownText() const;
  void SetText(const QString& text) { setEditText(text); }

  // The popup, once the first search has made it; and whether it is on screen.
  AutoComplete_Container* AutoCompleteContainer() const;
  bool popupShown() const;
  // The items the typed text finds, in the order they are offered.
  QStringList SearchFor(const QString& text);

  void showPopup() override;
  void hidePopup() override;

 signals:
  void Change();
  void Errors(const QString& message);
  // An owner sets *handled to take the key or the click.
  void KeyDown(const QString& key, bool* handled);
  void LostFocus();
  void MouseDown(qint64 x, qint64 y, bool* handled);
  void Open();
  void TextChanged();

 protected:
  // The points where the class tells its subclasses and owners; a subclass that works on an
  // event overrides these and calls the base to reach the owner.
  virtual bool raiseKeyDown(const QString& key);
  virtual bool raiseMouseDown(qint64 x, qint64 y);
  virtual void raiseLostFocus() { emit LostFocus(); }
  virtual void raiseOpen() { emit Open(); }

  void doOpen() override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Where the line edit draws its text.
  QRect textRoom() const;
  friend class AutoComplete_Container;

  // The key handling; true when the key is consumed.
  bool handleKeyDown(const QString& key);
  bool handleMouseDown(qint64 x, qint64 y);
  void handleTextChanged();
  void CloseAutocomplete();
  void ClosePopup();
  void HandleLostFocus();
  bool IsPopped() const { return mPopped; }
  QStringList whatToDisplay(const QStringList& found) const { return found; }
  // Places the popup under the field for the suggestions it shows, rowsShown of them in sight.
  void placeContainer(const QStringList& shown, int rowsShown);
  // Adds a menu row without letting Qt make it the current row of an empty combo box.
  void addMenuRow(const QString& text);

  QStringList AutoCommandMainList;
  QPointer<AutoComplete_Container> mContainer;
  bool mIgnoreTextChange = true;
  bool mPopped = false;
  bool mFilling = false;  // rows being added or removed: the text change is ours
  QTimer* mTimer2 = nullptr;
};
