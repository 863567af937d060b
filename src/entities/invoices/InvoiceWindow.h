// InvoiceWindow: the invoice editor. It fills its form from one Invoices row (or from the last
// invoice's sender for a new one), keeps the line items in its grid, checks the form, makes a
// new customer a payee and saves through Invoices::SaveInvoice. The logo buttons write the
// data file's one logo at once. Its result is 0 when it saved and 1 otherwise, never 2.
#pragma once

#include <QSize>
#include <QString>

#include "ui/WindowFrames.h"
#include "entities/invoices/Invoice.h"
#include "ui/ButtonResultWindow.h"

class ColonCheckBox;
class ColonLabel;
class CustomComboBox;
class CustomDateControl;
class CustomHelpButton;
class CustomListBox;
class CustomPushButton;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RecordButtonsContainer;

namespace Platform {
class AnchorLayout;
}

class InvoiceWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // id: the invoice's ID, -1 for a new one. The Add more button is hidden whatever
  // hideAddMore says: this window never records and opens another.
  explicit InvoiceWindow(qint64 id, bool hideAddMore = false, QWidget* parent = nullptr);
  ~InvoiceWindow() override;

  // The grid's columns.
  enum Column { kProduct = 0, kDescription = 1, kQuantity = 2, kPrice = 3, kAmount = 4 };

  const qint64 mItemId;
  // Something the user typed or chose since the form was filled.
  bool mChanged = false;
  Preferences::WindowStateFlags mState;

  QGroupBox* FromBox;
  ColonLabel* FromLabel;
  QLineEdit* FromField;
  ColonLabel* ToAddressLabel;  // beside FromAddressField, as the design names it
  QPlainTextEdit* FromAddressField;
  CustomPushButton* btnLogo;
  CustomPushButton* btnClearLogo;
  QGroupBox* ToBox;
  ColonLabel* ToLabel;
  CustomComboBox* ToCombo;
  ColonLabel* FromAddressLabel;  // beside ToAddressField
  QPlainTextEdit* ToAddressField;
  ColonLabel* NumberLabel;
  CustomComboBox* NumberCombo;
  ColonLabel* DateLabel;
  CustomDateControl* DateField;
  ColonLabel* DueDateLabel;
  CustomDateControl* DueDateField;
  CustomListBox* InvoiceList;
  QPushButton* btnDeleteLine;
  QPushButton* btnAddLine;
  ColonLabel* MessageLabel;
  QPlainTextEdit* MessageField;
  CustomHelpButton* HelpButton;
  ColonCheckBox* PaidCheck;
  CustomDateControl* PaidDate;
  RecordButtonsContainer* RecordButtonsContainer1;

  bool Event_CancelClose() override;

  // Filling the form, the number and customer choosers.
  void PopulateInvoiceFields();
  void NumberCombo_TextChanged();
  void ToCombo_Change();

  // The grid and its buttons.
  void btnAddLine_Action();
  void btnDeleteLine_Action();
  // Opens `column` of line `row` for typing, that line then the one chosen.
  void editLine(int row, int column);
  bool InvoiceList_CellClick(int row, int column);
  bool InvoiceList_CellKeyDown(int row, int column, const QString& key);
  void InvoiceList_CellAction(int row, int column);
  // Appends a line with those cells, its amount worked out.
  void AddLine(const QString& product, const QString& description, const QString& quantity,
               const QString& price);
  // The line's amount cell from its quantity and price as they stand.
  void UpdateLineAmount(int row);

  // The logo.
  void btnLogo_Action();
  void btnClearLogo_Action();

  // Checking and saving.
  bool ValidateInvoiceInput();
  // The form as an invoice value (the customer as ToCombo's selected row).
  Invoices::Invoice InvoiceFromForm() const;
  void RecordButtonsContainer1_RecordAction();
  void RecordButtonsContainer1_CancelAction();

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void connectHandlers();
  void setUpGrid();
  void markChanged() { mChanged = true; }
  int decimals() const;
  // The grid's columns fitted to its texts in the grid's room (InvoiceWindowRoom::GridRoles).
  void fitGrid();
  // At the first showing: the window grown within its screen for what its grid's texts and its
  // two names lack as they were filled in (InvoiceWindowRoom::WindowWidth).
  void takeOpeningWidth();
  // A line left, changed or added: the grid fitted to its lines and the window grown for what
  // they lack within its owner and screen (InvoiceWindowRoom::LinesWidth); under a pressed
  // button, once it is released.
  void fitLines();
  void takeLinesWidth();
  // The window `wanted` wide, its centre kept on its screen.
  void widenTo(int wanted);
  // The window's first size where no size the user gave was stored: its grid's lines whole
  // within its owner and screen. True when it changed.
  bool takeFirstSize();
  // The owner's frame within the screen's free area, less the window manager's frame: the most
  // the window takes (empty: no screen known).
  QSize roomOverOwner() const;
  // The grid's heading and frame, and the grid placed in whole rows.
  int gridChrome() const;
  void placeGridRows();
  // What the sender's or the customer's name lacks in its field at the window's least width.
  int nameLacks(const QWidget& field, const QLineEdit& edit) const;
  // The room beyond the least width shared by the two name fields for their names as they
  // stand (InvoiceWindowRoom::SenderShare); done when the window opens or is resized, never
  // while the user types.
  void shareNameRoom();
  // The two boxes placed by the share: the sender's fields widened by it, the customer's box
  // moved right by it and narrowed by as much.
  void placeNameFields();

  Platform::AnchorLayout* mLayout = nullptr;
  // What ToAddressField held when the form was filled: a customer's stored address is
  // rewritten only by a new invoice or an edited one.
  QString mFilledToAddress;
  bool mClosed = false;
  // The window has taken its opening width.
  bool mOpened = false;
  // The width it opened with or last widened to for its lines: any other the user gave.
  int mWidthSet = -1;
  // The width it opened with, before its lines widened it.
  int mOpenedWidth = -1;
  // Its lines' width waits for a pressed button's release.
  bool mLinesWidthWaits = false;
  // The sender's share of the room beyond the least width, and the width it was given for.
  int mSenderShare = 0;
  int mSharedWidth = -1;
  // The grid's text size at the normal text size (0: the font's own).
  int mNormalGridTextSize = 0;
  // Where the grid's rows last stood scrolled.
  int mRowsScrolled = 0;
};

namespace UI {

// Opens the invoice editor on the invoice (-1: a new one) modally over the parent (the main
// window that asked; the frontmost one when null) and, when it saved, refreshes every main
// window on the data file. Answers the window's result: 0 saved, 1 not.
qint64 OpenInvoiceWindow(qint64 invoiceId, QWidget* parent = nullptr);

}  // namespace UI

namespace Entities {

// Registers "InvoiceWindow": a new, hidden invoice window for an invoice ID (-1 for a new one).
void InstallInvoiceWindows();

}  // namespace Entities
