// InvoicesPage: the invoices of the open data file in a list on the right, a preview of the
// invoice selected on the left with a splitter between them, the buttons Record, Add, Edit and
// Delete and the search field above, and Print, Export and Email over the preview, with the
// handlers of their events.
#pragma once

#include "mainwindow/pages/MainWindowPage.h"

class CustomListBox;
class MyBevelButton;
class QMenu;
namespace Platform {
class CellGraphics;
class SearchField;
class WindowSplitter;
}  // namespace Platform
namespace ReportKit {
class GroupItem;
class Item;
class PreviewCC;
}  // namespace ReportKit

class InvoicesPage : public MainWindowPage {
  Q_OBJECT

 public:
  InvoicesPage(MainWindow* window, QWidget* parent);
  void Build() override;

  // Controls, in creation order.
  MyBevelButton* DeleteInvoiceButton = nullptr;
  MyBevelButton* EditInvoiceButton = nullptr;
  MyBevelButton* NewInvoiceButton = nullptr;
  MyBevelButton* btnRecordInvoice = nullptr;
  Platform::SearchField* sfInvoices = nullptr;
  CustomListBox* InvoiceList = nullptr;
  Platform::WindowSplitter* InvoicesSplitter = nullptr;
  ReportKit::PreviewCC* InvoicePreview = nullptr;
  MyBevelButton* btnEmailInvoice = nullptr;
  MyBevelButton* btnExportInvoice = nullptr;
  MyBevelButton* btnPrintInvoice = nullptr;

  void DeleteInvoiceButton_Action();
  void EditInvoiceButton_Action();
  void NewInvoiceButton_Action();
  void btnRecordInvoice_Action();
  void sfInvoices_TextChanged();
  void sfInvoices_Pressed();
  bool InvoiceList_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x, int y);
  void InvoiceList_DoubleClick();
  void InvoiceList_EditCopy();
  void InvoiceList_Change();
  bool InvoiceList_ConstructContextualMenu(QMenu& base, int x, int y);
  bool InvoiceList_HeaderContentPaint(Platform::CellGraphics& g, int column);
  bool InvoiceList_CompareRows(int row1, int row2, int column, int& result);
  void InvoicesSplitter_Open();
  void InvoicesSplitter_Paint(QPainter& g, bool flag);
  void InvoicesSplitter_SplitterMoved(int x, int y);
  void InvoicePreview_ObjectSelected(ReportKit::Item* item, ReportKit::GroupItem* group);
  void InvoicePreview_Paint(QPainter& g);
  void InvoicePreview_ReportDone();
  void btnPrintInvoice_Action();
  void btnExportInvoice_Action();
  void btnExportInvoice_Open();
  void btnEmailInvoice_Action();
  void btnEmailInvoice_Open();
};
