// The reconcile working window: its layout, loading, figures, ticks, Hide cleared, Select all,
// Finish now and later, keys, menus and remembered frame.
#include "reconcile/ReconcileWindow2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/listbox/KeyText.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "reconcile/ReconcileButtonRow.h"
#include "reconcile/ReconcileColumns.h"
#include "reconcile/ReconcileHead.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/ListUtilities.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpening.h"
#include "ui/WindowRoom.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace {

using Platform::AnchorAll;
using Platform::AnchorLT;
using Platform::AnchorLTR;

constexpr char kPrefix[] = "ReconcileWindow";

QDateTime atMidnight(const QDateTime& d) { return QDateTime(d.date(), QTime(0, 0)); }

}  // namespace

ReconcileWindow2::ReconcileWindow2(qint64 accountId, const QDateTime& startDate,
                                   const QDateTime& endDate, Platform::Currency balance,
                                   bool negatePositive, bool subaccounts, QWidget* parent)
    : ButtonResultWindow(parent),
      mAccountID(accountId),
      mBalance(negatePositive && balance.count() > 0 ? -balance : balance),
      mStartDate(atMidnight(startDate)),
      mEndDate(atMidnight(endDate)),
      Subaccounts(subaccounts) {
  layOut();
  TargetText->setText(UI::FormatAmount(mBalance, false, -1));
  RegisterList->UseRegisterColumnPreferences();
  RegisterList->Model = &mModel;
  applyListLook();
  Init();
}

ReconcileWindow2::~ReconcileWindow2() {
  // The list must not read the model while both go.
  RegisterList->Model = nullptr;
}

