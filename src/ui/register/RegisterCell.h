// One cell of a register row as the register's list shows it, for the register's own files
// (its fill and its search).
#pragma once

#include <QtGlobal>

#include "platform/listbox/ListBoxModel.h"
#include "ui/register/RegisterColumnTable.h"
#include "ui/register/RegisterRows.h"

namespace UI {

// `balanceDecimals` (when not below 0) are those the walk's balances show with. A column of
// one text shows the row's text the column table gives it.
void makeRegisterCell(const Register::RegisterRow& row, const RegisterColumns& c, int col,
                      qint64 balanceDecimals, Platform::ListCell& out);

}  // namespace UI
