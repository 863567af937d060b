// The invoices page's controls, the list's fill from the file, its look, order and search,
// and the preview of the selected invoice.
#include "mainwindow/pages/InvoicesPage.h"

#include <QComboBox>
#include <QMenuBar>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/invoices/InvoicesLayout.h"
#include "mainwindow/reminders/ReminderPane.h"
#include "mainwindow/reminders/RemindersLayout.h"
#include "platform/anchors/RowRoom.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/listbox/KeyText.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Preview.h"
#include "platform/searchfield/SearchField.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "reports/DocumentReports.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/register/RegisterFill.h"

using namespace Platform;
using InvoicePane::InvoiceRow;

namespace {

using InvoicesLayout::kAmountColumn;
using InvoicesLayout::kCustomerColumn;
using InvoicesLayout::kDateColumn;
using InvoicesLayout::kStatusColumn;

// The output buttons' row in the preview's top edge: from its left edge, their design width,
// the gaps after Print and Export, and the gap before the preview's own toolbar; short of room,
// the buttons close up, 3 apart and 3 before the toolbar.
constexpr int kOutputLeft = 9, kLeastOutputLeft = 5;
constexpr int kOutputWidth = 112;
constexpr int kOutputGaps[] = {4, 5}, kLeastOutputGap = 3;
constexpr int kOutputToolbarGap = 6;
constexpr int kOutputEnds = 10;  // the face's rounded ends beside a caption
// The viewer's blank either side of a page.
constexpr int kViewerGaps = 2 * 12;

}  // namespace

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
  InvoiceList->onKeyDown = [this](const QString& key) { return InvoiceList_KeyDown(key); };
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
  // An invoice is one page: at the default zoom it fits the pane's width whole.
  Pages::FillZoomRows(*InvoicePreview, true);
  Place(InvoicePreview, QRect(230, 199, 404, 531), AnchorAll);
  connect(InvoicePreview, &ReportKit::PreviewCC::Paint, this,
          [this](QPainter* g, const QRect&) { InvoicePreview_Paint(*g); });
  connect(InvoicePreview, &ReportKit::PreviewCC::ReportDone, this,
          &InvoicesPage::InvoicePreview_ReportDone);
  connect(InvoicePreview, &ReportKit::PreviewCC::ObjectSelected, this,
          &InvoicesPage::InvoicePreview_ObjectSelected);
  // The toolbar alone on its row keeps its zoom menu's choice whole: another choice, another
  // least for the split.
  connect(InvoicePreview, &ReportKit::PreviewCC::ZoomChanged, this, [this] {
    if (mToolbarAlone) KeepSplitRoom();
    fitOutputRow();
  });
  // The kit's own search field stays hidden on the invoices page.
  InvoicePreview->SearchField->hide();

  // The output buttons lie over the preview's top edge, on the page itself.
  auto output = [this](const QString& caption, const char* name, const QRect& rect) {
    MyBevelButton* b = Pages::OutputButton(caption, name);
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

  InvoicesSplitter->RunOpen();
  // The splitter resizes the preview without a page layout.
  InvoicePreview->installEventFilter(this);
  fitOutputRow();
}

// ---- The output buttons' row ----------------------------------------------------------------

int InvoicesPage::PreviewWidthNeeded() const {
  return InvoicesPreviewRow::LeastsForSplit(previewRow()).captionsWhole;
}

int InvoicesPage::PreviewButtonsLeastNeeded() const {
  return InvoicesPreviewRow::LeastsForSplit(previewRow()).captionsLeast;
}

int InvoicesPage::ListWidthNeeded() const { return listWidthFor(false); }

int InvoicesPage::ListWidthWhole() const { return listWidthFor(true); }

