// The forecast prompt's controls and its OK check.
#include "forecast/BalanceForecastWindow.h"

#include "app/App.h"
#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "ui/Choosers.h"
#include "ui/DateTexts.h"
#include "ui/WidgetPlacing.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using UI::placeNamed;

// Drops the time of day, so that two values on the same date compare equal.
QDateTime atMidnight(const QDateTime& value) { return QDateTime(value.date(), QTime(0, 0)); }

}  // namespace

BalanceForecastWindow::BalanceForecastWindow(qint64 currentAccountId, QWidget* parent)
    : ButtonResultWindow(parent), mCurrentAccountID(currentAccountId) {
  setObjectName(QStringLiteral("BalanceForecastWindow"));
  setWindowTitle(UI::SmartTitleCase(Strings::kForecast()));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(337, 147);

  FutureDateLabel =
      placeNamed(new ColonLabel(Strings::kFutureDate(), this), "FutureDateLabel", 4, 26, 136, 20);
  FutureDateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EndDate = placeNamed(new CustomDateControl(this), "EndDate", 148, 26, 169, 23);
  // Next refuses a date that does not exist, and says so.
  EndDate->setKeepsImpossibleText(true);
  HelpButton = placeNamed(new CustomHelpButton(this), "HelpButton", 11, 95, 34, 20);
  HelpButton->setToolTip(Strings::kHelp());
  OKCancelButtonsContainer1 =
      placeNamed(new OKCancelButtonsContainer(this), "OKCancelButtonsContainer1", 96, 95, 221, 32);
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kNext()));
  // Hidden, but still read by the OK handler: Open gives it the first of the month, and the user
  // has no way to change it here.
  StartDate = placeNamed(new CustomDateControl(this), "StartDate", -48, -55, 140, 23);
  StartDate->hide();
  AccountLabel =
      placeNamed(new ColonLabel(Strings::kAccount(), this), "AccountLabel", 20, 372, 125, 20);
  AccountLabel->hide();
  // Placed below the fixed height of 147 and hidden as well; its current row still decides which
  // account OK hands back.
  AccountPopup = placeNamed(new SafePopupMenu(this), "AccountPopup", 157, 370, 169, 20);
  AccountPopup->hide();

  connect(HelpButton, &CustomHelpButton::Action, this, [] { app().OpenHelpManual(14); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &BalanceForecastWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { close(); });
  // Comes last because Open writes to EndDate, StartDate and AccountPopup, which must exist by
  // then.
  runOpen();
}

void BalanceForecastWindow::Open() {
  // From the first of this month to its last day.
  const QDateTime now = Platform::Clock::now();
  const QDate first(now.date().year(), now.date().month(), 1);
  StartDate->setDateValue(QDateTime(first, now.time()));
  // Stepping back a day from the next month's first gives the right length for any month: 10
  // February 2024 gives 1 February, then 1 March, then 29 February.
  EndDate->setDateValue(QDateTime(first.addMonths(1).addDays(-1), now.time()));
  // Until OK replaces them, both results hold the moment of opening, while AccountID stays -1.
  StartD = now;
  EndD = now;
  UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, true, false, false, false);
  AccountPopup->setCurrentIndex(mCurrentAccountID == -1
                                    ? UI::FirstListedAccountRow(AccountPopup)
                                    : int(UI::GetPopupRowFromTag(AccountPopup, mCurrentAccountID)));
}

// Each refusal returns before the results are written, so StartD, EndD and AccountID change
// together or not at all.
void BalanceForecastWindow::OKCancelButtonsContainer1_OKAction() {
  if (!EndDate->ConfirmDateExists()) return;
  // Both controls still carry the time the prompt opened unless changed; at midnight only the days
  // are compared.
  EndDate->setDateValue(atMidnight(EndDate->DateValue()));
  StartDate->setDateValue(atMidnight(StartDate->DateValue()));
  // An equal day passes: for a prompt opened in May, 1 May is accepted and 30 April refused.
  if (EndDate->DateValue() < StartDate->DateValue()) {
    Platform::msgBox(Strings::kEndDateCantBeBeforeStartDate());
    EndDate->SetFocus();
    return;
  }
  // Without a chosen account there is nothing to forecast: the prompt stays open.
  if (AccountPopup->currentIndex() < 0) {
    Platform::msgBox(
        Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kAccount()));
    return;
  }
  StartD = StartDate->DateValue();
  EndD = EndDate->SafeDateValue();
  // The id comes from the chosen row's data, not from its position in the list.
  AccountID = AccountPopup->currentData().toLongLong();
  ButtonResult = 0;
  close();
}
