// The data file's schema at the current version: one CREATE TABLE text per table and its
// indexes. Creation and the upgrade both read these texts.
#pragma once

#include <QString>
#include <QStringList>

namespace Data {

constexpr int kSchemaVersion = 65;

const QStringList& schemaCreateTableStatements();
QString schemaIndexStatement();
// The indexes of the register's look-ups by category (transfers and split lines sent to an
// account) and by owner (split lines and tags of a transaction). Each is made only when the file
// lacks it, so a file of any version can be given them when it is created, upgraded or opened.
const QStringList& schemaLookupIndexStatements();

// The CREATE TABLE text of one table of the current schema, or with only its first
// `firstColumns` columns (the upgrade creates some tables as they were at an earlier version).
// Empty for an unknown table.
QString schemaCreateTableStatement(const QString& table, int firstColumns = -1);

// The pairs an import's duplicates window asks about, kept from the import's commit until the
// user's answer (UndecidedPairsTable.h). The table is no part of a new file: it is made when an
// import first keeps a pair, so a file that never had one stays as it was. Its table and
// indexes, and its columns as the program writes them, each "name TYPE notnull pk".
const QStringList& schemaUndecidedPairsStatements();
const QStringList& schemaUndecidedPairsColumns();
// The columns of the table as the program wrote it before each pair kept its new row's mark:
// the first five of today's.
const QStringList& schemaEarlierUndecidedPairsColumns();
// The connection's own (TEMP) triggers, in the statement that changes a row: every pair naming
// a row that is deleted or moved to another account ends, and a pair follows its row to the
// other id it is given.
const QStringList& schemaUndecidedPairsTriggers();

}  // namespace Data
