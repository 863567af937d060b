// SearchField: the search box of the pages: a hint shown while it is empty, a search icon at its
// left and a clear button at its right. TextChanged is raised on every change of the text (each
// keystroke, the clear button or Escape, and text set by code); Pressed on Return, Enter, a
// click on the icon or the clear button (after the text is emptied). KeyDown may swallow a key by
// answering true; KeyUp follows every released key. Recent searches are kept as settings only: no
// page turns that menu on, so none is shown.
#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

class QAction;
class QIcon;

namespace Platform {

// The magnifying glass the search fields show at their left.
QIcon SearchFieldIcon();

class SearchField : public QLineEdit {
  Q_OBJECT

 public:
  explicit SearchField(QWidget* parent = nullptr);

  QString Hint() const { return placeholderText(); }
  void Hint(const QString& hint) { setPlaceholderText(hint); }
  QString Text() const { return text(); }
  // Raises TextChanged when the text differs.
  void Text(const QString& text) { setText(text); }

  // Raises Pressed as Return does.
  void Press();
  // Empties the field as the clear button does.
  void Clear() { clear(); }

  // Recent-searches settings; kept for the pages that set them, no menu is built from them.
  bool AllowRecentItems = false;
  int MaximumRecentItems = -1;
  QString RecentItemsValue;
  QString ClearMenuItemValue;

  // Keys as the list box reports them (platform/listbox/KeyText.h). Answering true keeps the key
  // from the field.
  std::function<bool(const QString& key)> onKeyDown;
  std::function<void(const QString& key)> onKeyUp;

  QAction* SearchIconAction() const { return mSearchIcon; }
  // The clear button's action, or null while the field is empty.
  QAction* ClearButtonAction() const;

 signals:
  void TextChanged();
  void Pressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  QAction* mSearchIcon = nullptr;
  QAction* mClearButton = nullptr;
};

}  // namespace Platform
