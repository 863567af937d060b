// The currency window, its rate dialog and the download command.
#include "entities/currencies/CurrencyWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/WebPages.h"
#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "entities/currencies/CurrencyRates.h"
#include "entities/currencies/RateDownload.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Host.h"
#include "ui/AppShell.h"
#include "ui/Choosers.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/FormTextSize.h"
#include "ui/ListUtilities.h"
#include "ui/RememberedPlace.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

constexpr char kPrefix[] = "CurrencyWindow";

Data::CWDatabase* db() { return UI::shell().MainDatabase(); }

}  // namespace

CurrencyWindow::CurrencyWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("CurrencyWindow"));
  setWindowTitle(Strings::kCurrencies());
  mLayout = SetUpResizableFrame(QSize(635, 500), QSize(500, 400));

  BaseCurrencyText = new ColonLabel(Strings::kBaseCurrency(), this);
  mLayout->Place(BaseCurrencyText, QRect(20, 16, 594, 20), Platform::AnchorLT);
  BaseCurrencyPopup = new SafePopupMenu(this);
  BaseCurrencyPopup->setObjectName(QStringLiteral("BaseCurrencyPopup"));
  mLayout->Place(BaseCurrencyPopup, QRect(20, 38, 450, 20), Platform::AnchorLT);
  CurrencyList = new CustomListBox(this);
  CurrencyList->setObjectName(QStringLiteral("CurrencyList"));
  CurrencyList->ColumnCount(3);
  CurrencyList->ColumnWidths(QStringLiteral("40%,20%,40%"));
  CurrencyList->HasHeader(true);
  CurrencyList->ColumnsResizable(true);
  CurrencyList->RowSelectionType(Platform::ListBox::SelectionMultiple);
  CurrencyList->ScrollBarVertical(true);
  CurrencyList->ScrollBarHorizontal(false);
  CurrencyList->HasBorder(true);
  CurrencyList->onDoubleClick = [this] { CurrencyList_DoubleClick(); };
  mLayout->Place(CurrencyList, QRect(20, 80, 594, 359), Platform::AnchorAll);
  DownloadRatesButton = new CustomPushButton(Strings::kDownload(), this);
  DownloadRatesButton->setObjectName(QStringLiteral("DownloadRatesButton"));
  mLayout->Place(DownloadRatesButton, QRect(20, 458, 158, 22),
                 Platform::AnchorLeft | Platform::AnchorBottom);
  SetRateButton = new CustomPushButton(Strings::kSet(), this);
  SetRateButton->setObjectName(QStringLiteral("SetRateButton"));
  mLayout->Place(SetRateButton, QRect(474, 458, 140, 22),
                 Platform::AnchorRight | Platform::AnchorBottom);
  for (CustomPushButton* b : {DownloadRatesButton, SetRateButton}) b->setAutoDefault(false);
  setTabOrder(BaseCurrencyPopup, CurrencyList);
  setTabOrder(CurrencyList, DownloadRatesButton);
  setTabOrder(DownloadRatesButton, SetRateButton);

  // A selection set in code is handled as the user's choice.
  connect(BaseCurrencyPopup, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) BaseCurrencyPopup_Change();
  });
  connect(DownloadRatesButton, &QPushButton::clicked, this,
          &CurrencyWindow::DownloadRatesButton_Action);
  connect(SetRateButton, &QPushButton::clicked, this, &CurrencyWindow::SetRateButton_Action);
}

