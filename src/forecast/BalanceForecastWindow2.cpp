// The forecast window: layout, remembered frame, the list fill with its running balance, the
// include ticks, the chart and its hover legend.
#include "forecast/BalanceForecastWindow2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QThread>
#include <cstdlib>
#include <utility>

#include "app/App.h"
#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "forecast/ForecastEntries.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/format/DateFormat.h"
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
constexpr int kListDesignHeight = 130;
// A payee, category or memo column given way to the balance still shows this much of its text.
constexpr int kLeastTextColumnWidth = 60;

using Platform::AnchorBottom;
using Platform::AnchorLeft;
using Platform::AnchorLTR;
using Platform::AnchorRight;

QList<QPointer<BalanceForecastWindow2>>& openForecasts() {
  static QList<QPointer<BalanceForecastWindow2>> windows;
  return windows;
}

QColor rgb(Preferences::Color c) { return QColor::fromRgb(QRgb(c)); }

// A figure past the money type's end says so, as the register's balances do, instead of a
// capped figure.
QString figureText(Forecast::Currency figure, qint64 decimals) {
  return MoneyText::totalText(
      figure, [&](Forecast::Currency c) { return UI::FormatAmount(c, false, decimals); });
}
QString balanceText(Forecast::Currency balance) { return figureText(balance, -1); }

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
// many rows) are told apart by address before any is hashed.
struct ColumnTexts {
  QSet<QString> texts;
  QSet<const void*> seen;

  void add(const QString& text) {
    if (!text.isDetached()) {
      const void* at = text.constData();
      if (seen.contains(at)) return;
      seen.insert(at);
    }
    texts.insert(text);
  }
};

// The largest amount of each sign and decimals in a column, by its count.
struct AmountExtremes {
  QHash<std::pair<qint64, int>, Forecast::Currency> largest;

  void add(Forecast::Currency amount, qint64 decimals) {
    const int sign = amount.count() > 0 ? 1 : amount.count() < 0 ? -1 : 0;
    auto found = largest.find({decimals, sign});
    if (found == largest.end())
      largest.insert({decimals, sign}, amount);
    else if (sign < 0 ? amount < *found : amount > *found)  // no magnitude: the least has none
      *found = amount;
  }
  void addTexts(ColumnTexts& to) const {
    for (auto it = largest.cbegin(); it != largest.cend(); ++it)
      to.add(figureText(*it, it.key().first));
  }
};

}  // namespace

// Draws the list's cells from the window's rows and balances when they are read.
class ForecastCells : public Platform::ListCellSource {
 public:
  ForecastCells(const BalanceForecastWindow2& window, const UI::RegisterColumns& columns)
      : mWindow(window), mColumns(columns) {}

  // A day's shown text and SQL date, made the first time a row of that day asks; none for a
  // row without a date.
  const std::pair<QString, QString>& dateTexts(const QDate& date) const {
    static const std::pair<QString, QString> none;
    if (!date.isValid()) return none;
    const qint64 day = date.toJulianDay();
    auto found = mDates.constFind(day);
    if (found == mDates.constEnd())
      found = mDates.insert(day, {UI::SafeShortDate(date), UI::SafeSQLDate(date)});
    return *found;
  }

  void makeRow(int source, Platform::ListRow& out) const override {
    std::vector<Platform::ListCell>& cells = out.writableCells();
    cells.resize(BalanceForecastWindow2::kIncludeColumn + 1);
    for (int column = 0; column <= BalanceForecastWindow2::kIncludeColumn; ++column)
      makeCell(source, column, cells[size_t(column)]);
  }
  void makeCell(int source, int column, Platform::ListCell& out) const override {
    if (source < 0 || size_t(source) >= mWindow.mRows.size()) return;
    const Forecast::ForecastRow& row = mWindow.mRows[size_t(source)];
    const UI::RegisterColumns& c = mColumns;
    if (column == c.date) {
      const auto& date = dateTexts(row.date);
      out.text = date.first;
      out.tag = date.second;
    } else if (column == c.payee) {
      out.text = row.payee;
    } else if (column == c.number) {
      out.text = row.number;
    } else if (column == c.category) {
      out.text = row.category;
    } else if (column == c.memo) {
      out.text = row.memo;
    } else if (column == c.balance) {
      if (size_t(source) < mWindow.mBalances.size()) {
        const Forecast::Currency balance = mWindow.mBalances[size_t(source)];
        out.text = balanceText(balance);
        out.tag = balance.toDouble();
      }
    } else if (column == BalanceForecastWindow2::kIncludeColumn) {
      out.type = Platform::ListBox::TypeCheckBox;
      out.check = row.included ? 1 : 0;
    } else if (row.hasAmount && column == (row.deposit ? c.deposit : c.withdrawal)) {
      out.text = figureText(row.amount, row.decimals);
      out.tag = row.amount.toDouble();
    }
  }
  // A recorded row's register tag, made when it is asked for rather than held by every row.
  QVariant rowTag(int source) const override {
    if (source < 0 || size_t(source) >= mWindow.mRows.size()) return {};
    const QString& tag = mWindow.mRows[size_t(source)].tag;
    return tag.isEmpty() ? QVariant() : QVariant(tag);
  }
  quint64 revision() const override { return mRevision; }
  // The balances changed: cells made before are made again.
  void balancesChanged() { ++mRevision; }

