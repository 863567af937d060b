#include "importexport/QifReading.h"

#include <QHash>
#include <cmath>

#include "importexport/CsvImport.h"
#include "platform/services/Clock.h"

namespace ImportExport::QIFImport {

qint64 GetCorrectCentury(qint64 year) {
  return CSVImport::GetCorrectCentury(year, Platform::Clock::today().year());
}

namespace {

bool asciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Digits, "-" and at most one decimal point ".", by the file's separator or the rightmost one.
QString cleanNumber(QStringView value, std::optional<QChar> fileDecimal) {
  QString kept;
  for (QChar c : value)
    if (asciiDigit(c) || c == u'-' || c == u'.' || c == u',') kept += c;
  QChar decimal = fileDecimal.value_or(QChar());
  if (!fileDecimal) {
    const qsizetype at = qMax(kept.lastIndexOf(u'.'), kept.lastIndexOf(u','));
    if (at >= 0) decimal = kept[at];
  }
  // The rightmost decimal separator stays; every other separator is grouping.
  const qsizetype point = decimal.isNull() ? -1 : kept.lastIndexOf(decimal);
  QString out;
  for (qsizetype i = 0; i < kept.size(); ++i) {
    const QChar c = kept[i];
    if (c == u'.' || c == u',') {
      if (i == point) out += u'.';
    } else {
      out += c;
    }
  }
  return out;
}

// Whole part and fraction of a price, each cut to a whole number as the readers do.
qint64 wholeNumber(QStringView text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? qint64(std::trunc(v)) : 0;
}

}  // namespace

std::optional<Currency> GetDoubleFromFraction(QStringView text) {
  const qsizetype slash = text.indexOf(u'/');
  if (slash < 0) return std::nullopt;
  QStringView rest = text.mid(slash + 1);
  if (const qsizetype next = rest.indexOf(u'/'); next >= 0) rest = rest.left(next);
  const qint64 numerator = wholeNumber(text.left(slash)), denominator = wholeNumber(rest);
  if (denominator == 0) return std::nullopt;
  return Currency::fromDouble(double(numerator) / double(denominator));
}

std::optional<Currency> readAmount(QStringView value, std::optional<QChar> fileDecimal) {
  const QString cleaned = cleanNumber(value, fileDecimal);
  bool anyDigit = false;
  for (QChar c : cleaned) anyDigit = anyDigit || asciiDigit(c);
  if (!anyDigit) return Currency();
  // A sign anywhere but in front ("45.00-", "1-2") makes no number.
  if (cleaned.lastIndexOf(u'-') > 0) return std::nullopt;
  bool ok = false;
  const double v = cleaned.toDouble(&ok);
  if (!ok || !std::isfinite(v) || std::fabs(v) > 9.0e14) return std::nullopt;
  return Currency::fromDouble(v);
}

std::optional<Currency> readPrice(QStringView value, std::optional<QChar> fileDecimal) {
  const QStringView t = value.trimmed();
  const qsizetype slash = t.indexOf(u'/');
  if (slash < 0) return readAmount(t, fileDecimal);
  // "W N/D": the fraction is the last blank-separated word; "N/D" alone has no whole part.
  const qsizetype blank = t.left(slash).lastIndexOf(u' ');
  const QStringView wholeText = blank < 0 ? QStringView() : t.left(blank);
  const auto fraction = GetDoubleFromFraction(t.mid(blank + 1));
  if (!fraction) return std::nullopt;
  const auto whole = readAmount(wholeText, fileDecimal);
  if (!whole) return std::nullopt;
  return whole->count() < 0 ? *whole - *fraction : *whole + *fraction;
}

QString amountKeyText(Currency amount) {
  const qint64 count = amount.count();
  const quint64 magnitude = count < 0 ? quint64(0) - quint64(count) : quint64(count);
  QString text = QString::number(magnitude / 10000);
  if (const quint64 fraction = magnitude % 10000; fraction != 0) {
    QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QChar(u'0'));
    while (digits.endsWith(u'0')) digits.chop(1);
    text += u'.' + digits;
  }
  return count < 0 ? u'-' + text : text;
}

QString negatedAmountText(const QString& text) {
  return text.startsWith(u'-') ? text.mid(1) : u'-' + text;
}

