// The arithmetic that amount fields accept (12+3*2, (40-2.5)/3, 2^3): our own small parser,
// no script engine. Headless, so the field's rules are tested without a widget.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>

// The three number conversions of the user's locale that evaluation relies on. They agree
// with one another: reading what writing wrote gives the value back, and writing what reading
// read gives the text back for numbers of up to 15 significant digits.
namespace AmountNumbers {

// The decimal separator of the default locale, one character.
QChar localeDecimalPoint();

// Digits with an optional leading minus and at most one decimal separator; at least one digit.
// No blanks, grouping, exponent or plus sign.
bool isNumeric(const QString& text, QChar decimalPoint);
// The value of a numeric text; 0 for anything else.
double readNumber(const QString& text, QChar decimalPoint);
// Fixed notation with at most 15 significant digits (zeros after them in a larger number), no
// grouping, no trailing zeros.
QString writeNumber(double value, QChar decimalPoint);

}  // namespace AmountNumbers

class AmountExpression {
 public:
  // The largest amount the money type holds (ten-thousandths in 64 bits), in whole units.
  static constexpr double kLargestAmount = 922337203685477.0;

  explicit AmountExpression(QChar decimalPoint = AmountNumbers::localeDecimalPoint());

  // Set by an evaluation that failed; cleared when an evaluation starts.
  bool HadError = false;
  // The value of the last successful evaluation, as number text; emptied at each check.
  QString mResult;

  // Evaluates text without changing it; true with the value in mResult.
  bool Evaluate(const QString& text);
  // The text with each bracket group replaced by its value, innermost first. A group that
  // stands next to a number or another group multiplies with it: 2(3+1) is 2*4.
  QString EvalBrackets(QString text);
  // The value of a bracket-free expression.
  double Parse(const QString& text);
  // Computes a split expression: operator i joins operand i-1 and operand i; index 0 of both
  // lists is a placeholder. Powers first, then products and quotients, then the sum.
  double Calc(QStringList operators, QStringList operands);

  // What leaving the field or pressing Return does to its text.
  struct Outcome {
    QString text;           // the field's new text
    bool replaced = false;  // an expression gave way to its value
    // The value was refused (not a finite number, beyond the money type's range, or negative
    // where negatives are not allowed): the text stays as typed and the field beeps.
    bool refused = false;
  };
  Outcome CheckExpression(const QString& text, bool allowNegative);

  // The separator put before the last two digits of a plain number typed without one
  // (1234 becomes 12.34); any other text comes back unchanged.
  static QString InsertDecimalPoint(const QString& text, QChar decimalPoint);

  static bool isOperator(QChar c);

 private:
  void fail() { HadError = true; }
  void failNonFinite() {
    HadError = true;
    mNonFinite = true;
  }
  bool checkFinite(double value) {
    if (std::isfinite(value)) return true;
    failNonFinite();
    return false;
  }
  double operandValue(const QString& operand);

  QChar mDecimalPoint;
  bool mNonFinite = false;
};
