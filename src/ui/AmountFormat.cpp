#include "ui/AmountFormat.h"

#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "platform/format/NumberFormat.h"
#include "platform/services/Host.h"

namespace UI {

namespace {

qint64 resolvedDecimals(qint64 decimals) {
  return decimals == -1 ? Platform::host().State().BaseDecimalPlaces : decimals;
}

// "-#", the grouping piece, the point piece and one "0" per decimal.
void appendNumberMask(QString& mask, bool noThousands, qint64 decimals) {
  mask += QLatin1String("-#");
  if (!noThousands) mask += u',';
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

}  // namespace

QString FormatAmount(Platform::Currency amount, bool noThousands, qint64 decimals,
                     const QString& prefix, const QString& suffix) {
  QString mask;
  mask.reserve(24);
  appendNumberMask(mask, noThousands, resolvedDecimals(decimals));
  const QString number = Platform::formatNumber(amount.toDouble(), mask);
  if (prefix.isEmpty() && suffix.isEmpty()) return number.trimmed();
  QString out;
  out.reserve(prefix.size() + number.size() + suffix.size() + 2);
  out += prefix;
  out += u' ';
  out += number;
  out += u' ';
  out += suffix;
  return out.trimmed();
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
  switch (Preferences::TextSize) {
    case 0: return 12;
    case 1: return 14;
    case 2: return limitToMedium ? 14 : 16;
    default: return limitToMedium ? 14 : 0;
  }
}

qint64 GetTextSizePreferenceRowHeight() {
  return qint64(double(GetTextSizePreference(false)) * 2.5);
}

}  // namespace UI
