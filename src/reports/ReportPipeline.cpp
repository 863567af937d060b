/*
 * Writes a report's rows to a staging table and hands the patched template to the report kit,
 * which reads those rows. A StagingTable opens its transaction on construction, takes rows through
 * the insert and bind methods, and keeps them only if commit is reached; otherwise they are rolled
 * back. The colour and text-size patches change the template's text, so they come before the
 * hand-over that parses it. Each HandOverToKit overload ends in loadInKit, which ties the template
 * to the staging connection and fills the preview when one is wanted.
 */
#include "reports/ReportPipeline.h"

#include <sqlite3.h>

#include <QJsonDocument>
#include <algorithm>

#include "data/preferences/Preferences.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Preview.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "reports/ReportTemplates.h"

namespace Reporting {

// A constructor that throws gets no destructor call, so each failure in here goes through fail,
// which itself finalizes the statement and rolls back.
StagingTable::StagingTable(Platform::SQLiteDatabase* staging, const QString& table,
                           const QStringList& columns)
    : mDb(staging), mTable(table), mColumns(int(columns.size())) {
  if (!mDb || !mDb->IsConnected()) fail(QStringLiteral("the staging database is not open"));
  // The staging file is thrown away at quit and at start: its writes need no wait for the
  // disk and no journal file, a long report's pages stay in memory for the kit to read, and
  // the kit's sorts of the rows write no temporary files.
  if (!mDb->InTransaction()) {
    // A negative cache_size counts KiB, so this is 32 MiB. SQLite does not change the synchronous
    // setting inside a transaction, hence the check before it. The result is ignored because these
    // settings affect speed and not the rows.
    sqlite3_exec(mDb->handle(),
                 "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY; "
                 "PRAGMA cache_size = -32768; PRAGMA temp_store = MEMORY",
                 nullptr, nullptr, nullptr);
  }
  mDb->BeginTransaction();
  if (mDb->Error()) fail(QStringLiteral("begin"));
  // Set only once the transaction has begun: fail and the destructor roll back on this flag alone.
  mOpen = true;
  // The delete is part of the transaction, so a rollback undoes it together with the inserts.
  mDb->SQLExecute(QStringLiteral("DELETE FROM ") + table);
  if (mDb->Error()) fail(QStringLiteral("delete"));
  QStringList marks;
  for (int i = 0; i < mColumns; ++i) marks.append(QStringLiteral("?"));
  // For columns a and b this reads INSERT INTO T (a,b) VALUES (?,?). insertUtf8Rows later searches
  // this text for " VALUES ", so the two must change together.
  const QByteArray sql =
      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
          .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
          .toUtf8();
  if (sqlite3_prepare_v2(mDb->handle(), sql.constData(), -1, &mInsert, nullptr) != SQLITE_OK)
    fail(QStringLiteral("prepare"));
  mBuffers.resize(size_t(mColumns));
}

// commit and fail set the statements to null and clear mOpen, so nothing is finalized or rolled
// back twice.
StagingTable::~StagingTable() {
  if (mInsertMany) sqlite3_finalize(mInsertMany);
  if (mInsert) sqlite3_finalize(mInsert);
  if (mOpen) mDb->Rollback();
}

// A list shorter than the columns is filled up with NULL and surplus values are ignored. Types
// other than the floating and signed integer ones tested here are stored as their text.
void StagingTable::insert(const QVariantList& values) {
  for (int i = 0; i < mColumns; ++i) {
    const QVariant& v = i < values.size() ? values[i] : QVariant();
    // In Qt 6 a variant that holds a null QString is not null itself, so it is stored as an empty
    // text.
    if (v.isNull()) {
      bindNull(i);
    } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
      bind(i, v.toDouble());
    } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
      bind(i, v.toLongLong());
    } else {
      bind(i, v.toString());
    }
  }
  insertRow();
}

void StagingTable::bind(int column, const QString& text) {
  // Encoded into the column's own buffer, which stays put until the row is inserted: no
  // allocation per cell and no copy inside SQLite. An empty text stays a text, not NULL.
  int rc = SQLITE_OK;
  // A column out of range also takes this branch, so mBuffers is not indexed with it; SQLite then
  // refuses the parameter number and fail raises the error.
  if (text.isEmpty() || column < 0 || column >= mColumns) {
    rc = sqlite3_bind_text(mInsert, column + 1, "", 0, SQLITE_STATIC);
  } else {
    Encoded& e = mBuffers[size_t(column)];
    // The same text as the row before (rows of a group share theirs) is encoded already: the
    // kept copy holds its characters, so the same block and address mean the same text.
    if (!e.text.isSharedWith(text) || e.text.constData() != text.constData() ||
        e.text.size() != text.size()) {
      // requiredSpace is an upper bound, and the buffer only grows. The true length is the
      // distance to the returned end: "é1" takes 3 bytes. If resize moves the buffer, the bind
      // below replaces the old pointer before the statement runs.
      const qsizetype need = mEncoder.requiredSpace(text.size());
      if (qsizetype(e.bytes.size()) < need) e.bytes.resize(size_t(need));
      e.size = int(mEncoder.appendToBuffer(e.bytes.data(), text) - e.bytes.data());
      e.text = text;
    }
    rc = sqlite3_bind_text(mInsert, column + 1, e.bytes.data(), e.size, SQLITE_STATIC);
  }
  if (rc != SQLITE_OK) fail(QStringLiteral("bind"));
}

