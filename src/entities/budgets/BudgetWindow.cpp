// The budget editor: layout, loading, the grid's layouts, totals, and saving.
#include "entities/budgets/BudgetWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWindowStateChangeEvent>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "core/money/AmountReading.h"
#include "entities/AmountText.h"
#include "entities/budgets/BudgetAccountsWindow.h"
#include "entities/budgets/BudgetGridModel.h"
#include "entities/budgets/BudgetGridView.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/ItemWindows.h"
#include "ui/RememberedPlace.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/Labels.h"
#include "ui/controls/PushButtonDots.h"
#include "ui/controls/NotesFieldKeys.h"

using namespace Budgets;
using Platform::AnchorBottom;
using Platform::AnchorLeft;
using Platform::AnchorRight;
using Platform::AnchorTop;

namespace {

QColor rgb(Preferences::Color c) { return QColor::fromRgb(QRgb(c)); }

QColor creditColor() {
  return rgb(app().IsBlackMode() ? Preferences::CreditColorDark : Preferences::CreditColor);
}
QColor debitColor() {
  return rgb(app().IsBlackMode() ? Preferences::DebitColorDark : Preferences::DebitColor);
}

void colour(QLabel* label, const QColor& c) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, c);
  label->setPalette(p);
}

QString platformLines(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QString periodCaption(qint64 code) {
  switch (code) {
    case Weekly:
      return Strings::kWeekly();
    case BiWeekly:
      return Strings::kBiWeekly();
    case Annually:
      return Strings::kAnnually();
    default:
      return Strings::kMonthly();
  }
}

}  // namespace

