// The statement prompt's controls, its balance field and its OK check.
#include "reconcile/ReconcileWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>

#include "app/App.h"
#include "app/Resources.h"
#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "ui/WindowFrames.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/WidgetPlacing.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

namespace {

using UI::placeNamed;

// The base currency's decimals, as the statement balance is shown.
int baseDecimals() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return 2;
  Data::RecordSetPtr rs =
      db->SQLSelectSafe(QStringLiteral("SELECT Decimals FROM Currencies WHERE BaseCurrency = 1"));
  return rs->AfterLastRow() ? 2 : int(rs->IdxField(1).IntegerValue());
}

// The typed balance read in the user's locale, a leading "+" allowed.
MoneyText::AmountReading readBalance(QString text) {
  text = text.trimmed();
  if (text.startsWith(QLatin1Char('+'))) text.remove(0, 1);
  return MoneyText::readAmountText(text);
}

constexpr char kPrefix[] = "ReconcileStartWindow";

}  // namespace

QDate Reconcile::ProposedStatementEnd(const QDate& today, const QDate& lastReconciled) {
  // A statement cannot end before the one that held the newest reconciled entry: an entry dated
  // ahead (a post-dated payment, the demo's current month) moves the proposal to its day.
  return lastReconciled.isValid() && lastReconciled > today ? lastReconciled : today;
}

ReconcileWindow::ReconcileWindow(qint64 accountId, QWidget* parent)
    : ButtonResultWindow(parent), mAccountID(accountId) {
  setObjectName(QStringLiteral("ReconcileWindow"));
  setWindowTitle(UI::SmartTitleCase(Strings::kReconcile()));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // The full layout; the prompt loses the download button's width when the account has no
  // service link, and its caller takes off the rows the account does not need.
  setFixedSize(454, 282);

  LastDateLabel = placeNamed(new ColonLabel(Strings::kLastReconcileDate(), this), "LastDateLabel",
                             11, 23, 249, 20);
  LastDateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LastReconcileDate = placeNamed(new QLabel(this), "LastReconcileDate", 272, 23, 137, 20);
  StatementDate = placeNamed(new ColonLabel(Strings::kStatementEndDate(), this), "StatementDate",
                             11, 55, 249, 20);
  StatementDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EndDate = placeNamed(new CustomDateControl(this), "EndDate", 272, 54, 137, 23);
  // Next refuses an end date that is no date: the rows up to another day would be reconciled.
  EndDate->setKeepsImpossibleText(true);
  // The statement period starts at the beginning: every unreconciled entry up to the end date.
  StartDate = placeNamed(new CustomDateControl(this), "StartDate", -48, 436, 140, 23);
  StartDate->hide();
  BalanceText = placeNamed(new ColonLabel(Strings::kStatementBalance(), this), "BalanceText", 11,
                           91, 249, 20);
  BalanceText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  BalanceField = placeNamed(new CustomAmountField(this), "BalanceField", 272, 87, 137, 22);
  BalanceField->AllowNegative = true;
  BalanceField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A paste or entry refused for its grouping separators comes back without them.
  BalanceField->CleanGroupingWhenEdited();
  btnDownload = placeNamed(new CustomPushButton(QString(), this), "btnDownload", 415, 88, 28, 20);
  btnDownload->setIcon(sync16());
  btnDownload->setAutoDefault(false);
  btnDownload->setToolTip(Strings::kDownload() + QLatin1Char(' ') + Strings::kBalance());
  lblNote = placeNamed(new NoteLabel(Strings::kIfYouNeedToEnterACreditForTheB(), this), "lblNote",
                       20, 123, 423, 60);
  lblNote->setWordWrap(true);
  lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblNote->hide();
  chkSub =
      placeNamed(new QCheckBox(Strings::kIncludeSubaccounts(), this), "chkSub", 213, 197, 221, 20);
  HelpButton = placeNamed(new CustomHelpButton(this), "HelpButton", 11, 235, 34, 20);
  HelpButton->setToolTip(Strings::kHelp());
  OKCancelButtonsContainer1 = placeNamed(new OKCancelButtonsContainer(this),
                                         "OKCancelButtonsContainer1", 213, 231, 221, 32);

  connect(BalanceField, &QLineEdit::textEdited, this, [this](const QString& text) {
    mTypedPlus = text.trimmed().startsWith(QLatin1Char('+'));
  });
  connect(BalanceField, &CustomAmountField::LostFocus, this,
          &ReconcileWindow::BalanceField_LostFocus);
  connect(btnDownload, &QPushButton::clicked, this, &ReconcileWindow::btnDownload_Action);
  connect(HelpButton, &CustomHelpButton::Action, this, [] { app().OpenHelpManual(11); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &ReconcileWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { close(); });
  setTabOrder(EndDate, BalanceField);
  setTabOrder(BalanceField, btnDownload);
  setTabOrder(btnDownload, chkSub);
  // Opened at once, so the caller fits an opened prompt to the account.
  runOpen();
}

void ReconcileWindow::Open() {
  StartDate->setDateValue(QDateTime(QDate(1800, 1, 1), QTime(0, 0)));
  // The newest reconciled entry of the account: its own rows, transfers into it and split lines
  // that name it. Each kind is found newest first through its own index, and the newest of the
  // three taken (max() orders the dates as ORDER BY does): no walk of every transaction.
  QDate last;
  if (Data::CWDatabase* db = app().MainDatabase.get()) {
    Data::RecordSetPtr rs = db->SQLSelectSafe(
        QStringLiteral(
            "SELECT max(Day) FROM ("
            "SELECT (SELECT TransactionDate FROM Transactions WHERE AccountID = ? AND Status = 2 "
            "ORDER BY TransactionDate DESC LIMIT 1) AS Day "
            "UNION ALL SELECT (SELECT TransactionDate FROM Transactions WHERE CategoryID = ? AND "
            "Status2 = 2 ORDER BY TransactionDate DESC LIMIT 1) "
            "UNION ALL SELECT (SELECT T.TransactionDate FROM Splits S JOIN Transactions T ON "
            "T.ID = S.TransactionID WHERE S.CategoryID = ? AND S.Status = 2 ORDER BY "
            "T.TransactionDate DESC LIMIT 1))"),
        {mAccountID, mAccountID, mAccountID});
    if (!rs->AfterLastRow()) last = rs->IdxField(1).DateValue();
  }
  if (last.isValid()) {
    LastReconcileDate->setText(UI::SafeShortDate(last));
  } else {
    LastDateLabel->hide();
    LastReconcileDate->hide();
  }
  const QDateTime now = Platform::Clock::now();
  StartD = now;
  EndD = now;
  EndDate->setDateValue(QDateTime(Reconcile::ProposedStatementEnd(now.date(), last), now.time()));
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kNext()));
  if (Data::CWDatabase* db = app().MainDatabase.get()) {
    auto rs = db->SQLSelect(QStringLiteral("SELECT YodleeAccountID FROM Accounts WHERE ID = ?"),
                            {mAccountID});
    if (rs && !rs->AfterLastRow()) YodleeAccountID = rs->IdxField(1).StringValue();
  }
  if (YodleeAccountID.isEmpty()) {
    btnDownload->hide();
    ShrinkWidth(btnDownload->width());
  }
  // A remembered position that keeps the whole prompt on the main screen.
  if (const auto pos = Preferences::StoredPositionToApply(
          Preferences::FrameSettingsOf(QLatin1String(kPrefix)), width(), height(),
          Preferences::MainScreenAvailableArea()))
    move(int(pos->left), int(pos->top));
}