QStringList amountTexts(const QStringList& lines) {
  QStringList out;
  for (const QString& raw : lines) {
    const QStringView line = QStringView(raw).trimmed();
    if (line.isEmpty()) continue;
    const QChar code = line.front().toUpper();
    if (code != u'T' && code != u'U' && code != u'$' && code != u'I' && code != u'Q' &&
        code != u'O')
      continue;
    const QStringView value = line.mid(1);
    bool digit = false;
    for (QChar c : value) digit = digit || asciiDigit(c);
    if (digit) out << value.toString();
  }
  return out;
}

QString splitValue(const SplitEntry& entry, QChar marker) {
  for (qsizetype i = entry.size() - 1; i >= 0; --i)
    if (entry[i].marker == marker) return entry[i].value;
  return entry.isEmpty() ? QString() : entry.front().value;
}

bool hasSplitLine(const SplitEntry& entry, QChar marker) {
  for (const SplitLine& l : entry)
    if (l.marker == marker) return true;
  return false;
}

void QIFRecordState::reset() {
  dateText.clear();
  checkNumber.clear();
  actionName.clear();
  payee.clear();
  memo.clear();
  amount = Currency();
  category.clear();
  tagNames.clear();
  cleared = false;
  securityName.clear();
  price = quantity = commission = Currency();
  splitParts.clear();
  splitTags.clear();
  splitStarted = false;
  opener = QChar();
  unreadable = false;
  firstLine = -1;
}

QStringList tagNamesOf(const QString& text) {
  QStringList out;
  for (const QString& piece : text.split(u'-')) {
    const QString name = piece.trimmed();
    if (!name.isEmpty()) out << name;
  }
  return out;
}

bool IsAccount(QStringView field) {
  return field.size() >= 2 && field.front() == u'[' && field.back() == u']';
}

namespace {

// The category text of an "L" or "S" value: the text before the first "/", a bracketed account
// name trimmed inside its brackets; tagText gets what follows the "/".
QString categoryText(QStringView value, QString* tagText) {
  QStringView v = value.trimmed();
  QString category;
  if (const qsizetype slash = v.indexOf(u'/'); slash >= 0) {
    if (tagText) *tagText = v.mid(slash + 1).toString();
    category = v.left(slash).toString();
  } else {
    category = v.toString();
  }
  if (IsAccount(category))
    category = u'[' + QStringView(category).mid(1, category.size() - 2).trimmed().toString() + u']';
  return category;
}

void readInto(Currency& field, QIFRecordState& record, QStringView value,
              std::optional<QChar> fileDecimal) {
  const auto a = readAmount(value, fileDecimal);
  if (!a) record.unreadable = true;
  field = a.value_or(Currency());
}

// More than four date groups: the line is dropped, as the record reader drops it.
bool tooManyDateGroups(QStringView value) {
  int boundaries = 0;
  for (qsizetype i = 0; i + 1 < value.size(); ++i)
    if (!asciiDigit(value[i]) && value[i] != u' ') ++boundaries;
  return boundaries >= 4;
}

}  // namespace

void ApplyQIFLineCode(QIFRecordState& r, QChar letter, QStringView value, qint64 accountType,
                      const QString& accountName, std::optional<QChar> fileDecimal) {
  const QChar code = letter.toLower();
  const bool investment = accountType == 6;
  auto openSplit = [&r](QChar c) {
    if (!r.splitStarted || r.opener == c) {
      r.splitParts.append(SplitEntry());
      r.splitTags.append(QString());
      r.opener = c;
      r.splitStarted = true;
    }
  };
  switch (code.unicode()) {
    case u'd':
      if (!tooManyDateGroups(value)) r.dateText = value.toString();
      break;
    case u'c':
      r.cleared = true;
      break;
    case u'y':
      r.securityName = value.trimmed().toString();
      break;
    case u'i':
      readInto(r.price, r, value, fileDecimal);
      break;
    case u'q':
      readInto(r.quantity, r, value, fileDecimal);
      break;
    case u'o':
      readInto(r.commission, r, value, fileDecimal);
      break;
    case u's': {
      openSplit(u's');
      QString tags;
      const QString category = categoryText(value, &tags);
      if (value.contains(u'/')) r.splitTags.back() = tags;
      r.splitParts.back().append({u'C', category});
      break;
    }
    case u'e':
      openSplit(u'e');
      r.splitParts.back().append({u'M', value.trimmed().toString()});
      break;
    case u'$': {
      if (investment) break;
      openSplit(u'$');
      const auto a = readAmount(value, fileDecimal);
      if (!a) r.unreadable = true;
      r.splitParts.back().append({u'A', amountKeyText(a.value_or(Currency()))});
      break;
    }
    case u'l': {
      QString tags;
      const QString category = categoryText(value, &tags);
      if (value.contains(u'/')) r.tagNames = tagNamesOf(tags);
      const QString own = u'[' + accountName + u']';
      r.category = category.compare(own, Qt::CaseInsensitive) == 0 ? QString() : category;
      break;
    }
    case u'n':
      (investment ? r.actionName : r.checkNumber) = value.trimmed().toString();
      break;
    case u'p':
      r.payee = value.trimmed().toString();
      break;
    case u't':
      readInto(r.amount, r, value, fileDecimal);
      break;
    case u'm':
      r.memo = value.trimmed().toString();
      break;
    default:
      break;
  }
}

