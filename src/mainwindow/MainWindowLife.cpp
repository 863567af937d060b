// The window-free rules of a main window's life.
#include "mainwindow/MainWindowLife.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "app/menus/MenuEnabling.h"
#include "data/FileListing.h"

namespace MainWindowLife {

namespace {

QColor rgb(QRgb value) { return QColor(value); }

// The budget header's frame is a tint of the accent #006FF5, each channel raised and held in
// range (the channel sums exceed 255); the frame looks the same in both appearances.
QColor accentTint(int add) {
  const int red = 0, green = 111, blue = 245;
  // The tint takes the accent's blue channel in the green place and its green in the blue.
  return QColor(std::min(red + add, 255), std::min(blue + add, 255), std::min(green + add, 255));
}

}  // namespace

QString CloudWorkingCopyPath(const QString& cloudFolder, const QString& userName) {
  // The data layer's name, so every road to the working copy finds the same file, and two
  // sign-ins never share one.
  const QString path = Data::CloudWorkingCopyPath(cloudFolder, userName);
  return path.isEmpty() ? path : QDir::toNativeSeparators(path);
}

qint64 StartPage(const StartChoices& c, qint64 storedLastAccountId,
                 const std::function<bool(qint64)>& accountExists, qint64* account) {
  if (account) *account = -1;
  if (c.overview) return 7;
  if (c.accounts) return 5;
  if (c.reminders) return 1;
  if (c.budget) return 3;
  if (!c.lastAccount) return 7;
  qint64 id = storedLastAccountId;
  if (id == 0) id = -1;
  if (id >= 1 && !(accountExists && accountExists(id))) id = -1;
  if (id < 1) return 5;
  if (account) *account = id;
  return 4;
}

QList<ColorEntry> WindowColors(bool dark) {
  using R = ColorRole;
  auto pick = [dark](QRgb light, QRgb darkValue) { return rgb(dark ? darkValue : light); };
  // The sidebar top bar's two edge lines: 15 below and 10 above a base, which is the bar's own
  // colour in the light appearance and #4C4C4C in the dark one.
  const QColor base = pick(0xDEE1E9, 0x4C4C4C);
  const QColor upperEdge(base.red() - 15, base.green() - 15, base.blue() - 15);
  const QColor lowerEdge(base.red() + 10, base.green() + 10, base.blue() + 10);
  const QColor listBg = pick(0xDEE1E9, 0x1B1B1B);
  const QColor titles = pick(0x333333, 0xFFFFFF);
  const QColor captions = pick(0x010101, 0xFFFFFF);
  const QColor frames = pick(0xD6D6D6, 0x4C4C4C);
  const QColor panels = pick(0xFFFFFF, 0x1B1B1B);
  const QColor previews = pick(0xFFFFFF, 0x000000);

  QList<ColorEntry> out = {
      {QStringLiteral("MainWindowContent"), R::Back, pick(0xF7F7F7, 0x000000)},
      {QStringLiteral("ShortcutsList"), R::CustomBg, listBg},
      {QStringLiteral("ShortcutsList"), R::CustomBg2, listBg},
      {QStringLiteral("ShortcutsList"), R::CustomText, pick(0x333333, 0xFFFFFF)},
      {QStringLiteral("NavigationRect"), R::Fill, pick(0xF7F7F7, 0x000000)},
      {QStringLiteral("rectNavBorder"), R::Fill, pick(0xD6D6D6, 0x4C4C4C)},
      {QStringLiteral("rectButtons"), R::Fill, listBg},
      {QStringLiteral("rectButtonsBorder"), R::Fill, upperEdge},
      {QStringLiteral("rectButtonsBorder1"), R::Fill, lowerEdge},
      {QStringLiteral("lblResetView"), R::Text, pick(0x0000FF, 0xFFFFFF)},
  };
  for (const char* title : {"OverviewLabel", "AccountsLabel", "AccountNameLabel", "RemindersLabel",
                            "BudgetLabel", "ReportsLabel", "InvoicesLabel"})
    out.append({QLatin1String(title), R::Text, titles});
  for (const char* caption : {"ReportTypeLabel", "TimePeriodLabel", "SubtotalByLabel",
                              "ExpensesChartLabel", "ExpensesChartDateLabel"})
    out.append({QLatin1String(caption), R::Text, captions});
  for (const char* panel : {"Rectangle1", "Rectangle2"}) {
    out.append({QLatin1String(panel), R::Fill, panels});
    out.append({QLatin1String(panel), R::Border, frames});
  }
  for (const char* preview : {"SummaryPreviewCC", "DetailPreviewCC"}) {
    const QString p = QLatin1String(preview);
    out.append({p, R::Back, previews});
    out.append({p + QStringLiteral("/stPage"), R::Text, captions});
    out.append({p + QStringLiteral("/PageLabel"), R::Text, captions});
    out.append({p + QStringLiteral("/PageNumField"), R::Back, previews});
    out.append({p + QStringLiteral("/PageNumField"), R::Text, pick(0x000000, 0xFFFFFF)});
    out.append({p + QStringLiteral("/Label2"), R::Text, captions});
  }
  out.append({QStringLiteral("InvoicePreview"), R::Back, previews});
  out.append({QStringLiteral("OverviewContainerControl1"), R::Back, panels});
  // The budget header looks the same in both appearances; its "Expense" heading follows the
  // other five.
  for (const char* label : {"lbl1", "lbl2", "lbl3", "lbl4", "lbl5", "lbl6"})
    out.append({QStringLiteral("ccBudgetTitle1/") + QLatin1String(label), R::Text, rgb(0x333333)});
  out.append({QStringLiteral("ccBudgetTitle1/RoundRectangle1"), R::Fill, accentTint(160)});
  out.append({QStringLiteral("ccBudgetTitle1/RoundRectangle1"), R::Border, accentTint(140)});
  return out;
}

QSet<QString> EnabledItems(const EnableSnapshot& s) {
  QSet<QString> on;
  if (s.page == 0 || s.page == -1) return on;
  if (Menus::IsServiceProgressWindow(s.frontmostClass)) return on;
  auto enable = [&on](std::initializer_list<const char*> names) {
    for (const char* n : names) on.insert(QLatin1String(n));
  };
  const qint64 p = s.page;
  enable({"FileCloseWindow"});
  if (p == 5 || p == 1 || p == 6 || (p == 4 && s.accountId != 0) || (p == 3 && s.budgetId != -1))
    enable({"FilePrint", "FileExportPDF"});
  if (p == 2 && s.reportPanel != 0) enable({"FilePrint", "FileSaveReport", "FileExportPDF"});
  if (p == 3 && s.budgetId != -1) enable({"EditCopy"});
  if (p == 4 && s.registerListIndex != -1) enable({"FileExportCSV"});
  // A text report: its copy and export; the keyboard focus stays where the user put it.
  if (p == 2 && (s.reportPanel == 1 || s.reportPanel == 3)) enable({"FileExportCSV", "EditCopy"});
  if (p == 5 || p == 1 || p == 3) enable({"FileExportCSV"});
  enable({"ToolsCurrencies"});
  if (s.mainPanelPage == 4) enable({"EditSelectAll"});
  if (p == 4 && s.accountId != -1) {
    if (s.hasCopiedTransactions) enable({"EditPaste"});
    if (s.registerListIndex != -1) enable({"EditCut", "EditClear"});
  }
  enable({"FileFirstAid", "ViewSidebarAccounts", "WindowOverview", "WindowAccounts",
          "WindowReminders", "WindowBudget", "WindowReports", "WindowInvoices"});
  return on;
}

BesideEntryRule RuleBesideEntry(EntryCommand command) {
  using enum EntryCommand;
  switch (command) {
    case Add:
    case EditTransaction:
      // One entry at a time over a register: the open one is the one to go on with.
      return {BesideEntry::ShowsEntry};
    case Forecast:
      return {BesideEntry::Works};
    case Reconcile:
      return {BesideEntry::Asks, UI::EntryStep::Reconcile};
    case SidebarOtherRow:
    case PageTab:
    case BackForward:
      return {BesideEntry::Asks, UI::EntryStep::ShowAnotherPage};
    case EditAccount:
    case DeleteTransaction:
    case MarkCleared:
    case SetField:
    case Portfolio:
    case Import:
    case SidebarShownAccount:
    case SidebarEditAccount:
      return {BesideEntry::Asks, UI::EntryStep::ShowRegisterAgain};
  }
  return {BesideEntry::Asks, UI::EntryStep::ShowRegisterAgain};
}

}  // namespace MainWindowLife
