// The budget page's list: the refresh, the fill from the budget engine, the folder expansion
// that draws the fill's cached rows, the totals header, the search and the list's painting.
// Every figure comes from one engine result per fill; nothing is read back from cell texts.
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "entities/budgets/BudgetColumns.h"
#include "mainwindow/BudgetTitle.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/overview/OverviewFigures.h"
#include "mainwindow/pages/BudgetPage.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/searchfield/SearchField.h"
#include "ui/AmountFormat.h"
#include "ui/ColumnMeasure.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/register/RegisterRows.h"

using namespace Budgets;
using Platform::Currency;

namespace {

// The folders' row tags, by which the handlers and the search know them.
const QString kIncomeFolder = QStringLiteral("income folder");
const QString kExpenseFolder = QStringLiteral("expense folder");
const QString kTransferFolder = QStringLiteral("transfer folder");
const QString kSummaryFolder = QStringLiteral("summary folder");

struct FolderInfo {
  const QString* tag;
  std::optional<BudgetFolder> folder;  // none: the summary folder
  Preferences::Types::Boolean* expanded;
  QString (*caption)(const QString&);
};

const FolderInfo* folders() {
  static const FolderInfo table[] = {
      {&kIncomeFolder, BudgetFolder::Income, &Preferences::BudgetIncomeExpanded, &Strings::kIncome},
      {&kExpenseFolder, BudgetFolder::Expense, &Preferences::BudgetExpensesExpanded,
       &Strings::kExpense},
      {&kTransferFolder, BudgetFolder::Transfer, &Preferences::BudgetTransfersExpanded,
       &Strings::kTransfer},
      {&kSummaryFolder, std::nullopt, &Preferences::BudgetSummaryExpanded, &Strings::kSummary},
  };
  return table;
}

const FolderInfo* folderByTag(const QVariant& tag) {
  if (tag.typeId() != QMetaType::QString) return nullptr;
  for (int i = 0; i < 4; ++i)
    if (*folders()[i].tag == tag.toString()) return &folders()[i];
  return nullptr;
}

QColor amountColour(bool negative, bool dark) {
  if (negative)
    return Preferences::ToQColor(dark ? Preferences::DebitColorDark : Preferences::DebitColor);
  return Preferences::ToQColor(dark ? Preferences::CreditColorDark : Preferences::CreditColor);
}

}  // namespace

// ---- Refresh and fill ---------------------------------------------------------------------

void BudgetPage::PopulateBudget(bool noWaitCursor, bool keepSearchText) {
  MainWindow* w = Window();
  w->mBudgetCategoryCount = 0;
  w->mBudgetOverCountExpense = 0;
  w->mBudgetOverCountTransfer = 0;
  if (!keepSearchText) {
    // Emptying the field is no search: it would refill the page a second time.
    const QSignalBlocker quiet(sfBudget);
    sfBudget->Text(QString());
  }
  w->BudgetLabel->setText(Strings::kBudget());
  const Register::DateRange range = Register::ProcessTxRangeSettings(Preferences::BudgetTxRange, 3);
  std::optional<UI::WaitCursorScope> wait;
  if (!noWaitCursor) wait.emplace();
  BudgetList->AutoHideScrollbars(false);
  ShowPeriodCaption(Overview::PeriodName(Preferences::BudgetTxRange,
                                         Preferences::BudgetTxRangeStartDate,
                                         Preferences::BudgetTxRangeEndDate) +
                    QStringLiteral(" \u25BE"));
  PopulateBudgetList(range.first.date(), range.last.date());
  w->UpdateStatusBar();
  BudgetList->AutoHideScrollbars(true);
}

