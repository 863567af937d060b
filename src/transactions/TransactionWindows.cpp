// The form window and the inline editor around the transaction editor, and their opener.
#include "transactions/TransactionWindows.h"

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
  // The opener's arguments are copied so this host can force its own mode: a form sits on no
  // register row, so the inline flag is cleared and the scroll row becomes -1 whatever was passed
  // in.
  Transactions::EditorArgs own = args;
  own.isInline = false;
  own.scrollRow = -1;
  mTransactionContainer = new TransactionContainer(own, this);
  holdForm(mTransactionContainer, hideAddMore);
  mTransactionContainer->lblTransferHowTo->setStyleSheet(
      app().IsBlackMode() ? QStringLiteral("color: rgb(255,255,255);")
                          : QStringLiteral("color: rgb(0,0,255);"));
  const Preferences::WindowFrameSettings settings =
      Preferences::FrameSettingsOf(QStringLiteral("TransactionWindow"));
  // The fixed size set above has to come first, since the stored position is judged with this
  // width and height. Nothing comes back when no stored position is to apply, and the window is
  // then not moved here.
  if (const auto pos = Preferences::StoredPositionToApply(settings, width(), height(),
                                                          Preferences::MainScreenAvailableArea()))
    move(int(pos->left), int(pos->top));
  // Qt sets WA_Moved on an explicit move(), so this tells whether a stored place was applied. It
  // is read here, before PlaceOverOwner can move the window as well and blur the difference.
  mPlaceKept = testAttribute(Qt::WA_Moved);
  mTransactionContainer->Event_Open();
}

TransactionWindow::~TransactionWindow() = default;

void TransactionWindow::PlaceOverOwner(const QWidget* list) {
  // A kept place wins over centring. Without a visible list in a visible window there is nothing
  // to centre on; mOpenedAt then stays empty and showEvent fills it in.
  if (mPlaceKept || !list || !list->isVisible() || !list->window()->isVisible()) return;
  const QWidget& owner = *list->window();
  const QScreen* screen = owner.screen();
  if (!screen) return;
  // Framed as the window manager frames a normal window: its owner's, unless maximized.
  const QMargins border = UI::NormalFrameBeside(&owner);
  move(Transactions::FormPlace(size(), border, screen->availableGeometry(),
                               owner.frameGeometry()));
  // Read back through pos(), the same call closeEvent compares with, rather than taken from the
  // computed place.
  mOpenedAt = pos();
}

// A window can be shown more than once. Only an empty mOpenedAt is filled, so a later show cannot
// replace the opening place with one the user has dragged the window to.
void TransactionWindow::showEvent(QShowEvent* event) {
  FormEditorWindow::showEvent(event);
  // Whatever placed it (over its register, or its opener over the window it came from).
  if (!mOpenedAt) mOpenedAt = pos();
}

void TransactionWindow::RecordButtonPush() {
  mTransactionContainer->RecordButtonsContainer1_RecordAction();
}

void TransactionWindow::closeEvent(QCloseEvent* event) {
  TransactionContainer* editor = mTransactionContainer;
  // An open split ends the close before any question about unsaved changes. A close event starts
  // out accepted, so ignore() is what keeps the window open.
  if (editor->CheckSplitOpen()) {
    event->ignore();
    return;
  }
  // The condition handed over holds only for a changed editor whose mSkipReminder is off. On true
  // the close stops here, with no position stored and no result given.
  if (keptOpen(event, editor->mChanged && !editor->mSkipReminder)) return;
  editor->TagFieldContainer1->TagField()->HideAutoCompleteBox(nullptr);
  // The decision weighs the kept flag, the opening place and the present place, so the stored
  // position is overwritten only when KeepsPlace agrees.
  if (Transactions::KeepsPlace(mPlaceKept, mOpenedAt, pos())) {
    Preferences::TransactionWindowLeft = x();
    Preferences::TransactionWindowTop = y();
  }
  Transactions::CloseWithResult(*this, event);
}

// ---- Inline editor ----------------------------------------------------------------------------

InlineTransactionWindow::InlineTransactionWindow(const Transactions::EditorArgs& args)
    : InlineEditorWindow(args.list, true) {
  // The mirror of the form's setup: the copy is forced inline, and any invoice the opener named is
  // dropped with -1.
  Transactions::EditorArgs own = args;
  own.isInline = true;
  own.invoiceId = -1;
  mTransactionContainer = new TransactionContainer(own, this);
  holdForm(mTransactionContainer, args.list);
  mTransactionContainer->Event_Open();
}

void InlineTransactionWindow::closeEvent(QCloseEvent* event) {
  // The inline editor never asks before it goes.
  mTransactionContainer->TagFieldContainer1->TagField()->HideAutoCompleteBox(nullptr);
  Transactions::CloseWithResult(*this, event);
}

// ---- Hosts ------------------------------------------------------------------------------------

namespace Transactions {

// Registers one factory for each host kind. The opener receives a window it can treat as a
// ButtonResultWindow without knowing which editor is inside.
void InstallTransactionHosts() {
  RegisterHost(HostKind::Form, [](const HostRequest& h) -> ButtonResultWindow* {
    auto* w = new TransactionWindow(EditorArgsOf(h), h.request.hideAddMore);
    // Placed between construction, which settles mPlaceKept, and the return to the opener, so
    // centring never overrides a stored place.
    w->PlaceOverOwner(h.request.list);
    if (h.request.showReportNotice) w->mTransactionContainer->lblReportNotice->show();
    return w;
  });
  RegisterHost(HostKind::Inline, [](const HostRequest& h) -> ButtonResultWindow* {
    // Without usable inline arguments the factory answers nullptr, so a caller must be ready for
    // no window at all.
    const std::optional<EditorArgs> a = InlineEditorArgsOf(h);
    return a ? new InlineTransactionWindow(*a) : nullptr;
  });
}

}  // namespace Transactions
