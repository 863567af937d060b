// The security editor: its layout, filling and storing.
#include "entities/investments/InvestmentWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <algorithm>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "entities/investments/Holdings.h"
#include "entities/investments/Prices.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/Choosers.h"
#include "ui/DateTexts.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/NotesFieldKeys.h"

namespace {

// Gives a freshly made control its place and, where a name is passed, its object name, and hands
// it back as its own type. That lets the constructor create, place and store each control in one
// statement. The coordinates are fixed, relative to the window, and no layout manages them.
template <typename W>
W* placed(W* w, int left, int top, int width, int height, const char* name = nullptr) {
  w->setGeometry(left, top, width, height);
  if (name) w->setObjectName(QLatin1String(name));
  return w;
}

// A price as the user reads it: four decimals, the locale's decimal mark, no grouping.
QString shownPrice(double price) {
  // The price passes through the money type first, so 12.5 reads 12.5000 with the locale's decimal
  // mark. The fields and the history list share this form.
  return UI::FormatAmount(Platform::Currency::fromDouble(price), true, 4);
}

}  // namespace

// Builds the controls and wires them but reads no data. The caller has to set ID and then call
// Initialize, which fills the fields.
InvestmentWindow::InvestmentWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("InvestmentWindow"));
  setWindowTitle(Strings::kInvestment());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // The controls sit at absolute positions, so the window may not be resized; a control added or
  // made taller means moving those below it and changing this size.
  setFixedSize(554, 513);

  Label1 = placed(new ColonLabel(Strings::kName(), this), 20, 14, 372, 20);
  Label4 = placed(new ColonLabel(Strings::kSymbol(), this), 404, 14, 134, 20);
  NameField = placed(new QLineEdit(this), 20, 38, 372, 22, "NameField");
  SymbolField = placed(new QLineEdit(this), 404, 38, 134, 22, "SymbolField");
  Label2 = placed(new ColonLabel(Strings::kCurrency(), this), 20, 71, 518, 20);
  CurrencyPopup = placed(new SafePopupMenu(this), 20, 95, 518, 20, "CurrencyPopup");
  Label5 = placed(new ColonLabel(Strings::kPrice(), this), 20, 127, 215, 20);
  Label6 = placed(new ColonLabel(Strings::kDate(), this), 247, 127, 291, 20);
  PriceField = placed(new QLineEdit(this), 20, 150, 215, 22, "PriceField");
  PriceField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  PriceDate = placed(new CustomDateControl(this), 247, 150, 291, 22, "PriceDate");
  // Saving refuses a date that does not exist, and says so.
  PriceDate->setKeepsImpossibleText(true);
  ClearHistoryButton = placed(new CustomPushButton(Strings::kClear(), this), 429, 184, 109, 22,
                              "ClearHistoryButton");
  ClearHistoryButton->setAutoDefault(false);
  PriceHistoryText = placed(new ColonLabel(Strings::kPriceHistory(), this), 20, 189, 397, 20);
  PriceHistoryList = placed(new CustomListBox(this), 20, 216, 518, 100, "PriceHistoryList");
  PriceHistoryList->ColumnCount(2);
  PriceHistoryList->HasHeader(true);
  PriceHistoryList->InitialValue(Strings::kDate() + QLatin1Char('\t') + Strings::kPrice());
  PriceHistoryList->ScrollBarVertical(true);
  PriceHistoryList->ScrollBarHorizontal(false);
  PriceHistoryList->ColumnsResizable(false);
  PriceHistoryList->HasBorder(true);
  Label3 = placed(new ColonLabel(Strings::kNotes(), this), 20, 328, 518, 20);
  NotesArea = placed(new QTextEdit(this), 20, 351, 518, 74, "NotesArea");
  UI::UseNotesFieldKeys(NotesArea);
  NotesArea->setTabChangesFocus(true);
  NotesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  DivideBy100Check = placed(new QCheckBox(Strings::kDivideDownloadedPriceBy100(), this), 20, 437,
                            350, 20, "DivideBy100Check");
  CancelButton =
      placed(new CustomPushButton(Strings::kCancel(), this), 369, 471, 80, 22, "CancelButton");
  CancelButton->setAutoDefault(false);
  CancelButton->setCancel(true);
  OKButton = placed(new CustomPushButton(Strings::kSave(), this), 458, 471, 80, 22, "OKButton");
  OKButton->setDefault(true);

  // Tab follows this array rather than the order of creation. Save comes before Cancel here
  // although Cancel stands to its left on screen.
  QWidget* order[] = {NameField,        SymbolField,        CurrencyPopup,    PriceField,
                      PriceDate,        ClearHistoryButton, PriceHistoryList, NotesArea,
                      DivideBy100Check, OKButton,           CancelButton};
  // Each step links a control to its successor, so the loop stops one short: eleven controls make
  // ten links.
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  for (QWidget* label : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Label5,
                                                        Label6, PriceHistoryText})
    label->setFocusPolicy(Qt::NoFocus);

  connect(OKButton, &QPushButton::clicked, this, &InvestmentWindow::OKButton_Action);
  connect(CancelButton, &QPushButton::clicked, this, &InvestmentWindow::CancelButton_Action);
  connect(ClearHistoryButton, &QPushButton::clicked, this,
          &InvestmentWindow::ClearHistoryButton_Action);
  // textChanged also fires when code sets the text. A symbol that Initialize loads in lower case
  // is therefore shown in upper case too, and the handler has to guard against its own setText.
  connect(SymbolField, &QLineEdit::textChanged, this, &InvestmentWindow::SymbolField_TextChange);
  // The window watches the price field's events from here on, to learn when the field loses focus.
  PriceField->installEventFilter(this);
  NameField->setFocus();
}