void ReconcileWindow2::layOut() {
  setObjectName(QStringLiteral("ReconcileWindow2"));
  setWindowTitle(Strings::kReconcile());
  mLayout = SetUpResizableFrame(QSize(kDesignWidth, kDesignHeight), QSize(64, 64));

  // A figure box: its caption, and the figure's label inside it.
  auto figure = [this](const char* box, const char* label, const QString& caption, int left,
                       int labelLeft) {
    auto* b = new QGroupBox(caption, this);
    b->setObjectName(QString::fromLatin1(box));
    mLayout->Place(b, QRect(left, 44, 140, 53), AnchorLT);
    auto* l = new QLabel(b);
    l->setObjectName(QString::fromLatin1(label));
    l->setGeometry(labelLeft - left, 20, 120, 20);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return std::pair{b, l};
  };
  auto button = [this](const char* name, const QString& caption, const QRect& r) {
    auto* b = new CustomPushButton(UI::SmartTitleCase(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    mLayout->Place(b, r, AnchorLT);
    return b;
  };

  std::tie(TargetBox, TargetText) =
      figure("TargetBox", "TargetText", Strings::kTargetBalance(), 20, 28);
  std::tie(ClearedBox, ClearedText) =
      figure("ClearedBox", "ClearedText", Strings::kClearedBalance(), 172, 181);
  std::tie(DifferenceBox, DifferenceText) =
      figure("DifferenceBox", "DifferenceText", Strings::kDifference(), 324, 332);
  AddItemButton = button("AddItemButton", Strings::kAdd(), QRect(20, 109, 105, 22));
  EditItemButton = button("EditItemButton", Strings::kEdit(), QRect(131, 109, 105, 22));
  EditItemButton->setDefault(true);
  DeleteItemsButton = button("DeleteItemsButton", Strings::kDelete(), QRect(242, 109, 105, 22));
  MarkClearedButton = button("MarkClearedButton", Strings::kCleared(), QRect(353, 109, 105, 22));
  MarkUnclearedButton =
      button("MarkUnclearedButton", Strings::kUncleared(), QRect(464, 109, 125, 22));
  PrintButton = button("PrintButton", Strings::kPrint(), QRect(595, 109, 105, 22));
  FinishNowButton = button("FinishNowButton", Strings::kFinishNow(), QRect(860, 110, 145, 22));
  QFont bold = FinishNowButton->font();
  bold.setBold(true);
  FinishNowButton->setFont(bold);
  HelpButton = new CustomHelpButton(this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setToolTip(Strings::kHelp());
  mLayout->Place(HelpButton, QRect(931, 66, 34, 20), AnchorLT);
  FinishLaterButton =
      button("FinishLaterButton", Strings::kFinishLater(), QRect(705, 109, 150, 22));
  std::tie(WithdrawalsBox, WithdrawalsText) =
      figure("WithdrawalsBox", "WithdrawalsText", Strings::kClearedWithdrawals(), 476, 484);
  std::tie(DepositsBox, DepositsText) =
      figure("DepositsBox", "DepositsText", Strings::kClearedDeposits(), 630, 638);

  DoubleClickTimer = new QTimer(this);
  DoubleClickTimer->setObjectName(QStringLiteral("DoubleClickTimer"));
  DoubleClickTimer->setInterval(100);
  DoubleClickTimer->setSingleShot(true);

  RegisterList = new RegisterListBox(this);
  RegisterList->setObjectName(QStringLiteral("RegisterList"));
  RegisterList->RowSelectionType(Platform::ListBox::SelectionMultiple);
  RegisterList->HasHeader(true);
  // No heading painter here makes the headings bold, as the registers' does: the list's columns
  // keep room for them as they read, in its own font.
  RegisterList->HeadingsBold(false);
  RegisterList->ColumnsResizable(true);
  RegisterList->ScrollBarVertical(true);
  RegisterList->ScrollBarHorizontal(true);
  RegisterList->HasBorder(false);
  RegisterList->GridLinesVertical(0);
  RegisterList->CustomGridLineColor = QColor(QRgb(0xE7E9ED));
  mLayout->Place(RegisterList, QRect(20, 176, 971, 408), AnchorAll);

  HideClearedCheck = new QCheckBox(Strings::kHideClearedTransactions(), this);
  HideClearedCheck->setObjectName(QStringLiteral("HideClearedCheck"));
  HideClearedCheck->setFont(bold);
  mLayout->Place(HideClearedCheck, QRect(162, 144, 335, 20), AnchorLT);
  btnSelectAll = button("btnSelectAll", Strings::kSelectAll(), QRect(20, 142, 130, 22));

  lblAccount = new AmpersandSafeLabel(QString(), this);
  lblAccount->setObjectName(QStringLiteral("lblAccount"));
  QFont heading = lblAccount->font();
  heading.setBold(true);
  heading.setUnderline(true);
  heading.setPointSize(16);
  lblAccount->setFont(heading);
  mLayout->Place(lblAccount, QRect(20, 12, 971, 20), AnchorLTR);

  QWidget* order[] = {HelpButton,        AddItemButton,       EditItemButton,   DeleteItemsButton,
                      MarkClearedButton, MarkUnclearedButton, PrintButton,      FinishLaterButton,
                      FinishNowButton,   btnSelectAll,        HideClearedCheck, RegisterList};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  mLayout->SetAfterPlacing([this] { fitHead(); });

  connect(AddItemButton, &QPushButton::clicked, this, &ReconcileWindow2::AddItemButton_Action);
  connect(EditItemButton, &QPushButton::clicked, this, &ReconcileWindow2::EditItemButton_Action);
  connect(DeleteItemsButton, &QPushButton::clicked, this,
          &ReconcileWindow2::DeleteItemsButton_Action);
  connect(MarkClearedButton, &QPushButton::clicked, this, [this] { MarkCleared(true); });
  connect(MarkUnclearedButton, &QPushButton::clicked, this, [this] { MarkCleared(false); });
  connect(PrintButton, &QPushButton::clicked, this, &ReconcileWindow2::PrintButton_Action);
  connect(FinishNowButton, &QPushButton::clicked, this, &ReconcileWindow2::FinishNowButton_Action);
  connect(FinishLaterButton, &QPushButton::clicked, this,
          &ReconcileWindow2::FinishLaterButton_Action);
  connect(HelpButton, &CustomHelpButton::Action, this, &ReconcileWindow2::HelpButton_Action);
  connect(btnSelectAll, &QPushButton::clicked, this, &ReconcileWindow2::btnSelectAll_Action);
  connect(HideClearedCheck, &QCheckBox::clicked, this, &ReconcileWindow2::HideClearedCheck_Action);
  connect(DoubleClickTimer, &QTimer::timeout, this, [this] {
    for (auto* b : findChildren<CustomPushButton*>())
      if (b->isDefault()) return b->click();
  });
  RegisterList->onCellAction = [this](int row, int column) {
    RegisterList_CellAction(row, column);
  };
  RegisterList->onDoubleClick = [this] { RegisterList_DoubleClick(); };
  RegisterList->onHeaderPressed = [this](int column) { return RegisterList_HeaderPressed(column); };
  RegisterList->onScrolled = [this] { UI::ResizeInlineWindows(this); };
  RegisterList->onConstructContextualMenu = [](QMenu&, int, int) { return false; };
  RegisterList->onKeyDown = [this](const QString& key) {
    const int code = Platform::keyCode(key);
    if (code != Platform::Keys::Backspace && code != Platform::Keys::Delete) return false;
    DeleteItemsButton->click();
    return true;
  };
}

Reconcile::Head ReconcileWindow2::head() const {
  Reconcile::Head h;
  h.design = mLayout->DesignSize();
  const std::array<const QGroupBox*, 5> boxes = {TargetBox, ClearedBox, DifferenceBox,
                                                 WithdrawalsBox, DepositsBox};
  for (size_t i = 0; i < boxes.size(); ++i) h.figures[i] = mLayout->DesignRect(boxes[i]);
  h.help = mLayout->DesignRect(HelpButton);
  const std::array<CustomPushButton*, 8> buttons = rowButtons();
  // A caption never shortens; what a button's face takes beside it never gives way.
  constexpr int kEnds = 12;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const int caption = buttons[i]->fontMetrics().horizontalAdvance(buttons[i]->text());
    const QRect designed = mLayout->DesignRect(buttons[i]);
    h.buttons[i] = designed;
    const int gap = i + 1 < buttons.size()
                        ? mLayout->DesignRect(buttons[i + 1]).left() - designed.right() - 1
                        : -1;
    h.faces[i] = {caption, caption, kEnds, std::max(0, designed.width() - caption - kEnds), gap};
  }
  h.selectAll = mLayout->DesignRect(btnSelectAll);
  h.hideCleared = mLayout->DesignRect(HideClearedCheck);
  h.hideClearedLeast = HideClearedCheck->sizeHint().width();
  h.list = mLayout->DesignRect(RegisterList);
  // Its headings and a few rows under the head, whatever the head takes.
  h.listLeast = RegisterList->HeaderHeight() + 6 * RegisterList->RowHeight();
  return h;
}

std::array<CustomPushButton*, 8> ReconcileWindow2::rowButtons() const {
  return {AddItemButton,       EditItemButton, DeleteItemsButton, MarkClearedButton,
          MarkUnclearedButton, PrintButton,    FinishLaterButton, FinishNowButton};
}

void ReconcileWindow2::fitHead() {
  // Worked out from the design's places at this size, so every pass gives the same head.
  const Reconcile::HeadPlaces at = Reconcile::LayHead(head(), width());
  const auto put = [](QWidget* w, const QRect& r) {
    if (w->geometry() != r) w->setGeometry(r);
  };
  const std::array<QGroupBox*, 5> boxes = {TargetBox, ClearedBox, DifferenceBox, WithdrawalsBox,
                                           DepositsBox};
  for (size_t i = 0; i < boxes.size(); ++i) put(boxes[i], at.figures[i]);
  put(HelpButton, at.help);
  const std::array<CustomPushButton*, 8> buttons = rowButtons();
  for (size_t i = 0; i < buttons.size(); ++i) put(buttons[i], at.buttons[i]);
  put(btnSelectAll, at.selectAll);
  put(HideClearedCheck, at.hideCleared);
  QRect list = mLayout->GeometryAt(RegisterList, size());
  list.setTop(at.listTop);
  put(RegisterList, list);
}

void ReconcileWindow2::applyListLook() {
  // The colours, row height and text size come with the register's columns (Init); the grid
  // lines are this list's own.
  if (app().IsBlackMode()) RegisterList->CustomGridLineColor = QColor(QRgb(0x4C4C4C));
}

const Register::RegisterRow* ReconcileWindow2::RowValue(int listRow) const {
  const int source = sourceOf(listRow);
  return source >= 0 ? &mModel.row(source) : nullptr;
}

int ReconcileWindow2::sourceOf(int listRow) const {
  if (listRow < 0 || listRow >= RegisterList->RowCount()) return -1;
  const int source = RegisterList->RowSource(listRow);
  if (source >= 0 && source < mModel.size()) return source;
  // A row whose cell was written (a click on its box) no longer names its value: found by its
  // tag and the account its Account cell names.
  const QVariant tag = RegisterList->RowTag(listRow);
  if (tag.isNull()) return -1;
  const QVariant sub =
      RegisterList->ColumnCount() == 11 ? RegisterList->CellTag(listRow, 10) : QVariant();
  const QString key =
      tag.toString() + QLatin1Char('@') +
      QString::number(sub.isValid() && !sub.isNull() ? sub.toLongLong() : mAccountID);
  for (int i = 0; i < mModel.size(); ++i)
    if (Reconcile::RowKey(mModel.row(i), mAccountID) == key) return i;
  return -1;
}

void ReconcileWindow2::keepMark(int listRow, int source) {
  if (source < 0) return;
  // The value follows what the box shows once written (put back when the write failed).
  const int column = int(Preferences::ClearedColumnIndex());
  mModel.changeRow(source).status = RegisterList->CellCheck(listRow, column) ? 1 : 0;
  RegisterList->RowSource(listRow, source);
}

QStringList ReconcileWindow2::rowKeys(bool selectedOnly) const {
  QStringList keys;
  for (int r = 0; r < RegisterList->RowCount(); ++r) {
    if (selectedOnly && !RegisterList->Selected(r)) continue;
    if (const Register::RegisterRow* v = RowValue(r)) keys << Reconcile::RowKey(*v, mAccountID);
  }
  return keys;
}

void ReconcileWindow2::Init() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  lblAccount->setText(db->GenerateAccountName(mAccountID, false));
  Reconcile::Reconciliation read = Reconcile::LoadReconciliation(*db, mAccountID, mStartDate.date(),
                                                                 mEndDate.date(), Subaccounts);
  mModel.assign(std::move(read.rows));
  mClearedRead = read.cleared;
  mHeldBack.clear();
  HideClearedCheck->setChecked(false);
  // The register's columns, without the running balance, which a reconciliation does not show.
  UI::RegisterFillFlags layout;
  layout.layoutOnly = true;
  UI::PopulateRegisterList(mAccountID, -1, -1, *RegisterList, {}, {}, layout);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  Reconcile::TakeRegisterWidths(*RegisterList, c);
  RegisterList->ColumnWidthExpression(c.balance, QStringLiteral("0"));
  RegisterList->ColumnMaxWidthExpression(c.balance, QStringLiteral("0"));
  if (Subaccounts) {
    RegisterList->ColumnCount(11);
    RegisterList->Heading(10, UI::SmartTitleCase(Strings::kAccount()));
  }
  RegisterList->SortedColumn(c.date);
  RegisterList->ColumnSortDirection(c.date, Preferences::RegisterSortDescending ? -1 : 1);
  showRows();
  UpdateBalanceStats();
}

int ReconcileWindow2::showRows(const QString& selectKey) {
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const int scroll = RegisterList->ScrollPosition();
  RegisterList->DeleteAllRows();
  // Drawn from the values: a long statement formats only the rows in sight.
  UI::AppendModelRows(*RegisterList, mModel, c);
  if (RegisterList->SortedColumn() >= 0) RegisterList->Sort();
  if (!mHeldBack.isEmpty()) {
    const qint64 account = mAccountID;
    const Register::RegisterModel& model = mModel;
    const QSet<QString>& held = mHeldBack;
    RegisterList->FilterRows([&](const Platform::ListRow& row) {
      return row.source < 0 || row.source >= model.size() ||
             !held.contains(Reconcile::RowKey(model.row(row.source), account));
    });
  }
  int found = -1;
  if (!selectKey.isEmpty()) {
    const QStringList keys = rowKeys(false);
    found = int(keys.indexOf(selectKey));
  }
  // Dates, amounts and marks show whole, their headings too; the text columns share the rest,
  // the payees and categories before the memos, tags and accounts.
  UI::KeepTextsWhole(*RegisterList, Reconcile::ListRoles(*RegisterList, c, mAccountID));
  // Rows with longer texts widen the window again while the screen has room; one that stands
  // where it opened stays centred over its owner as it grows.
  if (isVisible()) {
    const QPoint at = geometry().topLeft();
    const int before = width();
    widenBesideOwner();
    if (width() != before && mPlacedAt && at == *mPlacedAt) placeOverOwner();
  }
  RegisterList->ScrollPosition(std::min(scroll, std::max(0, RegisterList->RowCount() - 1)));
  if (found >= 0) {
    RegisterList->ListIndex(found);
    RegisterList->ScrollPosition(found);
  }
  return found;
}

void ReconcileWindow2::UpdateBalanceStats() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  // The balance read with the rows serves once: any later change is read again.
  mFigures = Reconcile::ComputeFigures(*db, mAccountID, mEndDate.date(), Subaccounts, mBalance,
                                       mModel.rows(), app().BaseDecimalPlaces,
                                       std::exchange(mClearedRead, std::nullopt));
  TargetText->setText(UI::FormatAmount(mFigures.target, false, -1));
  ClearedText->setText(UI::FormatAmount(mFigures.cleared, false, -1));
  DifferenceText->setText(UI::FormatAmount(mFigures.difference, false, -1));
  WithdrawalsText->setText(UI::FormatAmount(mFigures.withdrawals, false, -1));
  DepositsText->setText(UI::FormatAmount(mFigures.deposits, false, -1));
}

