// The amount field's key and focus handling over its arithmetic.
#include "ui/controls/CustomAmountField.h"

#include <QKeyEvent>
#include <QLocale>
#include <QValidator>
#include <algorithm>

#include "data/preferences/Preferences.h"
#include "platform/listbox/KeyText.h"
#include "platform/services/Yield.h"
#include "ui/AmountFormat.h"

namespace {

// Refuses an edit that brings in a character no amount holds. Text the program set is left
// alone: only characters beyond those the text held before the edit count. (The field has
// taken the edit by the time it asks, so the text before it is kept here.)
class AmountCharacters : public QValidator {
 public:
  explicit AmountCharacters(QLineEdit* field) : QValidator(field) {
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { mBefore = text; });
  }
  State validate(QString& input, int&) const override {
    return foreign(input) > foreign(mBefore) ? Invalid : Acceptable;
  }

 private:
  static qsizetype foreign(const QString& text) {
    return std::count_if(text.begin(), text.end(),
                         [](QChar c) { return !CustomAmountField::IsAmountCharacter(c); });
  }
  QString mBefore;
};

}  // namespace

CustomAmountField::CustomAmountField(QWidget* parent) : QLineEdit(parent) {
  setValidator(new AmountCharacters(this));
}

bool CustomAmountField::IsAmountCharacter(QChar c) {
  if (c.isDigit() || c.isSpace() || c.category() == QChar::Symbol_Currency) return true;
  // The control character some pastes carry is cleaned away with the grouping.
  if (c == QChar(22) || QStringLiteral("+-*/^()[]{}=").contains(c)) return true;
  // The exponent of a number such as 1e308: read, and refused as too large, never lost.
  if (c == QLatin1Char('e') || c == QLatin1Char('E')) return true;
  const QLocale locale;
  return UI::GetDecimalPoint().contains(c) || UI::GetThousandsSeparator().contains(c) ||
         locale.negativeSign().contains(c) || locale.positiveSign().contains(c);
}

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
  // Alt (or Meta) with a letter is a window's shortcut; with no button to take it, it types
  // nothing here either.
  const Qt::KeyboardModifiers mods = event->modifiers();
  if ((mods & (Qt::AltModifier | Qt::MetaModifier)) && !(mods & Qt::ControlModifier) &&
      !event->text().isEmpty() && event->text().front().isPrint()) {
    event->ignore();
    return;
  }
  // The decimal key of the keypad, and a point or comma that is neither separator of the
  // locale, is the locale's decimal point: 12.5 typed under a comma locale is 12,5, never 125.
  const QString point = UI::GetDecimalPoint();
  const QString typed = event->text();
  if (!point.isEmpty() && (typed == QLatin1String(".") || typed == QLatin1String(",")) &&
      typed != point &&
      ((mods & Qt::KeypadModifier) || typed != UI::GetThousandsSeparator()) &&
      !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    insert(point);
    event->accept();
    return;
  }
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
