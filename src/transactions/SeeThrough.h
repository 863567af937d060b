// The see-through state of an entry form over a register row, shared by the transaction and the
// investment forms: the form's fields hidden and its host faded so the rows beneath show, then
// everything that was showing brought back and the host opaque again.
#pragma once

#include <QList>

class QWidget;

namespace Transactions {

struct SeeThroughParts {
  QList<QWidget*> fields;         // hidden and shown again together
  QList<QWidget*> dialogOnly;     // among `fields`, shown again only outside the inline host
  bool rateCaptionInline = true;  // the rate's caption shows again in the inline host
  QWidget* accountLabel = nullptr;
  QWidget* accountPopup = nullptr;
  QWidget* rateLabel = nullptr;
  QWidget* rateField = nullptr;
  QWidget* reconciledLabel = nullptr;
  QWidget* clearedBox = nullptr;
};

// What the form showed before it turned see-through.
struct SeeThroughState {
  bool transparent = false;
  bool hasSourceAccount = false;
  bool hasRate = false;
  bool hasReconcile = false;
};

// Turns the form (inside `host`) see-through, or back when it is. Nothing without a host.
void ToggleSeeThrough(QWidget* host, QWidget* form, const SeeThroughParts& parts, bool inlineHost,
                      SeeThroughState& state);

}  // namespace Transactions