void ReconcileWindow2::MarkCleared(bool cleared) {
  if (!UI::CheckSelected(*RegisterList)) {
    RegisterList->setFocus();
    return;
  }
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  const int column = int(Preferences::ClearedColumnIndex());
  std::vector<int> rows;
  std::vector<qint64> sides;
  for (const int r : RegisterList->SelectedRows()) {
    const int source = sourceOf(r);
    if (source < 0) continue;
    rows.push_back(r);
    sides.push_back(Reconcile::SideAccount(mModel.row(source), mAccountID));
  }
  UI::ClearedMarks marks;
  try {
    Data::Transaction transaction(*db);
    marks = UI::StoreTransactionsCleared(rows, sides, cleared, *RegisterList, column);
    transaction.commit();
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper; rolled back
  }
  UI::ShowTransactionsCleared(marks, *RegisterList);
  for (const qint64 side : sides) mTouchedAccounts.insert(side);
  UpdateBalanceStats();
}

void ReconcileWindow2::RegisterList_CellAction(int row, int column) {
  if (column != Preferences::ClearedColumnIndex()) return;
  const int source = sourceOf(row);
  Data::CWDatabase* db = app().MainDatabase.get();
  if (source < 0 || !db) return;
  const qint64 side = Reconcile::SideAccount(mModel.row(source), mAccountID);
  try {
    Data::Transaction transaction(*db);
    UI::MarkTransactionCleared(row, RegisterList->CellCheck(row, column), true, *RegisterList,
                               column, side);
    transaction.commit();
  } catch (const Data::CWDatabaseException&) {
    // The commit failed: nothing was written, the box shows the stored mark again.
    RegisterList->CellCheck(row, column, mModel.row(source).status == 1);
    keepMark(row, source);
    return;
  }
  keepMark(row, source);
  mTouchedAccounts.insert(side);
  UpdateBalanceStats();
}

