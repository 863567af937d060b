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
  if (list.IsChecked(ReportFilterRow::Kind::All)) return QStringLiteral("all");
  if (list.which() == ReportFilterList::Which::Categories &&
      list.IsChecked(ReportFilterRow::Kind::TaxRelated))
    return QStringLiteral("tax-related");
  QStringList ids;
  for (const qint64 id : list.CheckedIds()) ids.append(QString::number(id));
  return ids.join(u',');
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
  SaveReportWindow dialog(this);
  if (UI::OpenWindow(&dialog, true, false, this) != 0 || dialog.ButtonResult != 0) return;
  const QString name = dialog.Name();
  ReportsPage& page = *reportsPage();
  const ReportFilterState& filters = page.Filters();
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
      const int type = page.ReportTypePopup->currentData().toInt();
      const int period = page.SelectedPeriod();
      QStringList columns{QStringLiteral("Name"),
                          QStringLiteral("Type"),
                          QStringLiteral("Subtotal"),
                          QStringLiteral("Categories"),
                          QStringLiteral("Accounts"),
                          QStringLiteral("Payees"),
                          QStringLiteral("Tags"),
                          QStringLiteral("Period"),
                          QStringLiteral("ExcludeTransfers")};
      QVariantList values{name,
                          type,
                          filters.Subtotal.SelectedTag().value_or(0),
                          SelectionText(filters.Categories),
                          SelectionText(filters.Accounts),
                          SelectionText(filters.Payees),
                          SelectionText(filters.Tags),
                          QString::number(period),
                          filters.ExcludeTransfers};
      if (period == 6 || period == 10) {
        columns << QStringLiteral("CustomDateRange");
        values << (period == 10 ? RangeText(page.mCustomEnd, page.mCustomEnd)
                                : RangeText(page.mCustomStart, page.mCustomEnd));
      } else if (period == 12) {
        columns << QStringLiteral("CustomDateRange") << QStringLiteral("CustomDateRange2");
        values << RangeText(page.mCustomStart, page.mCustomEnd)
               << RangeText(page.mCustomStart2, page.mCustomEnd2);
      }
      if (type == Reports::kBudgetReport) {
        columns << QStringLiteral("BudgetID");
        values << filters.Budget.SelectedTag().value_or(0);
      }
      // Values bound; only our own column names are in the statement.
      if (id >= 0) {
        QStringList sets;
        for (const QString& c : columns) sets << c + QStringLiteral(" = ?");
        values << id;
        db->SQLExecuteSafe(
            QStringLiteral("UPDATE SavedReports SET %1 WHERE ID = ?").arg(sets.join(u',')), values,
            true);
      } else {
        db->SQLExecuteSafe(QStringLiteral("INSERT INTO SavedReports (%1) VALUES (%2)")
                               .arg(columns.join(u','),
                                    QStringList(columns.size(), QStringLiteral("?")).join(u',')),
                           values, true);
      }
    } catch (const Data::CWDatabaseException&) {
      // Shown by the wrapper. Nothing was saved, so the page must not look saved.
      return;
    }
  }
  PopulateShortcutsList();
  page.mReportName = name;
  page.mDontResetReportName = true;
  page.btnGenerateReport->Push();
  page.mDontResetReportName = false;
}
