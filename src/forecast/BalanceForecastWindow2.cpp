// The forecast window: layout, remembered frame, the list fill with its running balance, the
// include ticks, the chart and its hover legend.
#include "forecast/BalanceForecastWindow2.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QThread>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "forecast/ForecastEntries.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/sqlite/CloseHooks.h"
#include "ui/AmountFormat.h"
#include "ui/Choosers.h"
#include "ui/DateTexts.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/register/RegisterFill.h"

namespace {

constexpr char kPrefix[] = "ForecastWindow";

using Platform::AnchorBottom;
using Platform::AnchorLeft;
using Platform::AnchorLTR;
using Platform::AnchorRight;

QList<QPointer<BalanceForecastWindow2>>& openForecasts() {
  static QList<QPointer<BalanceForecastWindow2>> windows;
  return windows;
}

QColor rgb(Preferences::Color c) { return QColor::fromRgb(QRgb(c)); }

// Shows the list again on every way out of a fill, a failed one included.
struct ShowOnExit {
  QWidget* widget;
  ~ShowOnExit() { widget->setVisible(true); }
};

// Whether every digit is as wide as "0" in the font the list measures with: then texts that
// differ in their digits alone are as wide, and one of each shape is enough to measure.
bool tabularDigits(const CustomListBox& list) {
  QFont font = list.listFont();
  if (list.HasCustomTextSize && list.CustomTextSize > 0)
    font.setPointSize(int(list.CustomTextSize));
  const QFontMetricsF metrics(font);
  const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
  for (char digit = '1'; digit <= '9'; ++digit)
    if (metrics.horizontalAdvance(QLatin1Char(digit)) != zero) return false;
  return true;
}

// The distinct texts of one column. Texts that share their characters (a payee's name on
// many rows) are told apart by address before any is hashed; amounts in tabular digits are
// kept one per shape (the text with 1-9 read as 0).
struct ColumnTexts {
  QSet<QString> texts;
  QSet<const void*> seen;
  QSet<QString> shapes;
  QString shape;

  void add(const QString& text, bool byShape) {
    const void* at = text.constData();
    if (!text.isDetached() || text.isEmpty()) {
      if (seen.contains(at)) return;
      seen.insert(at);
    }
    if (!byShape) {
      texts.insert(text);
      return;
    }
    shape.resize(text.size());
    QChar* out = shape.data();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i)
      out[i] = in[i].unicode() >= u'1' && in[i].unicode() <= u'9' ? QLatin1Char('0') : in[i];
    if (shapes.contains(shape)) return;
    shapes.insert(shape);
    texts.insert(text);
  }
};

}  // namespace

// ---- Chart canvas -------------------------------------------------------------------------------

