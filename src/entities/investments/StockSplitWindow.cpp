// The stock-split dialog and the split itself.
#include "entities/investments/StockSplitWindow.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <cmath>
#include <optional>

#include "core/money/Money.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "entities/investments/Prices.h"
#include "platform/prompts/Prompts.h"
#include "ui/AppShell.h"
#include "ui/controls/CustomPushButton.h"

namespace Investments {

namespace {

// Whole units the money type holds (its 64-bit count of ten-thousandths), with some room.
constexpr double kMoneyUnitsLimit = 9.2e14;

// The value scaled by num / den, rounded once to four decimals (half away from zero); nothing
// when a value that was not 0 would round to 0 or leave the money type's range.
std::optional<double> scaled(double value, qint64 num, qint64 den) {
  // Multiplying before dividing keeps the ratio from being rounded on its own: 9 shares at 1 to 3
  // are 9 * 1 / 3 = 3, with no rounded third in between.
  const double exact = value * double(num) / double(den);
  if (!std::isfinite(exact) || std::fabs(exact) >= kMoneyUnitsLimit) return std::nullopt;
  const Money rounded = Money().LoadA(exact);
  // A price of 0.0001 in a split of 3 to 1 would be 0.000033 and vanish, so it is refused. A value
  // that was already 0 passes and stays 0.
  if (rounded.AsInt() == 0 && value != 0.0) return std::nullopt;
  return rounded.AsDbl();
}

}  // namespace

// Works in two phases: every new value is computed and checked first, and only then is anything
// written. A split of 2 to 1 turns 10 shares at 50 into 20 at 25. The result 0 means that no
// transaction row needed a change, while nullopt means a refusal, so callers must tell the two
// apart.
std::optional<int> SplitShares(Data::CWDatabase& db, qint64 securityId, qint64 newShares,
                               qint64 oldShares) {
  if (newShares <= 0 || oldShares <= 0) return std::nullopt;
  if (newShares == oldShares) return 0;
  struct Row {
    qint64 id;
    double quantity, price;
  };
  QList<Row> rows;
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT ID, IFNULL(InvestmentQuantity, 0), IFNULL(InvestmentPrice, 0) FROM "
                     "Transactions WHERE InvestmentTransaction = '1' AND InvestmentID = ?"),
      {securityId});
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const std::optional<double> quantity =
        scaled(rs->IdxField(2).DoubleValue(), newShares, oldShares);
    // The counts are swapped for prices: quantities grow by new / old while prices shrink by old /
    // new, which keeps their product the same apart from rounding.
    const std::optional<double> price = scaled(rs->IdxField(3).DoubleValue(), oldShares, newShares);
    if (!quantity || !price) return std::nullopt;
    rows.append({rs->IdxField(1).IntegerValue(), *quantity, *price});
  }
  // The security's prices follow its rows, so a holding keeps its value through the split.
  Data::RecordSetPtr security = db.SQLSelectSafe(
      QStringLiteral("SELECT Price, IFNULL(PriceHistory, '') FROM Investments WHERE ID = ?"),
      {securityId});
  // Left unset when the stored price is NULL, so the update below writes NULL back and not a price
  // of 0.
  QVariant price;
  QString history;
  if (!security->AfterLastRow()) {
    if (!security->IdxField(1).IsNull()) {
      const std::optional<double> p =
          scaled(security->IdxField(1).DoubleValue(), oldShares, newShares);
      if (!p) return std::nullopt;
      price = *p;
    }
    // The history is rebuilt entry by entry at the new scale, so its older prices stay comparable
    // with the current one. One entry that cannot be scaled refuses the whole split.
    for (const PriceEntry& entry : ReadPriceHistory(security->IdxField(2).StringValue())) {
      const std::optional<double> p = scaled(entry.price, oldShares, newShares);
      if (!p) return std::nullopt;
      history = AppendPriceEntry(history, entry.date, *p);
    }
  }
  // Opened only after the last possible refusal, so none of the nullopt returns above has anything
  // to roll back.
  Data::Transaction transaction(db);
  for (const Row& row : rows)
    db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET InvestmentQuantity = ?, "
                                     "InvestmentPrice = ? WHERE ID = ?"),
                      {row.quantity, row.price, row.id}, Data::CommitFlag::No);
  if (!security->AfterLastRow())
    db.SQLExecuteSafe(
        QStringLiteral("UPDATE Investments SET Price = ?, PriceHistory = ? WHERE ID = ?"),
        {price, history, securityId}, Data::CommitFlag::No);
  transaction.commit();
  // Counts the transaction rows only; the update of the security's own row is not included.
  return int(rows.size());
}

}  // namespace Investments