void ReconcileWindow2::RegisterList_DoubleClick() { DoubleClickTimer->start(); }

bool ReconcileWindow2::RegisterList_HeaderPressed(int) {
  // An open inline editor lies over its row: the rows must not move under it.
  return UI::CheckInlineWindows(this);
}

void ReconcileWindow2::HideClearedCheck_Action() {
  if (HideClearedCheck->isChecked()) {
    for (const Register::RegisterRow& r : mModel.rows())
      if (r.status == 1) mHeldBack.insert(Reconcile::RowKey(r, mAccountID));
  } else {
    mHeldBack.clear();
  }
  showRows();
}

void ReconcileWindow2::btnSelectAll_Action() {
  // A second press takes the selection away again; either is one step over every row.
  if (RegisterList->SelCount() == RegisterList->RowCount())
    RegisterList->ListIndex(-1);
  else
    RegisterList->SelectAllRows();
}

void ReconcileWindow2::FinishNowButton_Action() {
  if (mFigures.difference.count() != 0) {
    Platform::msgBox(Strings::kTargetBalanceAndClearedBalanceMustMatch());
    return;
  }
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  try {
    // Every ticked row, those Hide cleared holds back included.
    mTouchedAccounts.unite(Reconcile::MarkTickedReconciled(*db, mAccountID, mModel.rows()));
  } catch (const Data::CWDatabaseException&) {
    return;  // shown; nothing was reconciled and the window stays with its ticks
  }
  ButtonResult = 0;
  close();
}