void BudgetPage::PopulateBudgetList(const QDate& start, const QDate& end) {
  MainWindow* w = Window();
  CustomListBox& list = *BudgetList;
  mStart = start;
  mEnd = end;
  // The figures first: a failing query leaves the list as it was.
  mBudget = BudgetResult();
  // Stamped before: a change made while the figures are read is seen by the next least.
  const LeastOn on = leastOnNow();
  if (w->CurrentBudgetId != -1 && app().MainDatabase)
    mBudget = ComputeBudget(*app().MainDatabase, w->CurrentBudgetId, start, end);
  mColumns = BudgetColumns::forRollover(mBudget.rolloverApplies);
  mApart = ApartWidthOf(mBudget, mColumns, list);
  // The list's least for these figures is the one the sidebar's room reads next: no second
  // reading of them.
  if (on.file && on.start == start && on.end == end && w->CurrentBudgetId != -1)
    keepLeast(on, w->CurrentBudgetId, mBudget);

  list.DeleteAllRows();
  list.ColumnCount(1);
  list.Heading(0, QStringLiteral(" "));
  list.CustomTextSize = UI::GetTextSizePreference(false);
  list.DefaultRowHeight(int(UI::GetTextSizePreferenceRowHeight()));
  list.Bold(Preferences::TextBold);
  Pages::ApplyListColours(list);
  // A folder's caption takes the row its empty cells leave, not the bar column's width.
  list.FirstColumnRunsOver(true);

  if (w->CurrentBudgetId != -1) {
    list.ColumnCount(mColumns.count);
    for (int c = 0; c < mColumns.count; ++c) list.Heading(c, QStringLiteral(" "));
    list.Heading(mColumns.name, UI::SmartTitleCase(Strings::kCategory()));
    if (mBudget.found) {
      list.Heading(mColumns.budget, UI::SmartTitleCase(Strings::kBudget()));
      list.Heading(mColumns.actual, UI::SmartTitleCase(Strings::kActual()));
      list.Heading(mColumns.difference, UI::SmartTitleCase(Strings::kDifference()));
      if (mColumns.hasRollover())
        list.Heading(mColumns.rollover, UI::SmartTitleCase(Strings::kRollover()));
      w->BudgetLabel->setText(mBudget.name);
      w->mBudgetCategoryCount += mBudget.itemCount;
    }
    list.HeaderType(-1, Platform::ListBox::HeaderNotSortable);
    // The design; the fit below widens the bar column for the folders' captions and an amount
    // for its figures (ColumnWidthsFor).
    for (int c = 2; c < mColumns.count; ++c)
      if (mColumns.isAmount(c)) list.ColumnAlignment(c, Platform::ListBox::AlignRight);
    list.ColumnWidths(ColumnWidthsFor(mColumns, {}).join(QLatin1Char(',')));
    // A narrow list scrolls sideways rather than cutting every name short.
    list.ColumnMinWidthExpression(mColumns.name, QString::number(kNameLeast));
    int summaryRow = -1;
    for (int i = 0; i < 4; ++i) {
      const FolderInfo& f = folders()[i];
      list.AddFolder(f.caption(QString()).toUpper());
      const int row = list.LastIndex();
      list.CellBold(row, 0, true);
      list.RowTag(row, *f.tag);
      if (!f.folder) {
        summaryRow = row;
        continue;
      }
      // Opening raises the expand event, which draws the folder's rows beneath it.
      list.Expanded(row, *f.expanded);
      list.AddRow(QString());
    }
    writeTotalsHeader();
    if (summaryRow >= 0) list.Expanded(summaryRow, Preferences::BudgetSummaryExpanded);
    fitColumns();
  } else {
    writeTotalsHeader();
  }
}

