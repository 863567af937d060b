// The transfer window's choosers, checks and the stored row.
#include "entities/budgets/BudgetTransferWindow.h"

#include <QPointer>

#include "app/App.h"
#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "entities/AmountText.h"
#include "entities/budgets/BudgetStore.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/ComboSelection.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/Labels.h"

// Records transfers of a budgeted amount from one category to another. RunBudgetTransfers loads
// the budget's rows, hands them to a new window with the budget's id, calls Init to fill both
// choosers and opens the window. Both record buttons lead through record to AddMovement, which
// checks the entries and inserts a row in BudgetTransfers; the window closes only once that has
// worked. The result tells the loop what to do next: 0 ends it after a stored transfer, 2 opens a
// fresh window for another, and any other value counts as cancelled.
BudgetTransferWindow::BudgetTransferWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("BudgetTransferWindow"));
  setWindowTitle(Strings::kTransfer());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(398, 244);
  lblFrom = new ColonLabel(Strings::kFrom(), this);
  lblFrom->setGeometry(20, 20, 100, 20);
  catFrom = new CategoryComboBox(this);
  catFrom->setObjectName(QStringLiteral("catFrom"));
  catFrom->setGeometry(20, 41, 358, 22);
  catFrom->setMaxVisibleItems(9);
  lblTo = new ColonLabel(UI::SmartTitleCase(Strings::kTo()), this);
  lblTo->setGeometry(20, 68, 100, 20);
  catTo = new CategoryComboBox(this);
  catTo->setObjectName(QStringLiteral("catTo"));
  catTo->setGeometry(20, 86, 358, 22);
  catTo->setMaxVisibleItems(9);
  lblAmount = new ColonLabel(Strings::kAmount(), this);
  lblAmount->setGeometry(20, 120, 100, 20);
  txtAmount = new CustomAmountField(this);
  txtAmount->setObjectName(QStringLiteral("txtAmount"));
  txtAmount->setGeometry(20, 143, 161, 22);
  OKCancelButtonsContainer1 = new RecordButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->setGeometry(20, 192, 358, 32);
  OKCancelButtonsContainer1->RecordButton()->setDefault(true);
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);
  connect(OKCancelButtonsContainer1, &RecordButtonsContainer::RecordAction, this,
          [this] { record(0); });
  connect(OKCancelButtonsContainer1, &RecordButtonsContainer::AddMoreAction, this,
          [this] { record(2); });
  connect(OKCancelButtonsContainer1, &RecordButtonsContainer::CancelAction, this,
          [this] { close(); });
  connect(txtAmount, &CustomAmountField::LostFocus, this,
          &BudgetTransferWindow::txtAmount_LostFocus);
  setTabOrder(catFrom, catTo);
  setTabOrder(catTo, txtAmount);
}

// A negative difference brings its own minus sign, so only the others get a plus. A row named Food
// shows as "Food: -12.50" or "Food: +12.50", and a zero difference takes the plus as well.
QString BudgetTransferWindow::ChooserCaption(const Budgets::BudgetEngineRow& row) {
  const QString difference = UI::FormatAmount(row.difference, false, -1);
  return row.caption +
         (difference.startsWith(QLatin1Char('-')) ? QStringLiteral(": ") : QStringLiteral(": +")) +
         difference;
}

// Reads mRows, so the caller has to set that first. Both choosers offer the same rows, each
// carrying its row id as item data for chosenId.
void BudgetTransferWindow::Init() {
  for (QComboBox* chooser : {static_cast<QComboBox*>(catFrom), static_cast<QComboBox*>(catTo)}) {
    chooser->clear();
    for (const Budgets::BudgetEngineRow& row : mRows)
      chooser->addItem(ChooserCaption(row), QVariant::fromValue<qint64>(row.id));
    // Adding items to an empty combo box selects the first one, so the selection is cleared
    // afterwards; otherwise an untouched chooser would count as a choice.
    chooser->setCurrentIndex(-1);
    chooser->setEditText(QString());
  }
}

// Rewrites a readable amount in the standard format when the field loses focus. An empty field is
// left empty rather than turned into a zero.
void BudgetTransferWindow::txtAmount_LostFocus() {
  if (txtAmount->text().isEmpty()) return;
  // A text that reads as no amount stays as typed for the Record to refuse, never shown as 0.
  const std::optional<double> read = Entities::ReadAmountText(txtAmount->text());
  if (!read) return;
  const Platform::Currency value = Platform::Currency::fromDouble(*read);
  txtAmount->setText(UI::FormatAmount(value, true, Platform::host().State().BaseDecimalPlaces));
}

// There are three answers: 0 for a blank chooser, the row's id for a match, and nullopt for text
// that matches no row. AddMovement relies on the difference, as one blank side is allowed but
// unknown text is not.
std::optional<qint64> BudgetTransferWindow::chosenId(QComboBox* chooser) {
  if (chooser->currentText().trimmed().isEmpty()) return qint64(0);
  // Typed text may not have selected its item yet, so the selection is settled before the index is
  // read.
  UI::EnsureComboSelection(chooser);
  if (chooser->currentIndex() < 0) return std::nullopt;
  return chooser->currentData().toLongLong();
}