ForecastChartCanvas::ForecastChartCanvas(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ForecastChartCanvas::paintEvent(QPaintEvent*) {
  if (picture.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(rect(), picture, picture.rect());
}

void ForecastChartCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (onMouseMove) onMouseMove(int(event->position().x()), int(event->position().y()));
  QWidget::mouseMoveEvent(event);
}

// ---- Window
// ---------------------------------------------------------------------------------------

BalanceForecastWindow2::BalanceForecastWindow2(qint64 accountId, const QDate& startDate,
                                               const QDate& endDate, QWidget* parent)
    : ButtonResultWindow(parent),
      mAccountId(accountId),
      mStartDate(startDate),
      mEndDate(endDate),
      mFile(app().MainDatabase.get()) {
  setObjectName(QStringLiteral("BalanceForecastWindow2"));
  setWindowTitle(UI::SmartTitleCase(Strings::kForecast()));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  setSizeGripEnabled(false);
  const QSize design(900, 535);
  resize(design);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  mLayout = new Platform::AnchorLayout(this, design);

  Data::CWDatabase* db = file();
  lblAccount =
      new AmpersandSafeLabel(db ? db->GenerateAccountName(mAccountId, false) : QString(), this);
  lblAccount->setObjectName(QStringLiteral("lblAccount"));
  QFont title = lblAccount->font();
  title.setBold(true);
  title.setUnderline(true);
  title.setPointSize(16);
  lblAccount->setFont(title);
  mLayout->Place(lblAccount, QRect(15, 10, 871, 20), AnchorLTR);

  ForecastChartCanvas1 = new ForecastChartCanvas(this);
  ForecastChartCanvas1->setObjectName(QStringLiteral("ForecastChartCanvas"));
  ForecastChartCanvas1->onMouseMove = [this](int x, int y) { trackLineLegend(x, y); };
  mLayout->Place(ForecastChartCanvas1, QRect(0, 40, 900, 299), AnchorLTR);

  ForecastList = new RegisterListBox(this);
  ForecastList->setObjectName(QStringLiteral("ForecastList"));
  ForecastList->HasHeader(true);
  ForecastList->GridLinesHorizontal(1);
  ForecastList->GridLinesVertical(1);
  ForecastList->HasBorder(false);
  ForecastList->ScrollBarVertical(true);
  ForecastList->ScrollBarHorizontal(true);
  ForecastList->ColumnsResizable(false);
  ForecastList->RowSelectionType(Platform::ListBox::SelectionSingle);
  ForecastList->RequiresSelection(false);
  ForecastList->UseRegisterColumnPreferences();
  ForecastList->onCellAction = [this](int row, int column) {
    ForecastList_CellAction(row, column);
  };
  mLayout->Place(ForecastList, QRect(0, 351, 900, 130), Platform::AnchorAll);

  HelpButton = new CustomHelpButton(this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setToolTip(Strings::kHelp());
  mLayout->Place(HelpButton, QRect(20, 493, 34, 20), AnchorLeft | AnchorBottom);
  EndDate = new CustomDateControl(this);
  EndDate->setObjectName(QStringLiteral("EndDate"));
  mLayout->Place(EndDate, QRect(59, 493, 140, 23), AnchorLeft | AnchorBottom);
  PushButton1 = new CustomPushButton(UI::SmartTitleCase(Strings::kRefresh()), this);
  PushButton1->setObjectName(QStringLiteral("PushButton1"));
  mLayout->Place(PushButton1, QRect(206, 493, 120, 22), AnchorLeft | AnchorBottom);
  PrintButton = new CustomPushButton(UI::SmartTitleCase(Strings::kPrint()), this);
  PrintButton->setObjectName(QStringLiteral("PrintButton"));
  mLayout->Place(PrintButton, QRect(775, 493, 105, 22), AnchorRight | AnchorBottom);
  PrintButton->hide();
  StartDate = new CustomDateControl(this);
  StartDate->setObjectName(QStringLiteral("StartDate"));
  mLayout->Place(StartDate, QRect(20, 578, 110, 23), AnchorLeft | AnchorBottom);
  StartDate->hide();
  AccountPopup = new SafePopupMenu(this);
  AccountPopup->setObjectName(QStringLiteral("AccountPopup"));
  mLayout->Place(AccountPopup, QRect(39, 623, 266, 20), AnchorLeft | AnchorBottom);
  AccountPopup->hide();
  for (CustomPushButton* b : {PushButton1, PrintButton}) b->setAutoDefault(false);

  setTabOrder(StartDate, HelpButton);
  setTabOrder(HelpButton, EndDate);
  setTabOrder(EndDate, AccountPopup);
  setTabOrder(AccountPopup, PushButton1);
  setTabOrder(PushButton1, PrintButton);
  setTabOrder(PrintButton, ForecastList);

  connect(HelpButton, &CustomHelpButton::Action, this, [] { app().OpenHelpManual(14); });
  connect(PushButton1, &QPushButton::clicked, this, &BalanceForecastWindow2::PushButton1_Action);
  // Printing a forecast prints nothing; File > Print presses this hidden button.
  connect(PrintButton, &QPushButton::clicked, this, [] {});

  openForecasts().append(this);
  if (mFile) {
    // Closed with its file: another file's account must never be queried by this id.
    const QPointer<BalanceForecastWindow2> self(this);
    mCloseHook = Platform::addBeforeCloseHook(mFile, [self] {
      if (!self) return;
      self->mFileClosed = true;
      if (QThread::currentThread() == self->thread())
        self->close();
      else
        QMetaObject::invokeMethod(self.data(), "close", Qt::QueuedConnection);
    });
  }
}

BalanceForecastWindow2::~BalanceForecastWindow2() {
  if (mFile && mCloseHook != -1 && !mFileClosed) Platform::removeBeforeCloseHook(mFile, mCloseHook);
  openForecasts().removeIf(
      [this](const QPointer<BalanceForecastWindow2>& w) { return w.isNull() || w == this; });
}

QList<BalanceForecastWindow2*> BalanceForecastWindow2::WindowsOf(const Data::CWDatabase* db) {
  QList<BalanceForecastWindow2*> out;
  for (const auto& w : openForecasts())
    if (w && w->mFile == db && !w->mFileClosed) out << w.data();
  return out;
}

Data::CWDatabase* BalanceForecastWindow2::file() const {
  Data::CWDatabase* db = app().MainDatabase.get();
  return !mFileClosed && db && db == mFile ? db : nullptr;
}

QString BalanceForecastWindow2::GetDateDisplay(const QDate& date) {
  return Forecast::DateDisplay(date, UI::EuroDateFormat());
}

void BalanceForecastWindow2::Open() {
  EndDate->setDateValue(QDateTime(mEndDate, QTime(0, 0)));
  StartDate->setDateValue(QDateTime(mStartDate, QTime(0, 0)));
  {
    const QSignalBlocker quiet(AccountPopup);
    UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, true, false, false, false);
    AccountPopup->setCurrentIndex(int(UI::GetPopupRowFromTag(AccountPopup, mAccountId)));
  }

  const Preferences::WindowFrameSettings settings =
      Preferences::FrameSettingsOf(QLatin1String(kPrefix));
  if (const auto frame = Preferences::StoredFrameToApply(settings, minimumWidth(), minimumHeight(),
                                                         Preferences::MainScreenAvailableArea()))
    setGeometry(int(frame->left), int(frame->top), int(frame->width), int(frame->height));
  if (settings.Maximized && *settings.Maximized) {
    setWindowState(windowState() | Qt::WindowMaximized);
    mState.Event_Maximize();
  }
  PopulateTransactionGrid();
}

void BalanceForecastWindow2::PopulateTransactionGrid() {
  Data::CWDatabase* db = file();
  if (!db) return;
  const ShowOnExit show{ForecastList};
  ForecastList->setVisible(false);
  ForecastList->DeleteAllRows();
  UI::RegisterFillFlags layout;
  layout.layoutOnly = true;
  layout.resetScroll = true;
  UI::PopulateRegisterList(mAccountId, -1, -1, *ForecastList, {}, {}, layout);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  ForecastList->ColumnCount(kIncludeColumn + 1);
  ForecastList->ColumnType(kIncludeColumn, Platform::ListBox::TypeCheckBox);
  ForecastList->Heading(kIncludeColumn, QStringLiteral(" "));
  ForecastList->HeaderType(-1, Platform::ListBox::HeaderNotSortable);
  ForecastList->SortedColumn(-1);

  Forecast::ForecastResult result;
  try {
    result = Forecast::BuildForecast(*db, mAccountId, mEndDate, app().BaseDecimalPlaces);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper; the list stays as it was emptied
  }
  mRows = std::move(result.rows);
  mStart = result.start;
  mBalances = std::move(result.balances);

  // The texts each column shows, each distinct one once, gathered while the rows are made so
  // the widths need no second pass over the list.
  const bool tabular = tabularDigits(*ForecastList);
  std::vector<ColumnTexts> shown(size_t(kIncludeColumn) + 1);
  auto note = [&](int column, const QString& text, bool amount) {
    if (column >= 0 && column <= kIncludeColumn) shown[size_t(column)].add(text, amount && tabular);
  };
  std::vector<Platform::ListRow> listRows;
  listRows.reserve(mRows.size());
  // Many rows share a date: each date's two texts are made once.
  QHash<qint64, std::pair<QString, QString>> dateTexts;
  for (size_t i = 0; i < mRows.size(); ++i) {
    const Forecast::ForecastRow& row = mRows[i];
    Platform::ListRow out;
    out.cells.resize(kIncludeColumn + 1);
    auto date = dateTexts.constFind(row.date.toJulianDay());
    if (date == dateTexts.constEnd()) {
      date = dateTexts.insert(row.date.toJulianDay(),
                              {UI::SafeShortDate(row.date), UI::SafeSQLDate(row.date)});
      note(c.date, date->first, false);
    }
    out.cell(c.date).text = date->first;
    out.cell(c.date).tag = date->second;
    out.cell(c.payee).text = row.payee;
    out.cell(c.number).text = row.number;
    out.cell(c.category).text = row.category;
    out.cell(c.memo).text = row.memo;
    note(c.payee, row.payee, false);
    note(c.category, row.category, false);
    note(c.memo, row.memo, false);
    if (row.hasAmount) {
      const int column = row.deposit ? c.deposit : c.withdrawal;
      Platform::ListCell& amount = out.cell(column);
      amount.text = UI::FormatAmount(row.amount, false, row.decimals);
      amount.tag = row.amount.toDouble();
      note(column, amount.text, true);
    }
    Platform::ListCell& balance = out.cell(c.balance);
    balance.text = UI::FormatAmount(mBalances[i], false, -1);
    balance.tag = mBalances[i].toDouble();
    note(c.balance, balance.text, true);
    out.cell(kIncludeColumn).type = Platform::ListBox::TypeCheckBox;
    out.cell(kIncludeColumn).check = row.included ? 1 : 0;
    if (!row.tag.isEmpty()) out.tag = row.tag;
    listRows.push_back(std::move(out));
  }
  // A column a row leaves empty shows an empty text there.
  if (!mRows.empty())
    for (ColumnTexts& t : shown) t.add(QString(), false);
  ForecastList->AppendRows(std::move(listRows));

  QStringList widths;
  for (int j = 0; j < ForecastList->ColumnCount(); ++j) {
    const bool hidden = j == c.number || j == c.cleared || j == c.tags;
    const QSet<QString> none;
    const QSet<QString>& texts = j <= kIncludeColumn ? shown[size_t(j)].texts : none;
    widths << (hidden ? QStringLiteral("0")
                      : QString::number(ForecastList->SmartColumnWidthOf(j, -1, texts) + 10 +
                                        (j == kIncludeColumn ? 20 : 0)));
  }
  ForecastList->ColumnWidths(widths.join(QLatin1Char(',')));
  for (const int hidden : {c.number, c.cleared, c.tags}) {
    ForecastList->ColumnWidthExpression(hidden, QStringLiteral("0"));
    ForecastList->ColumnMaxWidthExpression(hidden, QStringLiteral("0"));
  }
  ForecastList->ScrollPosition(0);
  ForecastList->ScrollPositionX(0);
  GenerateChart();
}

void BalanceForecastWindow2::writeBalances() {
  const int balance = UI::RegisterColumns::fromPreferences().balance;
  for (int r = 0; r < ForecastList->RowCount() && size_t(r) < mBalances.size(); ++r) {
    ForecastList->Cell(r, balance, UI::FormatAmount(mBalances[size_t(r)], false, -1));
    ForecastList->CellTag(r, balance, mBalances[size_t(r)].toDouble());
  }
}

void BalanceForecastWindow2::ForecastList_CellAction(int row, int column) {
  if (column != kIncludeColumn || row < 0 || size_t(row) >= mRows.size()) return;
  mRows[size_t(row)].included = ForecastList->CellCheck(row, kIncludeColumn);
  Data::CWDatabase* db = file();
  if (!db) return;
  try {
    mStart = db->GetAccountBalance(mAccountId, true);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown; the balances stay as they were
  }
  mBalances = Forecast::RunningBalances(mRows, mStart);
  writeBalances();
  GenerateChart();
}

void BalanceForecastWindow2::PushButton1_Action() {
  mEndDate = EndDate->SafeDateValue().date();
  PopulateTransactionGrid();
}

void BalanceForecastWindow2::GenerateChart() {
  const bool dark = app().IsBlackMode();
  const Forecast::DayRange range = Forecast::ChartRange(mRows, mStartDate, mEndDate);
  Forecast::ChartSeries series =
      Forecast::DaySeries(mRows, mBalances, mStart, range.first, range.last, UI::EuroDateFormat());
  if (series.dates.isEmpty()) {
    const QDate today = QDate::currentDate();
    series.dates << today;
    series.labels << GetDateDisplay(today);
    series.balances << 0.0;
    series.zeros << 0.0;
  }
  Charts::LineChartOptions o;
  o.canvas = ForecastChartCanvas1->size();
  o.dates = series.dates;
  o.xLabels = series.labels;
  const QColor background = dark ? QColor(0x1B1B1B) : QColor(Qt::white);
  o.background = background;
  o.plotBackground = background;
  o.axisColour = dark ? QColor(0xAAAAAA) : QColor(0xE7E9ED);
  o.gridColour = QColor(0xE7E9ED);
  o.textColour = dark ? QColor(0xAAAAAA) : QColor(Qt::black);
  o.axisFontSize = 17;
  o.xLabelAngle = 45;
  o.lineWidth = 10;
  const QString separator = UI::GetThousandsSeparator();
  if (!separator.trimmed().isEmpty()) o.numberFormat.thousandsSeparator = separator;
  o.dateBoxOffset = 60;
  o.dateFormat = QStringLiteral("MMM dd, yyyy");
  o.valueText = [](double v) {
    return UI::FormatAmount(Forecast::Currency::fromDouble(v), false, -1);
  };
  Charts::LineDataSet balance;
  balance.values = series.balances;
  balance.colour = rgb(dark ? Preferences::CreditColorDark : Preferences::CreditColor);
  balance.name = Strings::kBalance();
  Charts::LineDataSet zero;
  zero.values = series.zeros;
  zero.colour = rgb(dark ? Preferences::DebitColorDark : Preferences::DebitColor);
  o.dataSets = {balance, zero};
  mChartSize = o.canvas;
  cForecast = Charts::LineChart::draw(o);
  mForecastChartPic = cForecast.image();
  ForecastChartCanvas1->picture = mForecastChartPic;
  ForecastChartCanvas1->update();
}

void BalanceForecastWindow2::trackLineLegend(int canvasX, int canvasY) {
  if (cForecast.image().isNull()) return;
  mForecastChartPic = cForecast.trackLine(canvasX * 2, canvasY * 2);
  ForecastChartCanvas1->picture = mForecastChartPic;
  ForecastChartCanvas1->update();
}

void BalanceForecastWindow2::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) mState.StateChanged(windowState());
  ButtonResultWindow::changeEvent(event);
}

void BalanceForecastWindow2::resizeEvent(QResizeEvent* event) {
  mState.Resized(windowState());
  ButtonResultWindow::resizeEvent(event);
  // Drawn again only once drawn at all, and only for a new canvas size.
  if (hasOpened() && !mForecastChartPic.isNull() && ForecastChartCanvas1->size() != mChartSize)
    GenerateChart();
}

void BalanceForecastWindow2::closeEvent(QCloseEvent* event) {
  const QRect g = geometry();
  Preferences::StoreWindowFrame(Preferences::FrameSettingsOf(QLatin1String(kPrefix)),
                                {g.left(), g.top(), g.width(), g.height()}, mState);
  ButtonResultWindow::closeEvent(event);
}