QStringList BudgetPage::ColumnWidthsFor(const BudgetColumns& columns, const QList<int>& needs,
                                        int room, int apart) {
  const auto need = [&](int c) { return c < needs.size() ? needs[c] : 0; };
  QList<int> fixed(columns.count, 0);
  int taken = 0;
  for (int c = 0; c < columns.count; ++c) {
    if (c == columns.name) continue;
    fixed[c] = c == columns.bar      ? std::max(kBarWidth, need(c))
               : columns.isAmount(c) ? std::max(kAmountWidth, need(c))
                                     : 4;
    taken += fixed[c];
  }
  // Categories short of room take the design's blank beyond the amounts' figures, left to
  // right, then the bar's room down to its least, as far as they lack to read whole in view:
  // no category is cut and no figure pushed out of sight beside a blank figure or a bar wider
  // than it need be.
  const int nameRoom = room - taken;
  int lack = room > 0 && !needs.isEmpty() ? need(columns.name) - nameRoom : 0;
  int given = 0;
  const auto give = [&](int c, int least) {
    const int part = std::min(lack, fixed[c] - std::max(least, 0));
    if (part <= 0) return;
    fixed[c] -= part;
    lack -= part;
    given += part;
  };
  for (int c = 0; c < columns.count && lack > 0; ++c)
    if (columns.isAmount(c)) give(c, need(c));
  if (lack > 0) give(columns.bar, std::max(kBarLeast, need(columns.bar)));
  // Short of their least the categories still take what is left while their rows read apart:
  // every figure reads whole in view, a name ending in "…" sooner. Where the figures leave
  // less than that, they keep what tells their rows apart (not known: their least, or their
  // widest where that is narrower) and the list scrolls sideways: what the others gave brings
  // the figures nearer, not a category past that.
  const int shown = nameRoom + given;
  const int least = NameLeastFor(columns, needs);
  const int held = apart <= 0               ? least
                   : need(columns.name) > 0 ? std::min(apart, need(columns.name))
                                            : apart;
  QStringList widths;
  for (int c = 0; c < columns.count; ++c)
    widths << (c != columns.name ? QString::number(fixed[c])
               : room > 0 && shown < std::max<int>(kNameLeast, held)
                   ? QString::number(std::max(shown, held))
                   : QStringLiteral("*"));
  return widths;
}

int BudgetPage::NameLeastFor(const BudgetColumns& columns, const QList<int>& needs) {
  return columns.name < needs.size() ? std::min<int>(kNameLeast, needs[columns.name])
                                     : kNameLeast;
}

int BudgetPage::ListLeastFor(const BudgetColumns& columns, const QList<int>& needs, int frame,
                             int apart) {
  const auto need = [&](int c) { return c < needs.size() ? needs[c] : 0; };
  const int name = std::max(NameLeastFor(columns, needs),
                            need(columns.name) > 0 ? std::min(apart, need(columns.name)) : apart);
  int least = frame;
  for (int c = 0; c < columns.count; ++c)
    least += c == columns.name     ? name
             : c == columns.bar    ? kBarLeast
             : columns.isAmount(c) ? need(c)
                                   : 4;
  return least;
}

namespace {

// A list in the look of the page's, never shown, for measuring the rows its fill writes.
void measureLike(CustomListBox& list, const CustomListBox& like, const BudgetColumns& columns) {
  list.hide();
  list.setFont(like.font());
  list.HasCustomTextSize = true;
  list.CustomTextSize = UI::GetTextSizePreference(false);
  list.Bold(Preferences::TextBold);
  list.HasHeader(true);
  list.ColumnCount(columns.count);
  for (int c = 0; c < columns.count; ++c) list.Heading(c, QStringLiteral(" "));
  list.Heading(columns.name, UI::SmartTitleCase(Strings::kCategory()));
}

}  // namespace