int InvoicesPage::listWidthFor(bool everyCustomerWhole) const {
  const CustomListBox& list = *InvoiceList;
  if (list.ColumnCount() <= kCustomerColumn) return 0;
  const std::vector<int> widest =
      UI::WidestCellWidths(list, {kDateColumn, kAmountColumn, kStatusColumn, kCustomerColumn});
  int customers = widest[3];
  if (!everyCustomerWhole) {
    // The customers of thirty characters at most whole, however wide their letters.
    const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
    customers = std::min(widest[3], UI::ReadWholeWidth(list, kCustomerColumn));
    for (int row = 0; row < list.RowCount(); ++row)
      if (list.CellRef(row, kCustomerColumn).size() <= UI::kReadWholeCharacters)
        customers = std::max(customers, list.CellWidthNeeded(row, kCustomerColumn, size));
  }
  int needed = list.width() - list.ColumnsAreaWidth() +
               std::max(list.HeadingWidthNeeded(kCustomerColumn), customers);
  for (size_t k = 0; k < 3; ++k) needed += widest[k];
  return needed;
}

int InvoicesPage::ListFirstLettersNeeded() const {
  const CustomListBox& list = *InvoiceList;
  if (list.ColumnCount() <= kCustomerColumn) return 0;
  const std::vector<int> widest =
      UI::WidestCellWidths(list, {kDateColumn, kAmountColumn, kStatusColumn});
  int needed = list.width() - list.ColumnsAreaWidth() +
               RemindersLayout::FirstLettersWidth(list, kCustomerColumn);
  for (const int w : widest) needed += w;
  return needed;
}

int InvoicesPage::PreviewReadableNeeded() const {
  const ReportKit::Viewer& viewer = *InvoicePreview->ctlViewer;
  // The page's width as laid out, else the templates' letter width; the viewer stands 1 in
  // from the preview's edges, its gaps either side of the page, its scroll bar beside a page
  // taller than the pane.
  double pageWidth = 612;
  if (const auto doc = viewer.Document(); doc && doc->laidOutCount() > 0)
    pageWidth = doc->laidOutPage(0)->Width();
  const int chrome = 2 + 2 * viewer.frameWidth() + kViewerGaps +
                     viewer.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &viewer);
  return InvoicesPreviewRow::ReadablePageWidth(pageWidth, chrome);
}

int InvoicesPage::listFirstLettersAndHeading() const {
  const CustomListBox& list = *InvoiceList;
  if (list.ColumnCount() <= kCustomerColumn) return 0;
  const int letters = RemindersLayout::FirstLettersWidth(list, kCustomerColumn);
  return ListFirstLettersNeeded() - letters +
         std::max(letters, list.HeadingWidthNeeded(kCustomerColumn));
}

void InvoicesPage::KeepSplitRoom() {
  WindowSplitter* s = InvoicesSplitter;
  if (!s || !s->isVisible() || !s->LaidOut) return;
  // A page just resized has not laid itself out yet: its layout's places count.
  const QRect preview = WindowSplitter::currentGeometry(InvoicePreview);
  const QRect list = WindowSplitter::currentGeometry(InvoiceList);
  InvoicesLayout::Room room;
  room.previewLeft = preview.x();
  room.previewGap = WindowSplitter::currentGeometry(s).x() - (preview.x() + preview.width());
  room.listRight = list.x() + list.width();
  room.splitterWidth = s->width();
  room.dragged = ListWidthChosen > 0;
  room.listWanted = room.dragged ? ListWidthChosen : InvoicesLayout::kDesignedListWidth;
  room.previewLeast = PreviewWidthNeeded();
  room.listLeast = ListWidthNeeded();
  room.listWhole = ListWidthWhole();
  room.listFirstLetters = ListFirstLettersNeeded();
  room.previewButtonsLeast = PreviewButtonsLeastNeeded();
  const InvoicesPreviewRow::Row row = previewRow();
  const InvoicesPreviewRow::SplitLeasts inRows = InvoicesPreviewRow::LeastsForSplit(row);
  room.previewInRowsLeast = inRows.inRows;
  room.previewInRowsPageCount = inRows.inRowsPageCount;
  // The split leaves the page readable before the customers read beyond their first letters;
  // the splitter's bound follows.
  InvoicesPreviewRow::KeepPageReadable(
      room, room.listRight - room.previewLeft - room.previewGap - room.splitterWidth,
      InvoicesPreviewRow::ToolbarCounts(row) ? PreviewReadableNeeded() : 0,
      listFirstLettersAndHeading());
  // A drag is held by the same leasts, the preview's buttons and the list's first letters
  // first: limits the window set from the sidebar's width (a wider sidebar widened the list's
  // least) are the page's to give.
  if (QWidget* parent = s->parentWidget()) {
    s->MinBeforeArea =
        std::min(room.previewLeft + room.previewLeast + room.previewGap,
                 std::max(room.previewLeft + room.previewGap + room.previewButtonsLeast,
                          room.listRight - room.listFirstLetters - room.splitterWidth));
    if (InvoicesLayout::PreviewInRows(room))
      s->MinBeforeArea =
          std::min(s->MinBeforeArea, room.previewLeft + room.previewGap + room.previewInRowsLeast);
    s->MinAfterArea = std::max(0, room.listLeast + parent->width() - room.listRight);
  }
  const int at = InvoicesLayout::SplitterPosition(room);
  if (at != WindowSplitter::currentGeometry(s).x()) s->Position(at);
}