void ReconcileWindow::ShrinkWidth(int dx) {
  setFixedSize(width() - dx, height());
  for (QWidget* w : std::initializer_list<QWidget*>{chkSub, OKCancelButtonsContainer1})
    w->move(w->x() - dx, w->y());
  lblNote->resize(lblNote->width() - dx, lblNote->height());
}

void ReconcileWindow::closeEvent(QCloseEvent* event) {
  // Its left and top edges, as a stored position is applied.
  Preferences::StoreWindowFrame(Preferences::FrameSettingsOf(QLatin1String(kPrefix)),
                                {x(), y(), width(), height()}, {});
  ButtonResultWindow::closeEvent(event);
}

void ReconcileWindow::btnDownload_Action() {
  const auto download = UI::FindOrReport<BalanceDownload>(BalanceDownloadOpener(),
                                                          Strings::kDownload());
  if (!download) return;
  // Only a balance that arrived replaces what the field holds.
  if (const std::optional<Platform::Currency> balance = download(mAccountID, YodleeAccountID)) {
    mTypedPlus = false;
    BalanceField->setText(UI::FormatAmount(*balance, false, baseDecimals()));
  }
}

bool ReconcileWindow::typedPlus() const {
  return mTypedPlus || BalanceField->text().trimmed().startsWith(QLatin1Char('+'));
}

void ReconcileWindow::ShrinkHeight(int dy) {
  setFixedSize(width(), height() - dy);
  for (QWidget* w : std::initializer_list<QWidget*>{chkSub, HelpButton, OKCancelButtonsContainer1})
    w->move(w->x(), w->y() - dy);
}

void ReconcileWindow::BalanceField_LostFocus() {
  const QString text = BalanceField->text().trimmed();
  if (text.isEmpty()) return;
  const bool plus = typedPlus();
  const MoneyText::AmountReading reading = readBalance(text);
  // A text that is no amount stays as typed, for OK to refuse.
  if (reading.kind != MoneyText::AmountReading::Amount) return;
  const QString shown = UI::FormatAmount(reading.amount, true, baseDecimals());
  BalanceField->setText(plus ? QLatin1Char('+') + shown : shown);
}

void ReconcileWindow::OKCancelButtonsContainer1_OKAction() {
  if (!EndDate->ConfirmDateExists()) return;
  EndDate->setDateValue(QDateTime(EndDate->DateValue().date(), QTime(0, 0)));
  StartDate->setDateValue(QDateTime(StartDate->DateValue().date(), QTime(0, 0)));
  if (StartDate->DateValue() > EndDate->DateValue()) {
    Platform::msgBox(Strings::kEndDateCantBeBeforeStartDate());
    EndDate->SetFocus();
    return;
  }
  if (BalanceField->text().trimmed().isEmpty()) {
    Platform::msgBox(
        Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kBalance()));
    BalanceField->setFocus();
    return;
  }
  const MoneyText::AmountReading reading = readBalance(BalanceField->text());
  if (reading.kind != MoneyText::AmountReading::Amount) {
    // A statement balance that is no number would become a target of 0.
    Platform::msgBox(MoneyText::RefusalMessage(reading, BalanceField->text().trimmed()));
    BalanceField->setFocus();
    return;
  }
  StartD = StartDate->DateValue();
  EndD = EndDate->SafeDateValue();
  Balance = reading.amount;
  // The "+" the user typed marks a credit, whatever the field made of the text.
  BalanceText2 = BalanceField->text().trimmed();
  if (typedPlus() && !BalanceText2.startsWith(QLatin1Char('+')))
    BalanceText2.prepend(QLatin1Char('+'));
  subaccounts = chkSub->isChecked();
  ButtonResult = 0;
  close();
}
