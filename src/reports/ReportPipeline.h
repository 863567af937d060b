// What every report builder shares: where it writes (the staging connection, the data file, the
// appearance, the preview it fills), the checked writer of a staging table, the colour and text
// size patches of a template, and the hand-over of the finished text to the report kit.
#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringEncoder>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/reportkit/Json.h"
#include "platform/services/RuntimeException.h"

struct sqlite3_stmt;

namespace Data {
class CWDatabase;
}
namespace Platform {
class SQLiteDatabase;
}
namespace ReportKit {
class DBWrapper;
class PreviewCC;
}  // namespace ReportKit

namespace Reporting {

// Where a builder reads and writes. The builder's caller names the window's preview; without one
// (print and PDF output) no preview is touched.
struct ReportContext {
  Platform::SQLiteDatabase* staging = nullptr;
  Data::CWDatabase* data = nullptr;
  bool dark = false;        // the appearance the colours are chosen for
  qint64 baseDecimals = 2;  // of the base currency
  QPointer<ReportKit::PreviewCC> preview;
};

// A staging write that failed: the report would be missing rows, so it is not shown.
class StagingError : public Platform::RuntimeException {
 public:
  using Platform::RuntimeException::RuntimeException;
  QString TypeName() const override { return QStringLiteral("Reporting.StagingError"); }
};

// Empties one staging table and inserts its rows with one prepared statement inside one
// transaction; every step is checked and a failure raises StagingError (the transaction is
// rolled back, so the table is left empty rather than half filled).
class StagingTable {
 public:
  StagingTable(Platform::SQLiteDatabase* staging, const QString& table, const QStringList& columns);
  ~StagingTable();
  StagingTable(const StagingTable&) = delete;
  StagingTable& operator=(const StagingTable&) = delete;

  // One row, the values in the order of the columns (a null QVariant stays NULL).
  void insert(const QVariantList& values);
  // The same a cell at a time (columns 0-based), then insertRow. Every cell of a row is bound:
  // a cell left out keeps the previous row's value.
  void bind(int column, const QString& text);
  void bind(int column, double value);
  void bind(int column, qint64 value);
  void bindNull(int column);
  void insertRow();
  // Whole rows of UTF-8 texts, `rows` × the columns cells row by row, bound without a copy and
  // inserted many rows to a statement (the same table as rows inserted one by one).
  struct Utf8Cell {
    const char* data = "";
    int size = 0;
  };
  void insertUtf8Rows(const Utf8Cell* cells, int rows);
  void commit();

 private:
  [[noreturn]] void fail(const QString& step);
  Platform::SQLiteDatabase* mDb;
  QString mTable;
  int mColumns;
  sqlite3_stmt* mInsert = nullptr;
  sqlite3_stmt* mInsertMany = nullptr;  // mManyRows rows at a time, made on first use
  int mManyRows = 0;
  bool mOpen = false;
  struct Encoded {
    QString text;  // the text last bound in the column
    std::vector<char> bytes;
    int size = 0;
  };
  std::vector<Encoded> mBuffers;  // per column, the bound text's UTF-8
  QStringEncoder mEncoder{QStringEncoder::Utf8};
};

// The debit and credit colours of the appearance as template colour text.
QString DebitColourText(bool dark);
QString CreditColourText(bool dark);
// Step 4: the template's red and green styles in the user's colours.
void AddColourPatch(ReportKit::TemplatePatch& patch, bool dark);
// Step 6, when the text-size setting is on: set "A", "B", "C" or "D".
void AddTextSizePatch(ReportKit::TemplatePatch& patch, char set);

// The finished report: the cleaned template text, its parsed object and the wrapper bound to
// the staging connection.
struct HandOver {
  QString templateText;
  QJsonObject json;
  std::shared_ptr<ReportKit::DBWrapper> wrapper;
};
// Steps 7 to 9: clean-up, parse (a text that is no JSON raises ReportKit::TemplateError), the
// wrapper bound to the staging connection with the template's queries, and the preview loaded
// unless outputOnly or the context names none.
HandOver HandOverToKit(const QString& patchedText, const ReportContext& context, bool outputOnly);
// The same for a template already parsed and changed as JSON (bands hidden, members set): the
// text kept for later output is the changed template's, so it shows what the preview shows.
HandOver HandOverToKit(QJsonObject json, const ReportContext& context, bool outputOnly);
// The same with a step on the wrapper before the preview reads from it (rows given in memory).
HandOver HandOverToKit(QJsonObject json, const ReportContext& context, bool outputOnly,
                       const std::function<void(ReportKit::DBWrapper&)>& beforeLoad);
HandOver HandOverToKit(const QString& patchedText, const ReportContext& context, bool outputOnly,
                       const std::function<void(ReportKit::DBWrapper&)>& beforeLoad);

}  // namespace Reporting