void InvoicesPage::KeepListWidth() {
  const QRect list = WindowSplitter::currentGeometry(InvoiceList);
  ListWidthChosen = list.x() + list.width() - WindowSplitter::currentGeometry(InvoicesSplitter).x() -
                    InvoicesSplitter->width();
}

InvoicesPreviewRow::Row InvoicesPage::previewRow() const {
  InvoicesPreviewRow::Row row;
  ReportsRowRoom::OutputButtons& buttons = row.buttons;
  buttons.designed = {kOutputLeft,
                      {kOutputWidth, kOutputWidth, kOutputWidth},
                      {kOutputGaps[0], kOutputGaps[1], kOutputToolbarGap}};
  buttons.leastLeft = kLeastOutputLeft;
  buttons.leastGap = kLeastOutputGap;
  buttons.ends = kOutputEnds;
  // Measured on the captions the buttons were given, not as a narrower row last showed them,
  // in the font they draw in.
  for (const MyBevelButton* b : {btnPrintInvoice, btnExportInvoice, btnEmailInvoice}) {
    const QString whole = ReportsRowRoom::WholeCaptionOf(*b);
    buttons.captions.push_back(b->fontMetrics().horizontalAdvance(whole));
    buttons.leastCaptions.push_back(
        b->fontMetrics().horizontalAdvance(ReportsRowRoom::LeastCaption(whole)));
  }
  row.pageTextToolbar = InvoicePreview->pageTextToolbarWidth();
  row.leastToolbar = InvoicePreview->leastToolbarWidth();
  row.leastToolbarAlone = InvoicePreview->leastToolbarAloneWidth();
  // Before the first invoice shows, the zoom menu has no choice and counts its widest row: the
  // row the first one takes (the stored zoom) is measured, so a click does not move the split.
  if (const QComboBox* zoom = InvoicePreview->pmSize; zoom->currentIndex() < 0) {
    const QFontMetrics metrics = zoom->fontMetrics();
    int widest = 0, chosen = -1;
    for (int r = 0; r < zoom->count(); ++r) {
      widest = std::max(widest, metrics.horizontalAdvance(zoom->itemText(r)));
      if (zoom->itemData(r).toLongLong() == Preferences::ReportZoom)
        chosen = metrics.horizontalAdvance(zoom->itemText(r));
    }
    if (chosen >= 0) row.leastToolbarAlone -= widest - chosen;
  }
  // The word before the field is the first of the page text to go, 1 apart at the least spacing.
  row.pageCountToolbar = row.pageTextToolbar - InvoicePreview->PageLabel->sizeHint().width() - 1;
  // The kit shows its page field with the first report and keeps it.
  row.toolbarShown = InvoicePreview->PageNumField->isVisibleTo(InvoicePreview);
  row.invoiceShown = mPreviewInvoiceId != -1;
  row.invoicesListed = InvoiceList->RowCount() > 0;
  row.previewHeight = WindowSplitter::currentGeometry(InvoicePreview).height();
  row.rowHeight = ReportKit::PreviewCC::kToolbarHeight;
  return row;
}