// Checks run one at a time, and each refusal shows its message, puts the focus on the field
// concerned and returns false. The order is unreadable amount, zero amount, unknown category, both
// blank, both the same.
bool BudgetTransferWindow::AddMovement() {
  const QString typed = txtAmount->text();
  if (const QString refusal = MoneyText::RefusalMessage(MoneyText::readAmountText(typed), typed);
      !refusal.isEmpty()) {
    Platform::msgBox(refusal);
    txtAmount->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const Platform::Currency amount =
      Platform::Currency::fromDouble(Entities::AmountTextValue(txtAmount->text()));
  const std::optional<qint64> from = chosenId(catFrom);
  const std::optional<qint64> to = chosenId(catTo);
  const QString categoryBlank =
      Strings::kFieldCantBeBlank().replace(QLatin1String("%1"), Strings::kCategory());
  // Compared after conversion to Currency, so an amount too small for its decimals is refused as
  // zero too.
  if (amount == Platform::Currency()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().replace(QLatin1String("%1"), Strings::kAmount()));
    txtAmount->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // Typed text that names no item is refused rather than stored as no item.
  if (!from || !to) {
    // When both texts are unknown, the source is reported first.
    QComboBox* unknown = !from ? catFrom : catTo;
    Platform::msgBox(Strings::kCategoryNotInTheList().arg(unknown->currentText().trimmed()));
    unknown->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // Has to come before the equality test: two blank choosers are both 0 and would otherwise be
  // reported as the same category.
  if (*from == 0 && *to == 0) {
    Platform::msgBox(categoryBlank);
    catTo->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (*from == *to) {
    Platform::msgBox(Strings::kCategoryCantBeTheSameAsTheSourceCategory());
    catTo->setFocus(Qt::OtherFocusReason);
    return false;
  }
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return false;
  Data::DatabaseRecord row;
  row.IntegerColumn(QStringLiteral("BudgetID"), BudgetID);
  row.DateColumn(QStringLiteral("MovementDate"), Platform::Clock::today());
  row.DoubleColumn(QStringLiteral("Amount"), amount.toDouble());
  // A side left blank is stored as 0, so a transfer may name only a source or only a destination.
  row.IntegerColumn(QStringLiteral("SourceCategoryID"), *from);
  row.IntegerColumn(QStringLiteral("DestinationCategoryID"), *to);
  db->InsertRecordSafe(QStringLiteral("BudgetTransfers"), row, true);
  return true;
}

void BudgetTransferWindow::record(qint64 result) {
  try {
    if (!AddMovement()) return;
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper; nothing stored, the window stays
  }
  // Set before close, so that the result is in place when the window goes away. A refused or
  // failed transfer returns earlier and leaves the window open with its entries.
  ButtonResult = result;
  close();
}

namespace Budgets {

bool RunBudgetTransfers(qint64 budgetId, const std::function<void()>& afterEachTransfer) {
  // Two null dates select the calculation as of today in the overload below.
  return RunBudgetTransfers(budgetId, QDate(), QDate(), afterEachTransfer);
}

// Returns whether at least one transfer was stored, so a caller knows whether to refresh.
// Cancelling the second window after recording in the first still answers true.
bool RunBudgetTransfers(qint64 budgetId, const QDate& start, const QDate& end,
                        const std::function<void()>& afterEachTransfer) {
  if (budgetId == -1) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return false;
  }
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return false;
  bool stored = false;
  // Each pass reads the rows again, so the differences shown in the next window include the
  // transfer just stored.
  for (;;) {
    std::vector<BudgetEngineRow> rows;
    try {
      // Rollover is checked on every pass, and a budget without a rollover start gets a message
      // instead of a window.
      if (!LoadBudgetFields(*db, budgetId).rolloverStart) {
        Platform::msgBox(Strings::kYouMustEnableRollover());
        return stored;
      }
      // Only start decides which calculation runs; end is used just when start is valid.
      rows = start.isValid() ? BudgetEngineRows(*db, budgetId, start, end)
                             : BudgetEngineRows(*db, budgetId, Platform::Clock::today());
    } catch (const Data::CWDatabaseException&) {
      return stored;
    }
    auto* window = new BudgetTransferWindow;
    // The window may already have been destroyed when OpenWindow returns. The QPointer is null in
    // that case and the delete below does nothing.
    const QPointer<BudgetTransferWindow> owned(window);
    window->BudgetID = budgetId;
    window->mRows = rows;
    window->Init();
    const qint64 result = UI::OpenWindow(window, true, false, nullptr);
    delete owned.data();
    if (result != 0 && result != 2) return stored;
    stored = true;
    app().PlayCashRegisterSound();
    // Runs after each stored transfer and before the next window opens, so the caller can update
    // its view in between.
    if (afterEachTransfer) afterEachTransfer();
    if (result != 2) return stored;
  }
}

}  // namespace Budgets
