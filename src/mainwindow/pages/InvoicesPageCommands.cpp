// The invoices page's commands: Add and Edit through the invoice editor, Delete, Record
// payment, and the output of the previewed invoice (print, PDF, e-mail).
#include <QEventLoop>
#include <QPointer>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "entities/invoices/InvoiceStore.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "platform/prompts/Prompts.h"
#include "platform/reportkit/Preview.h"
#include "ui/AppShell.h"
#include "ui/ButtonResultWindow.h"
#include "ui/ListUtilities.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"

namespace {

// Every workspace on the file shows what the editor recorded, once.
void tellEveryWorkspace() {
  if (Data::CWDatabase* db = UI::shell().MainDatabase()) Data::tellWholeFileChanged(*db, false);
}

// Opens the invoice editor modally within the window until the user stops asking for another
// one; the first pass edits `id` (-1: a new invoice). True when anything was recorded.
bool editInvoices(qint64 id, QWidget* parent) {
  const auto open = UI::FindOrReport<ButtonResultWindow*(qint64)>(QStringLiteral("InvoiceWindow"),
                                                                  Strings::kInvoices());
  if (!open) return false;
  bool changed = false;
  qint64 result = 2;
  while (result == 2) {
    QPointer<ButtonResultWindow> window = open(id);
    if (!window) break;
    result = UI::OpenWindow(window, true, true, parent);
    delete window.data();
    if (result != 1) changed = true;
    id = -1;
  }
  return changed;
}

// The output takes the document the preview shows: one still being built is waited for, so
// what is printed or sent is the invoice selected, never the one before it.
void waitForPreview(ReportKit::PreviewCC& preview) {
  if (!preview.isBusy()) return;
  QEventLoop loop;
  QObject::connect(&preview, &ReportKit::PreviewCC::ReportDone, &loop, &QEventLoop::quit);
  QObject::connect(&preview, &ReportKit::PreviewCC::ReportFailed, &loop, &QEventLoop::quit);
  QObject::connect(&preview, &QObject::destroyed, &loop, &QEventLoop::quit);
  if (preview.isBusy()) loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void InvoicesPage::NewInvoiceButton_Action() {
  const int index = InvoiceList->ListIndex();
  if (editInvoices(-1, Window())) tellEveryWorkspace();
  // The position comes back, not the invoice; no selection stays none.
  if (index < InvoiceList->RowCount()) InvoiceList->ListIndex(index);
}

void InvoicesPage::EditInvoiceButton_Action() {
  if (!UI::CheckSelected(*InvoiceList)) return;
  const qint64 id = SelectedInvoiceId();
  if (id == -1) return;
  if (editInvoices(id, Window())) tellEveryWorkspace();
  SelectInvoice(id);
}

void InvoicesPage::DeleteInvoiceButton_Action() {
  const qint64 id = SelectedInvoiceId();
  if (InvoiceList->ListIndex() < 0) {
    Platform::msgBox(Strings::kPleaseSelectTheInvoiceYouWantToDeleteFromTheList());
    return;
  }
  if (id == -1) return;
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToDeleteTheInvoice(), {}, true,
                       Platform::MessageIcon::Information))
    return;
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  try {
    Data::Transaction transaction(*db);
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Invoices WHERE ID = ?"), {id},
                       Data::CommitFlag::No);
    // Only the invoice goes: a payment recorded for it stays in its register.
    Data::tellWholeFileChanged(*db, false);
    transaction.commit();
  } catch (const Data::CWDatabaseException&) {
    return;  // shown and rolled back; the page still shows what it showed
  }
}

void InvoicesPage::btnRecordInvoice_Action() {
  const int row = InvoiceList->ListIndex();
  if (row < 0) {
    Platform::msgBox(Strings::kPleaseSelectAnInvoiceFromTheListToRecord());
    return;
  }
  const qint64 id = SelectedInvoiceId();
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (id == -1 || !db) return;
  // The payment refreshes every main window itself.
  Invoices::RecordInvoicePayment(*db, id);
  if (row < InvoiceList->RowCount()) InvoiceList->ListIndex(row);
}

// Print and Export take the invoice shown; with none shown there is nothing to put out, and
// the user is told so as by the other commands.
bool InvoicesPage::ShowsInvoiceOrSays() {
  if (mPreviewInvoiceId != -1) return true;
  Platform::msgBox(Strings::kPleaseSelectAnInvoiceFromTheList());
  return false;
}

void InvoicesPage::btnPrintInvoice_Action() {
  if (!ShowsInvoiceOrSays()) return;
  waitForPreview(*InvoicePreview);
  Window()->HandlePrint();
}

void InvoicesPage::btnExportInvoice_Action() {
  if (!ShowsInvoiceOrSays()) return;
  waitForPreview(*InvoicePreview);
  Window()->HandleExportPDF();
}

void InvoicesPage::btnExportInvoice_Open() {}

void InvoicesPage::btnEmailInvoice_Action() {
  const qint64 id = SelectedInvoiceId();
  if (InvoiceList->ListIndex() < 0 || id == -1) {
    Platform::msgBox(Strings::kPleaseSelectAnInvoiceFromTheList());
    return;
  }
  // The invoice sent is the one selected, whatever the preview last showed.
  if (id != mPreviewInvoiceId) PreviewInvoice(id);
  waitForPreview(*InvoicePreview);
  Window()->EmailShownPage(false, QStringLiteral("Invoice.pdf"), true);
}

void InvoicesPage::btnEmailInvoice_Open() {}
