// The amount-colour rule: text bound to a money column is drawn in the debit colour when it
// holds a "-", in the credit colour otherwise.
#pragma once

#include <QColor>
#include <QString>

namespace ReportKit {

class TextItem;

// Whether a "Table.Column" field name is an amount field.
bool isAmountField(const QString& fieldName);
// The colour the item's text is drawn in, testing `text` for a minus sign.
QColor textColourFor(const TextItem& item, const QString& text);
// Items whose own text and fill colours are equal are not drawn.
bool hasEqualColours(const TextItem& item);

}  // namespace ReportKit
