// The columns of a data file that hold a password: each stays on the computer it was typed on.
// A password change that leaves a file unprotected clears them, and no copy the file sends
// anywhere carries them.
#pragma once

#include <QString>
#include <QStringList>

namespace Data {

struct SecretColumn {
  const char* table;
  const char* column;
  bool askFirst;  // a sign-in the user stored deliberately (asked before it is cleared)
};

inline constexpr SecretColumn kSecretColumns[] = {
    {"OFXConnections", "Password", true},
    {"Payees", "Password", true},
    {"Accounts", "OfxPassword", true},
    {"Hollenmark", "connect_password", false},
};

// The secret columns of one table.
inline QStringList SecretColumnsOf(const QString& table) {
  QStringList out;
  for (const SecretColumn& s : kSecretColumns)
    if (table.compare(QLatin1String(s.table), Qt::CaseInsensitive) == 0)
      out.append(QLatin1String(s.column));
  return out;
}

}  // namespace Data