QList<int> BudgetPage::NeedsOf(const BudgetResult& budget, const BudgetColumns& columns,
                               const QString& prefix, const QString& suffix,
                               const CustomListBox& like) {
  CustomListBox list;
  measureLike(list, like, columns);
  if (budget.found) {
    list.Heading(columns.budget, UI::SmartTitleCase(Strings::kBudget()));
    list.Heading(columns.actual, UI::SmartTitleCase(Strings::kActual()));
    list.Heading(columns.difference, UI::SmartTitleCase(Strings::kDifference()));
    if (columns.hasRollover())
      list.Heading(columns.rollover, UI::SmartTitleCase(Strings::kRollover()));
    for (const BudgetFolder folder :
         {BudgetFolder::Income, BudgetFolder::Expense, BudgetFolder::Transfer})
      for (const BudgetRow& row : budget.rows(folder)) {
        list.AddRow(BudgetRowTexts(row, columns));
        if (row.kind == BudgetRowKind::ParentTotal)
          for (int c = columns.name; c < columns.trailing; ++c)
            list.CellBold(list.LastIndex(), c, true);
      }
  }
  list.HeaderType(-1, Platform::ListBox::HeaderNotSortable);
  QList<QStringList> summary = BudgetSummaryTexts(budget, columns, prefix, suffix);
  if (summary.size() == 3) summary[2][columns.name] = Strings::kDifference();
  for (const QStringList& row : summary) {
    list.AddRow(row);
    for (int c = columns.name; c < columns.count - 1; ++c) list.CellBold(list.LastIndex(), c, true);
  }
  std::vector<int> all;
  for (int c = 0; c < columns.count; ++c) all.push_back(c);
  const std::vector<int> widest = UI::WidestCellWidths(list, all);
  return QList<int>(widest.begin(), widest.end());
}

QStringList BudgetPage::TellApartTexts(const QStringList& names) {
  QStringList sorted = names;
  sorted.removeAll(QString());
  sorted.sort();
  sorted.removeDuplicates();
  const auto alike = [](const QString& a, const QString& b) {
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    return n;
  };
  QStringList texts;
  for (const QString& name : names) {
    const auto it = std::lower_bound(sorted.cbegin(), sorted.cend(), name);
    const qsizetype at = it != sorted.cend() && *it == name ? it - sorted.cbegin() : -1;
    qsizetype same = 0;
    if (at > 0) same = std::max(same, alike(name, sorted[at - 1]));
    if (at >= 0 && at + 1 < sorted.size()) same = std::max(same, alike(name, sorted[at + 1]));
    qsizetype kept = same + kApartLetters;
    // A letter and the surrogate that follows it are one character.
    if (kept > 0 && kept < name.size() && name[kept - 1].isHighSurrogate()) ++kept;
    texts << (kept + 1 >= name.size() ? name : name.left(kept) + QChar(0x2026));
  }
  return texts;
}

int BudgetPage::ApartWidthOf(const BudgetResult& budget, const BudgetColumns& columns,
                             const CustomListBox& like) {
  CustomListBox list;
  measureLike(list, like, columns);
  list.HeaderType(-1, Platform::ListBox::HeaderNotSortable);
  QStringList names;
  QList<bool> bold;
  if (budget.found)
    for (const BudgetFolder folder :
         {BudgetFolder::Income, BudgetFolder::Expense, BudgetFolder::Transfer})
      for (const BudgetRow& row : budget.rows(folder)) {
        names << row.caption;
        bold << (row.kind == BudgetRowKind::ParentTotal);
      }
  // The summary's rows, as the page captions them.
  for (const QString& caption :
       {Strings::kTotalIncome(), Strings::kTotalExpense(), Strings::kDifference()}) {
    names << caption;
    bold << true;
  }
  const QStringList texts = TellApartTexts(names);
  for (qsizetype i = 0; i < texts.size(); ++i) {
    QStringList cells(columns.count, QString());
    cells[columns.name] = texts[i];
    list.AddRow(cells);
    if (bold[i]) list.CellBold(list.LastIndex(), columns.name, true);
  }
  int widest = UI::ShortHeadingWidth(list, columns.name);
  for (int row = 0; row < list.RowCount(); ++row)
    widest = std::max(widest, list.CellWidthNeeded(row, columns.name, int(list.CustomTextSize)));
  return widest;
}