StockSplitWindow::StockSplitWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("StockSplitWindow"));
  setWindowTitle(Strings::kSplitShares());
  // CustomizeWindowHint switches off the default title bar buttons and only the title is asked for
  // again, which leaves the dialog's own buttons for closing it.
  setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(209, 115);
  // One validator serves both fields. Ten digits at most always fit a qint64, and no sign can be
  // typed. An empty field is allowed here and is caught in OKButton_Action.
  auto* digits =
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), this);
  NewSharesField = new QLineEdit(QStringLiteral("1"), this);
  NewSharesField->setObjectName(QStringLiteral("NewSharesField"));
  NewSharesField->setGeometry(18, 24, 65, 22);
  NewSharesField->setValidator(digits);
  Label1 = new QLabel(Strings::kTo(), this);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setGeometry(93, 26, 24, 20);
  OldSharesField = new QLineEdit(QStringLiteral("1"), this);
  OldSharesField->setObjectName(QStringLiteral("OldSharesField"));
  OldSharesField->setGeometry(127, 24, 65, 22);
  OldSharesField->setValidator(digits);
  OKButton = new CustomPushButton(Strings::kOK(), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(110, 73, 80, 22);
  OKButton->setDefault(true);
  CancelButton = new CustomPushButton(Strings::kCancel(), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(18, 73, 80, 22);
  // Without this, giving Cancel the focus could make it the default button in place of OK.
  CancelButton->setAutoDefault(false);
  setTabOrder(NewSharesField, OldSharesField);
  setTabOrder(OldSharesField, OKButton);
  setTabOrder(OKButton, CancelButton);
  connect(OKButton, &QPushButton::clicked, this, &StockSplitWindow::OKButton_Action);
  connect(CancelButton, &QPushButton::clicked, this, &StockSplitWindow::CancelButton_Action);
}

// SecurityID must be set before this runs, as it selects the rows to split. Input errors and a
// refused split keep the dialog open with the focus in a field; success, a database failure and an
// absent database all close it.
void StockSplitWindow::OKButton_Action() {
  const qint64 newShares = NewSharesField->text().toLongLong();
  // An empty field converts to 0, so a blank and a typed 0 take the same path.
  if (newShares == 0) {
    Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kSplit()));
    NewSharesField->setFocus();
    return;
  }
  const qint64 oldShares = OldSharesField->text().toLongLong();
  if (oldShares == 0) {
    Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kSplit()));
    OldSharesField->setFocus();
    return;
  }
  if (Data::CWDatabase* db = UI::shell().MainDatabase()) {
    try {
      const std::optional<int> changed =
          Investments::SplitShares(*db, SecurityID, newShares, oldShares);
      if (!changed) {
        Platform::msgBox(Strings::kSplitCannotBeDone().arg(newShares).arg(oldShares));
        NewSharesField->setFocus();
        return;
      }
      // ButtonResult is set only when transaction rows changed; otherwise it keeps the value it
      // had before.
      if (*changed > 0) ButtonResult = 0;
    } catch (const Data::CWDatabaseException&) {
      // shown; rolled back
    }
  }
  close();
}

void StockSplitWindow::CancelButton_Action() { close(); }
