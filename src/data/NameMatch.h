// Names compared in SQL by Unicode case folding, which SQLite's own UPPER and NOCASE cannot do:
// they fold ASCII letters only.
#pragma once

#include <QString>

namespace Data {

class CWDatabase;

// The condition "column names the bound parameter's name", for a WHERE clause with one "?".
// Makes sure the connection has the folding function first.
QString nameMatches(CWDatabase& db, const QString& column);

}  // namespace Data
