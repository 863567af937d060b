// Amounts and numbers as display text in the default locale and the currency's decimals.
#include "ui/AmountFormat.h"

#include <QRegularExpression>

#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "platform/format/NumberFormat.h"
#include "platform/services/Host.h"

namespace UI {

namespace {

qint64 resolvedDecimals(qint64 decimals) {
  return decimals == -1 ? Platform::host().State().BaseDecimalPlaces : decimals;
}

// "-#", the grouping piece, one integer digit, the point piece and one "0" per decimal. The
// integer digit makes an amount below one show its zero ("0.50", "$ 0.00") in registers and
// reports alike, where the bare mask would show ".50".
void appendNumberMask(QString& mask, bool noThousands, qint64 decimals) {
  mask += QLatin1String("-#");
  if (!noThousands) mask += u',';
  mask += u'0';
  if (decimals > 0) {
    mask += u'.';
    mask += QString(qsizetype(decimals), u'0');
  }
}

// Each character after two backslashes, so that in the JSON text it stands escaped for the kit.
QString escapedForReport(const QString& text) {
  QString out;
  out.reserve(text.size() * 3);
  for (QChar c : text) {
    out += QLatin1String("\\\\");
    out += c;
  }
  return out;
}

// The masks of the common decimals, made once per thread: amounts are formatted for every row
// of a register or report.
const QString& amountMask(bool noThousands, qint64 decimals) {
  constexpr qint64 kCached = 8;
  thread_local QString masks[2][kCached + 1];
  thread_local QString other;
  const qint64 clamped = decimals < 0 ? 0 : decimals;
  QString& mask = clamped <= kCached ? masks[noThousands][clamped] : other;
  if (mask.isEmpty() || clamped > kCached) {
    mask.clear();
    appendNumberMask(mask, noThousands, clamped);
  }
  return mask;
}

bool hasOuterSpace(const QString& text) {
  return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

}  // namespace

qint64 ResolvedAmountDecimals(qint64 decimals) { return resolvedDecimals(decimals); }

const QString& AmountMask(bool noThousands, qint64 decimals) {
  return amountMask(noThousands, resolvedDecimals(decimals));
}

namespace {

// Whether a double holds the amount's count exactly; beyond, its digits are written from the
// count.
bool doubleHolds(Platform::Currency amount) {
  constexpr qint64 kExact = qint64(1) << 53;
  return amount.count() > -kExact && amount.count() < kExact;
}

void appendNumber(QString& out, Platform::Currency amount, const QString& mask) {
  if (doubleHolds(amount))
    Platform::appendFormattedNumber(out, amount.toDouble(), mask);
  else
    Platform::appendFormattedScaled(out, amount.count(), 4, mask);
}

}  // namespace

QString FormatAmount(Platform::Currency amount, bool noThousands, qint64 decimals,
                     const QString& prefix, const QString& suffix) {
  // A figure at the type's end is beyond it (a sum or an amount that passed it stays there):
  // every window says so the same way, never with the clamped digits.
  if (amount.atEnd()) return MoneyText::beyondAmountText(amount.count() < 0);
  const QString& mask = amountMask(noThousands, resolvedDecimals(decimals));
  if (prefix.isEmpty() && suffix.isEmpty()) {
    if (doubleHolds(amount)) return Platform::formatNumber(amount.toDouble(), mask);
    return Platform::formatScaled(amount.count(), 4, mask);
  }
  // Prefix, blank, number, blank, suffix, trimmed: an empty prefix or suffix leaves no blank.
  QString out;
  out.reserve(prefix.size() + suffix.size() + 32);
  if (!prefix.isEmpty()) {
    out += prefix;
    out += u' ';
  }
  appendNumber(out, amount, mask);
  if (!suffix.isEmpty()) {
    out += u' ';
    out += suffix;
  }
  return hasOuterSpace(out) ? out.trimmed() : out;
}

QString GetReportFormatString(bool noThousands, qint64 decimals, const QString& prefix,
                              const QString& suffix) {
  QString mask;
  if (!prefix.isEmpty()) {
    mask += escapedForReport(prefix);
    mask += QLatin1String("\\\\ ");
  }
  appendNumberMask(mask, noThousands, resolvedDecimals(decimals));
  if (!suffix.isEmpty()) {
    mask += QLatin1String("\\\\ ");
    mask += escapedForReport(suffix);
  }
  return mask;
}

QString GetDecimalPoint() {
  const QString probe = Platform::formatNumber(0.1, u".#");
  return probe.size() > 1 ? probe.left(1) : QString();
}

QString GetThousandsSeparator() {
  const QString probe = Platform::formatNumber(1234, u"#,###");
  return probe.size() > 4 ? probe.mid(1, 1) : QString();
}

qint64 GetWithdrawalColumn() {
  return Preferences::SwitchAmountColumns ? Preferences::AmountColumnIndex() + 1
                                          : Preferences::AmountColumnIndex();
}

qint64 GetDepositColumn() {
  return Preferences::SwitchAmountColumns ? Preferences::AmountColumnIndex()
                                          : Preferences::AmountColumnIndex() + 1;
}

QString GetTransferCategoryPrefix() { return Strings::kTransfer() + u':'; }

qint64 GetTextSizePreference(bool limitToMedium) {
  return TextSizePointsFor(Preferences::TextSize, limitToMedium);
}

qint64 TextSizePointsFor(qint64 setting, bool limitToMedium) {
  switch (setting) {
    case 0:
      return 12;
    case 1:
      return 14;
    case 2:
      return limitToMedium ? 14 : 16;
    default:
      return limitToMedium ? 14 : 0;
  }
}

qint64 GetTextSizePreferenceRowHeight() {
  return qint64(double(GetTextSizePreference(false)) * 2.5);
}

QString FiguresUnbroken(const QString& prose) {
  // A sign, a currency before (a symbol, or a code of capitals), the number with its separators,
  // a currency after; the number alone has no blank to hold.
  static const QRegularExpression figure(
      QStringLiteral("(?<![\\p{L}\\p{N}])[-(\\x{2212}]?(?:(?:\\p{Sc}+|[A-Z]{2,3}\\p{Sc}?)[ "
                     "\\x{00A0}])?[-(\\x{2212}]?"
                     "\\d(?:[\\d.,'\\x{00A0}\\x{202F}]*\\d)?\\)?(?:[ "
                     "\\x{00A0}](?:\\p{Sc}+|[A-Z]{3})(?![\\p{L}\\p{N}]))?"));
  QString out;
  qsizetype from = 0;
  for (auto it = figure.globalMatch(prose); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(prose).mid(from, m.capturedStart() - from);
    QString held = m.captured();
    held.replace(QLatin1Char(' '), QChar(0x00A0));
    // A line may break after a minus that a currency follows: the word joiner holds it.
    for (qsizetype i = held.size() - 2; i >= 0; --i)
      if ((held[i] == u'-' || held[i] == QChar(0x2212) || held[i] == u'(') &&
          !held[i + 1].isDigit())
        held.insert(i + 1, QChar(0x2060));
    out += held;
    from = m.capturedEnd();
  }
  out += QStringView(prose).mid(from);
  return out;
}

}  // namespace UI
