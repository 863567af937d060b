// Item names as users compare them: blanks around a name do not count, and neither does
// letter case, in any script (Unicode case folding, so "Café" and "CAFÉ" are one name).
#pragma once

#include <QString>

namespace Text {

// The form under which two names that users call the same compare equal.
QString NameKey(const QString& name);
bool SameName(const QString& a, const QString& b);

}  // namespace Text
