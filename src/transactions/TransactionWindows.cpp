// The form window and the inline editor around the transaction editor, and their opener.
#include "transactions/TransactionWindows.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "platform/prompts/Prompts.h"
#include "transactions/FormPlace.h"
#include "transactions/TransactionHosts.h"
#include "ui/ScreenFit.h"
#include "ui/WindowFrames.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

// ---- Form window ------------------------------------------------------------------------------

TransactionWindow::TransactionWindow(const Transactions::EditorArgs& args, bool hideAddMore) {
  setWindowTitle(Strings::kTransaction());
  setFixedSize(651, 445);
  Transactions::EditorArgs own = args;
  own.isInline = false;
  own.scrollRow = -1;
  mTransactionContainer = new TransactionContainer(own, this);
  mTransactionContainer->setGeometry(0, 0, width(), height());
  if (hideAddMore) mTransactionContainer->RecordButtonsContainer1->AddMoreButton()->hide();
  mTransactionContainer->lblTransferHowTo->setStyleSheet(
      app().IsBlackMode() ? QStringLiteral("color: rgb(255,255,255);")
                          : QStringLiteral("color: rgb(0,0,255);"));
  const Preferences::WindowFrameSettings settings =
      Preferences::FrameSettingsOf(QStringLiteral("TransactionWindow"));
  if (const auto pos = Preferences::StoredPositionToApply(settings, width(), height(),
                                                          Preferences::MainScreenAvailableArea()))
    move(int(pos->left), int(pos->top));
  mPlaceKept = testAttribute(Qt::WA_Moved);
  mTransactionContainer->RecordButtonsContainer1->RecordButton()->setDefault(true);
  mTransactionContainer->Event_Open();
}

TransactionWindow::~TransactionWindow() = default;

void TransactionWindow::PlaceOverRows(const QWidget* list) {
  if (mPlaceKept || !list || !list->isVisible() || !list->window()->isVisible()) return;
  const QWidget& owner = *list->window();
  const QScreen* screen = owner.screen();
  if (!screen) return;
  // Framed as the window manager frames a normal window: its owner's, unless maximized.
  const QMargins border = UI::NormalFrameBeside(&owner);
  const auto* area = qobject_cast<const QAbstractScrollArea*>(list);
  const QWidget& rows = area ? *area->viewport() : *list;
  move(Transactions::FormPlace(size(), border, screen->availableGeometry(),
                               QRect(rows.mapToGlobal(QPoint(0, 0)), rows.size()),
                               owner.frameGeometry()));
}

void TransactionWindow::RecordButtonPush() {
  mTransactionContainer->RecordButtonsContainer1_RecordAction();
}

void TransactionWindow::reject() {
  // Escape is the Cancel button's: it goes through the cancel step and the close question.
  mTransactionContainer->RecordButtonsContainer1->CancelButton()->click();
}

void TransactionWindow::closeEvent(QCloseEvent* event) {
  TransactionContainer* editor = mTransactionContainer;
  if (editor->CheckSplitOpen()) {
    event->ignore();
    return;
  }
  if (ButtonResult != 0 && ButtonResult != 2 && editor->mChanged && !editor->mSkipReminder) {
    if (!Platform::yesNo(Strings::kAreYouSureYouWantToCancel(), {}, true,
                         Platform::MessageIcon::Information)) {
      event->ignore();
      ButtonResult = 1;
      return;
    }
  }
  editor->TagFieldContainer1->TagField()->HideAutoCompleteBox(nullptr);
  Preferences::TransactionWindowLeft = x();
  Preferences::TransactionWindowTop = y();
  event->accept();
  // The dialog's own close handling would reject, which is the Cancel button here.
  done(int(ButtonResult));
}

// ---- Inline editor ----------------------------------------------------------------------------

InlineTransactionWindow::InlineTransactionWindow(const Transactions::EditorArgs& args)
    : ButtonResultWindow(args.list) {
  // A frameless child of the register list, so it moves with the list and stays over it.
  setWindowFlags(Qt::Widget);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAutoFillBackground(true);
  resize(1, 1);
  hide();
  Transactions::EditorArgs own = args;
  own.isInline = true;
  own.invoiceId = -1;
  mTransactionContainer = new TransactionContainer(own, this);
  mTransactionContainer->setGeometry(0, 0, width(), height());
  // The editor follows its row as the register scrolls and its columns are resized.
  if (CustomListBox* list = args.list) {
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { SizeInlineWindow(); });
    connect(list->header(), &QHeaderView::sectionResized, this, [this] { SizeInlineWindow(); });
  }
  SizeInlineWindow();
  mTransactionContainer->Event_Open();
}

InlineTransactionWindow::~InlineTransactionWindow() { qApp->removeEventFilter(this); }

void InlineTransactionWindow::SizeInlineWindow() {
  if (mTransactionContainer) mTransactionContainer->SizeInlineWindow();
}

void InlineTransactionWindow::showEvent(QShowEvent* event) {
  QPalette p = palette();
  if (app().IsBlackMode()) p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  ButtonResultWindow::showEvent(event);
  raise();
  if (width() <= 1 && height() <= 1) SizeInlineWindow();
  qApp->installEventFilter(this);
}

void InlineTransactionWindow::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  ButtonResultWindow::hideEvent(event);
}

void InlineTransactionWindow::reject() {
  mTransactionContainer->RecordButtonsContainer1->CancelButton()->click();
}

void InlineTransactionWindow::closeEvent(QCloseEvent* event) {
  // The inline editor never asks before it goes.
  mTransactionContainer->TagFieldContainer1->TagField()->HideAutoCompleteBox(nullptr);
  event->accept();
  done(int(ButtonResult));
}

void InlineTransactionWindow::paintEvent(QPaintEvent*) { Transactions::PaintInlineFrame(*this); }

bool InlineTransactionWindow::eventFilter(QObject* watched, QEvent* event) {
  // While the editor is open its window takes input only in the editor, except the register's
  // scrolling (wheel and scroll bars), so the editor can follow its row.
  if (event->type() == QEvent::Resize && isVisible() && watched == parentWidget())
    SizeInlineWindow();
  return Transactions::InlineHostHoldsBack(*this, watched, event, true);
}

// ---- Hosts ------------------------------------------------------------------------------------

namespace Transactions {

namespace {

EditorArgs argsOf(const HostRequest& h) {
  const UI::ItemWindowRequest& r = h.request;
  EditorArgs a;
  a.itemId = r.itemId;
  a.reminderId = r.reminderId;
  a.accountId = r.accountId;
  a.cleared = r.cleared;
  a.parent = r.parentWindow;
  a.column = r.column;
  a.invoiceId = r.invoiceId;
  a.forceAccountPopup = r.forceAccountPopup;
  a.viewingAccountId = h.viewingAccountId;
  return a;
}

}  // namespace

void InstallTransactionHosts() {
  RegisterHost(HostKind::Form, [](const HostRequest& h) -> ButtonResultWindow* {
    auto* w = new TransactionWindow(argsOf(h), h.request.hideAddMore);
    w->PlaceOverRows(h.request.list);
    if (h.request.showReportNotice) w->mTransactionContainer->lblReportNotice->show();
    return w;
  });
  RegisterHost(HostKind::Inline, [](const HostRequest& h) -> ButtonResultWindow* {
    auto* list = qobject_cast<CustomListBox*>(h.request.list);
    if (!list) return nullptr;
    EditorArgs a = argsOf(h);
    a.list = list;
    a.scrollRow = h.row;
    a.isInline = true;
    return new InlineTransactionWindow(a);
  });
}

}  // namespace Transactions
