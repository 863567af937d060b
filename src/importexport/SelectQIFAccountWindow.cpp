#include "importexport/SelectQIFAccountWindow.h"

#include <QHash>
#include <QLabel>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "platform/prompts/Prompts.h"
#include "ui/Choosers.h"
#include "ui/ItemWindows.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/ElidingPopupMenu.h"
#include "ui/controls/SafePopupMenu.h"

SelectQIFAccountWindow::SelectQIFAccountWindow(qint64 currentAccountId, QWidget* parent)
    : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("SelectQIFAccountWindow"));
  setWindowTitle(Strings::kImportQIFQMTF());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(556, 217);

  NoticeText = new QLabel(Strings::kSelectAccountToImportTo(), this);
  NoticeText->setWordWrap(true);
  NoticeText->setGeometry(20, 19, 516, 40);
  AccountPopup = new ElidingPopupMenu(this);
  AccountPopup->setObjectName(QStringLiteral("AccountPopup"));
  AccountPopup->setGeometry(20, 56, 516, 20);
  AddAccountButton = new CustomPushButton(Strings::kAdd(), this);
  AddAccountButton->setObjectName(QStringLiteral("AddAccountButton"));
  AddAccountButton->setGeometry(20, 88, 183, 22);
  DateCheck = new ColonCheckBox(Strings::kImportTransactionsOnlyFromThisDate(), this);
  DateCheck->setObjectName(QStringLiteral("DateCheck"));
  DateCheck->setGeometry(20, 142, 516, 20);
  CustomDateControl1 = new CustomDateControl(this);
  CustomDateControl1->setObjectName(QStringLiteral("CustomDateControl1"));
  CustomDateControl1->setGeometry(20, 174, 151, 23);
  CustomDateControl1->setEnabled(false);
  CancelButton = new CustomPushButton(Strings::kCancel(), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(364, 174, 80, 22);
  OKButton = new CustomPushButton(Strings::kOK(), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(456, 174, 80, 22);
  OKButton->setDefault(true);
  // Without a close box, Escape is the way out from the keyboard.
  CancelButton->setCancel(true);

  fillAccounts();
  AccountPopup->setCurrentIndex(AccountPopup->count() > 0 ? 0 : -1);
  if (currentAccountId != -1)
    AccountPopup->setCurrentIndex(int(UI::GetPopupRowFromTag(AccountPopup, currentAccountId)));

  connect(AddAccountButton, &QPushButton::clicked, this, [this] { AddAccountButton_Action(); });
  connect(DateCheck, &QCheckBox::toggled, CustomDateControl1, &QWidget::setEnabled);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Action(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });
}

void SelectQIFAccountWindow::fillAccounts() {
  AccountPopup->clear();
  UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, true, false, true, false);
}

namespace {

using Kind = SelectQIFAccountWindow::StatementKind;

// The account types that fit a statement, the closest first.
QList<qint64> fittingTypes(Kind kind) {
  switch (kind) {
    case Kind::Bank: return {Data::kBank, Data::kCreditCard};
    case Kind::Card: return {Data::kCreditCard, Data::kBank};
    case Kind::Investment: return {Data::kInvestment};
    case Kind::Unknown: break;
  }
  return {};
}

// An account number without the blanks and dashes banks write into it.
QString numberKey(QString number) {
  number.remove(u'-');
  number.remove(u' ');
  return number.trimmed().toUpper();
}

// A stored number matches a statement's when one ends with the other and the shorter has at
// least the four digits an account is told by (banks send whole or masked numbers).
bool numbersMatch(const QString& stored, const QString& statement) {
  const QString a = numberKey(stored), b = numberKey(statement);
  if (a.isEmpty() || b.isEmpty()) return false;
  if (a == b) return true;
  if (qMin(a.size(), b.size()) < 4) return false;
  return a.endsWith(b) || b.endsWith(a);
}

struct AccountFacts {
  qint64 type = -1;
  QString number;
};

QHash<qint64, AccountFacts> accountFacts() {
  QHash<qint64, AccountFacts> out;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return out;
  Data::RecordSetPtr rs = db->SQLSelectSafe(
      QStringLiteral("SELECT ID, Type, LastFourDigits FROM Accounts WHERE Type <> 10"));
  for (; rs && !rs->AfterLastRow(); rs->MoveNext())
    out.insert(rs->IdxField(1).IntegerValue(),
               {rs->IdxField(2).IntegerValue(), rs->IdxField(3).StringValue()});
  return out;
}

}  // namespace

