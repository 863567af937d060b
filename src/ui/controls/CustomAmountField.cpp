// The amount field's key and focus handling over its arithmetic.
#include "ui/controls/CustomAmountField.h"

#include <QKeyEvent>

#include "data/preferences/Preferences.h"
#include "platform/listbox/KeyText.h"
#include "platform/services/Yield.h"
#include "ui/AmountFormat.h"

CustomAmountField::CustomAmountField(QWidget* parent) : QLineEdit(parent) {}

AmountExpression CustomAmountField::expression() const { return AmountExpression(); }

void CustomAmountField::CleanRefusedGrouping(const QString& refused) {
  const QString group = UI::GetThousandsSeparator();
  if (group.isEmpty() || !refused.contains(group)) return;
  QString text = refused;
  text.remove(group);
  text.remove(QChar(22));
  setText(text);
  setCursorPosition(int(text.size()));
  deselect();
}

void CustomAmountField::CleanGroupingWhenEdited() {
  connect(this, &QLineEdit::textEdited, this, &CustomAmountField::CleanRefusedGrouping);
}

bool CustomAmountField::Evaluate() {
  AmountExpression evaluator = expression();
  const bool ok = evaluator.Evaluate(text());
  HadError = evaluator.HadError;
  if (ok) mResult = evaluator.mResult;
  return ok;
}

bool CustomAmountField::CheckExpression() {
  AmountExpression evaluator = expression();
  const auto outcome = evaluator.CheckExpression(text(), AllowNegative);
  mResult = evaluator.mResult;
  if (!text().trimmed().isEmpty()) HadError = evaluator.HadError;
  if (outcome.text != text()) setText(outcome.text);
  if (outcome.replaced) setCursorPosition(int(outcome.text.size()));
  if (outcome.refused) Platform::beep();
  return outcome.replaced || outcome.refused;
}

void CustomAmountField::keyPressEvent(QKeyEvent* event) {
  const QString key = Platform::keyText(event);
  bool handled = false;
  emit KeyDown(key, &handled);
  if (handled) {
    event->accept();
    return;
  }
  const int code = Platform::keyCode(key);
  if (code == Platform::Keys::Enter || code == Platform::Keys::Return ||
      key == QLatin1String("=")) {
    if (CheckExpression()) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void CustomAmountField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The field's own context menu takes the focus only for a moment.
  if (event->reason() != Qt::PopupFocusReason) {
    CheckExpression();
    const QString point = UI::GetDecimalPoint();
    if (Preferences::AutoInsertDecimalPoint && !point.isEmpty()) {
      const QString inserted = AmountExpression::InsertDecimalPoint(text(), point.front());
      if (inserted != text()) setText(inserted);
    }
  }
  emit LostFocus();
}
