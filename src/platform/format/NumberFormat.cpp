// Parsing number patterns into sections and formatting values through them.
#include "platform/format/NumberFormat.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace Platform {

namespace {

constexpr int kMaxPlaces = 100;

struct Piece {
  enum Kind { Literal, Minus, Plus, Digits } kind;
  QString text;
};

struct Section {
  std::vector<Piece> pieces;
  int minIntegerDigits = 0;
  bool group = false;
  bool point = false;
  std::string fraction;  // one '0' or '#' per decimal place
  bool percent = false;
  bool hasSign = false;
};

struct Pattern {
  QString source;
  std::vector<Section> sections;
};

void addLiteral(Section& s, QStringView text) {
  if (text.isEmpty()) return;
  if (!s.pieces.empty() && s.pieces.back().kind == Piece::Literal)
    s.pieces.back().text += text;
  else
    s.pieces.push_back({Piece::Literal, text.toString()});
}

// The sections of a pattern, split at the semicolons that are not escaped or quoted.
std::vector<QStringView> splitSections(QStringView pattern) {
  std::vector<QStringView> out;
  qsizetype start = 0;
  bool quoted = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'\\' && !quoted) {
      ++i;
    } else if (c == u'"') {
      quoted = !quoted;
    } else if (c == u';' && !quoted) {
      out.push_back(pattern.mid(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(pattern.mid(start));
  return out;
}

Section parseSection(QStringView text) {
  Section s;
  enum { Before, Integer, Fraction } state = Before;
  auto startDigits = [&] {
    if (state == Before) s.pieces.push_back({Piece::Digits, {}});
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\\') {
      if (i + 1 < text.size()) addLiteral(s, text.mid(++i, 1));
    } else if (c == u'"') {
      const qsizetype end = text.indexOf(u'"', i + 1);
      const qsizetype stop = end < 0 ? text.size() : end;
      addLiteral(s, text.mid(i + 1, stop - i - 1));
      i = stop;
    } else if (c == u'#' || c == u'0') {
      if (state == Fraction) {
        s.fraction += char(c.unicode());
      } else {
        startDigits();
        state = Integer;
        if (c == u'0') ++s.minIntegerDigits;
      }
    } else if (c == u'.' && state != Fraction) {
      startDigits();
      state = Fraction;
      s.point = true;
    } else if (c == u',' && state == Integer) {
      s.group = true;
    } else if (c == u'-') {
      s.pieces.push_back({Piece::Minus, {}});
      s.hasSign = true;
    } else if (c == u'+') {
      s.pieces.push_back({Piece::Plus, {}});
      s.hasSign = true;
    } else if (c == u'%') {
      s.percent = true;
      addLiteral(s, u"%");
    } else {
      addLiteral(s, text.mid(i, 1));
    }
  }
  return s;
}

Pattern parsePattern(QStringView pattern) {
  Pattern p;
  p.source = pattern.toString();
  for (QStringView section : splitSections(pattern)) p.sections.push_back(parseSection(section));
  if (p.sections.size() > 3) p.sections.resize(3);
  // More places than any number has digits only pads; the caps keep the digit buffer bounded.
  for (Section& section : p.sections) {
    section.minIntegerDigits = std::min(section.minIntegerDigits, kMaxPlaces);
    if (section.fraction.size() > size_t(kMaxPlaces)) section.fraction.resize(size_t(kMaxPlaces));
  }
  return p;
}

// A few recently used patterns per thread: callers format long runs of values with one or two.
const Pattern& cachedPattern(QStringView pattern) {
  thread_local std::array<Pattern, 8> cache;
  thread_local std::array<bool, 8> used{};
  thread_local size_t next = 0;
  for (size_t i = 0; i < cache.size(); ++i)
    if (used[i] && cache[i].source == pattern) return cache[i];
  const size_t slot = next;
  next = (next + 1) % cache.size();
  cache[slot] = parsePattern(pattern);
  used[slot] = true;
  return cache[slot];
}

// The magnitude's digits rounded half away from zero to the section's decimal places, kept in
// a fixed buffer: formatting runs once per amount of every register row.
struct Digits {
  char buffer[700];
  const char* integer = nullptr;  // leading zeros stripped, then padded to the minimum
  int integerSize = 0;
  const char* fraction = nullptr;
  int fractionSize = 0;  // trailing zeros of optional places dropped
  bool zero = true;
};

// A magnitude to format: a double, or a count of 10^-scale units written exactly (a double
// does not hold every amount of the money type).
struct Magnitude {
  double value = 0;
  bool scaled = false;
  unsigned __int128 count = 0;
  int scale = 0;
};

// The magnitude in plain decimal digits, "123.45" (a scaled count with all its places).
int magnitudeText(const Magnitude& m, bool percent, char* text, int size) {
  if (!m.scaled) {
    const auto result = std::to_chars(text, text + size, percent ? m.value * 100.0 : m.value,
                                      std::chars_format::fixed);
    return int(result.ptr - text);
  }
  // A percentage is the count at two places fewer.
  const int places = percent ? m.scale - 2 : m.scale;
  const int scale = std::max(0, places);
  unsigned __int128 count = m.count;
  for (int i = places; i < 0; ++i) count *= 10;
  char digits[64];
  int n = 0;
  do {
    digits[n++] = char('0' + int(count % 10));
    count /= 10;
  } while (count > 0);
  while (n <= scale) digits[n++] = '0';
  int length = 0;
  for (int i = n - 1; i >= scale; --i) text[length++] = digits[i];
  if (scale > 0) {
    text[length++] = '.';
    for (int i = scale - 1; i >= 0; --i) text[length++] = digits[i];
  }
  return length;
}

void renderDigits(const Magnitude& magnitude, bool percent, const Section& s, Digits& d) {
  char text[400];
  const int length = magnitudeText(magnitude, percent, text, int(sizeof text));
  int dot = 0;
  while (dot < length && text[dot] != '.') ++dot;
  const int places = int(s.fraction.size());
  const int fractionAvailable = dot < length ? length - dot - 1 : 0;

  // digits = integer digits and the shown decimal places, one spare slot in front for a carry.
  const int padding = s.minIntegerDigits;
  char* all = d.buffer + padding + 1;
  int n = 0;
  for (int i = 0; i < dot; ++i) all[n++] = text[i];
  for (int i = 0; i < places; ++i) all[n++] = i < fractionAvailable ? text[dot + 1 + i] : '0';
  int integerDigits = dot;
  if (fractionAvailable > places && text[dot + 1 + places] >= '5') {
    int i = n - 1;
    while (i >= 0 && all[i] == '9') all[i--] = '0';
    if (i >= 0) {
      ++all[i];
    } else {
      --all;
      all[0] = '1';
      ++n;
      ++integerDigits;
    }
  }
  // Leading zeros go, then the pattern's minimum of integer digits comes back.
  int first = 0;
  while (first < integerDigits && all[first] == '0') ++first;
  d.zero = true;
  for (int i = first; i < n; ++i)
    if (all[i] != '0') {
      d.zero = false;
      break;
    }
  char* integer = all + first;
  int integerSize = integerDigits - first;
  while (integerSize < s.minIntegerDigits) {
    *--integer = '0';
    ++integerSize;
  }
  d.integer = integer;
  d.integerSize = integerSize;
  d.fraction = all + integerDigits;
  int keep = places;
  while (keep > 0 && s.fraction[size_t(keep - 1)] == '#' && d.fraction[keep - 1] == '0') --keep;
  d.fractionSize = keep;
}

// The text is assembled in a stack buffer and becomes a QString in one allocation.
using Buffer = QVarLengthArray<QChar, 96>;

void append(Buffer& out, const QString& text) { out.append(text.constData(), text.size()); }

void appendNumber(Buffer& out, const Digits& d, const Section& s, const NumberSymbols& symbols) {
  const int n = d.integerSize;
  for (int i = 0; i < n; ++i) {
    if (s.group && i > 0 && (n - i) % 3 == 0) append(out, symbols.groupSeparator);
    out.append(QLatin1Char(d.integer[i]));
  }
  if (s.point) {
    append(out, symbols.decimalPoint);
    for (int i = 0; i < d.fractionSize; ++i) out.append(QLatin1Char(d.fraction[i]));
  }
}

// negativeSection: the section of negative values, which shows the magnitude, so its "-" and
// "+" stand for themselves. Answers whether the shown digits are all zero.
bool render(Buffer& out, const Magnitude& magnitude, bool negative, const Section& s,
            bool negativeSection, const NumberSymbols& symbols) {
  Digits d;
  renderDigits(magnitude, s.percent, s, d);
  const bool showMinus = negative && !negativeSection && !d.zero;
  if (showMinus && !s.hasSign) out.append(u'-');
  for (const Piece& p : s.pieces) {
    switch (p.kind) {
      case Piece::Literal:
        append(out, p.text);
        break;
      case Piece::Minus:
        if (negativeSection || showMinus) out.append(u'-');
        break;
      case Piece::Plus:
        out.append(negativeSection ? u'+' : (showMinus ? u'-' : u'+'));
        break;
      case Piece::Digits:
        appendNumber(out, d, s, symbols);
        break;
    }
  }
  return d.zero;
}

void formatMagnitude(Buffer& out, const Magnitude& magnitude, bool negative, bool isZero,
                     QStringView pattern, const NumberSymbols& symbols) {
  const Pattern& p = cachedPattern(pattern);
  const auto& sections = p.sections;
  const qsizetype start = out.size();
  if (negative && sections.size() >= 2) {
    if (!render(out, magnitude, true, sections[1], true, symbols)) return;
  } else if (!negative && isZero && sections.size() >= 3) {
    render(out, Magnitude{}, false, sections[2], false, symbols);
    return;
  } else {
    if (!render(out, magnitude, negative, sections[0], false, symbols) || !negative) return;
  }
  // A negative value that rounds to zero shows as zero.
  out.resize(start);
  if (sections.size() >= 3)
    render(out, Magnitude{}, false, sections[2], false, symbols);
  else
    render(out, magnitude, false, sections[0], false, symbols);
}

void formatInto(Buffer& out, double value, QStringView pattern, const NumberSymbols& symbols) {
  if (std::isnan(value)) return append(out, QStringLiteral("NaN"));
  if (std::isinf(value))
    return append(out, value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
  Magnitude m;
  m.value = std::fabs(value);
  formatMagnitude(out, m, std::signbit(value) && value != 0, value == 0, pattern, symbols);
}

void formatScaledInto(Buffer& out, qint64 count, int scale, QStringView pattern,
                      const NumberSymbols& symbols) {
  Magnitude m;
  m.scaled = true;
  m.count = count < 0 ? static_cast<unsigned __int128>(-static_cast<__int128>(count))
                      : static_cast<unsigned __int128>(count);
  m.scale = std::clamp(scale, 0, 30);
  formatMagnitude(out, m, count < 0, count == 0, pattern, symbols);
}

}  // namespace

NumberSymbols numberSymbols(const QLocale& locale) {
  NumberSymbols s;
  s.decimalPoint = locale.decimalPoint();
  s.groupSeparator = locale.numberOptions().testFlag(QLocale::OmitGroupSeparator)
                         ? QString()
                         : locale.groupSeparator();
  return s;
}

const NumberSymbols& currentNumberSymbols() {
  thread_local QLocale locale;
  thread_local NumberSymbols symbols = numberSymbols(locale);
  const QLocale now;
  if (now != locale) {
    locale = now;
    symbols = numberSymbols(now);
  }
  return symbols;
}

QString formatNumber(double value, QStringView pattern) {
  return formatNumber(value, pattern, currentNumberSymbols());
}

QString formatNumber(double value, QStringView pattern, const NumberSymbols& symbols) {
  Buffer out;
  formatInto(out, value, pattern, symbols);
  return QString(out.constData(), out.size());
}

void appendFormattedNumber(QString& text, double value, QStringView pattern) {
  Buffer out;
  formatInto(out, value, pattern, currentNumberSymbols());
  text.append(out.constData(), out.size());
}

QString formatScaled(qint64 count, int scale, QStringView pattern) {
  Buffer out;
  formatScaledInto(out, count, scale, pattern, currentNumberSymbols());
  return QString(out.constData(), out.size());
}

void appendFormattedScaled(QString& text, qint64 count, int scale, QStringView pattern) {
  Buffer out;
  formatScaledInto(out, count, scale, pattern, currentNumberSymbols());
  text.append(out.constData(), out.size());
}

}  // namespace Platform
