// The report kit tests' own staging file and small templates.
#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>

#include "TestSupport.h"
#include "platform/reportkit/ReportKit.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace ReportKitTest {

struct DetailRow {
  QString type;
  QString category;
  QString payee;
  double amount;
};

class KitTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A staging file with a CashFlowDetail table holding the rows.
  void stage(const std::vector<DetailRow>& rows);
  std::shared_ptr<ReportKit::DBWrapper> wrapper();

  std::unique_ptr<Platform::SQLiteDatabase> staging;
};

// A grouped detail report over CashFlowDetail: page header with title and page tokens, group
// headers by Type and Category, detail rows, a Category footer and a report footer with sums, a
// page footer, a hidden band and a hidden item. pageHeight sets where pages break.
QJsonObject groupedTemplate(double pageHeight = 300,
                            const QString& title = QStringLiteral("Detail"));

// One page per row of CashFlowDetail, each filled by one large field item (for colour probes).
QJsonObject bigFieldTemplate(const QString& field, const QString& styleJson);

QJsonObject parse(const QString& text);

}  // namespace ReportKitTest
