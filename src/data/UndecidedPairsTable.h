// The table of the pairs an import's duplicates window asks about, as the data file keeps them
// (its texts are the schema's, Schema.h): checked before use, given the connection's triggers
// that end a pair with either of its rows, and each pair read only while its new row is still
// the row the import stored.
#pragma once

#include <QString>

namespace Data {

class CWDatabase;

// Whether the file holds the table in the shape this program writes, with the connection's
// triggers on. A table of the shape the program wrote before is brought to today's, each pair
// kept while both its rows stand in its account and marked with its new row as it stands.
// Anything else by its name (a view, a table of other columns) is dropped and the table made
// again, empty; an absent one is made only when `make`. Joins the caller's transaction; a
// failure has been shown by the wrapper and raises CWDatabaseException.
bool PrepareUndecidedPairs(CWDatabase& db, bool make);

// The connection's triggers that keep each pair with its rows, on whenever the file holds a
// table of pairs and its transactions (off otherwise). Part of every connection's rules
// (CWDatabase::SetConnectionRules); PrepareUndecidedPairs sets them once it made the table.
// False with the connection's error set when they could not be set.
bool SetUndecidedPairRules(CWDatabase& db);
// Whether the file holds the table in that shape, reading only.
bool UndecidedPairsReadable(CWDatabase& db);

// What identifies a pair's new row in the file beside its id, as SQL over the Transactions row
// `alias`: what the import wrote and nothing an answer or the register's reconcile writes into
// it later (identifiers, status, category).
QString UndecidedPairMark(const QString& alias);

// The condition, over the ImportUndecidedPairs row `alias`, that the pair still stands: two rows,
// the new one in the pair's account with its mark, the kept one present.
QString UndecidedPairStands(const QString& alias);

// Ends every pair that no longer stands; writes nothing when all stand. Joins the caller's
// transaction.
void DropFallenUndecidedPairs(CWDatabase& db);

}  // namespace Data