void CurrencyWindow::Open() {
  Data::CWDatabase* file = db();
  if (!file) return;
  {
    // Filling is no choice: the first row added would otherwise become the base.
    const QSignalBlocker quiet(BaseCurrencyPopup);
    UI::PopulateCurrencyPopup(BaseCurrencyPopup);
    BaseCurrencyPopup->setCurrentIndex(-1);
  }
  Data::RecordSetPtr base =
      file->SQLSelectSafe(QStringLiteral("SELECT ID FROM Currencies WHERE BaseCurrency = '1'"));
  // A file without a base row: the first currency becomes it, so every reader finds one.
  const int row = base->AfterLastRow()
                      ? (BaseCurrencyPopup->count() > 0 ? 0 : -1)
                      : int(UI::GetPopupRowFromTag(BaseCurrencyPopup, base->IdxField(1).Value()));
  BaseCurrencyPopup->setCurrentIndex(row);
  CurrencyList->SortedColumn(0);
  // The currencies read at the text size the user chose, as the other item lists do.
  UI::ApplyListTextSize(*CurrencyList);
  PopulateCurrencyList();

  // Where the user left it while it fits the screen, else over the window it was opened from.
  UI::OpenWhereLeftElseOverOwner(*this, QLatin1String(kPrefix), &mState, UI::OwnerToOpenOver(this));
}

void CurrencyWindow::PopulateCurrencyList() {
  CurrencyList->DeleteAllRows();
  CurrencyList->ColumnCount(3);
  CurrencyList->HeaderType(2, Platform::ListBox::HeaderNotSortable);
  CurrencyList->Heading(0, Strings::kCurrency());
  CurrencyList->Heading(1, Strings::kCode());
  CurrencyList->Heading(2, UI::SmartTitleCase(Strings::kRate()) + QLatin1Char('/') +
                               BaseCurrencyPopup->currentText());
  Data::CWDatabase* file = db();
  if (!file) return;
  const qint64 baseId =
      BaseCurrencyPopup->currentIndex() >= 0 ? BaseCurrencyPopup->currentData().toLongLong() : -1;
  for (const Currencies::CurrencyRow& c : Currencies::LoadCurrencies(*file)) {
    if (c.id == baseId) continue;
    CurrencyList->AddRow(c.name);
    const int row = CurrencyList->LastIndex();
    CurrencyList->Cell(row, 1, c.code);
    CurrencyList->Cell(row, 2, Currencies::RateText(c.rate));
    CurrencyList->CellTag(row, 1, c.id);
  }
  CurrencyList->Sort();
  // At a larger text the designed shares cut the rate's heading beside blank names and codes:
  // the codes and rates take their widest text, heading included, and the names the rest.
  if (CurrencyList->HasCustomTextSize) UI::KeepTextsWhole(*CurrencyList, {{1, 2}, {0}});
}

void CurrencyWindow::BaseCurrencyPopup_Change() {
  Data::CWDatabase* file = db();
  if (!file) return;
  try {
    const qint64 decimals =
        Currencies::ChangeBaseCurrency(*file, BaseCurrencyPopup->currentData().toLongLong());
    Platform::host().State().BaseDecimalPlaces = decimals;
  } catch (const Data::CWDatabaseException&) {
    return;  // shown; nothing of the change was stored
  }
  PopulateCurrencyList();
}

void CurrencyWindow::CurrencyList_DoubleClick() { SetRateButton->click(); }

void CurrencyWindow::SetRateButton_Action() {
  if (!UI::CheckSelected(*CurrencyList)) return;
  Data::CWDatabase* file = db();
  if (!file) return;
  const qint64 id = CurrencyList->CellTag(CurrencyList->ListIndex(), 1).toLongLong();
  try {
    Data::RecordSetPtr rs =
        file->SQLSelectSafe(QStringLiteral("SELECT Rate FROM Currencies WHERE ID = ?"), {id});
    if (rs->AfterLastRow()) return;
    SetRateWindow dialog;
    dialog.Rate(rs->IdxField(1).DoubleValue());
    UI::OpenWindow(&dialog, true, false, this);
    // A dialog closed without OK changed nothing.
    if (!dialog.mAccepted) return;
    Currencies::SetCurrencyRate(*file, id, dialog.Rate());
  } catch (const Data::CWDatabaseException&) {
    return;  // shown; the stored rate is as it was
  }
  PopulateCurrencyList();
}

