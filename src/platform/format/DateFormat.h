// The system's short date text, the one place that asks the locale for it, with an override so
// tests can play systems whose short date differs (two-digit years, day first, none at all).
#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace Platform {

// The date in the short format of the default locale, or of the override when one is set.
QString systemShortDate(const QDate& date);
// The format systemShortDate writes with: the override, else the locale's short format.
QString systemShortDateFormat();

// Sets a Qt date format ("M/d/yy", "dd.MM.yyyy", "" for a system without one) that
// systemShortDate uses instead of the locale's; nothing restores the locale's.
void setShortDateFormatOverride(const std::optional<QString>& format);

}  // namespace Platform
