// The payee and tag editors' logic, on a data file given to it so it runs without a window:
// the checks of a payee or tag, their saves, the deletes with the references they leave, and
// the merge of several payees into one.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "data/CWDatabase.h"

namespace Entities {

struct PayeeDraft {
  qint64 id = -1;  // -1 new
  QString name;
  QString accountNumber;
  QString address;
  QString website;
  QString notes;
  bool closed = false;
};

enum class PayeeCheck { Ok, BlankName, Duplicate };
// Blank name, then another payee of the same name (trimmed; letter case folded the same way on
// both sides), closed payees included.
PayeeCheck CheckPayeeDraft(Data::CWDatabase& db, const PayeeDraft& draft);
// The new row (empty phone, login name and password; Closed left NULL), or the listed columns
// of the edited one; every text trimmed. One transaction; answers the payee's id.
qint64 SavePayee(Data::CWDatabase& db, const PayeeDraft& draft);

// Deletes the payees in the order given, in one transaction, and stops at the first that a
// transaction or a reminder uses (after inUse(id) was told). With each payee its references
// that cannot keep it go too: import filters and invoices name no payee (0), saved reports'
// payee lists lose its id. Answers the deleted ids.
QList<qint64> DeletePayees(Data::CWDatabase& db, const QList<qint64>& ids,
                           const std::function<void(qint64)>& inUse);

// A saved report's payee list with the selected ids taken out and the target appended once,
// or nothing when no element was one of them. Elements compare as they stand.
std::optional<QString> MergedPayeeList(const QString& list, const QList<qint64>& selected,
                                       qint64 target);
// Moves every reference to the selected payees onto the target (0: no payee): transactions,
// reminders, import filters, invoices and the saved reports' payee lists; then deletes the
// selected payees other than the target. One transaction. Answers what the merge changed.
struct MergedPayees {
  int payees = 0;        // the selected payees that went into the target
  int transactions = 0;  // the transactions that named one of them
};
MergedPayees MergePayees(Data::CWDatabase& db, const QList<qint64>& selected, qint64 target);
// What a merge says at its end, after the sentence of its own: "1 payee was merged into
// “Fruit”; 3 transactions changed." (target empty: into no payee).
QString MergedPayeesText(const MergedPayees& merged, const QString& target);

enum class TagCheck { Ok, BlankName, Duplicate };
TagCheck CheckTagName(Data::CWDatabase& db, qint64 id, const QString& name);
// Inserts or renames the tag (trimmed) in one transaction; answers its id.
qint64 SaveTag(Data::CWDatabase& db, qint64 id, const QString& name);
// Deletes the tags with their links to transactions, splits and reminders, and takes their ids
// out of the payees' remembered tags and the saved reports' tag lists. One transaction.
void DeleteTags(Data::CWDatabase& db, const QList<qint64>& ids);

}  // namespace Entities
