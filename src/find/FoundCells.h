// The find window's result list drawn straight from the found rows: a long result writes no
// cell, only the rows in sight are ever formatted, and the list's measure is told which values
// can hold a column's widest text.
#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

#include "find/TransactionSearch.h"
#include "platform/listbox/ListBoxModel.h"

class CustomListBox;

namespace Find {

// `table` the found values (the candidates are chosen newest first, as the search lists them),
// `revision` moving whenever a value may read differently, `names` what their names read as
// now, `list` the list drawn, whose font tells which texts are as wide. Each is held by
// reference and must outlive the source.
std::unique_ptr<Platform::ListCellSource> FoundCellSource(const FoundTable& table,
                                                          const quint64& revision,
                                                          const std::shared_ptr<FoundNames>& names,
                                                          const CustomListBox& list);

// Which row is which to the names shown in a text column: rows of one key show one text.
// Columns other than the number, payee, category, memo and account have none.
quint64 FoundTextKey(const FoundTable& table, const FoundValue& value, int column);
// The text of one of those columns.
QString FoundText(const FoundTable& table, const FoundValue& value, int column, FoundNames& names);

}  // namespace Find
