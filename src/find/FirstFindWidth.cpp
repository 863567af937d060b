// The find window's first width for the texts its list will show.
#include "find/FirstFindWidth.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QVariant>
#include <algorithm>
#include <limits>
#include <optional>

#include "core/strings/Strings.h"
#include "data/AccountNameDigits.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "platform/currency/Currency.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/ScreenFit.h"

namespace Find {

namespace {

// A file holds a few thousand names at most: these bound what one opening reads and measures,
// whatever the file holds.
constexpr int kMostAccounts = 20000;
constexpr int kMostCurrencies = 200;
// The longest payees by their letters: a shorter name may be the wider in the list's font, but
// not by hundreds of letters.
constexpr int kLongestPayees = 500;
// A text wider than any screen measures as well cut to this; a folder deeper than this is a
// broken file's loop, not a tree.
constexpr qsizetype kLongestText = 300;
constexpr int kDeepestFolder = 32;
// A figure's whole digits: the amounts of a household's file, a house included.
constexpr qint64 kFigureUnits = 1000000;

QString capped(const QString& text) {
  return text.size() > kLongestText ? text.left(kLongestText) : text;
}

struct AccountRow {
  QString name, lastFour;
  std::optional<qint64> parent;
  bool category = false;
};

// A name after its parents' as the list shows it: its own level with its digits, where an
// account's has them, the parents' without; the walk stops at a missing parent or a loop.
QString fullName(const QHash<qint64, AccountRow>& rows, qint64 id, bool digits) {
  QStringList levels;
  QSet<qint64> seen;
  std::optional<qint64> current = id;
  for (int depth = 0; current && depth < kDeepestFolder; ++depth) {
    const auto it = rows.constFind(*current);
    if (it == rows.cend()) break;
    seen.insert(*current);
    levels.prepend(depth == 0 && digits ? Data::NameWithLastFour(it->name, it->lastFour)
                                        : it->name);
    current = it->parent && !seen.contains(*it->parent) ? it->parent : std::nullopt;
  }
  return capped(levels.join(QLatin1Char(':')));
}

QString text(const QVariant& v) { return capped(v.toString()); }

}  // namespace

PossibleTexts PossibleFoundTexts(Data::CWDatabase& db, const QStringList& numberPresets,
                                 int year) {
  PossibleTexts out;
  if (year < 1 || year > 9999) year = 2000;
  for (int month = 1; month <= 12; ++month)
    out[kDateColumn] << UI::SafeShortDate(QDate(year, month, 28));
  for (const QString& preset : numberPresets) out[kNumberColumn] << capped(preset);
  out[kNumberColumn] << QStringLiteral("0000");
  out[kCategoryColumn] << Strings::kSplit2();
  // A figure in the base currency's form, and in the form of an account without a currency.
  const auto figure = [](int decimals) {
    qint64 fraction = 1;
    for (int d = decimals; d < 4; ++d) fraction *= 10;
    return Platform::Currency::fromCount(-(kFigureUnits * 10000 - fraction));
  };
  out[kAmountColumn] << UI::FormatAmount(figure(2), false, 2)
                     << UI::FormatAmount(figure(int(UI::ResolvedAmountDecimals(-1))), false, -1);
  try {
    Data::RecordSetPtr accounts = db.SQLSelectSafe(
        QStringLiteral("SELECT ID, Name, LastFourDigits, ParentCategoryID, Type FROM Accounts "
                       "LIMIT %1")
            .arg(kMostAccounts));
    QHash<qint64, AccountRow> rows;
    for (int r = 0; r < accounts->RecordCount(); ++r) {
      AccountRow row;
      row.name = text(accounts->at(r, 1));
      row.lastFour = text(accounts->at(r, 2));
      if (const QVariant& parent = accounts->at(r, 3); !parent.isNull())
        row.parent = parent.toLongLong();
      row.category = accounts->at(r, 4).toLongLong() == Data::kCategoryType;
      rows.insert(accounts->at(r, 0).toLongLong(), row);
    }
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
      const QString name = fullName(rows, it.key(), !it->category);
      out[kCategoryColumn] << name;
      if (!it->category) out[kAccountColumn] << name;
    }

    Data::RecordSetPtr currencies = db.SQLSelectSafe(
        QStringLiteral("SELECT DISTINCT Prefix, Suffix, Decimals FROM Currencies WHERE ID IN "
                       "(SELECT CurrencyID FROM Accounts) LIMIT %1")
            .arg(kMostCurrencies));
    for (int r = 0; r < currencies->RecordCount(); ++r) {
      const int decimals = int(std::clamp<qint64>(currencies->at(r, 2).toLongLong(), 0, 4));
      out[kAmountColumn] << UI::FormatAmount(figure(decimals), false, decimals,
                                             text(currencies->at(r, 0)),
                                             text(currencies->at(r, 1)));
    }

    Data::RecordSetPtr payees = db.SQLSelectSafe(
        QStringLiteral("SELECT Name FROM Payees ORDER BY LENGTH(Name) DESC LIMIT %1")
            .arg(kLongestPayees));
    for (int r = 0; r < payees->RecordCount(); ++r) out[kPayeeColumn] << text(payees->at(r, 0));
  } catch (const Data::CWDatabaseException&) {
    // Shown by the data layer: the window opens for what was read.
  }
  return out;
}

