// The data file's schema at the current version: one CREATE TABLE text per table and the one
// index. Creation and the upgrade both read these texts.
#pragma once

#include <QString>
#include <QStringList>

namespace Data {

constexpr int kSchemaVersion = 65;

const QStringList& schemaCreateTableStatements();
QString schemaIndexStatement();

// The CREATE TABLE text of one table of the current schema, or with only its first
// `firstColumns` columns (the upgrade creates some tables as they were at an earlier version).
// Empty for an unknown table.
QString schemaCreateTableStatement(const QString& table, int firstColumns = -1);

}  // namespace Data
