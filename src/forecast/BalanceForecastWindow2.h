// The forecast window of one account: a line chart of the projected balance per day above the
// list of the account's recorded transactions and every reminder occurrence up to the end date,
// all ticked, each with the running balance after it from the opening balance. A tick counts
// its row; changing one recomputes the balances and the chart; Refresh refills for a new end
// date. The window belongs to the data file it was opened on and closes with it; several may be
// open at once.
#pragma once

#include <QDate>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "ui/WindowFrames.h"
#include "forecast/ForecastRows.h"
#include "platform/charts/LineChart.h"
#include "ui/ButtonResultWindow.h"

class AmpersandSafeLabel;
class ForecastCells;
class CustomDateControl;
class CustomHelpButton;
class CustomPushButton;
class RegisterListBox;
class SafePopupMenu;

namespace Data {
class CWDatabase;
}
namespace Platform {
class AnchorLayout;
}

// Paints the chart's picture scaled into itself and reports mouse moves in its own points.
class ForecastChartCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit ForecastChartCanvas(QWidget* parent = nullptr);
  QImage picture;
  std::function<void(int x, int y)> onMouseMove;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

class BalanceForecastWindow2 : public ButtonResultWindow {
  Q_OBJECT

 public:
  BalanceForecastWindow2(qint64 accountId, const QDate& startDate, const QDate& endDate,
                         QWidget* parent = nullptr);
  ~BalanceForecastWindow2() override;

  qint64 mAccountId;
  QDate mStartDate;
  QDate mEndDate;
  Preferences::WindowStateFlags mState;

  // The rows in list order (list row i shows mRows[i]), the start value and the balances.
  std::vector<Forecast::ForecastRow> mRows;
  Forecast::Currency mStart;
  std::vector<Forecast::Currency> mBalances;
  // The chart of the last drawing and what the canvas paints (with the hover legend).
  Charts::LineChart cForecast;
  QImage mForecastChartPic;
  QSize mChartSize;  // the canvas size it was drawn for

  AmpersandSafeLabel* lblAccount;
  ForecastChartCanvas* ForecastChartCanvas1;
  RegisterListBox* ForecastList;
  CustomHelpButton* HelpButton;
  CustomDateControl* EndDate;
  CustomPushButton* PushButton1;
  CustomPushButton* PrintButton;
  CustomDateControl* StartDate;
  SafePopupMenu* AccountPopup;

  // The list column of the include boxes (the last).
  static constexpr int kIncludeColumn = 10;

  void PopulateTransactionGrid();
  void GenerateChart();
  // The hover legend for a canvas point; none outside the plot area.
  void trackLineLegend(int canvasX, int canvasY);
  void PushButton1_Action();
  void ForecastList_CellAction(int row, int column);
  static QString GetDateDisplay(const QDate& date);

  // The forecast windows open on a data file.
  static QList<BalanceForecastWindow2*> WindowsOf(const Data::CWDatabase* file);

 protected:
  void Open() override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The data file the window was opened on while it is still the open one, else null.
  Data::CWDatabase* file() const;
  void writeBalances();
  // The list's rows and columns, without the chart.
  void fillList();

  // The list's cell source (the list owns it), set by each fill.
  ForecastCells* mCells = nullptr;
  // The list's width with every figure and text of its rows whole, its frame and scroll bar
  // included, as the last fill measured it.
  int mListWidthWanted = 0;
  Platform::AnchorLayout* mLayout = nullptr;
  const Data::CWDatabase* mFile = nullptr;
  bool mFileClosed = false;
  int mCloseHook = -1;
};