namespace {

enum class Sign { Negative, Positive, Kept };
struct ActionRow {
  qint64 code;
  Sign sign;
  bool flip;
};

const QHash<QString, ActionRow>& actionTable() {
  static const QHash<QString, ActionRow> table = [] {
    QHash<QString, ActionRow> t;
    auto add = [&t](std::initializer_list<const char*> words, ActionRow row) {
      for (const char* w : words) t.insert(QString::fromLatin1(w).toLower(), row);
    };
    add({"Buy", "BuyX", "Kauf", "KaufX"}, {0, Sign::Negative, true});
    add({"Sell", "SellX", "Verkauf", "VerkaufX"}, {1, Sign::Positive, true});
    add({"CvrShrt", "CvrShrtX"}, {5, Sign::Negative, true});
    add({"ShtSell"}, {4, Sign::Positive, true});
    add({"ShrsIn", "Aktzu"}, {10, Sign::Negative, true});
    add({"ShrsOut", "Aktab"}, {11, Sign::Positive, true});
    add({"ReinvDiv", "ReinvLG", "ReinvInt", "ReinvMd", "ReinvSh", "ReinvSG", "Reinvzin"},
        {3, Sign::Negative, true});
    add({"Div", "DivX", "CGLong", "CGLongX", "CGMid", "CGMidX", "CGShort", "CGShortX", "K.gewsp",
         "K.gewspX", "Kapgew", "KapgewX", "Int", "IntX", "IntInc", "IntIncX", "MiscInc",
         "MiscIncX", "RtrnCap", "RtrnCapX"},
        {2, Sign::Kept, true});
    add({"MargInt", "MargIntX", "MiscExp", "MiscExpX", "XOut", "WithDrwX"},
        {6, Sign::Negative, false});
    add({"Cash"}, {-1, Sign::Kept, false});
    add({"XIn", "ContribX"}, {7, Sign::Positive, false});
    return t;
  }();
  return table;
}

}  // namespace

std::optional<InvestmentAction> investmentAction(QStringView word, Currency amount,
                                                 QStringView category) {
  const auto it = actionTable().constFind(word.toString().toLower());
  if (it == actionTable().constEnd()) return std::nullopt;
  InvestmentAction a;
  a.code = it->code >= 0 ? it->code : (amount.count() <= 0 ? 6 : 7);
  a.amount = amount;
  if (it->sign == Sign::Negative && amount.count() > 0) a.amount = -amount;
  if (it->sign == Sign::Positive && amount.count() < 0) a.amount = -amount;
  if (it->flip && IsAccount(category)) a.amount = -a.amount;
  return a;
}

bool isStockSplit(QStringView word) {
  return word.compare(u"StkSplit", Qt::CaseInsensitive) == 0 ||
         word.compare(u"AktSplit", Qt::CaseInsensitive) == 0;
}

std::optional<QDate> recordDate(const QString& dateText, QStringView order) {
  const auto o = CSVImport::dateOrderFromTag(order);
  if (!o || dateText.trimmed().isEmpty()) return std::nullopt;
  return CSVImport::readDate(dateText, *o, Platform::Clock::today().year());
}

}  // namespace ImportExport::QIFImport
