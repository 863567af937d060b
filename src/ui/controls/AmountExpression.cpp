// Evaluation of amount-field arithmetic and the field's rules for what its text becomes.
#include "ui/controls/AmountExpression.h"

#include <vector>

#include "platform/format/NumberFormat.h"

namespace AmountNumbers {

QChar localeDecimalPoint() {
  const QString& point = Platform::currentNumberSymbols().decimalPoint;
  return point.isEmpty() ? QChar(u'.') : point.front();
}

bool isNumeric(const QString& text, QChar decimalPoint) {
  int digits = 0;
  bool point = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c >= u'0' && c <= u'9') {
      ++digits;
    } else if (c == decimalPoint && !point) {
      point = true;
    } else if (!(c == u'-' && i == 0)) {
      return false;
    }
  }
  return digits > 0;
}

double readNumber(const QString& text, QChar decimalPoint) {
  if (!isNumeric(text, decimalPoint)) return 0;
  QString plain = text;
  plain.replace(decimalPoint, u'.');
  return plain.toDouble();
}

QString writeNumber(double value, QChar decimalPoint) {
  if (!std::isfinite(value)) return QString::number(value);
  // First to 15 significant digits, so float noise (0.1+0.2) disappears; then fixed notation
  // with no more decimals than those digits leave, and at most 10, so a result such as
  // 0.3-0.1-0.2 is 0 rather than a tiny negative.
  const QString scientific = QString::number(value, 'e', 14);
  const double rounded = scientific.toDouble();
  const int exponent = scientific.mid(scientific.indexOf(u'e') + 1).toInt();
  if (exponent >= 15) {
    // Fixed notation would write the double's binary noise as digits: the 15 significant
    // digits, then zeros.
    QString digits = scientific.left(scientific.indexOf(u'e'));
    const bool negative = digits.startsWith(u'-');
    digits.remove(u'-').remove(u'.');
    digits += QString(exponent + 1 - digits.size(), u'0');
    return negative ? u'-' + digits : digits;
  }
  const int decimals = std::clamp(14 - exponent, 0, 10);
  QString text = QString::number(rounded, 'f', decimals);
  if (text.contains(u'.')) {
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
  }
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  text.replace(u'.', decimalPoint);
  return text;
}

}  // namespace AmountNumbers

using namespace AmountNumbers;

AmountExpression::AmountExpression(QChar decimalPoint) : mDecimalPoint(decimalPoint) {}

bool AmountExpression::isOperator(QChar c) {
  return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'^';
}

bool AmountExpression::Evaluate(const QString& input) {
  HadError = false;
  mNonFinite = false;
  QString text = input.trimmed();
  text.replace(u'[', u'(').replace(u'{', u'(').replace(u']', u')').replace(u'}', u')');
  while (!text.isEmpty() && isOperator(text.back())) text.chop(1);
  if (text.count(u'(') != text.count(u')')) {
    fail();
    return false;
  }
  const QString flat = EvalBrackets(text);
  if (HadError) return false;
  const double value = Parse(flat);
  if (HadError || !checkFinite(value)) return false;
  if (std::fabs(value) > kLargestAmount) {
    // The money type cannot hold it; the field would show a figure no account can take.
    failNonFinite();
    return false;
  }
  mResult = writeNumber(value, mDecimalPoint);
  return true;
}

QString AmountExpression::EvalBrackets(QString text) {
  auto joinsAProduct = [this](QChar c) { return c.isDigit() || c == mDecimalPoint; };
  while (text.contains(u'(')) {
    const qsizetype close = text.indexOf(u')');
    const qsizetype open = close < 0 ? -1 : text.lastIndexOf(u'(', close);
    if (open < 0) {  // a closing bracket before every opening one
      fail();
      return text;
    }
    const double value = Parse(text.mid(open + 1, close - open - 1));
    if (HadError || !checkFinite(value)) return text;
    QString valueText = writeNumber(value, mDecimalPoint);
    // A number or group written against a bracket multiplies with it.
    if (open > 0 && (joinsAProduct(text[open - 1]) || text[open - 1] == u')'))
      valueText.prepend(u'*');
    if (close + 1 < text.size() && (joinsAProduct(text[close + 1]) || text[close + 1] == u'('))
      valueText.append(u'*');
    text.replace(open, close - open + 1, valueText);
  }
  return text;
}

