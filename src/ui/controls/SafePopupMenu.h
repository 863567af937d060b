// The popup menu of the editors and import windows whose rows are names from the data file.
// A combo box shows "&" literally, so a row keeps its text unchanged and a name with an
// ampersand shows as stored.
#pragma once

#include <QComboBox>

class SafePopupMenu : public QComboBox {
  Q_OBJECT

 public:
  explicit SafePopupMenu(QWidget* parent = nullptr) : QComboBox(parent) {}
  void AddRow(const QString& text) { addItem(text); }
};