namespace {

// The budget the page shows when it is next shown: the window's, else the file's chosen one,
// else its oldest (as MainWindow::ChooseBudget picks it, without choosing).
qint64 budgetToShow(Data::CWDatabase& db, qint64 current) {
  const auto idOf = [&](const QString& sql, const QVariantList& values, const QString& field) {
    Data::RecordSetPtr rs = db.SQLSelectSafe(sql, values);
    return rs && rs->RecordCount() > 0 ? rs->Field(field).IntegerValue() : qint64(-1);
  };
  if (current == -1)
    current = idOf(QStringLiteral("SELECT BudgetId FROM Hollenmark WHERE ID = 1"), {},
                   QStringLiteral("BudgetId"));
  if (idOf(QStringLiteral("SELECT ID FROM Budgets WHERE ID = ?"), {current},
           QStringLiteral("ID")) != -1)
    return current;
  return idOf(QStringLiteral("SELECT ID FROM Budgets ORDER BY ID LIMIT 1"), {},
              QStringLiteral("ID"));
}

}  // namespace

BudgetPage::LeastOn BudgetPage::leastOnNow() const {
  LeastOn on;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db || !Window()) return on;
  on.file = db;
  on.path = db->DatabaseFile();
  on.stamp = db->ChangeStamp();
  on.budget = Window()->CurrentBudgetId;
  const Register::DateRange range = Register::ProcessTxRangeSettings(Preferences::BudgetTxRange, 3);
  on.start = range.first.date();
  on.end = range.last.date();
  on.textSize = int(UI::GetTextSizePreference(false));
  on.bold = Preferences::TextBold;
  return on;
}

bool BudgetPage::KeptLeast::standsFor(LeastOn now) const {
  // Choosing the budget the page was to show changes nothing measured.
  if (now.budget == shown) now.budget = on.budget;
  return now == on;
}

int BudgetPage::keepLeast(const LeastOn& on, qint64 shown, const BudgetResult& budget) const {
  Data::CWDatabase* db = app().MainDatabase.get();
  int least = 0;
  if (shown != -1 && db && BudgetList) {
    const BudgetColumns columns = BudgetColumns::forRollover(budget.rolloverApplies);
    const CustomListBox& list = *BudgetList;
    // In the list's border with its scroll bar, which its rows may need at any height.
    const int frame =
        2 * list.frameWidth() +
        list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list.verticalScrollBar());
    least = ListLeastFor(
        columns,
        NeedsOf(budget, columns, db->GetBaseCurrencyPrefix(), db->GetBaseCurrencySuffix(), list),
        frame, ApartWidthOf(budget, columns, list));
  }
  mLeast = KeptLeast{on, shown, least};
  return least;
}

int BudgetPage::ListLeast() const {
  const LeastOn on = leastOnNow();
  if (!on.file || !BudgetList) return 0;
  if (mLeast && mLeast->standsFor(on)) return mLeast->least;
  Data::CWDatabase& db = *app().MainDatabase;
  ++mLeastMeasures;
  BudgetResult budget;
  qint64 shown = -1;
  try {
    shown = budgetToShow(db, on.budget);
    if (shown != -1) budget = ComputeBudget(db, shown, on.start, on.end);
  } catch (const Data::CWDatabaseException&) {
    // Unreadable now: none stated, measured again next time.
    mLeast.reset();
    return 0;
  }
  return keepLeast(on, shown, budget);
}

