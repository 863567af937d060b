#include "platform/format/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace Platform {

namespace {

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

struct Digits {
  std::string integer;   // without leading zeros beyond the minimum
  std::string fraction;  // as many places as the section shows
  bool zero = true;
};

// The magnitude's digits rounded half away from zero to the section's decimal places.
Digits renderDigits(double magnitude, const Section& s) {
  char buffer[512];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::fixed);
  std::string text(buffer, result.ptr);
  const size_t dot = text.find('.');
  std::string integer = dot == std::string::npos ? text : text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);

  const size_t places = s.fraction.size();
  bool roundUp = false;
  if (fraction.size() > places) {
    roundUp = fraction[places] >= '5';
    fraction.resize(places);
  }
  fraction.append(places - fraction.size(), '0');
  if (roundUp) {
    std::string all = integer + fraction;
    size_t i = all.size();
    while (i > 0) {
      --i;
      if (all[i] == '9') {
        all[i] = '0';
      } else {
        ++all[i];
        break;
      }
      if (i == 0) all.insert(all.begin(), '1');
    }
    integer = all.substr(0, all.size() - places);
    fraction = all.substr(all.size() - places);
  }

  Digits d;
  const size_t firstNonZero = integer.find_first_not_of('0');
  d.integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
  d.zero = d.integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
  if (int(d.integer.size()) < s.minIntegerDigits)
    d.integer.insert(0, size_t(s.minIntegerDigits) - d.integer.size(), '0');
  // Optional places ("#") drop their trailing zeros.
  size_t keep = places;
  while (keep > 0 && s.fraction[keep - 1] == '#' && fraction[keep - 1] == '0') --keep;
  fraction.resize(keep);
  d.fraction = fraction;
  return d;
}

QString numberText(const Digits& d, const Section& s, const NumberSymbols& symbols) {
  QString out;
  out.reserve(int(d.integer.size() + d.fraction.size()) + 8);
  const size_t n = d.integer.size();
  for (size_t i = 0; i < n; ++i) {
    if (s.group && i > 0 && (n - i) % 3 == 0) out += symbols.groupSeparator;
    out += QLatin1Char(d.integer[i]);
  }
  if (s.point) {
    out += symbols.decimalPoint;
    out += QLatin1String(d.fraction.data(), qsizetype(d.fraction.size()));
  }
  return out;
}

// negativeSection: the section of negative values, which shows the magnitude, so its "-" and
// "+" stand for themselves.
QString render(double magnitude, bool negative, const Section& s, bool negativeSection,
               const NumberSymbols& symbols, bool* wasZero) {
  const Digits d = renderDigits(s.percent ? magnitude * 100.0 : magnitude, s);
  *wasZero = d.zero;
  const bool showMinus = negative && !negativeSection && !d.zero;
  QString out;
  if (showMinus && !s.hasSign) out += u'-';
  for (const Piece& p : s.pieces) {
    switch (p.kind) {
      case Piece::Literal: out += p.text; break;
      case Piece::Minus:
        if (negativeSection || showMinus) out += u'-';
        break;
      case Piece::Plus:
        out += negativeSection ? u'+' : (showMinus ? u'-' : u'+');
        break;
      case Piece::Digits: out += numberText(d, s, symbols); break;
    }
  }
  return out;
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
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  const Pattern& p = cachedPattern(pattern);
  const auto& sections = p.sections;
  const bool negative = std::signbit(value) && value != 0;
  const double magnitude = std::fabs(value);
  bool zero = false;
  if (negative && sections.size() >= 2) {
    QString out = render(magnitude, true, sections[1], true, symbols, &zero);
    if (!zero) return out;
  } else if (!negative && value == 0 && sections.size() >= 3) {
    return render(0.0, false, sections[2], false, symbols, &zero);
  } else {
    QString out = render(magnitude, negative, sections[0], false, symbols, &zero);
    if (!negative || !zero) return out;
  }
  // A negative value that rounds to zero shows as zero.
  if (sections.size() >= 3) return render(0.0, false, sections[2], false, symbols, &zero);
  return render(magnitude, false, sections[0], false, symbols, &zero);
}

}  // namespace Platform
