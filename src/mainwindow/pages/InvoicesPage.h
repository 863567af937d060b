// InvoicesPage: the invoices of the open data file in a list on the right, a preview of the
// invoice selected on the left with a splitter between them, the buttons Record, Add, Edit and
// Delete and the search field above, and Print, Export and Email over the preview, with the
// handlers of their events.
#pragma once

#include <vector>

#include "mainwindow/invoices/InvoicePane.h"
#include "mainwindow/pages/MainWindowPage.h"
#include "mainwindow/pages/InvoicesPreviewRow.h"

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

  // The invoices the list shows, as read by the last fill; a list row's source indexes them.
  std::vector<InvoicePane::InvoiceRow> mRows;
  // The list index the preview was last built for (this window's own), and the invoice it
  // shows (-1: none).
  int mLastIndex = -1;
  qint64 mPreviewInvoiceId = -1;
  // The list's width the user dragged the splitter to, or a restored position left it (0:
  // none); the list keeps it while both panes have their least.
  int ListWidthChosen = 0;

  // Empties the search and refills the list and the status bar from the file.
  void PopulateInvoices();
  // The list's rows from the file, sorted by due date; the due figures go to the main window.
  void PopulateInvoiceList();
  // Hides the rows that do not match the text; an empty text shows all.
  void PerformSearchInvoices(const QString& text);
  // The invoice of a list row, or null.
  const InvoicePane::InvoiceRow* RowInvoice(int row) const;
  // The selected row's invoice id, -1 without a selection.
  qint64 SelectedInvoiceId() const;
  // Selects the first row of that invoice; false (selection untouched) when none shows it.
  bool SelectInvoice(qint64 id);
  // Builds the preview of the invoice, into this page's own preview.
  void PreviewInvoice(qint64 id);

  void DeleteInvoiceButton_Action();
  void EditInvoiceButton_Action();
  void NewInvoiceButton_Action();
  void btnRecordInvoice_Action();
  void sfInvoices_TextChanged();
  void sfInvoices_Pressed();
  bool InvoiceList_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x, int y);
  void InvoiceList_DoubleClick();
  bool InvoiceList_KeyDown(const QString& key);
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

  // The preview's least width: Print, Export and Email with their captions whole and the
  // preview's toolbar at its least beside them while an invoice shows or the list offers one (a
  // preview with nothing to show keeps no room for its toolbar).
  int PreviewWidthNeeded() const;
  // The same with their captions at their least ("P…"), in two rows where the preview has the
  // height: what the preview keeps before the list's customers' first letters, so that no button
  // leaves its row.
  int PreviewButtonsLeastNeeded() const;
  // The list's width with its dates, amounts and states whole and its customers of thirty
  // characters at most whole (thirty characters' room of the longer ones, its heading at least).
  int ListWidthNeeded() const;
  // The same with every customer whole, however long: the width a list the user has not sized
  // takes from the preview down to the preview's least.
  int ListWidthWhole() const;
  // The list's width with its dates, amounts and states whole and its customers' first three
  // letters and "…" (its heading's first letter and "…" at least).
  int ListFirstLettersNeeded() const;
  // The preview's width that shows its page readable (InvoicesPreviewRow::ReadablePageWidth):
  // the list keeps its least, or grows past its designed width for its customers, only beside it.
  int PreviewReadableNeeded() const;
  // Places the splitter by the page's room and the list's texts (InvoicesLayout), once the
  // page has stood at its real size; after every refill, so the first invoice or the last one
  // deleted leaves the page as a restart shows it.
  void KeepSplitRoom();
  // Takes the list's present width as the one it keeps.
  void KeepListWidth();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The toolbar stands alone on its row, the buttons in rows under it: its least is its zoom
  // menu's choice's, which the split follows.
  bool mToolbarAlone = false;
  // True while an invoice is shown; otherwise says that one is to be chosen.
  bool ShowsInvoiceOrSays();
  // Print, Export and Email by the preview's row rule (InvoicesPreviewRow::Fit).
  void fitOutputRow();
  // The row's buttons, their captions as measured in their font, and the toolbar beside them.
  InvoicesPreviewRow::Row previewRow() const;
  // ListFirstLettersNeeded with the customers' heading whole.
  int listFirstLettersAndHeading() const;
  // ListWidthNeeded, or ListWidthWhole where every customer counts whole.
  int listWidthFor(bool everyCustomerWhole) const;
};