void BudgetPage::fitColumns() {
  if (!BudgetList || !Window()) return;
  CustomListBox& list = *BudgetList;
  if (Window()->CurrentBudgetId == -1 || list.ColumnCount() != mColumns.count) return;
  std::vector<int> all;
  for (int c = 0; c < mColumns.count; ++c) all.push_back(c);
  std::vector<int> widest = UI::WidestCellWidths(list, all);
  // The folders' captions run over their rows' empty cells: the bar column holds only bars.
  const int size = int(list.CustomTextSize);
  widest[mColumns.bar] = 0;
  for (int row = 0; row < list.RowCount(); ++row)
    if (!list.RowIsFolder(row))
      widest[mColumns.bar] =
          std::max(widest[mColumns.bar], list.CellWidthNeeded(row, mColumns.bar, size));
  const QList<int> needs(widest.begin(), widest.end());
  const QStringList chosen = ColumnWidthsFor(mColumns, needs, list.ColumnsAreaWidth(), mApart);
  const QString widths = chosen.join(QLatin1Char(','));
  // Categories narrower than their least keep no blank while the list scrolls sideways; those
  // giving way for the figures go as narrow as the widths say.
  bool given = false;
  const int name = chosen.value(mColumns.name).toInt(&given);
  const int nameLeast = NameLeastFor(mColumns, needs);
  const QString least = QString::number(given ? std::min(name, nameLeast) : nameLeast);
  if (list.ColumnMinWidthExpression(mColumns.name) != least)
    list.ColumnMinWidthExpression(mColumns.name, least);
  if (list.ColumnWidths() != widths) list.ColumnWidths(widths);
}

void BudgetPage::writeTotalsHeader() {
  ccBudgetTitle* header = Window()->ccBudgetTitle1;
  if (!header) return;
  Data::CWDatabase* db = app().MainDatabase.get();
  const QString prefix = db ? db->GetBaseCurrencyPrefix() : QString();
  const QString suffix = db ? db->GetBaseCurrencySuffix() : QString();
  const BudgetTotals& t = mBudget.totals;
  const auto write = [&](Platform::Label* label, Currency value) {
    label->setText(Budgets::BudgetAmountText(value, prefix, suffix));
    label->TextColor(Preferences::ToQColor(value < Currency() ? Preferences::DebitColor
                                                              : Preferences::CreditColor));
  };
  write(header->lblBudgetedIncome, t.budgetedIncome);
  write(header->lblBudgetedExpense, t.budgetedExpense);
  write(header->lblActualIncome, t.actualIncome);
  write(header->lblActualExpense, t.actualExpense);
  write(header->lblBudgetedDifference, t.budgetedDifference());
  write(header->lblActualDifference, t.actualDifference());
  write(header->lblRolloverDifference, t.rolloverDifference());
  write(header->lblDifferenceIncome, t.differenceIncome());
  write(header->lblDifferenceExpense, t.differenceExpense());
  write(header->lblDifferenceDifference, t.differenceDifference());
  header->HideRollover(!mBudget.rolloverApplies);
  Window()->PlaceBudgetTitle();
  if (mBudget.rolloverApplies) {
    write(header->lblRolloverIncome, t.rolloverIncome);
    write(header->lblRolloverExpense, t.rolloverExpense);
  }
}

// ---- Folder rows --------------------------------------------------------------------------

void BudgetPage::addShownRow(const ShownRow& shown) {
  CustomListBox& list = *BudgetList;
  list.AddRow(shown.cells);
  const int at = list.LastIndex();
  if (shown.summary) {
    for (int c = mColumns.name; c < mColumns.count - 1; ++c) list.CellBold(at, c, true);
    return;
  }
  const BudgetRow* row = shown.row;
  if (!row) return;
  list.RowTag(at, QVariant::fromValue(row->ids));
  if (row->percent) list.CellTag(at, mColumns.bar, QVariant::fromValue(*row->percent));
  list.CellTag(at, mColumns.name, QVariant::fromValue(row->id));
  list.CellTag(at, mColumns.budget, QVariant::fromValue(row->budgeted));
  list.CellTag(at, mColumns.actual, QVariant::fromValue(row->actual));
  list.CellTag(at, mColumns.difference, QVariant::fromValue(row->difference));
  if (mColumns.hasRollover())
    list.CellTag(at, mColumns.rollover, QVariant::fromValue(row->rollover));
  if (row->kind == BudgetRowKind::ParentTotal)
    for (int c = mColumns.name; c < mColumns.trailing; ++c) list.CellBold(at, c, true);
  if (row->kind == BudgetRowKind::Unbudgeted) list.CellAlignmentOffset(at, mColumns.bar, 10);
}

