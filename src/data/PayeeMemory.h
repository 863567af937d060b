// Writing a payee's memory of its last entry in one go.
#pragma once

#include <QString>
#include <optional>

#include "platform/currency/Currency.h"

namespace Data {

class CWDatabase;

// The whole memory of one entry at once (the category only when given), inside the caller's
// transaction; nothing is written when the payee remembers it already, nor for an id without a
// row. Texts are stored unchanged, an empty text as empty text.
void SaveLastPayeeEntryToDB(CWDatabase& db, qint64 payeeId, std::optional<qint64> categoryId,
                            Platform::Currency amount, const QString& memo, const QString& number,
                            const QString& tags);

}  // namespace Data
