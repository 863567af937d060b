// The forecast window: layout, remembered frame, the list fill with its running balance, the
// include ticks, the chart and its hover legend.
#include "forecast/BalanceForecastWindow2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <algorithm>
#include <limits>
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
#include "platform/text/FlatHash.h"
#include "ui/AmountFormat.h"
#include "ui/Choosers.h"
#include "ui/DateTexts.h"
#include "ui/DragRoom.h"
#include "ui/FigureWidths.h"
#include "ui/FontAdvances.h"
#include "ui/RememberedPlace.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpening.h"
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

  // The texts are the rows' own, read where they are without making a cell.
  const QString* cellText(int source, int column) const override {
    const Forecast::ForecastRow* row = rowAt(source);
    if (!row) return nullptr;
    switch (kindOf(column)) {
      case Kind::Payee:
        return &row->payee;
      case Kind::Number:
        return &row->number;
      case Kind::Category:
        return &row->category;
      case Kind::Memo:
        return &row->memo;
      default:
        return nullptr;
    }
  }
  // The figures by the register's length classes, so a long forecast's widest figure is found
  // without formatting every row's.
  bool lengthRank(int source, int column, int& group, int& rank) const override {
    const Forecast::ForecastRow* row = rowAt(source);
    if (!row) return false;
    const Forecast::Currency* figure = nullptr;
    qint64 decimals = -1;
    switch (kindOf(column)) {
      case Kind::Balance:
        if (size_t(source) < mWindow.mBalances.size()) figure = &mWindow.mBalances[size_t(source)];
        break;
      case Kind::Withdrawal:
      case Kind::Deposit:
        if (shownIn(*row, column)) {
          figure = &row->amount;
          decimals = row->decimals;
        }
        break;
      default:
        return false;
    }
    if (!figure) {
      group = 0;
      rank = 0;
      return true;
    }
    return UI::FigureLengthRank(*figure, decimals, group, rank);
  }
  bool ranksExact(int column) const override {
    const Kind kind = kindOf(column);
    return kind == Kind::Balance || kind == Kind::Withdrawal || kind == Kind::Deposit;
  }
  // One walk of the rows for a column: the first row of each text, date look, tick or figure
  // class (each figure that has none), which stand for every row drawn alike. Columns prepared
  // together were walked together.
  bool widthCandidates(int column, int from, int to, std::vector<int>& out) const override {
    const Kind kind = kindOf(column);
    if (kind == Kind::Other) return false;
    out.clear();
    mLengths.clear();
    mLengthsColumn = -1;
    Gatherer* prepared = nullptr;
    if (mPrepared.revision == mRevision && mPrepared.from == from && mPrepared.to == to &&
        mPrepared.size == mWindow.mRows.size())
      for (Gatherer& g : mPrepared.gatherers)
        if (g.column == column && !g.given) prepared = &g;
    Gatherer fresh(column, kind);
    if (!prepared) walk(from, to, &fresh, &fresh + 1);
    Gatherer& g = prepared ? *prepared : fresh;
    g.given = true;
    out = std::move(g.out);
    if (isText(kind)) {
      mLengths = std::move(g.lengths);
      mLengthsColumn = column;
    }
    // Their tables go once every column has had its candidates.
    if (prepared && std::all_of(mPrepared.gatherers.begin(), mPrepared.gatherers.end(),
                                [](const Gatherer& each) { return each.given; }))
      mPrepared = {};
    return true;
  }
  // The columns a walk asks for: every row is read once for all of them, not once a column.
  void prepareWidthCandidates(const std::vector<int>& columns, int from, int to) const override {
    mPrepared = {};
    std::vector<Gatherer> gatherers;
    for (const int column : columns)
      if (kindOf(column) != Kind::Other &&
          std::none_of(gatherers.begin(), gatherers.end(),
                       [&](const Gatherer& g) { return g.column == column; }))
        gatherers.emplace_back(column, kindOf(column));
    if (gatherers.size() < 2) return;
    walk(from, to, gatherers.data(), gatherers.data() + gatherers.size());
    mPrepared.gatherers = std::move(gatherers);
    mPrepared.revision = mRevision;
    mPrepared.from = from;
    mPrepared.to = to;
    mPrepared.size = mWindow.mRows.size();
  }
  const std::vector<qsizetype>* candidateLengths(int column) const override {
    return column == mLengthsColumn ? &mLengths : nullptr;
  }

 private:
  // What a column shows, in the order makeCell tells them apart.
  enum class Kind {
    Date,
    Payee,
    Number,
    Category,
    Memo,
    Balance,
    Include,
    Withdrawal,
    Deposit,
    Other
  };
  static bool isText(Kind k) {
    return k == Kind::Payee || k == Kind::Number || k == Kind::Category || k == Kind::Memo;
  }
  Kind kindOf(int column) const {
    const UI::RegisterColumns& c = mColumns;
    if (column == c.date) return Kind::Date;
    if (column == c.payee) return Kind::Payee;
    if (column == c.number) return Kind::Number;
    if (column == c.category) return Kind::Category;
    if (column == c.memo) return Kind::Memo;
    if (column == c.balance) return Kind::Balance;
    if (column == BalanceForecastWindow2::kIncludeColumn) return Kind::Include;
    if (column == c.withdrawal) return Kind::Withdrawal;
    if (column == c.deposit) return Kind::Deposit;
    return Kind::Other;
  }
  bool shownIn(const Forecast::ForecastRow& row, int column) const {
    return row.hasAmount && column == (row.deposit ? mColumns.deposit : mColumns.withdrawal);
  }
  const Forecast::ForecastRow* rowAt(int source) const {
    return source >= 0 && size_t(source) < mWindow.mRows.size() ? &mWindow.mRows[size_t(source)]
                                                                : nullptr;
  }

  // The candidates of one column, gathered as the rows are walked in their order.
  struct Gatherer {
    Gatherer(int col, Kind k) : column(col), kind(k) {}
    int column;
    Kind kind;
    bool given = false;
    // Rows in date order come in runs of one day, name or class: the key seen last needs no
    // look-up.
    bool any = false;
    quint64 last = 0;
    qint64 lastDay = 0;  // of a date column: the day whose look was told last
    Platform::FlatSet<quint64> taken;
    std::vector<int> out;
    // Of a text column: each candidate's text length, read on the walk.
    std::vector<qsizetype> lengths;
    bool takeOnce(quint64 key, int source) {
      if (any && key == last) return false;
      any = true;
      last = key;
      if (!taken.insert(key)) return false;
      out.push_back(source);
      return true;
    }
  };
  // A date's look, digits aside: its month and weekday (which a format may name), whether its
  // day has two digits and how many its year has. Dates of one look differ only in digits at
  // the same places, which the list draws alike as it does a figure class's (a column of them is
  // measured by its patterns), so the first of each stands for them all: a forecast of twenty
  // years has some hundred looks, not seven thousand days to format.
  static quint64 dateLook(const QDate& date) {
    if (!date.isValid()) return ~quint64(0);
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    const int magnitude = year < 0 ? -year : year;
    const quint64 yearDigits = magnitude >= 1000  ? 4
                               : magnitude >= 100 ? 3
                               : magnitude >= 10  ? 2
                                                  : 1;
    return quint64(month) | quint64(day >= 10) << 4 | quint64(date.dayOfWeek()) << 5 |
           yearDigits << 8 | quint64(year < 0) << 11;
  }
  void gather(Gatherer& g, int i, const Forecast::ForecastRow& row) const {
    switch (g.kind) {
      case Kind::Date: {
        // A day's rows come together: its look is told once.
        const qint64 day =
            row.date.isValid() ? row.date.toJulianDay() : std::numeric_limits<qint64>::min();
        if (g.any && g.lastDay == day) break;
        g.lastDay = day;
        g.takeOnce(mDatesByLook ? dateLook(row.date) : quint64(day), i);
        break;
      }
      case Kind::Include:
        g.takeOnce(row.included ? 1 : 0, i);
        break;
      case Kind::Payee:
      case Kind::Number:
      case Kind::Category:
      case Kind::Memo: {
        // Rows that share a name share its storage; a text of its own is a candidate of its
        // own, measured only where it is long enough to be the widest.
        const QString& text = *cellText(i, g.column);
        if (g.takeOnce(text.isEmpty() ? 0 : quint64(quintptr(text.constData())), i))
          g.lengths.push_back(text.size());
        break;
      }
      default: {
        int group = 0, rank = 0;
        if (!lengthRank(i, g.column, group, rank))
          g.out.push_back(i);
        else
          g.takeOnce(quint64(quint32(group)) << 32 | quint32(rank), i);
        break;
      }
    }
  }
  // The rows from..to read once, each for every gatherer.
  void walk(int from, int to, Gatherer* first, Gatherer* last) const {
    // Dates of one look draw alike only where every digit is as wide; else each day counts.
    mDatesByLook = UI::LengthBoundsOf(mWindow.ForecastList->font()).digitsAsWide;
    const int size = int(std::min<size_t>(size_t(std::max(to, 0)), mWindow.mRows.size()));
    for (int i = std::max(0, from); i < size; ++i) {
      const Forecast::ForecastRow& row = mWindow.mRows[size_t(i)];
      for (Gatherer* g = first; g != last; ++g) gather(*g, i, row);
    }
  }
  // The candidates of the columns walked together, until each is asked for once.
  struct Prepared {
    quint64 revision = 0;
    int from = 0, to = 0;
    size_t size = size_t(-1);
    std::vector<Gatherer> gatherers;
  };

  const BalanceForecastWindow2& mWindow;
  const UI::RegisterColumns mColumns;
  mutable bool mDatesByLook = true;
  quint64 mRevision = 0;
  mutable QHash<qint64, std::pair<QString, QString>> mDates;
  // The text lengths of the last text column's candidates.
  mutable std::vector<qsizetype> mLengths;
  mutable int mLengthsColumn = -1;
  mutable Prepared mPrepared;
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
  // Unlike the register's, its headings are drawn in the rows' type and measured so: measured
  // bold, the room beside a figure's heading ("Withdrawal") stood blank while the securities'
  // names were cut.
  ForecastList->HeadingsBold(false);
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
  // Refresh refuses a date that does not exist, and says so.
  EndDate->setKeepsImpossibleText(true);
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

  // Ten rows of the list at the first size where the screen has the room, and as wide as its
  // rows need for their figures and texts to read whole (a stored frame replaces it): the
  // design's list shows three and cuts the payees.
  fillList();
  {
    const QWidget* front = QApplication::activeWindow();
    const QScreen* screen =
        front && front->screen() ? front->screen() : QGuiApplication::primaryScreen();
    // The title bar and frame the window manager adds, before it has added them.
    constexpr int kFrameAllowance = 40;
    const int listWanted = ForecastList->HeaderHeight() +
                           Forecast::kFirstListRows * int(UI::GetTextSizePreferenceRowHeight()) +
                           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ForecastList);
    if (screen) {
      const QMargins frame = UI::FrameNotYetKnown();
      resize(Forecast::FirstWindowWidth(
                 width(), mListWidthWanted,
                 screen->availableGeometry().width() - frame.left() - frame.right()),
             Forecast::FirstWindowHeight(height(), kListDesignHeight, listWanted,
                                         screen->availableGeometry().height() - kFrameAllowance));
    }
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
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
              if (self) self->close();
            },
            Qt::QueuedConnection);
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

  // Where the user left it while it fits the screen, else over the window it was opened from.
  UI::OpenWhereLeftElseOverOwner(*this, QLatin1String(kPrefix), &mState, UI::OwnerToOpenOver(this));
  // The list was filled as the window was made, for its first size; the chart is drawn for the
  // size it opens at.
  GenerateChart();
}

