// The invoices page's controls and the handlers of their events.
#include "mainwindow/pages/InvoicesPage.h"

#include <QPainter>

#include "app/App.h"
#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "entities/invoices/InvoiceStore.h"
#include "mainwindow/MainWindow.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/prompts/Prompts.h"
#include "platform/reportkit/Preview.h"
#include "platform/searchfield/SearchField.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "ui/AppShell.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

using namespace Platform;

InvoicesPage::InvoicesPage(MainWindow* window, QWidget* parent)
    : MainWindowPage(window, 6, parent) {}

void InvoicesPage::Build() {
  auto button = [this](const QString& caption, const char* name, const QRect& rect) {
    MyBevelButton* b = Pages::CommandButton(caption, name);
    Place(b, rect, AnchorTop | AnchorRight);
    return b;
  };
  DeleteInvoiceButton = button(Strings::kDelete(), "DeleteInvoiceButton", QRect(1012, 159, 90, 22));
  EditInvoiceButton = button(Strings::kEdit(), "EditInvoiceButton", QRect(917, 159, 90, 22));
  NewInvoiceButton = button(Strings::kAdd(), "NewInvoiceButton", QRect(822, 159, 90, 22));
  btnRecordInvoice = button(Strings::kRecord(), "btnRecordInvoice", QRect(727, 159, 90, 22));
  connect(DeleteInvoiceButton, &MyBevelButton::Action, this,
          &InvoicesPage::DeleteInvoiceButton_Action);
  connect(EditInvoiceButton, &MyBevelButton::Action, this, &InvoicesPage::EditInvoiceButton_Action);
  connect(NewInvoiceButton, &MyBevelButton::Action, this, &InvoicesPage::NewInvoiceButton_Action);
  connect(btnRecordInvoice, &MyBevelButton::Action, this, &InvoicesPage::btnRecordInvoice_Action);

  sfInvoices = Pages::PageSearchField("sfInvoices");
  Place(sfInvoices, QRect(897, 124, 205, 22), AnchorTop | AnchorRight);
  connect(sfInvoices, &SearchField::TextChanged, this, &InvoicesPage::sfInvoices_TextChanged);
  connect(sfInvoices, &SearchField::Pressed, this, &InvoicesPage::sfInvoices_Pressed);

  InvoiceList = new CustomListBox();
  InvoiceList->setObjectName(QStringLiteral("InvoiceList"));
  Place(InvoiceList, QRect(655, 199, 444, 533), AnchorTop | AnchorRight | AnchorBottom);
  InvoiceList->HasHeader(true);
  InvoiceList->HasBorder(true);
  InvoiceList->ScrollBarVertical(true);
  InvoiceList->ScrollBarHorizontal(true);
  InvoiceList->AutoHideScrollbars(true);
  InvoiceList->ColumnCount(1);
  InvoiceList->DefaultRowHeight(-1);
  InvoiceList->ColumnsResizable(false);
  InvoiceList->RowSelectionType(ListBox::SelectionSingle);
  InvoiceList->RequiresSelection(false);
  InvoiceList->GridLinesHorizontal(0);
  InvoiceList->GridLinesVertical(0);
  InvoiceList->CustomGridLineColor = QColor(QRgb(0xE7E9ED));
  InvoiceList->HasCustomBgColor = true;
  InvoiceList->HasCustomTextColor = true;
  InvoiceList->HasCustomTextSize = true;
  InvoiceList->setFocusPolicy(Qt::StrongFocus);
  Pages::ApplyListColours(*InvoiceList);
  InvoiceList->onCellTextPaint = [this](CellGraphics& g, int row, int column, int x, int y) {
    return InvoiceList_CellTextPaint(g, row, column, x, y);
  };
  InvoiceList->onDoubleClick = [this] { InvoiceList_DoubleClick(); };
  InvoiceList->onEditCopy = [this] { InvoiceList_EditCopy(); };
  InvoiceList->onChange = [this] { InvoiceList_Change(); };
  InvoiceList->onConstructContextualMenu = [this](QMenu& base, int x, int y) {
    return InvoiceList_ConstructContextualMenu(base, x, y);
  };
  InvoiceList->onHeaderContentPaint = [this](CellGraphics& g, int column) {
    return InvoiceList_HeaderContentPaint(g, column);
  };
  InvoiceList->onCompareRows = [this](int row1, int row2, int column, int& result) {
    return InvoiceList_CompareRows(row1, row2, column, result);
  };

  InvoicesSplitter = new WindowSplitter();
  InvoicesSplitter->setObjectName(QStringLiteral("InvoicesSplitter"));
  Place(InvoicesSplitter, QRect(635, 199, 20, 533), AnchorTop | AnchorRight | AnchorBottom);
  InvoicesSplitter->MinBeforeArea = 110;
  InvoicesSplitter->MinAfterArea = 200;
  InvoicesSplitter->DockBefore = false;
  InvoicesSplitter->DockAfter = false;
  InvoicesSplitter->DockBeforeSize = 10;
  InvoicesSplitter->DockAfterSize = 10;
  InvoicesSplitter->DoubleClickAction = 0;
  InvoicesSplitter->MacStyle = InvoicesSplitter->WinStyle = InvoicesSplitter->LinuxStyle = 2;
  InvoicesSplitter->CursorSmoothing = false;
  InvoicesSplitter->WinLiveMove = false;
  connect(InvoicesSplitter, &WindowSplitter::Open, this, &InvoicesPage::InvoicesSplitter_Open);
  InvoicesSplitter->onPaint = [this](QPainter& g, bool flag) { InvoicesSplitter_Paint(g, flag); };
  connect(InvoicesSplitter, &WindowSplitter::SplitterMoved, this,
          &InvoicesPage::InvoicesSplitter_SplitterMoved);

  InvoicePreview = new ReportKit::PreviewCC();
  InvoicePreview->setObjectName(QStringLiteral("InvoicePreview"));
  InvoicePreview->setFocusPolicy(Qt::NoFocus);
  InvoicePreview->HasBackgroundColor = false;
  InvoicePreview->setBackgroundColor(QColor(QRgb(0xFFFFFF)));
  InvoicePreview->DoubleRows = false;
  InvoicePreview->searchIndex = 0;
  Pages::FillZoomRows(*InvoicePreview);
  Place(InvoicePreview, QRect(230, 199, 404, 531), AnchorAll);
  connect(InvoicePreview, &ReportKit::PreviewCC::Paint, this,
          [this](QPainter* g, const QRect&) { InvoicePreview_Paint(*g); });
  connect(InvoicePreview, &ReportKit::PreviewCC::ReportDone, this,
          &InvoicesPage::InvoicePreview_ReportDone);
  connect(InvoicePreview, &ReportKit::PreviewCC::ObjectSelected, this,
          &InvoicesPage::InvoicePreview_ObjectSelected);
  // The kit's own search field stays hidden on the invoices page.
  InvoicePreview->SearchField->hide();

  // The output buttons lie over the preview's top edge, on the page itself.
  auto output = [this](const QString& caption, const char* name, const QRect& rect) {
    MyBevelButton* b = Pages::OutputButton(caption, name);
    b->setFocusPolicy(Qt::TabFocus);
    Place(b, rect, AnchorLT);
    b->raise();
    return b;
  };
  btnEmailInvoice = output(QStringLiteral("Email"), "btnEmailInvoice", QRect(472, 200, 112, 22));
  btnExportInvoice = output(Strings::kExport(), "btnExportInvoice", QRect(355, 200, 112, 22));
  btnPrintInvoice = output(Strings::kPrint(), "btnPrintInvoice", QRect(239, 200, 112, 22));
  connect(btnEmailInvoice, &MyBevelButton::Action, this, &InvoicesPage::btnEmailInvoice_Action);
  connect(btnEmailInvoice, &MyBevelButton::Open, this, &InvoicesPage::btnEmailInvoice_Open);
  connect(btnExportInvoice, &MyBevelButton::Action, this, &InvoicesPage::btnExportInvoice_Action);
  connect(btnExportInvoice, &MyBevelButton::Open, this, &InvoicesPage::btnExportInvoice_Open);
  connect(btnPrintInvoice, &MyBevelButton::Action, this, &InvoicesPage::btnPrintInvoice_Action);

  // Keyboard order: the search field, the preview, the list, the splitter, then Print, Export,
  // Email.
  setTabOrder(sfInvoices, InvoicePreview);
  setTabOrder(InvoicePreview, InvoiceList);
  setTabOrder(InvoiceList, btnPrintInvoice);
  setTabOrder(btnPrintInvoice, btnExportInvoice);
  setTabOrder(btnExportInvoice, btnEmailInvoice);
  InvoicesSplitter->RunOpen();
}

