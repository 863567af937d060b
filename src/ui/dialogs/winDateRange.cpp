// The register's view dialog: the range choices and hide settings from the preferences, the
// custom dates chosen through the two-date dialog, and OK storing the choice.
#include "ui/dialogs/winDateRange.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Clock.h"
#include "ui/DatePrompts.h"
#include "ui/controls/ButtonBars.h"

namespace {

// Date-range codes of the register view.
constexpr int kAll = 0, kThisMonth = 1, kThisYear = 2, kCustom = 3, kThisWeek = 4,
              kLast12Months = 8;

}  // namespace

winDateRange::winDateRange(QWidget* parent) : ButtonResultWindow(parent) {
  setWindowTitle(Strings::kDateRange());
  // Fixed size, with a close box but no minimise or maximise button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(360, 318);

  mChoices = new QButtonGroup(this);
  int top = 14;
  const auto choice = [&](const char* name, const QString& caption, int code) {
    auto* button = new QRadioButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(20, top, 320, 20);
    mChoices->addButton(button, code);
    top += 27;
    return button;
  };
  btnAllTransactions = choice("btnAllTransactions", Strings::kAllTransactions(), kAll);
  btnThisWeeks = choice("btnThisWeeks", Strings::kThisWeeksTransactions(), kThisWeek);
  btnThisMonths = choice("btnThisMonths", Strings::kThisMonthsTransactions(), kThisMonth);
  btnThisYears = choice("btnThisYears", Strings::kThisYearsTransactions(), kThisYear);
  btnLast12Months = choice("btnLast12Months", Strings::kLast12Months(), kLast12Months);
  btnCustomDateRange = choice("btnCustomDateRange", Strings::kCustomDateRange(), kCustom);

  chkHideReconciled = new QCheckBox(Strings::kHideReconciledTransactions(), this);
  chkHideReconciled->setObjectName(QStringLiteral("chkHideReconciled"));
  chkHideReconciled->setGeometry(20, 190, 320, 20);
  chkHideCleared = new QCheckBox(Strings::kHideClearedTransactions(), this);
  chkHideCleared->setObjectName(QStringLiteral("chkHideCleared"));
  chkHideCleared->setGeometry(20, 217, 320, 20);

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->move(119, 276);

  const QList<QWidget*> order = {btnAllTransactions,
                                 btnThisWeeks,
                                 btnThisMonths,
                                 btnThisYears,
                                 btnLast12Months,
                                 btnCustomDateRange,
                                 chkHideReconciled,
                                 chkHideCleared,
                                 OKCancelButtonsContainer1->OKButton(),
                                 OKCancelButtonsContainer1->CancelButton()};
  for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  // A click, not a change of state: choosing the custom range again edits its dates again.
  connect(btnCustomDateRange, &QRadioButton::clicked, this,
          &winDateRange::btnCustomDateRange_Action);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &winDateRange::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &winDateRange::OKCancelButtonsContainer1_CancelAction);
}

void winDateRange::Open() {
  // A code that is none of the six (only from the preferences file) selects none.
  const qint64 code = Preferences::RegisterTxRange;
  QAbstractButton* current =
      code >= 0 && code <= kLast12Months ? mChoices->button(int(code)) : nullptr;
  if (current) current->setChecked(true);
  chkHideReconciled->setChecked(Preferences::RegisterHideReconciled);
  chkHideCleared->setChecked(Preferences::RegisterHideCleared);
  mInitialized = true;
}

void winDateRange::btnCustomDateRange_Action() {
  if (!mInitialized) return;
  if (!Preferences::RegisterTxRangeStartDate.isValid())
    Preferences::RegisterTxRangeStartDate = Platform::Clock::today();
  if (!Preferences::RegisterTxRangeEndDate.isValid())
    Preferences::RegisterTxRangeEndDate = Platform::Clock::today();
  QDateTime start(Preferences::RegisterTxRangeStartDate, QTime(0, 0));
  QDateTime end(Preferences::RegisterTxRangeEndDate, QTime(0, 0));
  // Stored at once: a Cancel here afterwards keeps the dates, only not the range code.
  if (UI::OpenDateRangeWindow(start, end)) {
    Preferences::RegisterTxRangeStartDate = start.date();
    Preferences::RegisterTxRangeEndDate = end.date();
  }
}

void winDateRange::OKCancelButtonsContainer1_OKAction() {
  // The first selected choice in this order wins; with none the stored code stays.
  for (QRadioButton* button : {btnAllTransactions, btnCustomDateRange, btnLast12Months,
                               btnThisMonths, btnThisWeeks, btnThisYears}) {
    if (button->isChecked()) {
      Preferences::RegisterTxRange = mChoices->id(button);
      break;
    }
  }
  Preferences::RegisterHideReconciled = chkHideReconciled->isChecked();
  Preferences::RegisterHideCleared = chkHideCleared->isChecked();
  ButtonResult = 0;
  close();
}

void winDateRange::OKCancelButtonsContainer1_CancelAction() {
  ButtonResult = 1;
  close();
}
