// The invoice window's form: filling it, the next number and the customer's address, the
// line-item grid, the logo buttons, the checks before saving, and Save.
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/App.h"
#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "entities/invoices/InvoiceStore.h"
#include "entities/invoices/InvoiceWindow.h"
#include "platform/services/Clock.h"
#include "platform/prompts/Prompts.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/Choosers.h"
#include "ui/ComboSelection.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/FormTextSize.h"
#include "ui/ListUtilities.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

using Invoices::Currency;

namespace {

Data::CWDatabase& db() { return *app().MainDatabase; }

// Line breaks of stored texts in this platform's form.
QString normalisedLines(const QString& text) {
  QString out = text;
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return out;
}

// A grid number as the user's locale writes it; an empty or unreadable text counts as 0.
Currency cellNumber(const QString& text) {
  const MoneyText::AmountReading r = MoneyText::readAmountText(text.trimmed(), QLocale());
  return r.kind == MoneyText::AmountReading::Amount ? r.amount : Currency();
}

QDateTime atMidnight(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

}  // namespace

// ---- Filling the form -------------------------------------------------------------------------

void InvoiceWindow::PopulateInvoiceFields() {
  if (mItemId != -1) {
    const std::optional<Invoices::Invoice> inv = Invoices::ReadInvoice(db(), mItemId);
    UI::PopulatePayeePopup(ToCombo, nullptr, false, inv ? inv->payeeId : -1);
    if (!inv) return;
    FromField->setText(inv->name);
    FromAddressField->setPlainText(normalisedLines(inv->address));
    ToCombo->setCurrentIndex(int(UI::GetPopupRowFromTag(ToCombo, inv->payeeId)));
    // The invoice's own customer address wins over the one the choice filled in.
    ToAddressField->setPlainText(normalisedLines(inv->payeeAddress));
    NumberCombo->SetText(inv->number);
    if (inv->invoiceDate.isValid()) DateField->setDateValue(atMidnight(inv->invoiceDate));
    if (inv->dueDate.isValid()) DueDateField->setDateValue(atMidnight(inv->dueDate));
    MessageField->setPlainText(normalisedLines(inv->message));
    if (inv->paid()) {
      PaidCheck->setChecked(true);
      PaidDate->setDateValue(atMidnight(inv->paidDate));
    }
    for (const Invoices::LineItem& item : inv->items)
      AddLine(item.product, item.description, UI::FormatAmount(item.quantity, false, 3),
              UI::FormatAmount(item.rate, false, -1));
    // A name set by the program leaves its end in view; a long one reads from its start, as
    // it does once the user has left the field.
    for (QLineEdit* field : {static_cast<QLineEdit*>(FromField), ToCombo->lineEdit(),
                             NumberCombo->lineEdit()})
      if (field) field->setCursorPosition(0);
    return;
  }
  UI::PopulatePayeePopup(ToCombo, nullptr, false, -1);
  // The sender and the message of the invoice written last.
  if (const auto rs = db().SQLSelect(QStringLiteral(
          "SELECT Name, Address, Message FROM Invoices ORDER BY ID DESC LIMIT 1"));
      rs && !rs->AfterLastRow()) {
    FromField->setText(rs->Field(QStringLiteral("Name")).StringValue());
    FromAddressField->setPlainText(
        normalisedLines(rs->Field(QStringLiteral("Address")).StringValue().trimmed()));
    MessageField->setPlainText(
        normalisedLines(rs->Field(QStringLiteral("Message")).StringValue().trimmed()));
  }
  // One empty line, not yet opened for editing: the focus starts in the sender's name.
  AddLine({}, {}, {}, {});
  InvoiceList->ListIndex(-1);
  NumberCombo->setCurrentIndex(-1);
  FromField->setFocus();
}

void InvoiceWindow::NumberCombo_TextChanged() {
  markChanged();
  if (NumberCombo->Text().compare(Strings::kNextInvoiceNum(), Qt::CaseInsensitive) != 0) return;
  QStringList numbers;
  if (const auto rs = db().SQLSelect(QStringLiteral("SELECT Number FROM Invoices")))
    for (; !rs->AfterLastRow(); rs->MoveNext())
      numbers << rs->Field(QStringLiteral("Number")).StringValue();
  NumberCombo->SetText(Invoices::NextInvoiceNumber(numbers));
}

void InvoiceWindow::ToCombo_Change() {
  const QString name = ToCombo->Text().trimmed();
  if (name.isEmpty() || !ToAddressField->toPlainText().trimmed().isEmpty()) return;
  // The chosen row names its payee; a typed name finds the first payee of that name.
  const int row = ToCombo->currentIndex();
  const qint64 id = row >= 0 ? ToCombo->itemData(row).toLongLong() : db().GetPayeeID(name);
  if (id == -1) return;
  const auto rs =
      db().SQLSelect(QStringLiteral("SELECT Address FROM Payees WHERE ID = ?"), {id});
  if (!rs || rs->AfterLastRow()) return;
  const bool changed = mChanged;
  ToAddressField->setPlainText(normalisedLines(rs->Field(QStringLiteral("Address")).StringValue()));
  mChanged = changed;  // filled in, not typed
}

// ---- The line-item grid -----------------------------------------------------------------------

void InvoiceWindow::setUpGrid() {
  CustomListBox& list = *InvoiceList;
  UI::ApplyListPreferences(list);
  // The lists' size at the normal text size, in which the design's letters are measured.
  mNormalGridTextSize = int(UI::TextSizePointsFor(0, false));
  // The list's own text size too, which its headings and the editor of a cell take.
  UI::ApplyListTextSize(list);
  list.RowSelectionType(Platform::ListBox::SelectionMultiple);
  list.ColumnsResizable(false);
  list.HasHeader(true);
  list.ColumnCount(5);
  const QString headings[] = {Strings::kProductService(), Strings::kDescription(),
                              Strings::kQuantity(), Strings::kPrice(), Strings::kAmount()};
  for (int c = 0; c < 5; ++c) {
    list.Heading(c, headings[c]);
    list.HeaderType(c, Platform::ListBox::HeaderNotSortable);
  }
  for (int c : {kQuantity, kPrice, kAmount})
    list.ColumnAlignment(c, Platform::ListBox::AlignRight);
  // Quantities show three decimals: a tenth of the width cuts "500.000" off in the list's font.
  list.ColumnWidths(QStringLiteral("*,*,13%,15%,17%"));
  for (int c : {kProduct, kDescription, kQuantity, kPrice})
    list.ColumnType(c, Platform::ListBox::TypeTextField);
  list.onCellClick = [this](int row, int column, int, int) {
    return InvoiceList_CellClick(row, column);
  };
  list.onCellKeyDown = [this](int row, int column, const QString& key) {
    return InvoiceList_CellKeyDown(row, column, key);
  };
  list.onCellAction = [this](int row, int column) { InvoiceList_CellAction(row, column); };
  list.onCellGotFocus = [this](int, int) {
    if (QLineEdit* cell = InvoiceList->ActiveCell()) cell->selectAll();
  };
  // A product or description being typed takes the room beside it that shows nothing, so its
  // text does not scroll in a narrow cell while blank stands beside it; the fit by the texts
  // follows when the cell is left (or given up).
  list.onCellTextChange = [this](int, int column) {
    const QLineEdit* cell = InvoiceList->ActiveCell();
    if (!cell || (column != kProduct && column != kDescription)) return;
    const int size = InvoiceList->HasCustomTextSize ? int(InvoiceList->CustomTextSize) : 0;
    const int typed = InvoiceList->TextWidthNeeded(cell->text(), column, size);
    UI::FitAgainHoldingField(*InvoiceList, {column, typed, false, false, typed});
  };
  list.onCellLostFocus = [this](int, int) { fitLines(); };
  list.onChange = [this] { markChanged(); };
  // Return opens the chosen line's first cell (the first line's when none is chosen), so lines
  // are edited from the keyboard too.
  list.onKeyDown = [this](const QString& key) {
    if (key != QStringLiteral("\r") || InvoiceList->ActiveCell()) return false;
    if (InvoiceList->RowCount() == 0) return false;
    InvoiceList->EditCell(qMax(0, InvoiceList->ListIndex()), kProduct);
    return true;
  };
}

bool InvoiceWindow::InvoiceList_CellClick(int, int) {
  // The list then selects the line and opens an editable cell (every column but the amount).
  return false;
}

bool InvoiceWindow::InvoiceList_CellKeyDown(int row, int column, const QString& key) {
  if (key != QStringLiteral("\t")) return false;
  if (column < kPrice) {
    InvoiceList->EditCell(row, column + 1);
    return true;
  }
  if (row < InvoiceList->RowCount() - 1) {
    editLine(row + 1, kProduct);
    return true;
  }
  return false;
}

void InvoiceWindow::InvoiceList_CellAction(int row, int column) {
  const QString text = InvoiceList->Cell(row, column);
  switch (column) {
    case kQuantity:
      InvoiceList->Cell(row, column,
                        UI::FormatAmount(Invoices::RoundToDecimals(cellNumber(text), 3), false, 3));
      break;
    case kPrice:
      InvoiceList->Cell(row, column,
                        UI::FormatAmount(Invoices::RoundToDecimals(cellNumber(text), decimals()),
                                         false, -1));
      break;
    default: {
      // A pasted tab or line break would split the stored line.
      QString clean = text;
      for (QChar& c : clean)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
      if (clean != text) InvoiceList->Cell(row, column, clean);
    }
  }
  UpdateLineAmount(row);
  markChanged();
  fitLines();
}

void InvoiceWindow::UpdateLineAmount(int row) {
  const std::optional<Currency> amount =
      Invoices::LineAmount(cellNumber(InvoiceList->Cell(row, kQuantity)),
                           cellNumber(InvoiceList->Cell(row, kPrice)), decimals());
  InvoiceList->Cell(row, kAmount,
                    amount ? UI::FormatAmount(*amount, false, -1) : MoneyText::beyondAmountText());
}

void InvoiceWindow::AddLine(const QString& product, const QString& description,
                            const QString& quantity, const QString& price) {
  InvoiceList->AddRow(QStringList{product, description, quantity, price, QStringLiteral(" ")});
  UpdateLineAmount(InvoiceList->LastIndex());
  fitLines();
}

void InvoiceWindow::btnAddLine_Action() {
  InvoiceList->setFocus();
  AddLine({}, {}, {}, {});
  editLine(InvoiceList->LastIndex(), kProduct);
}

void InvoiceWindow::editLine(int row, int column) {
  // The line typed in is the chosen one, so that Delete Line takes the line the user is on, not
  // one chosen before and scrolled away; choosing it changes nothing of the invoice.
  if (InvoiceList->SelCount() != 1 || !InvoiceList->Selected(row)) {
    const bool changed = mChanged;
    InvoiceList->ListIndex(row);
    mChanged = changed;
  }
  InvoiceList->EditCell(row, column);
}

void InvoiceWindow::btnDeleteLine_Action() {
  if (InvoiceList->SelCount() == 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return;
  }
  // The lines the question is about stand in view while it is asked.
  if (const std::vector<int> chosen = InvoiceList->SelectedRows(); !chosen.empty())
    InvoiceList->scrollTo(InvoiceList->model()->index(chosen.front(), 0));
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToDelete(), {}, true,
                       Platform::MessageIcon::Question))
    return;
  for (int row = InvoiceList->RowCount() - 1; row >= 0; --row)
    if (InvoiceList->Selected(row)) InvoiceList->RemoveRow(row);
  markChanged();
  // The columns fit the lines that are left; the window keeps its width.
  fitGrid();
}

