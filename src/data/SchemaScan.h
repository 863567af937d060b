// Whether a data file's own schema calls one of the SQL functions the program adds to its
// connections. Those functions are for the program's own statements only; SQLite stops a call
// from a view, a trigger or a DEFAULT, but not one from a table's CHECK or generated column or
// an index read before the function was added, so the opener refuses such a file whole.
#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace Data {

// Every SQL function the program adds to a connection to a data file, by the name SQLite knows.
const QStringList& ProgramFunctionNames();

struct SchemaCall {
  enum class Kind {
    None,        // nothing of the file's calls a function of the program
    Calls,       // `type` "`name`" calls `function`
    Unreadable,  // `type` "`name`" could not be read again; SQLite said `problem`
  };
  Kind kind = Kind::None;
  QString type;  // table, index, view or trigger
  QString name;
  QString function;
  QString problem;
};

// Reads every object of the schema of `file`'s main database the way SQLite reads it, on a
// scratch connection of its own where the program's functions are names that do nothing: each
// object is made there again and every statement that would run its expressions (a read of
// each table and view, an added, changed and deleted row, each column's DEFAULT) is prepared,
// never run, while SQLite tells which functions it finds. Nothing of the file is written, and
// nothing the file holds runs.
SchemaCall FindSchemaCall(sqlite3* file);

}  // namespace Data
