// BudgetPage: the current budget's list of income, expense, transfer and summary folders with
// their categories, the buttons View, New, Edit, Transfer, Export and Period, and the search
// field, with the handlers of their events.
#pragma once

#include <QDate>
#include <QStringList>
#include <optional>
#include <utility>

#include "entities/budgets/BudgetColumns.h"
#include "entities/budgets/BudgetDrillDown.h"
#include "entities/budgets/BudgetEngine.h"
#include "mainwindow/pages/MainWindowPage.h"
#include "reports/CashFlowSummary.h"

class CustomListBox;
class MyBevelButton;
namespace Platform {
class CellGraphics;
class SearchField;
}  // namespace Platform

class BudgetPage : public MainWindowPage {
  Q_OBJECT

 public:
  BudgetPage(MainWindow* window, QWidget* parent);
  void Build() override;

  // Controls, in creation order.
  MyBevelButton* NewBudgetButton = nullptr;
  MyBevelButton* EditBudgetButton = nullptr;
  MyBevelButton* BudgetBtn = nullptr;
  MyBevelButton* BudgetPeriodBtn = nullptr;
  MyBevelButton* btnExportBudget = nullptr;
  Platform::SearchField* sfBudget = nullptr;
  CustomListBox* BudgetList = nullptr;
  MyBevelButton* btnTransferBudget = nullptr;

  void BudgetBtn_Action();
  void BudgetBtn_Open();
  void NewBudgetButton_Action();
  void NewBudgetButton_Open();
  void EditBudgetButton_Action();
  void btnTransferBudget_Action();
  // The budget editor for a budget (-1: a new one, copying copyFrom's amounts when it is not
  // -1); the page follows when it saved.
  void openBudgetEditor(qint64 budgetId, qint64 copyFrom);
  void btnExportBudget_Action();
  void btnExportBudget_Open();
  void BudgetPeriodBtn_Action();
  void BudgetPeriodBtn_Open();
  void sfBudget_TextChanged();
  void sfBudget_Pressed();

  // Refreshes the page for the current budget and the budget period: the status counts, the
  // search field (unless kept), the title, the period caption and the list.
  void PopulateBudget(bool noWaitCursor, bool keepSearchText);
  // Shows only the rows whose cells contain the text; an empty text refills the page.
  void PerformSearchBudget(const QString& text);
  // The figures and the column layout of the list's last fill.
  const Budgets::BudgetResult& Budget() const { return mBudget; }
  const Budgets::BudgetColumns& Columns() const { return mColumns; }
  // The list's column widths, at every text size: each amount holds its widest figure, no
  // narrower than designed (kAmountWidth), the bar column is as designed (kBarWidth; the
  // folders' captions run over their rows' empty cells); the categories take the rest, no
  // narrower than kNameLeast (NameLeastFor), beyond which the list scrolls sideways.
  // Categories short of `room` (the list's columns' area) first take the design's blank beyond
  // the amounts' figures (never below a figure: the summary's totals at the list's foot
  // included), then the bar's room down to kBarLeast (as narrow as the overview's budget list
  // draws its bars); short of their least even so they take what is left down to `apart`
  // (what tells their rows apart, ApartWidthOf, with their heading's first letter and "…";
  // 0: not known), every figure whole in view. Where the figures leave less than that, the
  // categories keep `apart` and the list scrolls sideways rather than show rows that read
  // alike. `needs`: each column's widest text, heading included, the bar column's without the
  // folders' captions (none: the design).
  static constexpr int kBarWidth = 130;
  static constexpr int kBarLeast = 50;
  static constexpr int kAmountWidth = 120;
  static constexpr int kNameLeast = 150;
  static QStringList ColumnWidthsFor(const Budgets::BudgetColumns& columns, const QList<int>& needs,
                                     int room = 0, int apart = 0);
  // The categories' least: kNameLeast, or their widest where that is narrower.
  static int NameLeastFor(const Budgets::BudgetColumns& columns, const QList<int>& needs);
  // The list at its least, `frame` its border and scroll bar: the categories at their least
  // (or at `apart` where that is wider), the bar at kBarLeast, every figure at its widest.
  static int ListLeastFor(const Budgets::BudgetColumns& columns, const QList<int>& needs, int frame,
                          int apart = 0);
  // The shortest text of each name that tells it from every other name: its letters as far as
  // it reads like the name nearest it and the one where they part (kApartLetters), then "…"
  // (the whole name where at most one letter would be left out): "Automobile:F…",
  // "Automobile:S…" and the group's total "Automobile …". Names alike read alike at any width
  // and count once.
  static constexpr int kApartLetters = 1;
  static QStringList TellApartTexts(const QStringList& names);
  // The categories' width at which every row of `budget`, the summary's included, reads apart
  // from the others (TellApartTexts, each in its row's weight as the page draws it, in the
  // font of `like`), and at least the heading's first letter and "…" (UI::ShortHeadingWidth).
  static int ApartWidthOf(const Budgets::BudgetResult& budget,
                          const Budgets::BudgetColumns& columns, const CustomListBox& like);
  // Each column's widest text for every row of `budget` as the page writes it, every folder's
  // whether open or not and the summary's (`prefix`, `suffix`: the base currency's), headings
  // included, in the font and weight of `like`.
  static QList<int> NeedsOf(const Budgets::BudgetResult& budget,
                            const Budgets::BudgetColumns& columns, const QString& prefix,
                            const QString& suffix, const CustomListBox& like);
  // The list's least width (ListLeastFor, its scroll bar counted) for the budget the page shows
  // next over its period, whether or not the page was shown and whichever folders are open: the
  // bound it sets the sidebar on every page is the same before and after the page is first
  // shown. Measured once, and again only when the file, its contents (its change stamp), the
  // budget, the period or the text's size or weight changed. 0: no budget to show.
  int ListLeast() const;
  // How many times ListLeast read the budget from the file.
  int ListLeastMeasures() const { return mLeastMeasures; }
  // The rows the list shows after its last fill with every folder's rows (searched or not),
  // headings first, as a spreadsheet export writes them.
  QList<QStringList> ExportRows() const;
  // What a click on a row with categories asks of the detail report.
  Budgets::BudgetDrillDown DrillDownOf(int row) const;
  // The detail report's request of a budget row's drill-down (this page's or the overview's).
  static Reporting::SummaryRequest DetailRequestOf(const Budgets::BudgetDrillDown& drill);