void StagingTable::bind(int column, double value) {
  // SQLite numbers its parameters from 1, the columns here count from 0.
  if (sqlite3_bind_double(mInsert, column + 1, value) != SQLITE_OK) fail(QStringLiteral("bind"));
}

void StagingTable::bind(int column, qint64 value) {
  if (sqlite3_bind_int64(mInsert, column + 1, value) != SQLITE_OK) fail(QStringLiteral("bind"));
}

void StagingTable::bindNull(int column) {
  if (sqlite3_bind_null(mInsert, column + 1) != SQLITE_OK) fail(QStringLiteral("bind"));
}

namespace {
// Rows to one statement, within the oldest limit of bound values (999).
constexpr int kManyRows = 64;
constexpr int kMostValues = 999;
}  // namespace

// The cells are bound by pointer, so they must stay unchanged until this call returns. A size of
// zero or less is stored as an empty text, whatever its data pointer holds.
void StagingTable::insertUtf8Rows(const Utf8Cell* cells, int rows) {
  const auto bindRow = [&](sqlite3_stmt* st, int first, const Utf8Cell* row) {
    for (int c = 0; c < mColumns; ++c)
      if (sqlite3_bind_text(st, first + c, row[c].size > 0 ? row[c].data : "",
                            std::max(row[c].size, 0), SQLITE_STATIC) != SQLITE_OK)
        fail(QStringLiteral("bind"));
  };
  int done = 0;
  if (!mInsertMany && mInsert && mColumns > 0) {
    // With 10 columns the limit allows 99 rows and 64 are used; with 20 columns it is 999 / 20 =
    // 49 rows, or 980 values.
    mManyRows = std::min(kManyRows, kMostValues / mColumns);
    // Zero means row by row. A batch too small for one full statement does not settle the matter:
    // as mInsertMany is still null, the next call works the number out again.
    if (mManyRows < 2 || rows < mManyRows) mManyRows = 0;
  }
  if (mManyRows > 0 && !mInsertMany) {
    // The one-row statement's text with its values repeated.
    const QByteArray one = sqlite3_sql(mInsert);
    // The 8 characters of " VALUES " stay with the head, and what follows is one group of marks.
    // Three rows of two columns give VALUES (?,?),(?,?),(?,?).
    const qsizetype values = one.lastIndexOf(" VALUES ");
    QByteArray sql = one.left(values + 8);
    const QByteArray marks = one.mid(values + 8);
    for (int r = 0; r < mManyRows; ++r) {
      if (r) sql += ',';
      sql += marks;
    }
    if (sqlite3_prepare_v2(mDb->handle(), sql.constData(), int(sql.size()), &mInsertMany,
                           nullptr) != SQLITE_OK)
      fail(QStringLiteral("prepare"));
  }
  // With 150 rows and 64 to a statement, two steps write 128 rows and the loop below writes the
  // other 22 singly. The offset is computed in size_t so that a large row count does not overflow
  // an int.
  for (; mInsertMany && rows - done >= mManyRows; done += mManyRows) {
    for (int r = 0; r < mManyRows; ++r)
      bindRow(mInsertMany, r * mColumns + 1, cells + size_t(done + r) * size_t(mColumns));
    if (sqlite3_step(mInsertMany) != SQLITE_DONE) fail(QStringLiteral("insert"));
    sqlite3_reset(mInsertMany);
  }
  for (; done < rows; ++done) {
    bindRow(mInsert, 1, cells + size_t(done) * size_t(mColumns));
    insertRow();
  }
}

void StagingTable::insertRow() {
  if (sqlite3_step(mInsert) != SQLITE_DONE) fail(QStringLiteral("insert"));
  // A reset makes the statement ready to run again but leaves its bound values in place.
  sqlite3_reset(mInsert);
}

// Ends the object's use: the statements are gone afterwards, so no more rows can be added. mOpen
// is cleared only after the commit succeeded, which lets fail roll back one that did not.
void StagingTable::commit() {
  if (mInsertMany) {
    sqlite3_finalize(mInsertMany);
    mInsertMany = nullptr;
  }
  if (mInsert) {
    sqlite3_finalize(mInsert);
    mInsert = nullptr;
  }
  mDb->Commit();
  if (mDb->Error()) fail(QStringLiteral("commit"));
  mOpen = false;
}

