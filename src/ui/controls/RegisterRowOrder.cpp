// The register's row order and amount colours on plain values.
#include "ui/controls/RegisterRowOrder.h"

#include <QMetaType>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/currency/Currency.h"

namespace RegisterRowOrder {

namespace {

// Returns a pointer into the variant's own storage, or null when it holds another type. No copy is
// made, so the pointer serves only while the variant lives unchanged.
const QString* stringIn(const QVariant& value) {
  return value.metaType().id() == QMetaType::QString
             ? static_cast<const QString*>(value.constData())
             : nullptr;
}

// Plain letters take the short way. Others map one unit to one code point, so a text keeps its
// length in units, which rankUpper relies on when it reserves its buffers.
char32_t upper(char16_t c) {
  if (c < 128) return c >= u'a' && c <= u'z' ? char32_t(c - 32) : char32_t(c);
  return QChar::toUpper(char32_t(c));
}

// A NaN compares false with everything and would break a sort's ordering, so it counts as zero, as
// infinities do.
double finiteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

// The first match wins where kinds share a column number: with date and payee both at 0, column 0
// sorts by date. A column that matches nothing gets None.
Rule ruleFor(const Columns& c, qint64 column) {
  if (column == c.date) return Rule::Date;
  if (column == c.cleared) return Rule::Status;
  if (column == c.withdrawal || column == c.deposit) return Rule::Amount;
  if (column == c.number) return Rule::Number;
  if (column == c.payee || column == c.category || column == c.memo) return Rule::Text;
  return Rule::None;
}

// Spaces around the number are ignored, and value may be null when only the answer matters, as in
// cellColor. On false, value is left untouched.
bool readsAsNumber(QStringView text, double* value) {
  const QStringView t = text.trimmed();
  // Most check numbers are a few digits; those need no general parse.
  qsizetype i = 0;
  const bool negative = !t.isEmpty() && t[0] == u'-';
  if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) i = 1;
  // Fifteen digits fit a qint64 and are held exactly by a double, so this path neither overflows
  // nor rounds. A lone sign has no digits left and falls through to the general parse, as does
  // "12.5", which stops at the point.
  if (t.size() > i && t.size() - i <= 15) {
    qint64 digits = 0;
    qsizetype j = i;
    for (; j < t.size() && t[j] >= u'0' && t[j] <= u'9'; ++j)
      digits = digits * 10 + (t[j].unicode() - u'0');
    if (j == t.size()) {
      if (value) *value = double(negative ? -digits : digits);
      return true;
    }
  }
  bool ok = false;
  const double parsed = t.toDouble(&ok);
  if (!ok || !std::isfinite(parsed)) return false;
  if (value) *value = parsed;
  return true;
}

// Case is ignored, with no locale rules. A text that is the beginning of another sorts first:
// "Rent" comes before "RENTAL".
int compareUpper(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  const char16_t* pa = a.utf16();
  const char16_t* pb = b.utf16();
  for (qsizetype i = 0; i < n; ++i) {
    // Equal units need no upper-casing, which spares the lookup along a shared beginning.
    if (pa[i] == pb[i]) continue;
    const char32_t ua = upper(pa[i]), ub = upper(pb[i]);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Gives each text a dense rank, equal texts sharing one: "b", "A", "a" become 1, 0, 0. Comparing
// two ranks then answers as compareUpper would for the texts.
std::vector<qint64> rankUpper(const std::vector<QStringView>& texts) {
  // Upper-cased unit by unit as compareUpper does, in one buffer; compared as sequences, which
  // orders them as compareUpper orders the texts. A unit of the basic plane stays in it, so the
  // upper-cased texts are compared as UTF-16 texts, the fast way; a unit that did not would be
  // compared as a code point.
  size_t length = 0;
  for (const QStringView t : texts) length += size_t(t.size());
  std::vector<char16_t> units;
  units.reserve(length);
  std::vector<size_t> start(texts.size() + 1, 0);
  bool basic = true;
  // Stops at the first text that leaves the basic plane; units and start are then incomplete and
  // the wide pass below fills start again.
  for (size_t i = 0; i < texts.size() && basic; ++i) {
    for (const QChar c : texts[i]) {
      const char32_t u = upper(c.unicode());
      basic = basic && u <= 0xFFFF;
      units.push_back(char16_t(u));
    }
    start[i + 1] = units.size();
  }
  std::vector<int> order(texts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  std::vector<qint64> ranks(texts.size());
  const auto rankBy = [&](const auto& upperOf) {
    // The sort need not be stable: texts that compare equal receive the same rank whatever order
    // they land in.
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return upperOf(size_t(a)) < upperOf(size_t(b)); });
    qint64 rank = 0;
    for (size_t k = 0; k < order.size(); ++k) {
      if (k > 0 && upperOf(size_t(order[k - 1])) != upperOf(size_t(order[k]))) ++rank;
      ranks[size_t(order[k])] = rank;
    }
  };
  if (basic) {
    rankBy([&](size_t i) { return QStringView(units.data() + start[i], start[i + 1] - start[i]); });
    return ranks;
  }
  std::vector<char32_t> wide;
  wide.reserve(length);
  for (size_t i = 0; i < texts.size(); ++i) {
    for (const QChar c : texts[i]) wide.push_back(upper(c.unicode()));
    start[i + 1] = wide.size();
  }
  rankBy([&](size_t i) {
    return std::u32string_view(wide.data() + start[i], start[i + 1] - start[i]);
  });
  return ranks;
}

// Unlike the text columns, this comparison is case-sensitive. Two strings are compared in place;
// any other type is converted to text first.
int compareTagTexts(const QVariant& a, const QVariant& b) {
  const QString* sa = stringIn(a);
  const QString* sb = stringIn(b);
  if (sa && sb) return QStringView(*sa).compare(QStringView(*sb));
  return QString::compare(sa ? *sa : a.toString(), sb ? *sb : b.toString());
}

// The type is checked before each cast, since constData is untyped. Text that is no number, and a
// value that cannot be converted, count as 0.
double tagNumber(const QVariant& tag) {
  switch (tag.metaType().id()) {
    case QMetaType::Double:
      return finiteOrZero(*static_cast<const double*>(tag.constData()));
    case QMetaType::LongLong:
      return double(*static_cast<const qlonglong*>(tag.constData()));
    case QMetaType::Int:
      return double(*static_cast<const int*>(tag.constData()));
    case QMetaType::QString: {
      double value = 0;
      return readsAsNumber(*static_cast<const QString*>(tag.constData()), &value) ? value : 0.0;
    }
    default:
      break;
  }
  // The type's id is registered at run time, so it cannot be a case label above.
  if (tag.metaType() == QMetaType::fromType<Platform::Currency>())
    return static_cast<const Platform::Currency*>(tag.constData())->toDouble();
  bool ok = false;
  const double value = tag.toDouble(&ok);
  return ok ? finiteOrZero(value) : 0.0;
}

// Kept apart from tagNumber so that large ids don't pass through a double, which is exact only up
// to 2^53. Text that is not a whole number gives 0.
qint64 tagInteger(const QVariant& tag) {
  switch (tag.metaType().id()) {
    case QMetaType::LongLong:
      return *static_cast<const qlonglong*>(tag.constData());
    case QMetaType::Int:
      return *static_cast<const int*>(tag.constData());
    case QMetaType::QString:
      return static_cast<const QString*>(tag.constData())->trimmed().toLongLong();
    default:
      break;
  }
  bool ok = false;
  const qlonglong value = tag.toLongLong(&ok);
  return ok ? value : 0;
}

// An invalid variant matches nothing, not even an empty text, though its toString is empty.
bool tagIs(const QVariant& tag, QStringView text) {
  if (const QString* s = stringIn(tag)) return QStringView(*s) == text;
  return tag.isValid() && tag.toString() == text;
}

// "123;45" gives {123, 45} and "123" gives {123, 0}. In "reminder;7" the letters make the first
// half 0, giving {0, 7}, so such rows are told apart by the second half.
TieKey tieKey(const QVariant& tag) {
  const QString* s = stringIn(tag);
  if (!s) return {tagInteger(tag), 0};
  // "123", "123;45" or "reminder;7": the digits before the ";" and those after it.
  const auto digits = [](QStringView t) {
    t = t.trimmed();
    qint64 value = 0;
    const bool negative = t.startsWith(u'-');
    for (qsizetype i = negative || t.startsWith(u'+') ? 1 : 0; i < t.size(); ++i) {
      if (t[i] < u'0' || t[i] > u'9') return qint64(0);
      value = value * 10 + (t[i].unicode() - u'0');
    }
    return negative ? -value : value;
  };
  const QStringView text(*s);
  const qsizetype semicolon = text.indexOf(u';');
  if (semicolon < 0) return {digits(text), 0};
  return {digits(text.left(semicolon)), digits(text.mid(semicolon + 1))};
}

bool isProjectedTag(const QVariant& tag) {
  const QString* s = stringIn(tag);
  return s && s->startsWith(QLatin1String("reminder;"), Qt::CaseInsensitive);
}

// The id decides first and the part only between equal ids: "123;2" comes before "123;10", as
// numbers rather than as text.
int compareIds(const QVariant& rowTag1, const QVariant& rowTag2) {
  const TieKey a = tieKey(rowTag1), b = tieKey(rowTag2);
  if (a.id != b.id) return a.id < b.id ? -1 : 1;
  return a.part < b.part ? -1 : a.part > b.part ? 1 : 0;
}

// Texts that are no number, empty ones included, come before numbers and tie with each other.
// Fractions are dropped, so 12.3 and 12.9 tie as well.
int compareNumbersOnOneDate(QStringView number1, QStringView number2) {
  double value1 = 0, value2 = 0;
  const bool numeric1 = readsAsNumber(number1, &value1);
  const bool numeric2 = readsAsNumber(number2, &value2);
  if (numeric1 != numeric2) return numeric1 ? 1 : -1;
  if (!numeric1) return 0;
  const double whole1 = std::trunc(value1), whole2 = std::trunc(value2);
  return whole1 < whole2 ? -1 : whole1 > whole2 ? 1 : 0;
}

// Empty texts come first, then numbers by value, then other texts without regard to case: "", "9",
// "10", "EFT". Grouping before comparing keeps the order consistent when numbers and words are
// mixed.
int compareNumberTexts(QStringView number1, QStringView number2) {
  double value1 = 0, value2 = 0;
  const auto group = [](QStringView text, double& value) {
    if (text.isEmpty()) return 0;
    return readsAsNumber(text, &value) ? 1 : 2;
  };
  const int group1 = group(number1, value1), group2 = group(number2, value2);
  if (group1 != group2) return group1 < group2 ? -1 : 1;
  if (group1 == 1) return value1 < value2 ? -1 : value1 > value2 ? 1 : 0;
  if (group1 == 2) return sign(compareUpper(number1, number2));
  return 0;
}

// An amount cell goes by a minus sign in its own text, so an empty one counts as credit. A numeric
// number cell or a split's category or tag cell follows the row's two amounts: with a withdrawal
// of "-25.00", number "104" is debit while "EFT" gets no colour.
AmountColor cellColor(const PaintColumns& columns, const PaintCell& cell) {
  const auto bySign = [](bool negative) {
    return negative ? AmountColor::Debit : AmountColor::Credit;
  };
  const auto rowColor = [&] {
    return bySign(cell.withdrawalText.contains(u'-') || cell.depositText.contains(u'-'));
  };
  const qint64 column = cell.column;
  if (column == columns.withdrawal || column == columns.deposit || column == columns.balance)
    return bySign(cell.text.contains(u'-'));
  if (column == columns.number && readsAsNumber(cell.text)) return rowColor();
  if ((column == columns.category || column == columns.tag) && cell.tag &&
      tagIs(*cell.tag, u"split"))
    return rowColor();
  return AmountColor::None;
}

}  // namespace RegisterRowOrder