// ---- The logo ---------------------------------------------------------------------------------

void InvoiceWindow::btnLogo_Action() {
  const QString path = Platform::chooseOpenFile(UI::SmartTitleCase(Strings::kLogo()), {}, {});
  if (path.isEmpty()) return;
  try {
    const QString refusal = Invoices::SaveInvoiceLogo(db(), path);
    if (!refusal.isEmpty()) Platform::msgBox(refusal);
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the old logo stays.
  }
}

void InvoiceWindow::btnClearLogo_Action() {
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToProceed(), {}, true,
                       Platform::MessageIcon::Information))
    return;
  try {
    Invoices::ClearInvoiceLogo(db());
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the logo stays.
  }
}

// ---- Checking and saving ----------------------------------------------------------------------

bool InvoiceWindow::ValidateInvoiceInput() {
  const auto refuse = [](const QString& message, QWidget* focus) {
    Platform::msgBox(message);
    focus->setFocus();
    return false;
  };
  if (FromField->text().trimmed().isEmpty())
    return refuse(Strings::kYouMustFillOutTheFromField(), FromField);
  if (FromAddressField->toPlainText().trimmed().isEmpty())
    return refuse(Strings::kYouMustFillOutTheFromAddressField(), FromAddressField);
  if (ToCombo->Text().trimmed().isEmpty())
    return refuse(Strings::kYouMustEnterACustomerName(), ToCombo);
  if (ToAddressField->toPlainText().trimmed().isEmpty())
    return refuse(Strings::kYouMustFillOutTheToAddressField(), ToAddressField);
  if (NumberCombo->Text().trimmed().isEmpty())
    return refuse(Strings::kYouMustSpecifyAnInvoiceNumber(), NumberCombo);
  if (!CustomDateControl::DatesExist({DateField, DueDateField})) return false;
  const QDate invoiceDate = DateField->SafeDateValue().date();
  if (DueDateField->SafeDateValue().date() < invoiceDate)
    return refuse(Strings::kInvoiceDueDateCannotBeBefore(), DateField);
  if (InvoiceList->RowCount() == 0) {
    refuse(Strings::kYouMustSpecifyInvoiceLineItems(), InvoiceList);
    btnAddLine_Action();
    return false;
  }
  for (int c : {kProduct, kDescription, kQuantity, kPrice}) {
    if (!InvoiceList->Cell(0, c).trimmed().isEmpty()) continue;
    refuse(Strings::kYouMustSpecifyInvoiceLineItems(), InvoiceList);
    InvoiceList->EditCell(0, kProduct);
    return false;
  }
  if (PaidCheck->isChecked()) {
    if (!PaidDate->ConfirmDateExists()) return false;
    if (PaidDate->SafeDateValue().date() < invoiceDate)
      return refuse(Strings::kInvoicePaidDateCannotBeBefore(), PaidDate);
  }

  UI::EnsureComboSelection(ToCombo);
  if (ToCombo->currentIndex() >= 0) return true;
  const QString name = ToCombo->Text().trimmed();
  const qint64 id = db().AddPayeeToDB(name, true);
  if (id == -1) return false;
  ToCombo->setCurrentIndex(-1);
  ToCombo->AddRow(name);
  ToCombo->setItemData(ToCombo->count() - 1, id);
  ToCombo->setCurrentIndex(ToCombo->count() - 1);
  return true;
}

