// The stock-split dialog and the split itself.
#include "entities/investments/StockSplitWindow.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "core/money/Money.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "platform/prompts/Prompts.h"
#include "ui/AppShell.h"
#include "ui/controls/CustomPushButton.h"

namespace Investments {

int SplitShares(Data::CWDatabase& db, qint64 securityId, qint64 newShares, qint64 oldShares) {
  if (oldShares == 0) return 0;
  Money ratio = Money().Load(double(newShares));
  ratio.Div(Money().Load(double(oldShares)));
  if (ratio.AsInt() == 0 || ratio.AsInt() == 10000) return 0;
  const double factor = ratio.AsDbl();
  int changed = 0;
  Data::Transaction transaction(db);
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT ID, IFNULL(InvestmentQuantity, 0), IFNULL(InvestmentPrice, 0) FROM "
                     "Transactions WHERE InvestmentTransaction = '1' AND InvestmentID = ?"),
      {securityId});
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET InvestmentQuantity = ?, "
                                     "InvestmentPrice = ? WHERE ID = ?"),
                      {rs->IdxField(2).DoubleValue() * factor,
                       rs->IdxField(3).DoubleValue() / factor, rs->IdxField(1).IntegerValue()},
                      false);
    ++changed;
  }
  transaction.commit();
  return changed;
}

}  // namespace Investments

StockSplitWindow::StockSplitWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("StockSplitWindow"));
  setWindowTitle(Strings::kSplitShares());
  setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(209, 115);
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
  CancelButton->setAutoDefault(false);
  setTabOrder(NewSharesField, OldSharesField);
  setTabOrder(OldSharesField, OKButton);
  setTabOrder(OKButton, CancelButton);
  connect(OKButton, &QPushButton::clicked, this, &StockSplitWindow::OKButton_Action);
  connect(CancelButton, &QPushButton::clicked, this, &StockSplitWindow::CancelButton_Action);
}

void StockSplitWindow::OKButton_Action() {
  const qint64 newShares = NewSharesField->text().toLongLong();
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
      if (Investments::SplitShares(*db, SecurityID, newShares, oldShares) > 0) ButtonResult = 0;
    } catch (const Data::CWDatabaseException&) {
      // shown; rolled back
    }
  }
  close();
}

void StockSplitWindow::CancelButton_Action() { close(); }