void StagingTable::fail(const QString& step) {
  // Read before anything else, because finalizing and rolling back are calls on the same
  // connection and can replace its last error message.
  QString why =
      mDb ? QString::fromUtf8(mDb->handle() ? sqlite3_errmsg(mDb->handle()) : "") : QString();
  if (mDb && mDb->Error() && why.isEmpty()) why = mDb->ErrorMessage();
  if (mInsertMany) {
    sqlite3_finalize(mInsertMany);
    mInsertMany = nullptr;
  }
  if (mInsert) {
    sqlite3_finalize(mInsert);
    mInsert = nullptr;
  }
  if (mOpen) {
    mDb->Rollback();
    mOpen = false;
  }
  throw StagingError(QStringLiteral("The report's rows could not be written to the report "
                                    "database (%1, table %2): %3")
                         .arg(step, mTable, why));
}

// The settings hold alpha (00 opaque), red, green and blue: the template's own form.
QString DebitColourText(bool dark) {
  return ReportKit::Json::colourText(dark ? Preferences::DebitColorDark : Preferences::DebitColor);
}
QString CreditColourText(bool dark) {
  return ReportKit::Json::colourText(dark ? Preferences::CreditColorDark
                                          : Preferences::CreditColor);
}

void AddColourPatch(ReportKit::TemplatePatch& patch, bool dark) {
  // The search text holds the key as well as the value, so only text colours are meant: pure red
  // stands for debits, and the green below for credits.
  patch.replaceEvery(QStringLiteral("\"TextColor\":\"&h00FF0000\""),
                     QStringLiteral("\"TextColor\":\"") + DebitColourText(dark) + u'"');
  patch.replaceEvery(QStringLiteral("\"TextColor\":\"&h00008000\""),
                     QStringLiteral("\"TextColor\":\"") + CreditColourText(dark) + u'"');
}

void AddTextSizePatch(ReportKit::TemplatePatch& patch, char set) {
  if (Preferences::TextSize == 0) return;
  std::vector<std::pair<int, int>> pairs;
  switch (set) {
    case 'A':
      pairs = {{10, 12}};
      break;
    case 'B':
      // Larger sizes come first, so a text raised from 10 to 12 is not raised again to 14 by the
      // first pair.
      pairs = {{12, 14}, {11, 13}, {10, 12}};
      break;
    case 'C':
      pairs = {{10, 12}, {9, 11}};
      break;
    default:
      pairs = {{12, 14}, {10, 12}};
      break;
  }
  const auto form = [](int size) { return QStringLiteral("\"TextSize\":\"%1\"").arg(size); };
  for (const auto& [from, to] : pairs) patch.replaceEvery(form(from), form(to));
}

namespace {

// The order matters: the wrapper needs its connection and the template's queries before beforeLoad
// can add to it, and the preview comes last because it reads from the finished wrapper. With
// outputOnly the wrapper is still returned for the caller to use.
HandOver loadInKit(HandOver out, const ReportContext& context, bool outputOnly,
                   const std::function<void(ReportKit::DBWrapper&)>& beforeLoad = {}) {
  out.wrapper = std::make_shared<ReportKit::DBWrapper>(QStringLiteral("sqlite"));
  out.wrapper->SQLiteDB(context.staging);
  out.wrapper->LoadFromJSON(out.json);
  if (beforeLoad) beforeLoad(*out.wrapper);
  // The preview is a QPointer, so it tests false once the widget has been destroyed.
  if (!outputOnly && context.preview) context.preview->LoadReportJSON(out.wrapper, out.json);
  return out;
}

}  // namespace

HandOver HandOverToKit(const QString& patchedText, const ReportContext& context, bool outputOnly) {
  HandOver out;
  // Cleaned before parsing, so the text kept in templateText is exactly the one json was made
  // from.
  out.templateText = CleanUpText(patchedText);
  out.json = ReportKit::Json::parseTemplate(out.templateText);
  return loadInKit(std::move(out), context, outputOnly);
}

HandOver HandOverToKit(const QString& patchedText, const ReportContext& context, bool outputOnly,
                       const std::function<void(ReportKit::DBWrapper&)>& beforeLoad) {
  HandOver out;
  out.templateText = CleanUpText(patchedText);
  out.json = ReportKit::Json::parseTemplate(out.templateText);
  return loadInKit(std::move(out), context, outputOnly, beforeLoad);
}

HandOver HandOverToKit(QJsonObject json, const ReportContext& context, bool outputOnly) {
  return HandOverToKit(std::move(json), context, outputOnly, {});
}

HandOver HandOverToKit(QJsonObject json, const ReportContext& context, bool outputOnly,
                       const std::function<void(ReportKit::DBWrapper&)>& beforeLoad) {
  HandOver out;
  out.json = std::move(json);
  // Written from out.json because json has been moved from. Compact output has no line breaks, so
  // it needs no CleanUpText.
  out.templateText = QString::fromUtf8(QJsonDocument(out.json).toJson(QJsonDocument::Compact));
  return loadInKit(std::move(out), context, outputOnly, beforeLoad);
}

}  // namespace Reporting
