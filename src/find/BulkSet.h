// The bulk set of one field on the transactions of a list's selected rows: the window that asks
// the value (BulkWindow) and the routine that writes it (UI::OpenSetBulkWindow).
#pragma once

#include <QDate>
#include <QStringList>

#include "ui/ButtonResultWindow.h"

class CategoryComboBox;
class ColonLabel;
class CustomDateControl;
class CustomListBox;
class OKCancelButtonsContainer;
class QLineEdit;
class TagFieldContainer;

namespace Data {
struct BulkEditResult;
}

// Asks for one new value of one field; it writes nothing into transactions. Only the chosen
// field's control is shown, under the label.
class BulkWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  enum class FieldKind { Memo, Payee, Category, Number, Tags, Date };
  explicit BulkWindow(FieldKind type, QWidget* parent = nullptr);

  // Fills the chosen control from the data file; a database error is reported and raised
  // (Data::CWDatabaseException), and the window is then not shown.
  void Initialize();

  const FieldKind Type_;
  // The value chosen by OK: ID in payee and category mode (0 for a blank combo), Text_ in memo
  // and number mode, TagIDs in tags mode, TransactionDate in date mode.
  qint64 ID = 0;
  QString Text_;
  QStringList TagIDs;
  QDate TransactionDate;

  ColonLabel* FieldLabel = nullptr;
  QLineEdit* Field = nullptr;
  CategoryComboBox* Combo = nullptr;
  OKCancelButtonsContainer* OKCancelButtonsContainer1 = nullptr;
  TagFieldContainer* TagFieldContainer1 = nullptr;
  CustomDateControl* CustomDateControl1 = nullptr;

  // Every way out passes here: typed tag text becomes tokens first. Never keeps the window.
  bool Event_CancelClose() override;

 protected:
  void Open() override;

 private:
  void OKCancelButtonsContainer1_OKAction();
  // False (and the window stays open) when the value is not usable yet.
  bool AcceptValue();
  void FinishTagEntry();
};

namespace UI {

struct BulkSetResult {
  bool changed = false;  // the value was written
  QStringList ids;       // the transactions it was written to
  // One line of what the command did, for the caller to show where its window tells such
  // things; empty when it was cancelled or its failure has been shown.
  QString done;
};

// What the user is told after a bulk set of the field: how many of the chosen transactions took
// the value and which were left and why; empty when none was left.
QString BulkSetMessage(BulkWindow::FieldKind type, const Data::BulkEditResult& result);

// The same in one line, said in every case: how many took the value, and how many were left
// for which reasons; "Nothing was changed" when none took it.
QString BulkSetDone(BulkWindow::FieldKind type, const Data::BulkEditResult& result);
// Said when the selection held no transaction to set (only projected reminders, the entry row).
QString BulkSetNoTransaction();

// Exactly one of the six field flags is true. With no row selected: "No item is selected".
// Projected reminder rows and rows of no transaction are passed over. The caller refreshes
// the list.
BulkSetResult OpenSetBulkWindow(CustomListBox& list, bool category, bool memo, bool number,
                                bool payee, bool tags, bool date, bool findResults);

}  // namespace UI