void BalanceForecastWindow2::PopulateTransactionGrid() {
  fillList();
  GenerateChart();
}

void BalanceForecastWindow2::fillList() {
  Data::CWDatabase* db = file();
  if (!db) return;
  const ShowOnExit show{ForecastList};
  ForecastList->setVisible(false);
  ForecastList->DeleteAllRows();
  UI::RegisterFillFlags layout;
  layout.layoutOnly = true;
  layout.resetScroll = true;
  UI::PopulateRegisterList(mAccountId, -1, -1, *ForecastList, {}, {}, layout);
  // The register's widths are shared here, but not the drags: this list's columns are its own.
  UI::SetDragList(*ForecastList, UI::DragList::Forecast);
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

  // The register's rule: the figures whole, the payees and categories read first and the
  // memos taking what is left. The number, cleared and tags columns have no place here.
  for (const int hidden : {c.number, c.cleared, c.tags}) {
    ForecastList->ColumnWidthExpression(hidden, QStringLiteral("0"));
    ForecastList->ColumnMaxWidthExpression(hidden, QStringLiteral("0"));
  }
  UI::ColumnRoles roles = UI::RegisterColumnRoles(*ForecastList, c, mAccountId, false, false);
  roles.whole.append(kIncludeColumn);
  for (QHash<int, int>* shortened : {&roles.yields, &roles.emptyGives})
    for (auto it = shortened->begin(); it != shortened->end(); ++it)
      it.value() = UI::ShortHeadingWidth(*ForecastList, it.key());
  for (auto it = roles.firstLetters.begin(); it != roles.firstLetters.end(); ++it)
    it.value() = UI::ShortHeadingWidth(*ForecastList, it.key(), 3);
  const int figures = UI::KeepTextsWhole(*ForecastList, roles);
  int texts = 0;
  for (const int column : {c.payee, c.category, c.memo})
    texts += UI::MeasuredNeed(*ForecastList, column).value_or(0);
  mListWidthWanted = figures + texts + 2 * ForecastList->frameWidth() +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ForecastList);
  ForecastList->ScrollPosition(0);
  ForecastList->ScrollPositionX(0);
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
  if (!EndDate->ConfirmDateExists()) return;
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
  // Drawn again only once drawn at all, and only for a new canvas size.
  if (hasOpened() && !mForecastChartPic.isNull() && ForecastChartCanvas1->size() != mChartSize)
    GenerateChart();
}

void BalanceForecastWindow2::closeEvent(QCloseEvent* event) {
  Preferences::StoreFrameOf(*this, QLatin1String(kPrefix), mState);
  ButtonResultWindow::closeEvent(event);
}
