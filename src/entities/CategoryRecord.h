// The category editor's logic: reading a proposed "Parent:Child" name, the form's checks, the
// save, the delete of categories and the merge of several into one. Each works on a data file
// given to it, so it runs without a window.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "data/CWDatabase.h"

namespace Entities {

// The aggregator's categories offered to a category: caption and code, "None" (-1) first.
struct AggregatorCategory {
  const char* caption;
  qint64 code;
};
const QList<AggregatorCategory>& AggregatorCategories();

// A proposed name: without ":" the name itself; "Parent:Child" the child's name with the
// parent's full name to look for (if none matches, the whole text is the name); with more
// colons no name at all.
struct CategoryPreset {
  QString name;
  std::optional<QString> parentName;
};
CategoryPreset ParseCategoryPreset(const QString& preset);

struct CategoryDraft {
  qint64 id = -1;                  // -1 new
  QString name;                    // as typed
  std::optional<qint64> parentId;  // none: top level
  bool expense = true;
  bool taxRelated = false;
  bool closed = false;
  // The aggregator code chosen; none keeps what the row holds (a code the list lacks).
  std::optional<qint64> aggregatorCode = -1;
};

enum class CategoryCheck { Ok, BlankName, ContainsColon, OwnParentOrChild, Duplicate };
// The checks in their order; the duplicate test looks for another category with the same
// name (trimmed, letter case folded) under the same parent, closed ones included.
CategoryCheck CheckCategoryDraft(Data::CWDatabase& db, const CategoryDraft& draft);
QString CategoryCheckMessage(CategoryCheck check);

// Writes the category in one transaction: the new row (answering its id) or the edited one.
// A failure has been shown, rolls back and raises Data::CWDatabaseException.
qint64 SaveCategory(Data::CWDatabase& db, const CategoryDraft& draft);

// Deletes the categories in the order given, in one transaction, and stops at the first that
// is in use or has sub-categories (after inUse(id) was told); those before it stay deleted.
// Their references that do not keep a category are cleared with them. Answers the deleted ids;
// a failure has been shown, rolls back and raises Data::CWDatabaseException.
QList<qint64> DeleteCategories(Data::CWDatabase& db, const QList<qint64>& ids,
                               const std::function<void(qint64)>& inUse);

enum class MergeCheck { Ok, TooFew, NoTarget, AncestorOfTarget };
// A merge needs two selected categories, an existing target category, and no selected
// category above the target in the tree (its sub-categories would then form a circle).
MergeCheck CheckMerge(Data::CWDatabase& db, const QList<qint64>& selected, qint64 target);
// Moves every reference to the selected categories to the target (transactions, reminders and
// their loan categories, import filters, splits, payee memory, sub-categories, budget
// transfers, saved reports' category lists), then deletes the selected categories other than
// the target and their budget amounts; one transaction. Refuses (false) what CheckMerge
// refuses. A failure has been shown, rolls back and raises Data::CWDatabaseException.
bool MergeCategories(Data::CWDatabase& db, const QList<qint64>& selected, qint64 target);

// The categories' CSV text written to the file in one piece (replacing it only once all is
// written); false after reporting a failure.
bool WriteCsvFile(const QString& path, const QString& text, const QString& method);

}  // namespace Entities