 private:
  const BalanceForecastWindow2& mWindow;
  const UI::RegisterColumns mColumns;
  quint64 mRevision = 0;
  mutable QHash<qint64, std::pair<QString, QString>> mDates;
};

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
  mLayout = SetUpResizableFrame(QSize(900, 535), QSize(64, 64));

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
  mLayout->Place(ForecastList, QRect(0, 351, 900, kListDesignHeight), Platform::AnchorAll);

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

  // Ten rows of the list at the first size where the screen has the room (a stored frame
  // replaces it): the design's list shows three.
  {
    const QWidget* front = QApplication::activeWindow();
    const QScreen* screen =
        front && front->screen() ? front->screen() : QGuiApplication::primaryScreen();
    // The title bar and frame the window manager adds, before it has added them.
    constexpr int kFrameAllowance = 40;
    const int listWanted = ForecastList->HeaderHeight() +
                           Forecast::kFirstListRows * int(UI::GetTextSizePreferenceRowHeight()) +
                           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ForecastList);
    if (screen)
      resize(width(),
             Forecast::FirstWindowHeight(height(), kListDesignHeight, listWanted,
                                         screen->availableGeometry().height() - kFrameAllowance));
  }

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
  return Forecast::DateDisplay(date, Platform::systemShortDateFormat());
}

void BalanceForecastWindow2::Open() {
  EndDate->setDateValue(QDateTime(mEndDate, QTime(0, 0)));
  StartDate->setDateValue(QDateTime(mStartDate, QTime(0, 0)));
  {
    const QSignalBlocker quiet(AccountPopup);
    UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, true, false, false, false);
    AccountPopup->setCurrentIndex(int(UI::GetPopupRowFromTag(AccountPopup, mAccountId)));
  }

  Preferences::RestoreStoredFrame(*this, QLatin1String(kPrefix), &mState);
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

  // The list rows name their forecast row and draw their cells from it when they are read,
  // so only the rows on screen are ever formatted.
  auto source = std::make_unique<ForecastCells>(*this, c);
  ForecastCells& cells = *source;
  ForecastList->CellSource(std::move(source));
  mCells = &cells;
  std::vector<Platform::ListRow> listRows(mRows.size());
  for (size_t i = 0; i < mRows.size(); ++i) {
    listRows[i].fromSource = true;
    listRows[i].source = int(i);
  }
  ForecastList->AppendRows(std::move(listRows));

  // The texts each column shows, each distinct one once.
  const bool tabular = tabularDigits(*ForecastList);
  std::vector<ColumnTexts> shown(size_t(kIncludeColumn) + 1);
  {
    // In tabular digits the dates of one month, year and count of day digits are as wide as
    // each other (a weekday's name aside), so one of each is measured; else every day is.
    const bool byShape =
        tabular && !Platform::systemShortDateFormat().contains(QLatin1String("ddd"));
    QSet<qint64> measured;
    for (const Forecast::ForecastRow& row : mRows) {
      const qint64 key = byShape ? (qint64(row.date.year()) * 100 + row.date.month()) * 2 +
                                       (row.date.day() >= 10 ? 1 : 0)
                                 : row.date.toJulianDay();
      if (row.date.isValid() && !measured.contains(key)) {
        measured.insert(key);
        shown[size_t(c.date)].add(cells.dateTexts(row.date).first);
      }
    }
  }
  for (const Forecast::ForecastRow& row : mRows) {
    shown[size_t(c.payee)].add(row.payee);
    shown[size_t(c.category)].add(row.category);
    shown[size_t(c.memo)].add(row.memo);
  }
  if (tabular) {
    // In tabular digits an amount's width is its shape's: the sign and the count of digits,
    // which grows with the size. The largest of each sign and decimals is the widest there.
    AmountExtremes withdrawals, deposits, balances;
    for (size_t i = 0; i < mRows.size(); ++i) {
      const Forecast::ForecastRow& row = mRows[i];
      if (row.hasAmount) (row.deposit ? deposits : withdrawals).add(row.amount, row.decimals);
      balances.add(mBalances[i], -1);
    }
    withdrawals.addTexts(shown[size_t(c.withdrawal)]);
    deposits.addTexts(shown[size_t(c.deposit)]);
    balances.addTexts(shown[size_t(c.balance)]);
  } else {
    for (size_t i = 0; i < mRows.size(); ++i) {
      const Forecast::ForecastRow& row = mRows[i];
      if (row.hasAmount)
        shown[size_t(row.deposit ? c.deposit : c.withdrawal)].add(
            figureText(row.amount, row.decimals));
      shown[size_t(c.balance)].add(balanceText(mBalances[i]));
    }
  }
  // A column a row leaves empty shows an empty text there.
  if (!mRows.empty())
    for (ColumnTexts& t : shown) t.add(QString());

  QList<int> widths;
  QList<bool> shrinkable;
  for (int j = 0; j < ForecastList->ColumnCount(); ++j) {
    const bool hidden = j == c.number || j == c.cleared || j == c.tags;
    const QSet<QString> none;
    const QSet<QString>& texts = j <= kIncludeColumn ? shown[size_t(j)].texts : none;
    widths << (hidden ? 0
                      : ForecastList->SmartColumnWidthOf(j, -1, texts) + 10 +
                            (j == kIncludeColumn ? 20 : 0));
    shrinkable << (j == c.payee || j == c.category || j == c.memo);
  }
  mNaturalWidths = widths;
  mShrinkable = shrinkable;
  mFittedWidths.clear();  // the fill set the columns up afresh
  fitColumns();
  for (const int hidden : {c.number, c.cleared, c.tags}) {
    ForecastList->ColumnWidthExpression(hidden, QStringLiteral("0"));
    ForecastList->ColumnMaxWidthExpression(hidden, QStringLiteral("0"));
  }
  ForecastList->ScrollPosition(0);
  ForecastList->ScrollPositionX(0);
  GenerateChart();
}