void ReconcileWindow2::FinishLaterButton_Action() { close(); }

void ReconcileWindow2::HelpButton_Action() { app().OpenHelpManual(11); }

bool ReconcileWindow2::HasMenuHandler(const QString& name) const {
  return name == QLatin1String("FileNewTransaction");
}

bool ReconcileWindow2::HandleMenuCommand(const QString& name) {
  if (name != QLatin1String("FileNewTransaction")) return false;
  AddItemButton->click();
  return true;
}

void ReconcileWindow2::EnableMenuItems(const Platform::MenuItems& items) {
  items.Enable(QStringLiteral("FileNewTransaction"));
  items.Enable(QStringLiteral("FilePrint"));
}

void ReconcileWindow2::Open() {
  // The frame the user left it with keeps its width; the designed one grows for the texts.
  const bool stored = Preferences::RestoreStoredFrame(*this, QLatin1String(kPrefix), &mState);
  // Left larger beside a larger owner, or at the design's size, it opens no larger than the one
  // it is over now; its head re-lays for a narrower owner.
  if (!isMaximized()) {
    const QSize before = size();
    resize(besideOwner(before));
    // Kept as the user left it (or as designed) unless the user resizes it here.
    if (size() != before) mNarrowed = {before, size()};
  }
  mWidthSet = stored ? -1 : width();
  RegisterList->setFocus();
  if (RegisterList->RowCount() > 0 && RegisterList->ListIndex() < 0) RegisterList->ListIndex(0);
}

