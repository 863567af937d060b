// The host behaviour the transaction and investment forms share.
#include "transactions/EditorWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QScrollBar>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "transactions/InlineForm.h"
#include "transactions/TransactionHosts.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/register/RegisterFill.h"

namespace Transactions {

EditorArgs EditorArgsOf(const HostRequest& h) {
  const UI::ItemWindowRequest& r = h.request;
  return {.itemId = r.itemId, .reminderId = r.reminderId, .accountId = r.accountId,
          .cleared = r.cleared, .parent = r.parentWindow, .column = r.column,
          .invoiceId = r.invoiceId, .forceAccountPopup = r.forceAccountPopup,
          .viewingAccountId = h.viewingAccountId};
}

std::optional<EditorArgs> InlineEditorArgsOf(const HostRequest& h) {
  auto* list = qobject_cast<CustomListBox*>(h.request.list);
  if (!list) return std::nullopt;
  EditorArgs a = EditorArgsOf(h);
  a.list = list;
  a.scrollRow = h.row;
  a.isInline = true;
  return a;
}

void CloseWithResult(ButtonResultWindow& host, QCloseEvent* event) {
  event->accept();
  // The dialog's own close handling would reject, which is the Cancel button here.
  host.done(int(host.ButtonResult));
}

}  // namespace Transactions

// ---- Form window ------------------------------------------------------------------------------

FormEditorWindow::FormEditorWindow() = default;

void FormEditorWindow::holdForm(EditorForm* form, bool hideAddMore) {
  mForm = form;
  form->setGeometry(0, 0, width(), height());
  if (hideAddMore) form->RecordButtonsContainer1->AddMoreButton()->hide();
  form->RecordButtonsContainer1->RecordButton()->setDefault(true);
}

bool FormEditorWindow::keptOpen(QCloseEvent* event, bool changed) {
  if (ButtonResult == 0 || ButtonResult == 2 || !changed) return false;
  if (Platform::yesNo(Strings::kAreYouSureYouWantToCancel(), {}, true,
                      Platform::MessageIcon::Information))
    return false;
  event->ignore();
  ButtonResult = 1;
  return true;
}

void FormEditorWindow::reject() {
  // Escape is the Cancel button's: it goes through the cancel step and the close question.
  mForm->RecordButtonsContainer1->CancelButton()->click();
}

// ---- Inline editor ----------------------------------------------------------------------------

InlineEditorWindow::InlineEditorWindow(CustomListBox* list, bool keyReleases)
    : ButtonResultWindow(list), mKeyReleases(keyReleases) {
  // A frameless child of the register list, so it moves with the list and stays over it.
  setWindowFlags(Qt::Widget);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAutoFillBackground(true);
  resize(1, 1);
  hide();
}

InlineEditorWindow::~InlineEditorWindow() {
  qApp->removeEventFilter(this);
  giveBackRowsRoom();
  // The date column gives back the room it held for the entry's date field (an investment's
  // action, securities and categories columns for its fields); the columns fitted again lay
  // out this window no more.
  if (auto* list = qobject_cast<CustomListBox*>(parentWidget())) {
    disconnect(list->header(), nullptr, this, nullptr);
    disconnect(list->verticalScrollBar(), nullptr, this, nullptr);
    UI::HoldEntryDate(*list, 0);
    UI::HoldEntryAction(*list, 0);
    UI::HoldEntryNumber(*list, 0);
    UI::OfferEntrySecurity(*list, 0);
    UI::OfferEntryTransfer(*list, 0);
    UI::ReleaseEntryFigures(*list);
    UI::OfferEntryPayee(*list, 0);
    UI::OfferEntryCategory(*list, 0);
    UI::OfferEntryTags(*list, 0);
  }
}

void InlineEditorWindow::giveBackRowsRoom() {
  if (auto* list = qobject_cast<CustomListBox*>(parentWidget())) list->RowsRoom(0, 0);
}

void InlineEditorWindow::holdForm(EditorForm* form, CustomListBox* list) {
  mForm = form;
  form->setGeometry(0, 0, width(), height());
  if (list) {
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { SizeInlineWindow(); });
    connect(list->header(), &QHeaderView::sectionResized, this, [this] { SizeInlineWindow(); });
  }
  SizeInlineWindow();
}

void InlineEditorWindow::SizeInlineWindow() {
  if (mForm) mForm->SizeInlineWindow();
}

bool InlineEditorWindow::HoldsTypedEntry() const { return mForm && isVisible() && mForm->mChanged; }

bool InlineEditorWindow::EditsRecordedEntry() const {
  if (!mForm) return false;
  const QString id = mForm->mItemId.trimmed();
  return !id.isEmpty() && id != QLatin1String("-1");
}

bool InlineEditorWindow::RecordEntry() {
  if (!mForm) return false;
  mForm->RecordButtonsContainer1->RecordButton()->click();
  return !isVisible();
}

void InlineEditorWindow::showEvent(QShowEvent* event) {
  QPalette p = palette();
  if (app().IsBlackMode()) p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  Transactions::MarkInlineEntryClosed(*this, false);
  ButtonResultWindow::showEvent(event);
  raise();
  if (width() <= 1 && height() <= 1) SizeInlineWindow();
  qApp->installEventFilter(this);
}

void InlineEditorWindow::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  // The room beside the rows was the strip's (a window minimized keeps it), also for the
  // layouts the columns it widened ask for as they give their room back.
  if (!event->spontaneous()) {
    Transactions::MarkInlineEntryClosed(*this, true);
    giveBackRowsRoom();
  }
  ButtonResultWindow::hideEvent(event);
}

void InlineEditorWindow::reject() { mForm->RecordButtonsContainer1->CancelButton()->click(); }

void InlineEditorWindow::paintEvent(QPaintEvent*) { Transactions::PaintInlineFrame(*this); }

bool InlineEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && isVisible() && watched == parentWidget())
    SizeInlineWindow();
  return Transactions::InlineHostHoldsBack(*this, watched, event, mKeyReleases);
}