Invoices::Invoice InvoiceWindow::InvoiceFromForm() const {
  Invoices::Invoice inv;
  inv.id = mItemId;
  inv.name = FromField->text();
  inv.address = FromAddressField->toPlainText();
  const int customer = ToCombo->currentIndex();
  inv.payeeId = customer >= 0 ? ToCombo->itemData(customer).toLongLong() : 0;
  inv.payeeAddress = ToAddressField->toPlainText();
  inv.number = NumberCombo->Text();
  inv.invoiceDate = DateField->SafeDateValue().date();
  inv.dueDate = DueDateField->SafeDateValue().date();
  if (PaidCheck->isChecked()) inv.paidDate = PaidDate->SafeDateValue().date();
  inv.message = MessageField->toPlainText();
  QList<Invoices::GridRow> rows;
  for (int r = 0; r < InvoiceList->RowCount(); ++r)
    rows.append({InvoiceList->Cell(r, kProduct), InvoiceList->Cell(r, kDescription),
                 InvoiceList->Cell(r, kQuantity), InvoiceList->Cell(r, kPrice),
                 InvoiceList->Cell(r, kAmount)});
  inv.items = Invoices::ItemsFromGrid(rows, QLocale());
  return inv;
}

void InvoiceWindow::RecordButtonsContainer1_RecordAction() {
  // A cell still being typed in counts as typed.
  if (QLineEdit* cell = InvoiceList->ActiveCell()) cell->clearFocus();
  for (int r = 0; r < InvoiceList->RowCount(); ++r) UpdateLineAmount(r);
  if (!ValidateInvoiceInput()) return;
  Invoices::Invoice inv = InvoiceFromForm();
  try {
    if (mItemId != -1 && !Invoices::ReadInvoice(db(), mItemId)) {
      Platform::msgBox(tr("This invoice is no longer in the data file, so it cannot be saved."));
      return;
    }
    // The customer's stored address changes only by a new invoice or an edited To address.
    const bool writeAddress =
        mItemId == -1 || ToAddressField->toPlainText().trimmed() != mFilledToAddress.trimmed();
    if (!Invoices::SaveInvoice(db(), inv, writeAddress)) {
      Platform::msgBox(tr("The line amounts add up to more than an amount can hold (%1).")
                           .arg(MoneyText::beyondAmountText()));
      InvoiceList->setFocus();
      return;
    }
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper; nothing of this save was kept and the form stays
  }
  ButtonResult = 0;
  close();
}
