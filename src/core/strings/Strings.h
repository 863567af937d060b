// Every user-visible text: one getter per key, returning the text for a language (empty: the
// current language of the interface), or the English default when that language has none.
// The table lives in table/*.inc, one file per initial letter of the key after "k".
#pragma once

#include <QString>
#include <vector>

namespace Strings {

#define CW_STRING(key, text) QString key(const QString& language = QString());
#include "core/strings/table/AllStrings.inc"
#undef CW_STRING

struct Entry {
  const char* key;
  const char* english;
};
// The whole table, in file order.
const std::vector<Entry>& allEntries();

// The text for an English default in a language; English when that language lacks it.
QString lookup(const char* english, const QString& language);
// The same for one keyed text of a context ("Strings", "UI"). The key tells apart texts whose
// English is equal (kEdit and kEditMenu both "Edit"), so a table may translate them apart; a
// table entry without the key serves every key of that English text.
QString lookupIn(const char* context, const char* key, const char* english,
                 const QString& language);

}  // namespace Strings