void CurrencyWindow::DownloadRatesButton_Action() {
  Data::CWDatabase* file = db();
  if (!file || BaseCurrencyPopup->currentIndex() < 0) return;
  if (Preferences::QuoteHost.trimmed().isEmpty()) {
    Platform::msgBox(Strings::kQuoteHostNotSet().arg(WebPages::PreferencesFileShown()), {},
                     Platform::MessageIcon::Information);
    return;
  }
  UI::WaitCursorScope wait;
  try {
    const QString baseCode = file->GetCurrencyCode(BaseCurrencyPopup->currentData().toLongLong());
    QStringList codes;
    for (int row = 0; row < CurrencyList->RowCount(); ++row) codes << CurrencyList->Cell(row, 1);
    int refused = 0;
    const QList<Currencies::Quote> quotes = Currencies::YahooDownloadWindow::instance().Download(
        Currencies::RateSymbols(baseCode, codes), this, &refused);
    std::optional<QHash<QString, double>> rates =
        Currencies::RatesAgainstBase(baseCode, quotes, &refused);
    if (!rates) {
      if (!quotes.isEmpty()) Platform::msgBox(Strings::kNoQuoteForTheBaseCurrency().arg(baseCode));
    } else {
      // The base stays at exactly 1, whatever rounding its own quote brought.
      rates->remove(baseCode);
      Currencies::StoreRates(*file, *rates);
    }
    if (refused > 0) Platform::msgBox(Currencies::RefusedRatesMessage(refused));
  } catch (const Data::CWDatabaseException&) {
    return;  // shown; the run's rates were rolled back
  }
  PopulateCurrencyList();
}

void CurrencyWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) mState.StateChanged(windowState());
  ButtonResultWindow::changeEvent(event);
}

void CurrencyWindow::resizeEvent(QResizeEvent* event) {
  mState.Resized(windowState());
  ButtonResultWindow::resizeEvent(event);
}

void CurrencyWindow::closeEvent(QCloseEvent* event) {
  ButtonResult = 0;
  Preferences::StoreFrameOf(*this, QLatin1String(kPrefix), mState);
  ButtonResultWindow::closeEvent(event);
}

// ---- Rate dialog ------------------------------------------------------------------------------

SetRateWindow::SetRateWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setObjectName(QStringLiteral("SetRateWindow"));
  setWindowTitle(Strings::kRate());
  setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(209, 153);
  RateLabel = new ColonLabel(Strings::kRate(), this);
  RateLabel->setGeometry(20, 14, 169, 20);
  RateField = new QLineEdit(this);
  RateField->setObjectName(QStringLiteral("RateField"));
  RateField->setGeometry(20, 35, 169, 22);
  OKButton = new CustomPushButton(Strings::kOK(), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(109, 111, 80, 22);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &SetRateWindow::OKButton_Action);
}

void SetRateWindow::keyPressEvent(QKeyEvent* event) {
  // The sheet has OK alone, yet a user who opened it by mistake leaves with Escape: the rate
  // stays as it was.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    close();
    return;
  }
  HighContrastFriendlyWindow::keyPressEvent(event);
}

void SetRateWindow::Rate(double rate) {
  mRate = rate;
  RateField->setText(Currencies::RateText(rate));
}

void SetRateWindow::OKButton_Action() {
  const std::optional<double> rate = Currencies::ParseRate(RateField->text());
  if (!rate) {
    // Every reader divides by the rate: 0, a negative or no number would break them all, and
    // one too small or too large makes conversions beyond the money type.
    bool number = false;
    const double typed = QLocale().toDouble(RateField->text().trimmed(), &number);
    Platform::msgBox(number && typed > 0.0 ? Currencies::RateRangeMessage()
                                           : Strings::kTheRateMustBeANumberAboveZero());
    RateField->setFocus();
    RateField->selectAll();
    return;
  }
  mRate = *rate;
  mAccepted = true;
  close();
}

namespace Entities {

void InstallCurrencyWindows() {
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("CurrencyWindow"),
                                               [] { return new CurrencyWindow; });
}

}  // namespace Entities