void InvoicesPage::fitOutputRow() {
  // A page not shown has no room of its own yet: its buttons keep their captions whole until it
  // shows (and is fitted then).
  if (!btnPrintInvoice || !InvoicePreview || !isVisible()) return;
  // The buttons' spare first, then the toolbar's page text and the captions down to their first
  // letters and "…"; a button leaves only a row too short for that.
  MyBevelButton* buttons[] = {btnPrintInvoice, btnExportInvoice, btnEmailInvoice};
  const InvoicesPreviewRow::Row row = previewRow();
  const InvoicesPreviewRow::Fitted fitted = InvoicesPreviewRow::Fit(row, InvoicePreview->width());
  // On the preview's top edge, or in the rows under it.
  const int top = WindowSplitter::currentGeometry(InvoicePreview).y() + 1;
  for (size_t i = 0; i < 3; ++i) {
    MyBevelButton& b = *buttons[i];
    ReportsRowRoom::ShowCaptionIn(b, ReportsRowRoom::WholeCaptionOf(b), fitted.captions[i]);
    b.setGeometry(InvoicePreview->x() + fitted.lefts[i], top + fitted.rows[i] * row.rowHeight,
                  fitted.widths[i], b.height());
  }
  // The toolbar starts after the last button shown, or alone on its row above them; the pages
  // under the buttons' last row.
  InvoicePreview->setHostRowBelow(fitted.rowsBelow * row.rowHeight);
  mToolbarAlone = row.toolbarShown && fitted.rowsBelow > 0;
  InvoicePreview->setHostButtonsWidth(fitted.toolbarLeft);
}

bool InvoicesPage::event(QEvent* event) {
  // The page's layout places the buttons as designed; the fit corrects them afterwards.
  const bool handled = MainWindowPage::event(event);
  // The split is the page's own: a sidebar that widens narrows the page as a window does.
  if (event->type() == QEvent::Resize || event->type() == QEvent::Show) KeepSplitRoom();
  if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest ||
      event->type() == QEvent::Show)
    fitOutputRow();
  return handled;
}

bool InvoicesPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == InvoicePreview && event->type() == QEvent::Resize) fitOutputRow();
  return MainWindowPage::eventFilter(watched, event);
}

// ---- The list's fill ------------------------------------------------------------------------

void InvoicesPage::PopulateInvoices() {
  InvoiceList->AutoHideScrollbars(false);
  UI::WaitCursorScope wait;
  // Once filled, and its scroll bars back to hiding (they count in the list's least), the
  // splitter follows the list's new texts rather than waiting for the window's next resize.
  const auto restore = qScopeGuard([this] {
    InvoiceList->AutoHideScrollbars(true);
    KeepSplitRoom();
  });
  // A refill shows every invoice: the search starts again from nothing.
  {
    const QSignalBlocker quiet(sfInvoices);
    sfInvoices->setText(QString());
  }
  PopulateInvoiceList();
  Window()->UpdateStatusBar();
}

