// The bulk set of one field on the transactions of a list's selected rows: the window that asks
// the value (BulkWindow) and the routine that writes it (UI::OpenSetBulkWindow).
#pragma once

#include <QDate>
#include <QStringList>

#include "ui/ButtonResultWindow.h"

class CustomComboBox;
class CustomDateControl;
class CustomListBox;
class OKCancelButtonsContainer;
class QLineEdit;
class TagFieldContainer;

class BulkWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  enum class Field { Category, Memo, Number, Payee, Tags, Date };
  explicit BulkWindow(Field field, QWidget* parent = nullptr);

  Field mField;
  // The value chosen by OK.
  QDate mDate;
  QString mText;  // number or memo
  qint64 mCategoryId = 0;
  qint64 mPayeeId = 0;
  QStringList mTagIds;

  CustomDateControl* DateField = nullptr;
  QLineEdit* TextField = nullptr;
  CustomComboBox* PayeeCombo = nullptr;
  CustomComboBox* CategoryCombo = nullptr;
  TagFieldContainer* TagFieldContainer1 = nullptr;
  OKCancelButtonsContainer* OKCancelButtonsContainer1 = nullptr;

  // OK: false (and the window stays open) when the value is not usable yet.
  bool AcceptValue();

 protected:
  void Open() override;

 private:
  void OKCancelButtonsContainer1_OKAction();
};

namespace UI {

struct BulkSetResult {
  bool changed = false;  // the value was written
  QStringList ids;       // the transactions it was written to
};

// Exactly one of the six field flags is true. With no row selected: "No item is selected".
// Projected reminder rows and rows of no transaction are passed over. The caller refreshes
// the list.
BulkSetResult OpenSetBulkWindow(CustomListBox& list, bool category, bool memo, bool number,
                                bool payee, bool tags, bool date, bool findResults);

}  // namespace UI