QList<int> PossibleColumnNeeds(const PossibleTexts& texts, const ListMeasure& measure) {
  QList<int> needs;
  for (int column = 0; column < kFoundColumns; ++column) {
    int need = measure.heading(column);
    for (const QString& t : texts[size_t(column)])
      if (!t.isEmpty()) need = std::max(need, measure.cell(capped(t), column));
    needs << need;
  }
  return needs;
}

int FirstFindWidth(const PossibleTexts& texts, const ListMeasure& measure,
                   const FirstWidthRoom& room, std::optional<int> stored) {
  if (stored) return *stored;
  qint64 wanted = room.besideColumns;
  for (const int need : PossibleColumnNeeds(texts, measure)) wanted += std::max(0, need);
  const int widest = int(std::min<qint64>(wanted, std::numeric_limits<int>::max()));
  return std::max(room.designed, UI::FirstLength(room.designed, widest, room.screenRoom));
}

std::optional<QSize> UsersFindSize(const Preferences::Frame& stored, const QSize& least) {
  if (stored.width == Preferences::kUnsetGeometry || stored.width < least.width() ||
      stored.height < least.height() || stored.width > std::numeric_limits<int>::max() ||
      stored.height > std::numeric_limits<int>::max())
    return std::nullopt;
  return QSize(int(stored.width), int(stored.height));
}

QRect FindOpeningFrame(const FindOpening& o) {
  // Where it stood is not kept: the window it belongs to may have moved or shrunk since.
  QSize size = QSize(o.firstWidth, o.designed.height());
  // No larger than its owner's own size: over a small main window it would otherwise open over
  // the whole screen, or past the owner's top and bottom, off the window it belongs to. Its
  // width keeps the design (its columns at their least), its height gives way down to its least
  // (the list to fewer rows).
  if (o.owner) {
    const QSize owners = o.owner->size().shrunkBy(o.border);
    size = size.boundedTo(owners.expandedTo(QSize(o.designed.width(), o.least.height())));
  }
  size = UsersFindSize(o.stored, o.least).value_or(size);
  return UI::OpeningFrame(size, std::nullopt, o.border, o.available, o.least, o.owner);
}

std::optional<Preferences::Frame> FindFrameToStore(
    const QSize& opened, const std::optional<Preferences::Frame>& normal) {
  return Preferences::UsersFrameToStore(normal, opened.width(), opened.height());
}

}  // namespace Find