// ---- Buttons --------------------------------------------------------------------------------

void InvoicesPage::DeleteInvoiceButton_Action() {
  if (InvoiceList->ListIndex() < 0) {
    msgBox(Strings::kPleaseSelectTheInvoiceYouWantToDeleteFromTheList());
    return;
  }
  Menus::ReportNotAvailable(Strings::kDelete());
}

void InvoicesPage::EditInvoiceButton_Action() {
  if (InvoiceList->ListIndex() < 0) {
    msgBox(Strings::kNoItemIsSelected());
    return;
  }
  Menus::ReportNotAvailable(Strings::kInvoices());
}

void InvoicesPage::NewInvoiceButton_Action() { Menus::ReportNotAvailable(Strings::kInvoices()); }

void InvoicesPage::btnRecordInvoice_Action() {
  if (InvoiceList->ListIndex() < 0) {
    msgBox(Strings::kPleaseSelectAnInvoiceFromTheListToRecord());
    return;
  }
  const int row = InvoiceList->ListIndex();
  const QVariant tag = InvoiceList->RowTag(row);
  if (!tag.isValid() || !app().MainDatabase) return;
  Invoices::RecordInvoicePayment(*app().MainDatabase, tag.toLongLong());
  // The refilled list keeps the selection by position.
  if (row < InvoiceList->RowCount()) InvoiceList->ListIndex(row);
}

