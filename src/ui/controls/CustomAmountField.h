// The one-line field for amounts, quantities, prices and rates. It evaluates small arithmetic
// (12+3*2, (40-2.5)/3) when the user presses Return, Enter or "=", or leaves the field, strips
// currency signs and unwanted minus signs, and can insert the decimal separator before the
// last two digits. Its owner reads the text and formats it. What the user types or pastes is
// only what an amount or its arithmetic can hold: digits, the locale's separators, signs,
// operators, brackets, blanks, an exponent's "e" and currency symbols; no other letter gets
// in, and a key with Alt passes on to the window's shortcuts.
#pragma once

#include <QLineEdit>

#include "ui/controls/AmountExpression.h"

class CustomAmountField : public QLineEdit {
  Q_OBJECT

 public:
  explicit CustomAmountField(QWidget* parent = nullptr);

  // Whether the text may begin with a minus sign (a signed figure such as an opening balance).
  bool AllowNegative = false;
  // Set by an evaluation that failed or a value the field refused.
  bool HadError = false;

  // Evaluates the text without changing it; true with the value's text in mResult.
  bool Evaluate();
  // Text typed or pasted with the locale's grouping separators goes back without them (and
  // without the control character some pastes carry), the insertion point at its end; other
  // text is left as it is.
  void CleanRefusedGrouping(const QString& refused);
  // Cleans every edit the user makes, as above.
  void CleanGroupingWhenEdited();
  // Whether a character may be typed or pasted into an amount field in the current locale.
  static bool IsAmountCharacter(QChar c);

 signals:
  // Raised first on every key press; an owner sets *handled to take the key.
  void KeyDown(const QString& key, bool* handled);
  // Raised last when the field loses the focus, after the field's own work.
  void LostFocus();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

  // Evaluates the text and writes the outcome into the field; true only when an expression
  // was replaced by its value, or a value was refused (so Return does not go on to record it).
  bool CheckExpression();
  // The evaluator, for subclasses (EvalBrackets, Parse, Calc).
  AmountExpression expression() const;

  QString mResult;
};