BudgetWindow::BudgetWindow(qint64 budgetId, qint64 existingBudgetId, QWidget* parent)
    : ItemEditorWindow(budgetId, parent), mExistingBudgetID(existingBudgetId) {
  setObjectName(QStringLiteral("BudgetWindow"));
  setWindowTitle(Strings::kBudget());
  Layout = SetUpResizableFrame(QSize(919, 810), QSize(64, 64));

  auto label = [this](const QString& name, const QString& text, bool right) {
    auto* l = new ColonLabel(text, this);
    l->setObjectName(name);
    if (right) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  NameLabel = label(QStringLiteral("NameLabel"), Strings::kName(), true);
  NameField = new QLineEdit(this);
  NameField->setObjectName(QStringLiteral("NameField"));
  lblPeriod = label(QStringLiteral("lblPeriod"), Strings::kBudgetPeriod(), true);
  pmPeriod = new QComboBox(this);
  pmPeriod->setObjectName(QStringLiteral("pmPeriod"));
  // The editor offers monthly and weekly; a stored bi-weekly or annual period gets a row of its
  // own when it loads, so saving keeps it.
  pmPeriod->addItem(Strings::kMonthly(), qint64(Monthly));
  pmPeriod->addItem(Strings::kWeekly(), qint64(Weekly));
  pmPeriod->setCurrentIndex(-1);
  chkSeparate = new QCheckBox(Strings::kSeparateAmountForEachMonth(), this);
  chkSeparate->setObjectName(QStringLiteral("chkSeparate"));
  BudgetLabel = label(QStringLiteral("BudgetLabel"), Strings::kBudgetAmounts(), false);
  btnChooseAccounts = new PushButtonDots(Strings::kChooseAccounts(), this);
  btnChooseAccounts->setObjectName(QStringLiteral("btnChooseAccounts"));
  AddCategoryButton = new PushButtonDots(Strings::kAddCategory(), this);
  AddCategoryButton->setObjectName(QStringLiteral("AddCategoryButton"));
  for (QWidget* small :
       {static_cast<QWidget*>(btnChooseAccounts), static_cast<QWidget*>(AddCategoryButton)}) {
    QFont f = small->font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    small->setFont(f);
  }

  BudgetList = new BudgetGridView(this);
  Grid = new BudgetGridModel(this);
  BudgetList->setGridModel(Grid);
  {
    const bool dark = app().IsBlackMode();
    QPalette p = BudgetList->palette();
    p.setColor(QPalette::Base, rgb(dark ? Preferences::BackColorDark : Preferences::BackColor));
    p.setColor(QPalette::AlternateBase,
               rgb(dark ? Preferences::BackColorDark2 : Preferences::BackColor2));
    p.setColor(QPalette::Text, rgb(dark ? Preferences::TextColorDark : Preferences::TextColor_));
    BudgetList->setPalette(p);
    QFont f = BudgetList->font();
    f.setPointSize(int(UI::GetTextSizePreference(false)));
    f.setBold(Preferences::TextBold);
    BudgetList->setFont(f);
    QFont headings = BudgetList->header()->font();
    headings.setBold(true);
    BudgetList->header()->setFont(headings);
    Grid->setBaseFontSize(int(UI::GetTextSizePreference(false)));
    Grid->setColors({creditColor(), debitColor(), dark ? QColor(255, 255, 255) : QColor(51, 51, 51),
                     dark ? QColor(27, 27, 27) : QColor(222, 225, 233)});
  }

  RolloverStartCheck = new ColonCheckBox(Strings::kRolloverStart(), this);
  RolloverStartCheck->setObjectName(QStringLiteral("RolloverStartCheck"));
  RolloverStartDateField = new CustomDateControl(this);
  RolloverStartDateField->setObjectName(QStringLiteral("RolloverStartDateField"));
  // Saving refuses a date that does not exist, and says so.
  RolloverStartDateField->setKeepsImpossibleText(true);
  RolloverStartDateField->setEnabled(false);
  UnbudgetedExpensesLabel =
      label(QStringLiteral("UnbudgetedExpensesLabel"), Strings::kUnbudgetedExpenses(), true);
  UnbudgetedExpensesField = new CustomAmountField(this);
  UnbudgetedExpensesField->setObjectName(QStringLiteral("UnbudgetedExpensesField"));
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto total = [this](const QString& name, bool underline) {
    auto* l = new QLabel(GroupBox1);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSize(16);
    f.setUnderline(underline);
    l->setFont(f);
    return l;
  };
  lblIncome = total(QStringLiteral("lblIncome"), false);
  lblExpense = total(QStringLiteral("lblExpense"), true);
  lblDifference = total(QStringLiteral("lblDifference"), false);
  auto* groupLayout = new Platform::AnchorLayout(GroupBox1, QSize(879, 82));
  // The labels' rectangles inside the box: the design places them from the window's corner.
  groupLayout->Place(lblIncome, QRect(20, 7, 839, 20), AnchorLeft | AnchorTop | AnchorRight);
  groupLayout->Place(lblExpense, QRect(20, 31, 839, 20), AnchorLeft | AnchorTop | AnchorRight);
  groupLayout->Place(lblDifference, QRect(20, 55, 839, 20), AnchorLeft | AnchorTop | AnchorRight);
  NotesLabel = label(QStringLiteral("NotesLabel"), Strings::kNotes(), false);
  NotesField = new QPlainTextEdit(this);
  NotesField->setObjectName(QStringLiteral("NotesField"));
  NotesField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  UI::UseNotesFieldKeys(NotesField);

  Layout->Place(NameLabel, {0, 20, 61, 20}, AnchorLeft | AnchorTop);
  Layout->Place(NameField, {72, 20, 177, 22}, AnchorLeft | AnchorTop);
  Layout->Place(lblPeriod, {252, 20, 131, 20}, AnchorLeft | AnchorTop);
  Layout->Place(pmPeriod, {395, 20, 124, 22}, AnchorLeft | AnchorTop);
  // Its caption whole however the system font sets it; the least keeps it in the window.
  Layout->Place(chkSeparate,
                {EditorRoom::kSeparateLeft, 22,
                 EditorRoom::SeparateWidth({.separate = chkSeparate->sizeHint().width()}), 20},
                AnchorLeft | AnchorTop);
  Layout->Place(BudgetLabel, {20, 65, 212, 20}, AnchorLeft | AnchorTop);
  Layout->Place(btnChooseAccounts, {565, 63, 161, 22}, AnchorTop | AnchorRight);
  Layout->Place(AddCategoryButton, {738, 63, 161, 22}, AnchorTop | AnchorRight);
  Layout->Place(BudgetList, {20, 92, 879, 407}, Platform::AnchorAll);
  Layout->Place(RolloverStartCheck, {20, 514, 157, 20}, AnchorLeft | AnchorBottom);
  Layout->Place(RolloverStartDateField, {171, 514, 120, 23}, AnchorLeft | AnchorBottom);
  Layout->Place(UnbudgetedExpensesLabel, {578, 514, 199, 20}, AnchorRight | AnchorBottom);
  Layout->Place(UnbudgetedExpensesField, {789, 514, 110, 22}, AnchorRight | AnchorBottom);
  Layout->Place(GroupBox1, {20, 551, 879, 82}, AnchorLeft | AnchorRight | AnchorBottom);
  Layout->Place(NotesLabel, {20, 644, 240, 20}, AnchorLeft | AnchorBottom);
  Layout->Place(NotesField, {20, 669, 879, 70}, AnchorLeft | AnchorRight | AnchorBottom);
  Layout->Place(HelpButton, {20, 761, 34, 20}, AnchorLeft | AnchorBottom);
  Layout->Place(RecordButtonsContainer1, {549, 758, 350, 32}, AnchorRight | AnchorBottom);
  RolloverStartDateField->raise();

  QWidget* order[] = {NameField,
                      pmPeriod,
                      chkSeparate,
                      btnChooseAccounts,
                      AddCategoryButton,
                      BudgetList,
                      RolloverStartCheck,
                      RolloverStartDateField,
                      UnbudgetedExpensesField,
                      NotesField,
                      RecordButtonsContainer1->CancelButton(),
                      RecordButtonsContainer1->RecordButton()};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  auto changed = [this] { MarkChanged(); };
  connect(NameField, &QLineEdit::textChanged, this, changed);
  connect(NotesField, &QPlainTextEdit::textChanged, this, changed);
  connect(UnbudgetedExpensesField, &QLineEdit::textChanged, this, [this] {
    MarkChanged();
    UpdateValues();
  });
  UnbudgetedExpensesField->CleanGroupingWhenEdited();
  connect(UnbudgetedExpensesField, &CustomAmountField::LostFocus, this,
          &BudgetWindow::UnbudgetedExpensesField_LostFocus);
  connect(pmPeriod, &QComboBox::currentIndexChanged, this, &BudgetWindow::pmPeriod_Change);
  connect(chkSeparate, &QCheckBox::toggled, this, &BudgetWindow::chkSeparate_Action);
  connect(RolloverStartCheck, &QCheckBox::toggled, this, &BudgetWindow::RolloverStartCheck_Action);
  connect(RolloverStartDateField, &QDateTimeEdit::dateTimeChanged, this, changed);
  connect(AddCategoryButton, &QPushButton::clicked, this, &BudgetWindow::AddCategoryButton_Action);
  connect(btnChooseAccounts, &QPushButton::clicked, this, &BudgetWindow::btnChooseAccounts_Action);
  connect(BudgetList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, changed);
  // An edited amount, or a month copied to all months, is a change and moves the totals.
  connect(Grid, &BudgetGridModel::AmountsEdited, this, [this] {
    MarkChanged();
    UpdateValues();
  });
  connect(Grid, &BudgetGridModel::AmountRefused, this, [this](const QString& message) {
    mAmountRefused = true;
    Platform::msgBox(message);
  });
}

// A cell editor still open commits as the children go: by then the window is no window to
// mark or total.
BudgetWindow::~BudgetWindow() { Grid->disconnect(this); }

void BudgetWindow::PopulateFields() {
  PopulateBudgetList(false);
  mChanged = false;  // the base clears it too; the geometry below changes nothing
  // Its least is known once its rows are: the opening fit placed it by the toolkit's least.
  const QWidget* owner = UI::OwnerToOpenOver(this);
  const QSize fitted = size();
  fitLeast(owner);
  // The stored rectangle is the window's inside as the user sized it: centred over its owner
  // at that size, no larger than a small one (without an owner, where it was left), never
  // below the least (a size kept before there was one). Without one the opening fit centres it
  // over its owner, no larger than a small one, the list giving the height the owner lacks;
  // grown to the least over a smaller owner, it is centred again.
  const Preferences::WindowFrameSettings settings =
      Preferences::FrameSettingsOf(QStringLiteral("BudgetWindow"));
  if (const auto frame =
          Preferences::StoredFrameToApply(settings, 1, 1, Preferences::MainScreenAvailableArea()))
    UI::OpenAtStoredSizeOverOwner(
        *this, QRect(int(frame->left), int(frame->top), int(frame->width), int(frame->height)),
        owner);
  else if (size() != fitted)
    UI::PlaceOverOwner(*this, owner);
  if (settings.Maximized && *settings.Maximized) {
    setWindowState(windowState() | Qt::WindowMaximized);
    mState.Event_Maximize();
  }
}

EditorRoom::Measures BudgetWindow::RoomMeasures() const {
  EditorRoom::Measures m;
  m.separate = chkSeparate->sizeHint().width();
  // A caption is decorated with its colon as it shows: counted before that too.
  const auto caption = [](const QLabel* label) {
    QString text = label->text();
    if (!text.endsWith(QLatin1Char(':'))) text += QLatin1Char(':');
    return label->fontMetrics().horizontalAdvance(text) + 2 * label->margin();
  };
  m.amountsCaption = caption(BudgetLabel);
  m.unbudgetedCaption = caption(UnbudgetedExpensesLabel);
  for (const QLabel* total : {lblIncome, lblExpense, lblDifference})
    m.totals = std::max(m.totals, total->fontMetrics().horizontalAdvance(total->text()));
  m.footButtons = RecordButtonsContainer1->width();
  m.listFrame = 2 * BudgetList->frameWidth();
  m.listHeader = BudgetList->header()->sizeHint().height();
  // The rows are of one height, the first one's.
  m.listRow = Grid->rowCount() > 0 ? BudgetList->sizeHintForRow(0) : 0;
  if (m.listRow <= 0) m.listRow = BudgetList->fontMetrics().height();
  m.sidewaysBar = BudgetList->horizontalScrollBar()->sizeHint().height();
  return m;
}

void BudgetWindow::fitLeast(const QWidget* owner) {
  QSize room;
  if (const std::optional<UI::OwnerPlace> place = UI::OwnerPlaceFor(*this, owner))
    room = place->available.size().shrunkBy(place->border);
  setMinimumSize(EditorRoom::Least(RoomMeasures(), room));
}

void BudgetWindow::selectPeriod(qint64 code) {
  int row = pmPeriod->findData(code);
  if (row < 0) {
    pmPeriod->addItem(periodCaption(code), code);
    row = pmPeriod->count() - 1;
  }
  pmPeriod->setCurrentIndex(row);
}

void BudgetWindow::PopulateBudgetList(bool refreshOnly) {
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  if (!refreshOnly) {
    const BudgetDraft d = LoadBudgetFields(*db, mItemId);
    NameField->setText(d.name);
    NotesField->setPlainText(platformLines(d.notes));
    UnbudgetedExpensesField->setText(
        UI::FormatAmount(Platform::Currency::fromDouble(d.unbudgetedExpenses), false, -1));
    {
      // One build below serves the box and the period together.
      const QSignalBlocker block(chkSeparate);
      chkSeparate->setChecked(d.separateMonths && d.period == Monthly);
    }
    mExcludeAccounts = d.excludeAccounts;
    if (d.rolloverStart) {
      RolloverStartCheck->setChecked(true);
      RolloverStartDateField->setDateValue(QDateTime(*d.rolloverStart, QTime(0, 0)));
    }
    {
      const QSignalBlocker block(chkSeparate);
      selectPeriod(d.period);
    }
    chkSeparate->setVisible(pmPeriod->currentData().toLongLong() == Monthly);
    if (!chkSeparate->isChecked())
      Grid->setHeaderData(1, Qt::Horizontal, QVariant(Strings::kAmount()), Qt::DisplayRole);
  }
  const bool separate = chkSeparate->isChecked();
  const qint64 source = mItemId != -1 ? mItemId : mExistingBudgetID;
  Grid->Populate(BudgetCandidates(*db), LoadBudgetItems(*db, source, separate), separate,
                 mItemId != -1);
  UpdateValues();
}

void BudgetWindow::pmPeriod_Change() {
  MarkChanged();  // the loading's own runs are forgotten when it ends
  const qint64 code = pmPeriod->currentData().toLongLong();
  chkSeparate->setVisible(code == Monthly);
  if (code != Monthly) chkSeparate->setChecked(false);
  Grid->setHeaderData(1, Qt::Horizontal, QVariant(Strings::kAmount()), Qt::DisplayRole);
}

void BudgetWindow::chkSeparate_Action() {
  MarkChanged();
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  // The amounts the grid holds, typed or stored, go over to the other layout rather than the
  // stored ones taking their place: each month takes the one amount, or the one amount is
  // January's.
  const bool separate = chkSeparate->isChecked();
  std::vector<StoredItem> held;
  for (const BudgetItemDraft& item : Grid->Items()) {
    StoredItem kept{item.itemId, item.categoryId, {}};
    if (separate)
      kept.amounts.fill(item.amounts[0]);
    else
      kept.amounts[0] = item.amounts[0];
    held.push_back(kept);
  }
  try {
    Grid->Populate(BudgetCandidates(*db), held, separate, true);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper
  }
  UpdateValues();
  if (!chkSeparate->isChecked())
    Grid->setHeaderData(1, Qt::Horizontal,
                        QVariant(Strings::kMonthly() + QLatin1Char(' ') + Strings::kAmount()),
                        Qt::DisplayRole);
}

void BudgetWindow::RolloverStartCheck_Action() {
  MarkChanged();
  RolloverStartDateField->setEnabled(RolloverStartCheck->isChecked());
}

void BudgetWindow::UpdateValues() {
  // A text the record refuses counts as nothing meanwhile.
  const Platform::Currency unbudgeted =
      BudgetGridModel::ReadTypedAmount(UnbudgetedExpensesField->text()).value_or(Currency());
  const GridTotals t = Grid->Totals(unbudgeted);
  const QString sep = QStringLiteral(": ");
  // A total beyond the money type (a file holding such amounts) says so and is never wrapped.
  const auto figure = [](const std::optional<Currency>& c, bool below = false) {
    if (c) return UI::FormatAmount(*c, false, -1);
    return MoneyText::beyondAmountText(below);
  };
  lblIncome->setText(Strings::kIncome() + sep + figure(t.income));
  colour(lblIncome, creditColor());
  lblExpense->setText(Strings::kExpense() + sep + figure(t.expense));
  colour(lblExpense, debitColor());
  const std::optional<Currency> difference = t.difference();
  // Beyond the type below zero when only the expenses are.
  const bool below = difference ? *difference < Platform::Currency() : t.income.has_value();
  lblDifference->setText(Strings::kDifference() + sep + figure(difference, below));
  colour(lblDifference, below ? debitColor() : creditColor());
}

void BudgetWindow::UnbudgetedExpensesField_LostFocus() {
  const QString text = UnbudgetedExpensesField->text();
  if (text.isEmpty()) return;
  // A text that is refused stays as typed for the record to name it.
  const std::optional<Currency> value = BudgetGridModel::ReadTypedAmount(text);
  if (!value) return;
  UnbudgetedExpensesField->setText(
      UI::FormatAmount(*value, true, Platform::host().State().BaseDecimalPlaces));
}

BudgetDraft BudgetWindow::Draft() const {
  BudgetDraft d;
  d.id = mItemId;
  d.name = NameField->text();
  d.notes = NotesField->toPlainText();
  d.unbudgetedExpenses = Entities::AmountTextValue(UnbudgetedExpensesField->text());
  d.separateMonths = chkSeparate->isChecked();
  d.excludeAccounts = mExcludeAccounts;
  d.period = pmPeriod->currentIndex() < 0 ? qint64(Monthly) : pmPeriod->currentData().toLongLong();
  if (RolloverStartCheck->isChecked())
    d.rolloverStart = RolloverStartDateField->SafeDateValue().date();
  d.items = Grid->Items();
  return d;
}

void BudgetWindow::RecordAction() {
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  // A cell still being typed in counts.
  mAmountRefused = false;
  if (QWidget* editor = BudgetList->OpenEditor()) {
    const QPersistentModelIndex cell = BudgetList->currentIndex();
    emit BudgetList->itemDelegate()->commitData(editor);
    emit BudgetList->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (mAmountRefused) {  // already told; the cell opens again for the amount to be mended
      BudgetList->EditCell(cell);
      return;
    }
  }
  QString refusal;
  if (!BudgetGridModel::ReadTypedAmount(UnbudgetedExpensesField->text(), &refusal)) {
    Platform::msgBox(refusal);
    UnbudgetedExpensesField->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (RolloverStartCheck->isChecked() && !RolloverStartDateField->ConfirmDateExists()) return;
  const BudgetDraft d = Draft();
  try {
    switch (CheckBudgetDraft(*db, d, Platform::Clock::today())) {
      case BudgetCheck::BlankName:
        Platform::msgBox(
            Strings::kFieldCantBeBlank().replace(QLatin1String("%1"), Strings::kName()));
        NameField->setFocus(Qt::OtherFocusReason);
        return;
      case BudgetCheck::RolloverTooLate:
        Platform::msgBox(Strings::kRolloverStartDateMustBeAtLeast1Month());
        RolloverStartDateField->setFocus(Qt::OtherFocusReason);
        return;
      case BudgetCheck::DuplicateName:
        Platform::msgBox(Strings::kItemAlreadyExists());
        NameField->setFocus(Qt::OtherFocusReason);
        return;
      case BudgetCheck::Ok:
        break;
    }
    const qint64 id = SaveBudget(*db, d);
    LastRecordedBudgetId() = id;
    if (mItemId == -1 && app().MainWindowPointer) app().MainWindowPointer->CurrentBudgetId = id;
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the failing wrapper and rolled back; the window keeps every entry
  }
  FinishRecorded();
}

void BudgetWindow::AddCategoryButton_Action() {
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  for (;;) {
    UI::ItemWindowRequest request;
    request.itemId = QStringLiteral("-1");
    request.kind = UI::ItemKind::Category;
    const qint64 result = UI::OpenItemWindow(request);
    if (result == 1) return;
    const qint64 id = app().LastAddedCategoryID;
    try {
      const QModelIndex row =
          Grid->AddCategoryRow(id, db->GenerateAccountOrCategoryName(id),
                               db->IsCategoryExpense(id, Platform::Currency(), 0));
      BudgetList->setCurrentIndex(row);
    } catch (const Data::CWDatabaseException&) {
      return;
    }
    if (result != 2) return;
  }
}

void BudgetWindow::btnChooseAccounts_Action() {
  auto* chooser = new winChooseBudgetAccounts(mExcludeAccounts);
  const QPointer<winChooseBudgetAccounts> owned(chooser);
  const qint64 result = UI::OpenWindow(chooser, true, false, nullptr);
  if (owned && result == 0) {
    // A new choice is a change like any other, so Cancel asks before dropping it.
    if (owned->mExcludeAccounts != mExcludeAccounts) MarkChanged();
    mExcludeAccounts = owned->mExcludeAccounts;
  }
  delete owned.data();
}

void BudgetWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) mState.StateChanged(windowState());
  ItemEditorWindow::changeEvent(event);
}

void BudgetWindow::resizeEvent(QResizeEvent* event) {
  mState.Resized(windowState());
  ItemEditorWindow::resizeEvent(event);
}

void BudgetWindow::showEvent(QShowEvent* event) {
  ItemEditorWindow::showEvent(event);  // the open step places it
  if (!mOpenedSize)
    mOpenedSize = (windowState() & Qt::WindowMaximized) && normalGeometry().isValid()
                      ? normalGeometry().size()
                      : size();
}

void BudgetWindow::done(int result) {
  // Every way out passes here (Save, Cancel, Escape, the close box).
  if (!mFrameStored) {
    mFrameStored = true;
    Preferences::StoreUsersFrameOf(*this, QStringLiteral("BudgetWindow"), mState,
                                   mOpenedSize.value_or(QSize()));
  }
  ItemEditorWindow::done(result);
}