// Only reacts to the price field losing focus and consumes nothing itself: the event still goes to
// the base class, so the field handles its focus change as usual.
bool InvestmentWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PriceField && event->type() == QEvent::FocusOut) PriceField_LostFocus();
  return ButtonResultWindow::eventFilter(watched, event);
}

// Refills the currency list without losing the choice. The chosen currency's id is read before the
// clear and looked up again afterwards, because its row number may differ in the new list. With
// nothing chosen, the refilled list has nothing chosen either.
void InvestmentWindow::CurrencyPopup_Open() {
  const qint64 chosen =
      CurrencyPopup->currentIndex() >= 0 ? CurrencyPopup->currentData().toLongLong() : -1;
  CurrencyPopup->clear();
  UI::PopulateCurrencyPopup(CurrencyPopup);
  const qint64 row = chosen == -1 ? -1 : UI::GetPopupRowFromTag(CurrencyPopup, chosen);
  CurrencyPopup->setCurrentIndex(int(row));
}

// ID must be set before this call: it decides the title and whether the fields get defaults or a
// stored row. The currency list is filled first, since both paths then select a row in it. If the
// database is missing or a read fails, the form stays as far as it was filled.
void InvestmentWindow::Initialize() {
  setWindowTitle((ID == -1 ? QStringLiteral("Add ") : QStringLiteral("Edit ")) +
                 Strings::kInvestment());
  Data::CWDatabase* db = UI::shell().MainDatabase();
  CurrencyPopup_Open();
  // Today stands in as the price date until a stored one replaces it. A new security, or one
  // stored without a date, keeps it.
  mDate = Platform::Clock::today();
  PriceDate->setDateValue(QDateTime(mDate, QTime(0, 0)));
  if (!db) return;
  try {
    if (ID == -1) {
      // A new security starts in the base currency; when that selects nothing, the first currency
      // in the list is taken.
      Data::RecordSetPtr base = db->SQLSelectSafe(
          QStringLiteral("SELECT ID FROM Currencies WHERE BaseCurrency = '1' LIMIT 1"));
      if (!base->AfterLastRow())
        CurrencyPopup->setCurrentIndex(
            int(UI::GetPopupRowFromTag(CurrencyPopup, base->IdxField(1).IntegerValue())));
      if (CurrencyPopup->currentIndex() < 0 && CurrencyPopup->count() > 0)
        CurrencyPopup->setCurrentIndex(0);
      // A new security has no history to show or clear.
      for (QWidget* w :
           std::initializer_list<QWidget*>{PriceHistoryList, ClearHistoryButton, PriceHistoryText})
        w->setEnabled(false);
      return;
    }
    Data::RecordSetPtr rs = db->SQLSelectSafe(
        QStringLiteral("SELECT IFNULL(Name, ''), IFNULL(Symbol, ''), CurrencyID, "
                       "IFNULL(Price, 0), PriceDate, IFNULL(PriceHistory, ''), IFNULL(Notes, ''), "
                       "IFNULL(DivideBy100, 0) FROM Investments WHERE ID = ?"),
        {ID});
    if (rs->AfterLastRow()) return;
    NameField->setText(rs->IdxField(1).StringValue());
    SymbolField->setText(rs->IdxField(2).StringValue());
    CurrencyPopup->setCurrentIndex(
        int(UI::GetPopupRowFromTag(CurrencyPopup, rs->IdxField(3).StringValue().toLongLong())));
    // The stored price is kept apart from the field, so that a later save can put it into the
    // history whatever the user has typed by then.
    oldPrice = Platform::Currency::fromDouble(rs->IdxField(4).DoubleValue());
    PriceField->setText(shownPrice(oldPrice.toDouble()));
    // A security without a stored price date shows today, while oldDate stays invalid. The save
    // then knows there was no dated price to move into the history.
    if (!rs->IdxField(5).IsNull()) mDate = rs->IdxField(5).DateValue();
    oldDate = rs->IdxField(5).IsNull() ? QDate() : mDate;
    PriceDate->setDateValue(QDateTime(mDate, QTime(0, 0)));
    mHistory = rs->IdxField(6).StringValue();
    NotesArea->setPlainText(rs->IdxField(7).StringValue());
    DivideBy100Check->setChecked(rs->IdxField(8).BooleanValue());
  } catch (const Data::CWDatabaseException&) {
    return;  // shown
  }
  showHistory();
}