  bool BudgetList_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x, int y);
  // The painting both budget lists (this page's and the overview's) share: the share of the
  // budget used as a bar, and the backgrounds of folder and untagged rows.
  static void DrawUsageBar(Platform::CellGraphics& g, Platform::Currency percent);
  static void PaintRowBackground(Platform::CellGraphics& g, const CustomListBox& list, int row,
                                 bool dark);
  void BudgetList_EditCopy();
  void BudgetList_Open();
  bool BudgetList_MouseDown(int x, int y);
  bool BudgetList_HeaderContentPaint(Platform::CellGraphics& g, int column);
  bool BudgetList_CellBackgroundPaint(Platform::CellGraphics& g, int row, int column);
  void BudgetList_ExpandRow(int row);
  void BudgetList_CollapseRow(int row);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The period button's caption, fitted to the room Export leaves it (Pages::FitButtonRow).
  void ShowPeriodCaption(const QString& caption);
  void FitPeriodButton();
  QString mPeriodCaption;
  // Fills the list for [start, end]: folder rows, each open folder's rows, the totals header.
  void PopulateBudgetList(const QDate& start, const QDate& end);
  // The columns fitted by ListColumnRoles to the rows shown.
  void fitColumns();
  // Draws the cached rows of one folder (the list's expand event adds them as its children).
  void ExpandBudgetList(int row);
  void writeTotalsHeader();
  void addSummaryRows();
  // The summary folder's rows: total income, total expense and their difference.
  QList<QStringList> summaryTexts() const;
  void addFolderRows(Budgets::BudgetFolder folder);
  // The list's rows as its last fill made them: folder captions, rows of open folders, blanks.
  struct ShownRow {
    QStringList cells;
    const Budgets::BudgetRow* row = nullptr;  // none for folder, blank and summary rows
    bool folder = false;
    bool summary = false;
  };
  QList<ShownRow> shownRows() const;
  void addShownRow(const ShownRow& shown);

  Budgets::BudgetResult mBudget;
  Budgets::BudgetColumns mColumns;
  int mApart = 0;  // ApartWidthOf the last fill's rows
  QDate mStart, mEnd;

  // What the list's least was measured on (ListLeast).
  struct LeastOn {
    // The connection and its file's path: another file may come to the same address.
    const void* file = nullptr;
    QString path;
    std::pair<qint64, qint64> stamp{-1, -1};
    qint64 budget = -1;  // the window's current budget as it stood (-1: none chosen yet)
    QDate start, end;
    int textSize = -1;
    bool bold = false;
    bool operator==(const LeastOn&) const = default;
  };
  LeastOn leastOnNow() const;
  // The least of the rows of the budget `shown` (-1: none to show), kept for the state it was
  // measured on.
  int keepLeast(const LeastOn& on, qint64 shown, const Budgets::BudgetResult& budget) const;
  struct KeptLeast {
    LeastOn on;
    qint64 shown = -1;  // the budget measured: the window's, or the one chosen for it
    int least = 0;
    // Whether it stands `now`: on the same state, the window's budget the one measured.
    bool standsFor(LeastOn now) const;
  };
  mutable std::optional<KeptLeast> mLeast;
  mutable int mLeastMeasures = 0;
};
