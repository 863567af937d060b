// Registers the online bill pay windows with the window openers (the Tools menu's bill-pay
// window and the reminder editor's payee choice) and pays the transaction form's online bills
// through the account's Direct Connect connection.
#pragma once

namespace DirectConnect {
void InstallOnlineBillPayWindows();
}