void BalanceForecastWindow2::fitColumns() {
  if (mNaturalWidths.isEmpty()) return;
  // The room is the list's inside, less a vertical scroll bar, which a longer list shows.
  const int room = ForecastList->width() - 2 * ForecastList->frameWidth() -
                   ForecastList->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QList<int> widths =
      Forecast::FitColumnWidths(mNaturalWidths, mShrinkable, room, kLeastTextColumnWidth);
  if (widths == mFittedWidths) return;
  mFittedWidths = widths;
  QStringList texts;
  for (const int w : widths) texts << QString::number(w);
  ForecastList->ColumnWidths(texts.join(QLatin1Char(',')));
}

void BalanceForecastWindow2::writeBalances() {
  // Rows drawn from the forecast show the new balances as they are read; a row that holds
  // cells of its own (its tick was written) is written.
  if (mCells) mCells->balancesChanged();
  const int balance = UI::RegisterColumns::fromPreferences().balance;
  for (int r = 0; r < ForecastList->RowCount() && size_t(r) < mBalances.size(); ++r) {
    if (ForecastList->RowFromSource(r)) continue;
    ForecastList->Cell(r, balance, balanceText(mBalances[size_t(r)]));
    ForecastList->CellTag(r, balance, mBalances[size_t(r)].toDouble());
  }
  ForecastList->viewport()->update();
}

void BalanceForecastWindow2::ForecastList_CellAction(int row, int column) {
  if (column != kIncludeColumn || row < 0 || size_t(row) >= mRows.size()) return;
  mRows[size_t(row)].included = ForecastList->CellCheck(row, kIncludeColumn);
  Data::CWDatabase* db = file();
  if (!db) return;
  try {
    mStart = Forecast::OpeningBalance(*db, mAccountId);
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
  Forecast::ChartSeries series = Forecast::DaySeries(mRows, mBalances, mStart, range.first,
                                                     range.last, Platform::systemShortDateFormat());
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
  o.numberFormat = Forecast::AxisNumberFormat(UI::GetThousandsSeparator(), UI::GetDecimalPoint());
  o.dateBoxOffset = 60;
  o.dateFormat = QStringLiteral("MMM dd, yyyy");
  o.valueText = [](double v) { return balanceText(Forecast::Currency::fromDouble(v)); };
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
  // The columns follow the list's width, so the balance stays whole.
  if (hasOpened()) fitColumns();
  // Drawn again only once drawn at all, and only for a new canvas size.
  if (hasOpened() && !mForecastChartPic.isNull() && ForecastChartCanvas1->size() != mChartSize)
    GenerateChart();
}

void BalanceForecastWindow2::closeEvent(QCloseEvent* event) {
  Preferences::StoreFrameOf(*this, QLatin1String(kPrefix), mState);
  ButtonResultWindow::closeEvent(event);
}