QList<QStringList> BudgetPage::summaryTexts() const {
  // As the totals header beside them shows the same figures: with the base currency's signs.
  Data::CWDatabase* db = app().MainDatabase.get();
  QList<QStringList> rows =
      BudgetSummaryTexts(mBudget, mColumns, db ? db->GetBaseCurrencyPrefix() : QString(),
                         db ? db->GetBaseCurrencySuffix() : QString());
  // The last row is income plus expense, which the overview also calls the difference.
  if (rows.size() == 3) rows[2][mColumns.name] = Strings::kDifference();
  return rows;
}

void BudgetPage::addSummaryRows() {
  const QList<QStringList> rows = summaryTexts();
  for (int i = 0; i < rows.size(); ++i) {
    addShownRow({rows[i], nullptr, false, true});
    if (i == 1)
      for (int c = mColumns.name + 1; c < mColumns.count - 1; ++c)
        BudgetList->CellUnderline(BudgetList->LastIndex(), c, true);
  }
}

void BudgetPage::addFolderRows(BudgetFolder folder) {
  for (const BudgetRow& row : mBudget.rows(folder))
    addShownRow({BudgetRowTexts(row, mColumns), &row, false, false});
}

void BudgetPage::ExpandBudgetList(int row) {
  const FolderInfo* f = folderByTag(BudgetList->RowTag(row));
  if (!f) return;
  *f->expanded = true;
  // The rows it shows may hold a wider figure.
  const auto fit = qScopeGuard([this] { fitColumns(); });
  if (!f->folder) {
    addSummaryRows();
    return;
  }
  if (!mBudget.found) return;
  addFolderRows(*f->folder);
  if (*f->folder == BudgetFolder::Expense)
    Window()->mBudgetOverCountExpense = mBudget.overBudget(BudgetFolder::Expense);
  else if (*f->folder == BudgetFolder::Transfer)
    Window()->mBudgetOverCountTransfer = mBudget.overBudget(BudgetFolder::Transfer);
}

void BudgetPage::BudgetList_ExpandRow(int row) {
  if (Window()->CurrentPage != PageNavigation::kBudget) return;
  ExpandBudgetList(row);
  Window()->UpdateStatusBar();
}

void BudgetPage::BudgetList_CollapseRow(int row) {
  if (const FolderInfo* f = folderByTag(BudgetList->RowTag(row))) {
    *f->expanded = false;
    if (f->folder == BudgetFolder::Expense) Window()->mBudgetOverCountExpense = 0;
    if (f->folder == BudgetFolder::Transfer) Window()->mBudgetOverCountTransfer = 0;
  }
  Window()->UpdateStatusBar();
}

// ---- Search and export ----------------------------------------------------------------------

QList<BudgetPage::ShownRow> BudgetPage::shownRows() const {
  QList<ShownRow> out;
  if (Window()->CurrentBudgetId == -1) return out;
  const auto blank = [this] {
    QStringList cells;
    for (int c = 0; c < mColumns.count; ++c) cells << QString();
    return cells;
  };
  for (int i = 0; i < 4; ++i) {
    const FolderInfo& f = folders()[i];
    QStringList caption = blank();
    caption[0] = f.caption(QString()).toUpper();
    out.append({caption, nullptr, true, false});
    if (!*f.expanded) {
      if (f.folder) out.append({blank(), nullptr, false, false});
      continue;
    }
    if (!f.folder) {
      for (const QStringList& cells : summaryTexts()) out.append({cells, nullptr, false, true});
      continue;
    }
    if (mBudget.found)
      for (const BudgetRow& row : mBudget.rows(*f.folder))
        out.append({BudgetRowTexts(row, mColumns), &row, false, false});
    out.append({blank(), nullptr, false, false});
  }
  return out;
}