double AmountExpression::Parse(const QString& text) {
  if (text.isEmpty()) {
    fail();
    return 0;
  }
  QStringList operators{QString(), QStringLiteral("+")};
  QStringList operands{QString()};
  QString current(text.front());
  QChar previous;  // null: none yet
  for (qsizetype i = 1; i < text.size(); ++i) {
    QChar c = text[i];
    if (!previous.isNull() && isOperator(previous)) {
      if (c == u'-') {  // a minus right after an operator starts a negative operand
        current = QStringLiteral("-");
        c = QChar();
      } else if (isOperator(c)) {
        fail();
        return 0;
      }
    }
    if (!c.isNull() && isOperator(c)) {
      operands << current;
      operators << QString(c);
      current.clear();
    } else if (!c.isNull()) {
      current += c;
    }
    previous = c;
  }
  if (!isNumeric(current.trimmed(), mDecimalPoint)) {
    fail();
    return 0;
  }
  operands << current;
  return Calc(operators, operands);
}

double AmountExpression::operandValue(const QString& operand) {
  const QString trimmed = operand.trimmed();
  if (!isNumeric(trimmed, mDecimalPoint)) {
    fail();
    return 0;
  }
  return readNumber(trimmed, mDecimalPoint);
}

double AmountExpression::Calc(QStringList operators, QStringList operands) {
  if (operators.size() != operands.size() || operands.size() < 2) {
    fail();
    return 0;
  }
  std::vector<QChar> ops;
  std::vector<double> values;
  for (qsizetype i = 0; i < operands.size(); ++i) {
    ops.push_back(operators[i].isEmpty() ? QChar() : operators[i].front());
    values.push_back(i == 0 ? 0 : operandValue(operands[i]));
  }
  if (HadError) return 0;

  // One pass per precedence level, left to right; operator i joins values i-1 and i.
  auto reduce = [&](auto applies, auto apply) {
    for (size_t i = 2; i < ops.size();) {
      if (!applies(ops[i])) {
        ++i;
        continue;
      }
      values[i - 1] = apply(ops[i], values[i - 1], values[i]);
      if (!checkFinite(values[i - 1])) return false;
      ops.erase(ops.begin() + qsizetype(i));
      values.erase(values.begin() + qsizetype(i));
    }
    return true;
  };
  if (!reduce([](QChar op) { return op == u'^'; },
              [](QChar, double a, double b) { return std::pow(a, b); }))
    return 0;
  if (!reduce([](QChar op) { return op == u'*' || op == u'/'; },
              [](QChar op, double a, double b) { return op == u'*' ? a * b : a / b; }))
    return 0;

  double sum = 0;
  for (size_t i = 1; i < ops.size(); ++i) {
    if (ops[i] == u'+') {
      sum += values[i];
    } else if (ops[i] == u'-') {
      sum -= values[i];
    } else {
      fail();
      return 0;
    }
  }
  if (!checkFinite(sum)) return 0;
  return sum;
}

AmountExpression::Outcome AmountExpression::CheckExpression(const QString& text,
                                                            bool allowNegative) {
  Outcome outcome;
  const QString trimmed = text.trimmed();
  mResult.clear();
  if (trimmed.isEmpty()) {
    outcome.text = text;
    return outcome;
  }
  Evaluate(trimmed);
  const bool negativeRefused = !mResult.isEmpty() && !allowNegative && mResult.startsWith(u'-');
  if (isNumeric(trimmed, mDecimalPoint) && !mNonFinite) {
    outcome.text = trimmed;
  } else if (mNonFinite || negativeRefused) {
    // Dropping the sign or showing "inf" would put a wrong figure in the field unnoticed.
    HadError = true;
    outcome.text = text;
    outcome.refused = true;
    return outcome;
  } else if (mResult.isEmpty()) {
    QString rest = trimmed;
    for (int i = 0; i < 5; ++i) {
      if (!rest.isEmpty() && !isNumeric(rest.left(1), mDecimalPoint)) rest.remove(0, 1);
    }
    outcome.text = rest;
  } else {
    outcome.text = mResult;
    outcome.replaced = true;
  }
  if (!allowNegative && outcome.text.startsWith(u'-')) outcome.text.remove(0, 1);
  return outcome;
}

QString AmountExpression::InsertDecimalPoint(const QString& text, QChar decimalPoint) {
  // Only a plain number: inserting a separator into an expression kept as typed would
  // change what it says.
  if (text.contains(decimalPoint) || text.size() <= 2 || !isNumeric(text, decimalPoint))
    return text;
  if (text.startsWith(u'-') && text.size() <= 3) return text;
  return text.left(text.size() - 2) + decimalPoint + text.right(2);
}
