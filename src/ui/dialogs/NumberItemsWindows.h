// The editor of the check-number presets (ATM, EFT, POS, ...) that Number fields offer: the
// manager window lists them with Add and Delete, the add dialog asks for one new preset. Every
// change goes to the settings row of the open data file at once.
#pragma once

#include <QStringList>

#include "ui/ButtonResultWindow.h"
#include "ui/controls/HighContrastFriendlyWindow.h"

class CustomListBox;
class OKCancelButtonsContainer;
class QLineEdit;
namespace Data {
class CWDatabase;
}

namespace NumberItemsList {
// The presets the Number choosers offer, sorted; a database error is reported and raised.
QStringList storedPresets(Data::CWDatabase& db);
}  // namespace NumberItemsList

class NumberItemsManagerWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit NumberItemsManagerWindow(QWidget* parent = nullptr);

  // Refills the list from the data file; a database error passes on to the caller.
  void PopulateItems();

  CustomListBox* ItemList;
  // Its OK button is Add (the default button), its Cancel button Delete (not Escape's).
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 protected:
  void Open() override;

 private:
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();
};

class NumberItemWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit NumberItemWindow(QWidget* parent = nullptr);

  // The entry as last saved or attempted.
  QString Item() const { return mItem; }

  QLineEdit* ItemField;
  // OK is Save (Return), Cancel is Escape's.
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 protected:
  void Open() override;
  // Every way out (Save, Cancel, Escape, quitting) asks here; typed text is not dropped
  // without a question.
  bool Event_CancelClose() override;

 private:
  void ItemField_TextChange() { mChanged = true; }
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction() { close(); }
  void refuse(const QString& message);

  QString mItem;
  bool mChanged = false;
};
