// The see-through toggle of the entry forms.
#include "transactions/SeeThrough.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace Transactions {

// The direction comes from the opacity of the host's effect, not from state.transparent, and a
// host without an effect counts as opaque.
void ToggleSeeThrough(QWidget* host, QWidget* form, const SeeThroughParts& parts, bool inlineHost,
                      SeeThroughState& state) {
  if (!host) return;
  // The inline host is a child of the register's window, so its opacity is a paint effect.
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(host->graphicsEffect());
  const qreal opacity = effect ? effect->opacity() : 1.0;
  QWidget* status = nullptr;
  if (opacity == 1.0) {
    for (QWidget* w : parts.fields) w->hide();
    // Read before these controls are hidden, since the way back shows them by these flags. The
    // fields are hidden already, so a control listed there would read as not shown. isVisibleTo
    // answers relative to the form, even while the form itself is hidden.
    state.hasSourceAccount = parts.accountPopup->isVisibleTo(form);
    state.hasRate = parts.rateField->isVisibleTo(form);
    state.hasReconcile = parts.reconciledLabel->isVisibleTo(form);
    if (state.hasSourceAccount) {
      parts.accountLabel->hide();
      parts.accountPopup->hide();
    }
    if (state.hasRate) {
      parts.rateLabel->hide();
      parts.rateField->hide();
    }
    status = state.hasReconcile ? parts.reconciledLabel : parts.clearedBox;
    status->hide();
    state.transparent = true;
    auto* see = new QGraphicsOpacityEffect(host);
    see->setOpacity(0.4);
    // The host takes ownership of the effect.
    host->setGraphicsEffect(see);
    return;
  }
  for (QWidget* w : parts.fields)
    if (!inlineHost || !parts.dialogOnly.contains(w)) w->show();
  if (state.hasSourceAccount) {
    parts.accountLabel->show();
    parts.accountPopup->show();
  }
  if (state.hasRate) {
    if (!inlineHost || parts.rateCaptionInline) parts.rateLabel->show();
    parts.rateField->show();
  }
  status = state.hasReconcile ? parts.reconciledLabel : parts.clearedBox;
  status->show();
  state.transparent = false;
  // Clearing the effect deletes it, and the next call then reads opacity 1.0 and fades again.
  host->setGraphicsEffect(nullptr);
}

}  // namespace Transactions
