// The combo boxes of payees, numbers and similar choices (CustomComboBox) and of categories
// and transfer accounts (CategoryComboBox). Both offer whole items as the user types, from the
// start of an item, or for categories anywhere in it; leaving the field or opening its menu
// brings the selected row in line with the typed text.
#pragma once

#include "ui/controls/AutoCompleteTextfield.h"

class QTimer;

class CustomComboBox : public AutoCompleteTextfield_Class {
  Q_OBJECT

 public:
  explicit CustomComboBox(QWidget* parent = nullptr);

 protected:
  void raiseOpen() override;
  bool raiseKeyDown(const QString& key) override;
  bool raiseMouseDown(qint64 x, qint64 y) override;
  void raiseLostFocus() override;
  // Tells the owner the control has opened; a subclass sets its modes here first.
  virtual void raiseOwnOpen() { emit Open(); }

 private:
  // 100 ms after the menu opened: the selection made to agree with the text, and the menu
  // scrolled to it.
  void foo();
  void startTimer();

  QTimer* mTimer = nullptr;
};

class CategoryComboBox : public CustomComboBox {
  Q_OBJECT

 public:
  using CustomComboBox::CustomComboBox;

 protected:
  void raiseOwnOpen() override;
};