void InvoicesPage::sfInvoices_TextChanged() {}

void InvoicesPage::sfInvoices_Pressed() {}

void InvoicesPage::btnPrintInvoice_Action() { Window()->HandlePrint(); }

void InvoicesPage::btnExportInvoice_Action() { Window()->HandleExportPDF(); }

void InvoicesPage::btnExportInvoice_Open() {}

void InvoicesPage::btnEmailInvoice_Action() {
  if (InvoiceList->ListIndex() < 0) {
    msgBox(Strings::kPleaseSelectAnInvoiceFromTheList());
    return;
  }
  Menus::ReportNotAvailable(QStringLiteral("Email"));
}

void InvoicesPage::btnEmailInvoice_Open() {}

// ---- List, splitter, preview ----------------------------------------------------------------

bool InvoicesPage::InvoiceList_CellTextPaint(CellGraphics&, int, int, int, int) { return false; }

void InvoicesPage::InvoiceList_DoubleClick() { btnRecordInvoice->Push(); }

void InvoicesPage::InvoiceList_EditCopy() { Window()->EditCopyMenuHandler(); }

void InvoicesPage::InvoiceList_Change() {
  // The invoices pane shows the selected invoice in the preview.
}

bool InvoicesPage::InvoiceList_ConstructContextualMenu(QMenu&, int, int) { return false; }

bool InvoicesPage::InvoiceList_HeaderContentPaint(CellGraphics& g, int) {
  g.Bold(true);
  return false;
}

bool InvoicesPage::InvoiceList_CompareRows(int row1, int row2, int column, int& result) {
  return Pages::CompareAmountRows(*InvoiceList, row1, row2, column, result);
}

void InvoicesPage::InvoicesSplitter_Open() {
  InvoicesSplitter->AddControl(InvoicePreview, true);
  InvoicesSplitter->AddControl(InvoiceList, false);
}

void InvoicesPage::InvoicesSplitter_Paint(QPainter&, bool) {}

void InvoicesPage::InvoicesSplitter_SplitterMoved(int, int) {}

void InvoicesPage::InvoicePreview_ObjectSelected(ReportKit::Item*, ReportKit::GroupItem*) {}

void InvoicesPage::InvoicePreview_ReportDone() { Pages::SelectZoom(*InvoicePreview); }

void InvoicesPage::InvoicePreview_Paint(QPainter& g) {
  g.setPen(QColor(QRgb(UI::shell().IsBlackMode() ? 0x4C4C4C : 0xD6D6D6)));
  g.drawRect(0, 0, InvoicePreview->width() - 1, InvoicePreview->height() - 1);
}