void ReconcileWindow2::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
    DeleteItemsButton->click();
    event->accept();
    return;
  }
  ButtonResultWindow::keyPressEvent(event);
}

void ReconcileWindow2::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) mState.StateChanged(windowState());
  ButtonResultWindow::changeEvent(event);
}

void ReconcileWindow2::resizeEvent(QResizeEvent* event) {
  mState.Resized(windowState());
  ButtonResultWindow::resizeEvent(event);
  UI::ResizeInlineWindows(this);
}

void ReconcileWindow2::showEvent(QShowEvent* event) {
  ButtonResultWindow::showEvent(event);
  const bool first = !mShown;
  mShown = true;
  // The payees, categories, memos and tags whole while the screen has room.
  widenBesideOwner();
  // At the width it took, or the size the user left it with, centred over its owner: grown from
  // where it was put first it ran past the screen's edge, and a place stored on another screen
  // stood away from its owner.
  if (first && !isMaximized()) placeOverOwner();
}

const QWidget* ReconcileWindow2::owner() const {
  // The window it was shown within, else the one in front of it, as it was placed.
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  for (const QWidget* w : UI::windowList())
    if (!owner && w != this && w->isVisible() && w->windowHandle()) owner = w;
  return owner;
}

QSize ReconcileWindow2::besideOwner(const QSize& wanted) const {
  const QWidget* over = owner();
  const QRect area = screen() ? screen()->availableGeometry() : QRect();
  // Measured inside the frames: the same window manager frames both alike.
  const int frameWidth = UI::FrameAllowance(*this);
  const int frameHeight = over && over->frameGeometry().height() > over->height()
                              ? over->frameGeometry().height() - over->height()
                              : frameGeometry().height() - height();
  const auto room = [](int extent, int frame) { return extent > 0 ? extent - frame : INT_MAX; };
  // Beside a small owner the head re-lays to the owner's width as far as its captions allow.
  return Reconcile::SizeBesideOwner(
      head(), wanted, over ? over->size() : QSize(0, 0),
      {room(area.width(), frameWidth), room(area.height(), frameHeight)});
}

void ReconcileWindow2::widenBesideOwner() {
  // Once the user has resized it, or while it is maximized, it keeps its width.
  if (width() != mWidthSet || isMaximized() || !screen()) return;
  const int lack = std::max(0, UI::ColumnsNeed(*RegisterList) - UI::ColumnsRoom(*RegisterList));
  // Past a small owner it stood away from it, against the screen's edge: the list's columns
  // give way first.
  const int wanted = besideOwner(QSize(width() + lack, height())).width();
  if (wanted <= width()) return;
  const QRect area = screen()->availableGeometry();
  const QRect client = geometry();
  const int x = UI::WidenedWindowLeft(client.x(), width(), wanted, UI::FrameAllowance(*this),
                                      client.x() - frameGeometry().x(), area.left(), area.width());
  setGeometry(x, client.y(), wanted, client.height());
  mWidthSet = width();
}

void ReconcileWindow2::placeOverOwner() {
  UI::PlaceOverOwner(*this, owner());
  mPlacedAt = geometry().topLeft();
}

void ReconcileWindow2::closeEvent(QCloseEvent* event) {
  UI::CloseInlineWindows(this);
  QRect g = geometry();
  // A frame narrowed to a smaller owner is stored as the user left it unless resized here,
  // about where it stood and whole on the screen, so that the next opening does not drop it.
  if (mNarrowed && mNarrowed->second == g.size() && screen())
    g = UI::FrameAfterSizeChange(g, mNarrowed->first, QMargins(), screen()->availableGeometry(),
                                 QSize());
  Preferences::StoreWindowFrame(Preferences::FrameSettingsOf(QLatin1String(kPrefix)),
                                {g.left(), g.top(), g.width(), g.height()}, mState);
  ButtonResultWindow::closeEvent(event);
}