void SelectQIFAccountWindow::ProposeFor(StatementKind kind, const QString& accountNumber) {
  mKind = kind;
  mNumber = accountNumber.trimmed();
  if (kind == StatementKind::Unknown) return;
  AccountPopup->setCurrentIndex(proposedRow());
}

int SelectQIFAccountWindow::proposedRow(const QList<qint64>& among) const {
  const QList<qint64> types = fittingTypes(mKind);
  if (types.isEmpty()) return among.isEmpty() ? AccountPopup->currentIndex() : -1;
  const QHash<qint64, AccountFacts> facts = accountFacts();
  auto idAt = [this](int row) { return AccountPopup->itemData(row).toLongLong(); };
  auto considered = [&](int row) { return among.isEmpty() || among.contains(idAt(row)); };
  auto fits = [&](int row) { return types.contains(facts.value(idAt(row)).type); };
  if (!mNumber.isEmpty())
    for (qint64 type : types)
      for (int row = 0; row < AccountPopup->count(); ++row)
        if (considered(row) && facts.value(idAt(row)).type == type &&
            numbersMatch(facts.value(idAt(row)).number, mNumber))
          return row;
  const int current = AccountPopup->currentIndex();
  if (among.isEmpty() && current >= 0 && fits(current)) return current;
  for (qint64 type : types)
    for (int row = 0; row < AccountPopup->count(); ++row)
      if (considered(row) && facts.value(idAt(row)).type == type) return row;
  return -1;
}

void SelectQIFAccountWindow::AddAccountButton_Action() {
  QList<qint64> before;
  for (int row = 0; row < AccountPopup->count(); ++row)
    before << AccountPopup->itemData(row).toLongLong();
  const qint64 shown = AccountPopup->currentIndex() >= 0
                           ? AccountPopup->currentData().toLongLong()
                           : qint64(-1);
  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::Account;
  request.parentWindow = this;
  // The new account's form starts as the statement describes its account.
  if (const QList<qint64> types = fittingTypes(mKind); !types.isEmpty())
    request.accountType = types.first();
  request.accountNumber = mNumber;
  // "Record and add another" opens the editor again; the list is filled when the chain ends.
  while (UI::OpenItemWindow(request) == 2) {
  }
  fillAccounts();
  // The account just added is the one the user meant (of several, the one that fits the
  // statement, else the last); with none added the choice stays as it was.
  QList<qint64> added;
  for (int row = 0; row < AccountPopup->count(); ++row)
    if (const qint64 id = AccountPopup->itemData(row).toLongLong(); !before.contains(id))
      added << id;
  int row = -1;
  if (!added.isEmpty()) {
    row = proposedRow(added);
    if (row < 0)
      row = int(UI::GetPopupRowFromTag(AccountPopup, *std::max_element(added.begin(), added.end())));
  } else if (shown != -1) {
    row = int(UI::GetPopupRowFromTag(AccountPopup, shown));
  }
  AccountPopup->setCurrentIndex(row);
}

void SelectQIFAccountWindow::OKButton_Action() {
  if (AccountPopup->currentIndex() < 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return;
  }
  AccountID = AccountPopup->currentData().toLongLong();
  if (DateCheck->isChecked()) StartDate = CustomDateControl1->SafeDateValue().date();
  ButtonResult = 0;
  close();
}
