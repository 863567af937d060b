// The Save report command: the name asked, the page's settings written to the saved report of
// that name (or a new one), the sidebar and the type chooser refilled, and the report
// generated again under the name.
#include "mainwindow/reports/SaveReportSettings.h"

#include <QComboBox>

#include "app/App.h"
#include "core/text/NameCompare.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/ReportsPage.h"
#include "mainwindow/reports/SaveReportWindow.h"
#include "platform/sqlite/RecordSet.h"
#include "ui/WindowOpening.h"
#include "ui/controls/MyBevelButton.h"

namespace SaveReportSettings {

QString SelectionText(const ReportFilterList& list) {
  return SelectionText(list.IsChecked(ReportFilterRow::Kind::All),
                       list.which() == ReportFilterList::Which::Categories &&
                           list.IsChecked(ReportFilterRow::Kind::TaxRelated),
                       list.CheckedIds());
}

QString SelectionText(bool all, bool taxRelated, const QList<qint64>& ids) {
  if (all) return QStringLiteral("all");
  if (taxRelated) return QStringLiteral("tax-related");
  QStringList texts;
  for (const qint64 id : ids) texts.append(QString::number(id));
  return texts.join(u',');
}

QString RangeText(const QDate& start, const QDate& end) {
  return start.toString(Qt::ISODate) + u':' + end.toString(Qt::ISODate);
}

QString OverallRange(const QStringList& ranges) {
  if (ranges.isEmpty()) return QString();
  if (ranges.size() == 1) return ranges.first();
  return ranges.last().left(10) + u':' + ranges.first().mid(11);
}

}  // namespace SaveReportSettings

void MainWindow::OpenSaveReport() {
  ReportsPage& page = *reportsPage();
  // What is kept is the report on screen, as it was generated, whatever the choosers show now.
  Reporting::ReportRequest shown = page.mReport;
  if (shown.type < 0) return;
  SaveReportWindow dialog(this);
  if (UI::OpenWindow(&dialog, true, false, this) != 0 || dialog.ButtonResult != 0) return;
  const QString name = dialog.Name();
  using namespace SaveReportSettings;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (db) {
    try {
      // The saved report of that name as users compare names; the one of the duplicate check.
      qint64 id = -1;
      auto rs = db->SQLSelectSafe(QStringLiteral("SELECT ID, Name FROM SavedReports ORDER BY ID"));
      for (; !rs->AfterLastRow() && id < 0; rs->MoveNext())
        if (Text::SameName(rs->Field(QStringLiteral("Name")).StringValue(), name))
          id = rs->Field(QStringLiteral("ID")).IntegerValue();
      rs.reset();
      const qint64 type = shown.type;
      const qint64 period = shown.period;
      QStringList columns{QStringLiteral("Name"),
                          QStringLiteral("Type"),
                          QStringLiteral("Subtotal"),
                          QStringLiteral("Categories"),
                          QStringLiteral("Accounts"),
                          QStringLiteral("Payees"),
                          QStringLiteral("Tags"),
                          QStringLiteral("Period"),
                          QStringLiteral("ExcludeTransfers")};
      QVariantList values{
          name,
          type,
          shown.subtotal,
          SelectionText(shown.allCategories, shown.taxRelatedCategories, shown.categories),
          SelectionText(shown.allAccounts, false, shown.accounts),
          SelectionText(shown.allPayees, false, shown.payees),
          SelectionText(shown.allTags, false, shown.tagIds),
          QString::number(period),
          shown.excludeTransfers};
      if (period == 6 || period == 10) {
        columns << QStringLiteral("CustomDateRange");
        values << (period == 10 ? RangeText(shown.endDate, shown.endDate)
                                : RangeText(shown.startDate, shown.endDate));
      } else if (period == 12) {
        columns << QStringLiteral("CustomDateRange") << QStringLiteral("CustomDateRange2");
        values << RangeText(shown.startDate, shown.endDate)
               << RangeText(shown.startDate2, shown.endDate2);
      }
      if (type == Reports::kBudgetReport) {
        columns << QStringLiteral("BudgetID");
        values << (shown.budgetId >= 0 ? shown.budgetId : 0);
      }
      // Values bound; only our own column names are in the statement.
      if (id >= 0) {
        QStringList sets;
        for (const QString& c : columns) sets << c + QStringLiteral(" = ?");
        values << id;
        db->SQLExecuteSafe(
            QStringLiteral("UPDATE SavedReports SET %1 WHERE ID = ?").arg(sets.join(u',')), values,
            Data::CommitFlag::Yes);
      } else {
        db->SQLExecuteSafe(QStringLiteral("INSERT INTO SavedReports (%1) VALUES (%2)")
                               .arg(columns.join(u','),
                                    QStringList(columns.size(), QStringLiteral("?")).join(u',')),
                           values, Data::CommitFlag::Yes);
      }
    } catch (const Data::CWDatabaseException&) {
      // Shown by the wrapper. Nothing was saved, so the page must not look saved.
      return;
    }
  }
  // Every workspace on the file lists the saved reports and counts them in its bar.
  PopulateShortcutsList();
  UpdateStatusBar();
  for (const auto& w : QList(app().MainWindows)) {
    auto* other = qobject_cast<MainWindow*>(w.data());
    if (!other || other == this) continue;
    other->PopulateShortcutsList();
    other->UpdateStatusBar();
  }
  page.mReportName = name;
  page.mDontResetReportName = true;
  page.GenerateReport(shown);
  page.mDontResetReportName = false;
}