void InvestmentWindow::Open() {
  // The date control opens at now; the security's date comes back after it.
  if (mDate.isValid()) PriceDate->setDateValue(QDateTime(mDate, QTime(0, 0)));
}

// Rebuilds the list from mHistory, not from the database, so it also shows a history that was
// cleared but not yet saved. Sorting affects the display only; the text in mHistory keeps its
// order, and entries of the same date stay in that order.
void InvestmentWindow::showHistory() {
  PriceHistoryList->DeleteAllRows();
  QList<Investments::PriceEntry> entries = Investments::ReadPriceHistory(mHistory);
  // Writers append in their own order; the newest shows first.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.date > b.date; });
  for (const Investments::PriceEntry& e : entries) {
    // AddRow fills the date column and makes the new row the last one, which is why the price can
    // then be set through LastIndex. Column 1 is the second column.
    PriceHistoryList->AddRow(UI::SafeSQLDate(e.date));
    PriceHistoryList->Cell(PriceHistoryList->LastIndex(), 1, shownPrice(e.price));
  }
}

// Turns the symbol to upper case while it is typed. setText fires textChanged again, and
// mUpperCasing makes that nested call return at once.
void InvestmentWindow::SymbolField_TextChange() {
  if (mUpperCasing) return;
  const QString upper = SymbolField->text().toUpper();
  if (upper == SymbolField->text()) return;
  mUpperCasing = true;
  // setText moves the cursor to the end, so its position is read first and put back. Typing b
  // between A and C gives AbC with the cursor at 2; after the change to ABC it is at 2 again.
  const int at = SymbolField->cursorPosition();
  SymbolField->setText(upper);
  SymbolField->setCursorPosition(at);
  mUpperCasing = false;
}

// Rewrites a readable price in the four-decimal form. Text that doesn't read as a price is left as
// typed, so the user can correct it.
void InvestmentWindow::PriceField_LostFocus() {
  if (const auto price = Investments::ReadPriceText(PriceField->text()))
    PriceField->setText(shownPrice(*price));
}

// Changes only what the window holds. The stored history is emptied when the edit is saved, so
// Cancel after Clear leaves it as it was.
void InvestmentWindow::ClearHistoryButton_Action() {
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToProceed())) return;
  ClearPriceHistory = true;
  mHistory.clear();
  showHistory();
}

// Closes without touching ButtonResult; only a completed save sets it to 0.
void InvestmentWindow::CancelButton_Action() { close(); }

