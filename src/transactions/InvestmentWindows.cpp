// The investment form's window and inline hosts, and their factories.
#include "transactions/InvestmentWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "transactions/TransactionHosts.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

// ---- Window host ------------------------------------------------------------------------------

InvestmentTransactionWindow::InvestmentTransactionWindow(const Transactions::EditorArgs& args,
                                                         bool hideAddMore) {
  setObjectName(QStringLiteral("InvestmentTransactionWindow"));
  setWindowTitle(Strings::kTransaction());
  setFixedSize(636, 360);
  Transactions::EditorArgs own = args;
  own.isInline = false;
  own.scrollRow = -1;
  own.column = -1;
  mInvestmentTransactionContainer = new InvestmentTransactionContainer(own, this);
  mInvestmentTransactionContainer->setGeometry(0, 0, width(), height());
  if (hideAddMore)
    mInvestmentTransactionContainer->RecordButtonsContainer1->AddMoreButton()->hide();
  mInvestmentTransactionContainer->RecordButtonsContainer1->RecordButton()->setDefault(true);
  mInvestmentTransactionContainer->Event_Open();
}

void InvestmentTransactionWindow::RecordButtonPush() {
  mInvestmentTransactionContainer->RecordButtonsContainer1->RecordButton()->click();
}

void InvestmentTransactionWindow::reject() {
  // Escape is the Cancel button's: it goes through the cancel step and the close question.
  mInvestmentTransactionContainer->RecordButtonsContainer1->CancelButton()->click();
}

void InvestmentTransactionWindow::closeEvent(QCloseEvent* event) {
  if (ButtonResult != 0 && ButtonResult != 2 && mInvestmentTransactionContainer->mChanged) {
    if (!Platform::yesNo(Strings::kAreYouSureYouWantToCancel(), {}, true,
                         Platform::MessageIcon::Information)) {
      event->ignore();
      ButtonResult = 1;
      return;
    }
  }
  event->accept();
  done(int(ButtonResult));
}

// ---- Inline host ------------------------------------------------------------------------------

InlineInvestmentTransactionWindow::InlineInvestmentTransactionWindow(
    const Transactions::EditorArgs& args)
    : ButtonResultWindow(args.list) {
  setObjectName(QStringLiteral("InlineInvestmentTransactionWindow"));
  // A frameless child of the register list, so it moves with the list and stays over it.
  setWindowFlags(Qt::Widget);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAutoFillBackground(true);
  resize(1, 1);
  hide();
  Transactions::EditorArgs own = args;
  own.isInline = true;
  mInvestmentTransactionContainer = new InvestmentTransactionContainer(own, this);
  mInvestmentTransactionContainer->setGeometry(0, 0, width(), height());
  if (CustomListBox* list = args.list) {
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { SizeInlineWindow(); });
    connect(list->header(), &QHeaderView::sectionResized, this, [this] { SizeInlineWindow(); });
  }
  SizeInlineWindow();
  mInvestmentTransactionContainer->Event_Open();
}

InlineInvestmentTransactionWindow::~InlineInvestmentTransactionWindow() {
  qApp->removeEventFilter(this);
}

void InlineInvestmentTransactionWindow::SizeInlineWindow() {
  if (mInvestmentTransactionContainer) mInvestmentTransactionContainer->SizeInlineWindow();
}

void InlineInvestmentTransactionWindow::showEvent(QShowEvent* event) {
  QPalette p = palette();
  if (app().IsBlackMode()) p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  ButtonResultWindow::showEvent(event);
  raise();
  if (width() <= 1 && height() <= 1) SizeInlineWindow();
  qApp->installEventFilter(this);
}

void InlineInvestmentTransactionWindow::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  ButtonResultWindow::hideEvent(event);
}

void InlineInvestmentTransactionWindow::reject() {
  mInvestmentTransactionContainer->RecordButtonsContainer1->CancelButton()->click();
}

void InlineInvestmentTransactionWindow::closeEvent(QCloseEvent* event) {
  // The inline editor never asks before it goes.
  event->accept();
  done(int(ButtonResult));
}

void InlineInvestmentTransactionWindow::paintEvent(QPaintEvent*) {
  Transactions::PaintInlineFrame(*this);
}

bool InlineInvestmentTransactionWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && isVisible() && watched == parentWidget())
    SizeInlineWindow();
  return Transactions::InlineHostHoldsBack(*this, watched, event, false);
}

// ---- Hosts ------------------------------------------------------------------------------------

namespace Transactions {

namespace {

EditorArgs argsOf(const HostRequest& h) {
  const UI::ItemWindowRequest& r = h.request;
  EditorArgs a;
  a.itemId = r.itemId;
  a.accountId = r.accountId;
  a.cleared = r.cleared;
  a.parent = r.parentWindow;
  a.column = r.column;
  a.viewingAccountId = h.viewingAccountId;
  return a;
}

}  // namespace

void InstallInvestmentTransactionHosts() {
  RegisterHost(HostKind::InvestmentForm, [](const HostRequest& h) -> ButtonResultWindow* {
    return new InvestmentTransactionWindow(argsOf(h), h.request.hideAddMore);
  });
  RegisterHost(HostKind::InlineInvestment, [](const HostRequest& h) -> ButtonResultWindow* {
    auto* list = qobject_cast<CustomListBox*>(h.request.list);
    if (!list) return nullptr;
    EditorArgs a = argsOf(h);
    a.list = list;
    a.scrollRow = h.row;
    a.isInline = true;
    return new InlineInvestmentTransactionWindow(a);
  });
}

}  // namespace Transactions
