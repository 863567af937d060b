/*
 * Trims and case-folds names, so sameness becomes plain equality of keys.
 */
#include "core/text/NameCompare.h"

namespace Text {

QString NameKey(const QString& name) { return name.trimmed().toCaseFolded(); }

bool SameName(const QString& a, const QString& b) { return NameKey(a) == NameKey(b); }

}  // namespace Text