// Checks name, price, date and symbol in turn, then writes. Each refusal returns with the window
// open and nothing stored, so every check has to stay ahead of the transaction.
void InvestmentWindow::OKButton_Action() {
  const QString name = NameField->text().trimmed();
  if (name.isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kName()));
    NameField->setFocus();
    return;
  }
  const QString priceText = PriceField->text().trimmed();
  // An empty field counts as 0, no price yet, while text that can't be read gives no value and is
  // refused below.
  const std::optional<double> price =
      priceText.isEmpty() ? std::optional<double>(0.0) : Investments::ReadPriceText(priceText);
  // The missing value must be tested first, because the comparison dereferences it.
  if (!price || *price < 0) {
    // A price that is no number would be stored as 0 and value every holding at nothing.
    Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kPrice()));
    PriceField->setFocus();
    PriceField->selectAll();
    return;
  }
  // 0 is no price yet; any other must be one the money type holds, as a downloaded one must.
  if (*price != 0 && !Investments::IsUsablePrice(*price)) {
    Platform::msgBox(Investments::PriceOutOfRangeMessage(priceText));
    PriceField->setFocus();
    PriceField->selectAll();
    return;
  }
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  try {
    // A price the holdings cannot be valued at would make every figure built on it beyond the
    // money type.
    if (ID != -1 && *price != 0 && !Investments::PriceFitsHoldings(*db, ID, *price)) {
      Platform::msgBox(Investments::HoldingsPriceOutOfRangeMessage(name, priceText));
      PriceField->setFocus();
      PriceField->selectAll();
      return;
    }
  } catch (const Data::CWDatabaseException&) {
    return;  // shown; nothing begun
  }
  // Has to precede the reading of the date below, since the control may still hold text for a day
  // that does not exist.
  if (!PriceDate->ConfirmDateExists()) return;
  const QString symbol = SymbolField->text().trimmed().toUpper();
  const QDate date = PriceDate->SafeDateValue().date();
  try {
    // Only a new security is checked, and only if it has a symbol, so any number of securities may
    // go without one. Both sides are compared in upper case, which also finds a symbol stored in
    // lower case.
    if (ID == -1 && !symbol.isEmpty()) {
      Data::RecordSetPtr same = db->SQLSelectSafe(
          QStringLiteral("SELECT ID FROM Investments WHERE upper(Symbol) = ? LIMIT 1"), {symbol});
      if (!same->AfterLastRow()) {
        Platform::msgBox(Strings::kItemAlreadyExists());
        SymbolField->setFocus();
        return;
      }
    }
  } catch (const Data::CWDatabaseException&) {
    return;  // shown; nothing begun
  }
  // The order matches the placeholders of both statements below: the insert uses these seven as
  // they are, the update adds two more. With no currency chosen, the column gets NULL.
  const QVariantList values{name,
                            symbol,
                            CurrencyPopup->currentIndex() >= 0
                                ? QVariant(CurrencyPopup->currentData().toString())
                                : QVariant(),
                            NotesArea->toPlainText().trimmed(),
                            *price,
                            date.toString(QStringLiteral("yyyy-MM-dd")),
                            DivideBy100Check->isChecked() ? 1 : 0};
  try {
    // The statements run with CommitFlag::No, so nothing is final until commit. Reading the stored
    // history and writing it back belong to the same transaction.
    Data::Transaction transaction(*db);
    if (ID == -1) {
      db->SQLExecuteSafe(QStringLiteral("INSERT INTO Investments (Name, Symbol, CurrencyID, "
                                        "Notes, Price, PriceDate, DivideBy100) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         values, Data::CommitFlag::No);
    } else {
      // The history as stored now, so prices downloaded meanwhile stay.
      QString history;
      // After a confirmed Clear the stored text is not read, and the history starts out empty.
      if (!ClearPriceHistory) {
        Data::RecordSetPtr stored = db->SQLSelectSafe(
            QStringLiteral("SELECT IFNULL(PriceHistory, '') FROM Investments WHERE ID = ?"), {ID});
        if (!stored->AfterLastRow()) history = stored->IdxField(1).StringValue();
      }
      // The replaced price goes into the history only when the date moves. Monday's 10 saved with
      // Tuesday's date adds an entry of 10 for Monday; correcting 10 to 11 under the same date
      // overwrites it without an entry. This also runs after a Clear, so the history may then hold
      // that one entry.
      if (oldDate.isValid() && date != oldDate)
        history = Investments::AppendPriceEntry(history, oldDate, oldPrice.toDouble());
      // History and ID are appended in this order because they fill the last two placeholders,
      // PriceHistory and the WHERE clause.
      QVariantList withId = values;
      withId << history << ID;
      db->SQLExecuteSafe(QStringLiteral("UPDATE Investments SET Name = ?, Symbol = ?, "
                                        "CurrencyID = ?, Notes = ?, Price = ?, PriceDate = ?, "
                                        "DivideBy100 = ?, PriceHistory = ? WHERE ID = ?"),
                         withId, Data::CommitFlag::No);
    }
    transaction.commit();
  } catch (const Data::CWDatabaseException&) {
    return;  // shown and rolled back; the editor stays open with what was typed
  }
  // Reached only after the commit, so 0 means that the change is stored.
  ButtonResult = 0;
  close();
}