void InvoicesPage::PopulateInvoiceList() {
  CustomListBox& list = *InvoiceList;
  MainWindow* w = Window();
  w->mDueInvoicesCount = 0;
  w->mDueInvoicesBalance = Currency();
  mRows.clear();
  // The list is emptied: whatever row is selected next is a new one for the preview.
  mLastIndex = -1;
  list.DeleteAllRows();
  Pages::SetUpDueList(list, Strings::kCustomer());

  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (db) {
    // A failed read has been shown by the wrapper; the list stays empty with its headings and
    // the figures 0, and the caller's steps still run.
    try {
      InvoicePane::InvoiceList data = InvoicePane::LoadInvoices(*db, Clock::today());
      mRows = std::move(data.rows);
      w->mDueInvoicesCount = data.dueCount;
      w->mDueInvoicesBalance = data.dueBalance;
    } catch (const Data::CWDatabaseException&) {
    }
  }
  std::vector<ListRow> rows;
  rows.reserve(mRows.size());
  for (int i = 0; i < int(mRows.size()); ++i) {
    const InvoiceRow& r = mRows[i];
    ListRow row;
    row.source = i;
    row.setTag(r.id);
    if (r.dueDate.isValid()) {
      row.cell(kDateColumn).text = UI::SafeShortDate(r.dueDate);
      row.cell(kDateColumn).tag = r.dueDate.toString(Qt::ISODate);
    }
    row.cell(kCustomerColumn).text = r.customer;
    row.cell(kAmountColumn).text = UI::FormatAmount(r.amount, false, -1, QString(), QString());
    row.cell(kAmountColumn).tag = r.amount.toDouble();
    row.cell(kStatusColumn).text = InvoicePane::StatusText(r);
    rows.push_back(std::move(row));
  }
  list.AppendRows(std::move(rows));

  list.ColumnSortDirection(kDateColumn, ListBox::SortAscending);
  list.SortedColumn(kDateColumn);
  list.Sort();
  QStringList widths;
  for (int column = 0; column < 4; ++column)
    widths << QString::number(list.SmartColumnWidth(column, -1) + 5);
  // As on the reminders page, the customer gives way when the texts are wider than the list,
  // so the status never hides beyond its edge; a wide list gives it the room left.
  widths[kCustomerColumn] = QStringLiteral("*");
  list.ColumnWidths(widths.join(QLatin1Char(',')));
  // Dates, amounts and states whole in the font in use, the customers while there is room;
  // a list narrower than its figures scrolls sideways with the customers' first letters.
  UI::KeepTextsWhole(list, InvoicesLayout::ListColumnRoles(
                               RemindersLayout::FirstLettersWidth(list, kCustomerColumn)));

  // An invoice that has gone is not left in the preview, where print or e-mail would take it.
  if (mPreviewInvoiceId != -1 &&
      std::none_of(mRows.begin(), mRows.end(),
                   [this](const InvoiceRow& r) { return r.id == mPreviewInvoiceId; })) {
    mPreviewInvoiceId = -1;
    InvoicePreview->LoadReportJSON(std::make_shared<ReportKit::DBWrapper>(), QJsonObject());
  }
}

const InvoiceRow* InvoicesPage::RowInvoice(int row) const {
  if (row < 0 || row >= InvoiceList->RowCount()) return nullptr;
  const int source = InvoiceList->RowSource(row);
  if (source < 0 || source >= int(mRows.size())) return nullptr;
  return &mRows[source];
}

qint64 InvoicesPage::SelectedInvoiceId() const {
  const int row = InvoiceList->ListIndex();
  if (row < 0) return -1;
  const QVariant tag = InvoiceList->RowTag(row);
  return tag.isValid() ? tag.toLongLong() : -1;
}

bool InvoicesPage::SelectInvoice(qint64 id) {
  for (int row = 0; row < InvoiceList->RowCount(); ++row) {
    if (InvoiceList->RowTagRef(row).toLongLong() == id) {
      InvoiceList->ListIndex(row);
      return true;
    }
  }
  return false;
}

void InvoicesPage::PerformSearchInvoices(const QString& text) {
  // The reminders page's rule over the shown texts.
  Pages::FilterDueList(*InvoiceList, text);
  // Hiding rows forgets the selection: the next selection is a new one for the preview.
  mLastIndex = InvoiceList->ListIndex();
}

void InvoicesPage::sfInvoices_TextChanged() { PerformSearchInvoices(sfInvoices->text()); }

void InvoicesPage::sfInvoices_Pressed() { PerformSearchInvoices(sfInvoices->text()); }

// ---- List, splitter, preview ----------------------------------------------------------------