void BudgetPage::PerformSearchBudget(const QString& text) {
  if (text.isEmpty()) {
    PopulateBudget(false, true);
    return;
  }
  // The rows of the last fill that contain the text, in their order; no folder rows.
  const QString separator = UI::GetThousandsSeparator();
  BudgetList->DeleteAllRows();
  for (const ShownRow& shown : shownRows()) {
    if (shown.folder || !BudgetSearchMatches(shown.cells, mColumns, text, separator)) continue;
    addShownRow(shown);
    if (shown.summary && shown.cells[mColumns.name] == Strings::kTotalExpense())
      for (int c = mColumns.name + 1; c < mColumns.count - 1; ++c)
        BudgetList->CellUnderline(BudgetList->LastIndex(), c, true);
  }
  fitColumns();
}

QList<QStringList> BudgetPage::ExportRows() const {
  QList<QStringList> out;
  QStringList headings;
  for (int c = 0; c < BudgetList->ColumnCount(); ++c) headings << BudgetList->Heading(c).trimmed();
  out << headings;
  for (const ShownRow& shown : shownRows()) out << shown.cells;
  return out;
}

void BudgetPage::sfBudget_TextChanged() { PerformSearchBudget(sfBudget->Text()); }

void BudgetPage::sfBudget_Pressed() { PerformSearchBudget(sfBudget->Text()); }

// ---- Painting -----------------------------------------------------------------------------

bool BudgetPage::BudgetList_CellTextPaint(Platform::CellGraphics& g, int row, int column, int,
                                          int) {
  const CustomListBox& list = *BudgetList;
  if (row < 0 || row >= list.RowCount()) return false;
  const bool dark = Window()->IsBlackMode();
  const bool folder = list.RowIsFolder(row);
  if (folder) g.ForeColor(dark ? QColor(QRgb(0xFFFFFF)) : QColor(QRgb(0x333333)));
  if (column >= 2)
    g.ForeColor(amountColour(list.CellRef(row, column).contains(QLatin1Char('-')), dark));
  if (column == mColumns.bar && !folder && list.RowTagRef(row).isValid())
    DrawUsageBar(g, list.CellTagRef(row, column).value<Currency>());
  return false;
}

void BudgetPage::DrawUsageBar(Platform::CellGraphics& g, Currency percent) {
  // Beyond the budget, or below 0, a full bar.
  const int width = g.Width() - 15;
  const int top = g.Height() / 2 - 4;
  g.ForeColor(QColor(QRgb(0xCCCCCC)));
  g.DrawRoundRect(0, top, width, 8, 5, 5);
  const Currency full = Currency::fromCount(100 * 10000);
  if (percent > full || percent < Currency()) percent = full;
  const qint64 count = percent.count();
  const QRgb fill = count <= 25 * 10000   ? 0x77AC67
                    : count <= 50 * 10000 ? 0xF6D392
                    : count <= 75 * 10000 ? 0xEB7847
                                          : 0xBE3819;
  g.ForeColor(QColor(fill));
  g.FillRoundRect(1, top + 1, int(percent.toDouble() * (width - 2) / 100.0), 6, 5, 5);
}

void BudgetPage::PaintRowBackground(Platform::CellGraphics& g, const CustomListBox& list, int row,
                                    bool dark) {
  if (list.RowIsFolder(row)) {
    g.ForeColor(dark ? QColor(QRgb(0x1B1B1B)) : QColor(QRgb(0xDEE1E9)));
    g.FillRect(0, 0, g.Width(), g.Height());
  }
  if (!list.RowTagRef(row).isValid()) {
    g.ForeColor(dark ? QColor(QRgb(0x000000)) : QColor(QRgb(0xF7F7F7)));
    g.FillRect(0, g.Height() - 20, g.Width(), 20);
  }
}

bool BudgetPage::BudgetList_CellBackgroundPaint(Platform::CellGraphics& g, int row, int column) {
  const CustomListBox& list = *BudgetList;
  if (row < 0 || row >= list.RowCount() || column < 0 || column >= list.ColumnCount()) return false;
  PaintRowBackground(g, list, row, Window()->IsBlackMode());
  return false;
}