bool InvoicesPage::InvoiceList_CellTextPaint(CellGraphics& g, int row, int, int, int) {
  const InvoiceRow* r = RowInvoice(row);
  // Past due and due today read in the debit colour, every column of the row.
  if (r && r->isDue())
    g.ForeColor(Preferences::ToQColor(UI::shell().IsBlackMode() ? Preferences::DebitColorDark
                                                                : Preferences::DebitColor));
  return false;
}

void InvoicesPage::InvoiceList_DoubleClick() { btnRecordInvoice->Push(); }

bool InvoicesPage::InvoiceList_KeyDown(const QString& key) {
  switch (Pages::RowKeyOf(keyCode(key), InvoiceList->ListIndex() >= 0)) {
    case Pages::RowKey::Open:
      InvoiceList_DoubleClick();
      return true;
    case Pages::RowKey::Delete:
      DeleteInvoiceButton->Push();
      return true;
    case Pages::RowKey::None:
      return false;
  }
  return false;
}

void InvoicesPage::InvoiceList_EditCopy() { Window()->EditCopyMenuHandler(); }

void InvoicesPage::InvoiceList_Change() {
  const int index = InvoiceList->ListIndex();
  if (index == mLastIndex) return;
  mLastIndex = index;
  // No selection keeps the invoice shown, for print and export.
  if (index < 0) return;
  const QVariant tag = InvoiceList->RowTag(index);
  if (tag.isValid()) PreviewInvoice(tag.toLongLong());
}

void InvoicesPage::PreviewInvoice(qint64 id) {
  Reporting::ReportContext context;
  context.staging = app().ReportStaging();
  context.data = app().MainDatabase.get();
  if (!context.staging || !context.data) return;
  context.dark = UI::shell().IsBlackMode();
  context.baseDecimals = app().BaseDecimalPlaces;
  // This window's own preview, whichever window was activated last.
  context.preview = InvoicePreview;
  mPreviewInvoiceId = Reporting::InvoiceReport(id, context) ? id : -1;
  // An invoice shown brings its toolbar's least into the split, none shown takes it out.
  KeepSplitRoom();
}

bool InvoicesPage::InvoiceList_ConstructContextualMenu(QMenu&, int, int) { return false; }

bool InvoicesPage::InvoiceList_HeaderContentPaint(CellGraphics& g, int) {
  g.Bold(true);
  return false;
}

bool InvoicesPage::InvoiceList_CompareRows(int row1, int row2, int column, int& result) {
  const InvoiceRow* a = RowInvoice(row1);
  const InvoiceRow* b = RowInvoice(row2);
  if (!a || !b) return false;
  const std::optional<int> order = InvoicePane::CompareRows(*a, *b, column);
  if (!order) return false;
  result = *order;
  return true;
}

void InvoicesPage::InvoicesSplitter_Open() {
  InvoicesSplitter->AddControl(InvoicePreview, true);
  InvoicesSplitter->AddControl(InvoiceList, false);
}

void InvoicesPage::InvoicesSplitter_Paint(QPainter&, bool) {}

void InvoicesPage::InvoicesSplitter_SplitterMoved(int, int) {
  KeepListWidth();
  Window()->menuBar()->setVisible(true);
}

void InvoicesPage::InvoicePreview_ObjectSelected(ReportKit::Item*, ReportKit::GroupItem*) {}

void InvoicesPage::InvoicePreview_ReportDone() {
  Pages::SelectZoom(*InvoicePreview);
  // The first invoice shown brings the toolbar: the buttons give it its room (the split kept
  // it while the list had an invoice); alone on its row its zoom choice sets its least.
  fitOutputRow();
  if (mToolbarAlone) {
    KeepSplitRoom();
    fitOutputRow();
  }
}

void InvoicesPage::InvoicePreview_Paint(QPainter& g) {
  g.setPen(QColor(QRgb(UI::shell().IsBlackMode() ? 0x4C4C4C : 0xD6D6D6)));
  g.drawRect(0, 0, InvoicePreview->width() - 1, InvoicePreview->height() - 1);
}
