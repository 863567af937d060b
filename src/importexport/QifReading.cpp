/*
 * Turns the text of QIF lines into typed values, and one record's lines into a row for the
 * importer. ApplyQIFLineCode folds one line at a time into a QIFRecordState, whose split lists
 * grow as lines arrive, so reset() has to run before the state takes another record. cashRow then
 * builds an ImportRow from the finished state, while investmentAction reads the signed meaning of
 * an action word. Dates stay text in the state until recordDate reads them under a chosen order.
 * fitDateOrders runs that same reader over a whole file, once per order, to show which orders its
 * dates fit.
 */
#include "importexport/QifReading.h"

#include <QHash>
#include <QLocale>
#include <cmath>
#include <cstdlib>

#include "platform/services/Clock.h"

namespace ImportExport::QIFImport {

namespace {

// The largest whole part a fraction's side may have: what an amount may be (readAmount).
constexpr double kMaxWhole = 9.0e14;

// Whole part and fraction of a price, each cut to a whole number as the readers do; a text
// that is no number reads 0, and one beyond what an amount may be reads nothing.
std::optional<qint64> wholeNumber(QStringView text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok) return 0;
  if (!std::isfinite(v) || std::fabs(v) > kMaxWhole) return std::nullopt;
  return qint64(std::trunc(v));
}

}  // namespace

// "3/4" gives 0.75. Both sides are cut first, so "1.9/2" counts as 1/2 and gives 0.5. A
// denominator that is no number, or is cut to 0, gives nothing instead of a division by zero.
std::optional<Currency> GetDoubleFromFraction(QStringView text) {
  const qsizetype slash = text.indexOf(u'/');
  if (slash < 0) return std::nullopt;
  QStringView rest = text.mid(slash + 1);
  // Text from a second slash on is ignored: "3/4/5" reads as 3/4.
  if (const qsizetype next = rest.indexOf(u'/'); next >= 0) rest = rest.left(next);
  const auto numerator = wholeNumber(text.left(slash)), denominator = wholeNumber(rest);
  if (!numerator || !denominator || *denominator == 0) return std::nullopt;
  return Currency::fromDouble(double(*numerator) / double(*denominator));
}

// "12 3/8" splits at the last blank before the slash into "12" and "3/8" and gives 12.375. The
// whole part follows the file's decimal mark; the fraction does not use it.
std::optional<Currency> readPrice(QStringView value, std::optional<QChar> fileDecimal) {
  const QStringView t = value.trimmed();
  const qsizetype slash = t.indexOf(u'/');
  if (slash < 0) return readAmount(t, fileDecimal);
  // "W N/D": the fraction is the last blank-separated word; "N/D" alone has no whole part.
  const qsizetype blank = t.left(slash).lastIndexOf(u' ');
  // For a bare "3/8" this view is empty, so readAmount must return a value for empty text if such
  // a price is to be read.
  const QStringView wholeText = blank < 0 ? QStringView() : t.left(blank);
  const auto fraction = GetDoubleFromFraction(t.mid(blank + 1));
  if (!fraction) return std::nullopt;
  const auto whole = readAmount(wholeText, fileDecimal);
  if (!whole) return std::nullopt;
  // The fraction extends the whole part away from zero: "-2 1/2" is -2 - 0.5 = -2.5, where adding
  // would give -1.5.
  const auto sum = whole->count() < 0 ? Currency::checkedSub(*whole, *fraction)
                                      : Currency::checkedAdd(*whole, *fraction);
  // count() is in ten-thousandths, so the whole-part limit is scaled by 10000. The product,
  // 9.0e18, still fits in a qint64.
  if (!sum || std::llabs(sum->count()) > qint64(kMaxWhole) * 10000) return std::nullopt;
  return sum;
}

// Gathers the raw values of number lines in file order, repeats included. Section headers are not
// followed, so a line counts by its first letter alone; the digit test then drops values that are
// plain words.
QStringList amountTexts(const QList<QStringView>& lines) {
  QStringList out;
  for (const QStringView raw : lines) {
    const QStringView line = raw.trimmed();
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

// The last line with the marker wins. Without one, the entry's first value comes back whatever its
// marker, so a caller that must tell "absent" apart asks hasSplitLine first, as cashRow does.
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

// Every line code either overwrites or appends, so a field left out here would carry over into the
// next record. The -1 in the line fields means "not set", which cashRow relies on.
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
  namesOwnAccount = false;
  firstLine = -1;
  dateLine = -1;
}

ImportRow cashRow(const QIFRecordState& record, const QDate& date) {
  ImportRow row;
  row.date = date;
  row.number = record.checkNumber;
  row.payee = record.payee;
  row.memo = record.memo;
  row.amount = record.amount;
  row.category = record.category;
  row.tags = record.tagNames;
  row.status = record.cleared ? RowStatus::Cleared : RowStatus::Uncleared;
  row.line = record.firstLine < 0 ? 0 : record.firstLine + 1;
  for (qsizetype k = 0; k < record.splitParts.size(); ++k) {
    const SplitEntry& entry = record.splitParts[k];
    ImportSplitLine line;
    // Without this guard an entry holding only an amount would get that amount's text as its
    // category, through splitValue's fallback.
    if (hasSplitLine(entry, u'C')) line.category = splitValue(entry, u'C');
    if (hasSplitLine(entry, u'M')) line.memo = splitValue(entry, u'M');
    // The amount is held as key text; what is no number reads 0.
    if (hasSplitLine(entry, u'A'))
      line.amount = readAmount(splitValue(entry, u'A'), QChar(u'.')).value_or(Currency());
    // splitTags runs parallel to splitParts; value(k) gives an empty string past its end, which
    // yields no tags.
    line.tags = tagNamesOf(record.splitTags.value(k));
    row.splits << line;
  }
  return row;
}

// "trip - work--home" gives trip, work and home: blanks around a name and empty pieces are
// dropped.
QStringList tagNamesOf(const QString& text) {
  QStringList out;
  for (const QString& piece : text.split(u'-')) {
    const QString name = piece.trimmed();
    if (!name.isEmpty()) out << name;
  }
  return out;
}

// The size test keeps a lone "[" from passing and lets callers strip two characters without a
// negative length. "[]" passes, with an empty name.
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
    // Written only when a slash is present, so callers check the value for "/" before they replace
    // tags they already hold.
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
              std::optional<QChar> fileDecimal, std::optional<int> currencyDecimals = std::nullopt,
              bool* guessed = nullptr) {
  const auto a = readAmount(value, fileDecimal, currencyDecimals, guessed);
  // The flag is only raised here; a later readable line of the same record does not lower it. The
  // field itself becomes zero.
  if (!a) record.unreadable = true;
  field = a.value_or(Currency());
}

// More than four date groups: the line is dropped, as the record reader drops it.
// A month word counts as one boundary ("1 Sept 2026" is three groups).
bool tooManyDateGroups(QStringView value) {
  // Counts the marks between groups: "01.02.2026" has two. Blanks do not count, nor does the last
  // character, so a trailing mark is harmless, while "1/2/3/4/5" has four and is dropped.
  int boundaries = 0;
  for (qsizetype i = 0; i + 1 < value.size(); ++i)
    if (!asciiDigit(value[i]) && value[i] != u' ' &&
        !(i > 0 && value[i].isLetter() && value[i - 1].isLetter()))
      ++boundaries;
  return boundaries >= 4;
}

}  // namespace

// Applies one line to the record, ignoring the letter's case and passing over codes it does not
// know. A repeated plain code replaces the earlier value; split codes build up entries instead.
void ApplyQIFLineCode(QIFRecordState& r, QChar letter, QStringView value, qint64 accountType,
                      const QString& accountName, std::optional<QChar> fileDecimal,
                      std::optional<int> currencyDecimals, bool* guessed) {
  const QChar code = letter.toLower();
  const bool investment = accountType == 6;
  // Whichever split code comes first becomes the opener, and only its repeats start a new split.
  // With S, E, $, S, $ the second S opens split two; had $ come first, each $ would. The first
  // call always appends, so back() is valid after it, and both lists grow together.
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
      // A dropped line leaves an earlier date text standing.
      if (!tooManyDateGroups(value)) r.dateText = value.toString();
      break;
    case u'c':
      r.cleared = true;
      break;
    case u'y':
      r.securityName = value.trimmed().toString();
      break;
    case u'i':
      // Price and quantity are read without the currency's decimals and without the guess flag,
      // unlike commission and amounts of money.
      readInto(r.price, r, value, fileDecimal);
      break;
    case u'q':
      readInto(r.quantity, r, value, fileDecimal);
      break;
    case u'o':
      readInto(r.commission, r, value, fileDecimal, currencyDecimals, guessed);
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
      // Leaving before openSplit matters: in an investment register a "$" line must not start a
      // split or become the opener.
      if (investment) break;
      openSplit(u'$');
      const auto a = readAmount(value, fileDecimal, currencyDecimals, guessed);
      if (!a) r.unreadable = true;
      // Stored as key text with "." as its decimal mark, whatever the file uses; cashRow reads it
      // back with that mark.
      r.splitParts.back().append({u'A', amountKeyText(a.value_or(Currency()))});
      break;
    }
    case u'l': {
      QString tags;
      const QString category = categoryText(value, &tags);
      if (value.contains(u'/')) r.tagNames = tagNamesOf(tags);
      // The register's own account names no transfer.
      const bool own =
          IsAccount(category) &&
          QStringView(category).sliced(1, category.size() - 2).compare(accountName,
                                                                       Qt::CaseInsensitive) == 0;
      // In the register "Checking", "[checking]" leaves the category empty and raises
      // namesOwnAccount, so the flag is the only trace of the bracketed name. A later L line sets
      // both anew.
      r.category = own ? QString() : category;
      r.namesOwnAccount = own;
      break;
    }
    case u'n':
      (investment ? r.actionName : r.checkNumber) = value.trimmed().toString();
      break;
    case u'p':
      r.payee = value.trimmed().toString();
      break;
    case u't':
      readInto(r.amount, r, value, fileDecimal, currencyDecimals, guessed);
      break;
    case u'm':
      r.memo = value.trimmed().toString();
      break;
    default:
      break;
  }
}

namespace {

// Negative and Positive force the amount's sign; Kept leaves it as the file has it.
enum class Sign { Negative, Positive, Kept };
// A code of -1 means the amount's sign picks the code. flip reverses the signed amount when the
// category is a bracketed account.
struct ActionRow {
  qint64 code;
  Sign sign;
  bool flip;
};

// Built once, on first use. Keys are lower case, so investmentAction must lower the word before
// looking it up.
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

// "BuyX" with 100 first becomes -100; with the category "[Checking]" the flip makes it 100 again.
// The sign is settled before the flip, since the other order would undo it. The word is not
// trimmed here; an unknown one gives nothing.
std::optional<InvestmentAction> investmentAction(QStringView word, Currency amount,
                                                 QStringView category) {
  const auto it = actionTable().constFind(word.toString().toLower());
  if (it == actionTable().constEnd()) return std::nullopt;
  InvestmentAction a;
  // "Cash" takes 6 for zero or a negative amount and 7 for a positive one, judged on the amount as
  // passed in.
  a.code = it->code >= 0 ? it->code : (amount.count() <= 0 ? 6 : 7);
  a.amount = amount;
  if (it->sign == Sign::Negative && amount.count() > 0) a.amount = -amount;
  if (it->sign == Sign::Positive && amount.count() < 0) a.amount = -amount;
  if (it->flip && IsAccount(category)) a.amount = -a.amount;
  return a;
}

// These words are absent from the action table, so investmentAction returns nothing for them and
// they need this separate test.
bool isStockSplit(QStringView word) {
  return word.compare(u"StkSplit", Qt::CaseInsensitive) == 0 ||
         word.compare(u"AktSplit", Qt::CaseInsensitive) == 0;
}

namespace {

// The month a word names in the user's language or in English, long or short, any letter
// case, a trailing "." ignored ("Nov", "nov.", "November"); 0 for no month.
int monthOfWord(QStringView word) {
  while (word.endsWith(u'.')) word.chop(1);
  if (word.isEmpty()) return 0;
  // The names of the language last asked for, made once per language.
  thread_local QString language;
  // Kept per thread, so no lock is needed. The names are rebuilt when the default locale's name
  // differs from the one they were made for.
  thread_local QHash<QString, int> months;
  const QLocale user;
  if (months.isEmpty() || language != user.name()) {
    language = user.name();
    months.clear();
    // English goes in first, so where a word names different months in the two languages, the
    // user's language overwrites it.
    for (const QLocale& l : {QLocale::c(), user})
      for (int m = 1; m <= 12; ++m)
        for (QString name :
             {l.monthName(m, QLocale::ShortFormat), l.monthName(m, QLocale::LongFormat),
              l.standaloneMonthName(m, QLocale::ShortFormat),
              l.standaloneMonthName(m, QLocale::LongFormat)}) {
          while (name.endsWith(u'.')) name.chop(1);
          if (!name.isEmpty()) months.insert(name.toCaseFolded(), m);
        }
  }
  return months.value(word.toString().toCaseFolded(), 0);
}

// A date whose month is a word, as the short date of a language with month names reads
// ("1 Nov 2026", "Nov 1, 2026"): the month from the word, the year from the four-digit number,
// else by the chosen order's place of the year (first for year-month-day, last otherwise).
std::optional<QDate> dateWithMonthWord(QStringView text, DateOrder order,
                                       int currentYear) {
  QString word;
  QList<QStringView> numbers;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype from = i;
    if (asciiDigit(text[i])) {
      while (i < text.size() && asciiDigit(text[i])) ++i;
      // Exactly two numbers and one word are accepted. A third number, or a second word such as a
      // weekday, ends the attempt, and recordDate falls back to readDate.
      if (numbers.size() == 2) return std::nullopt;
      numbers << text.mid(from, i - from);
    } else if (text[i].isLetter()) {
      while (i < text.size() && (text[i].isLetter() || text[i] == u'.')) ++i;
      if (!word.isEmpty()) return std::nullopt;
      word = text.mid(from, i - from).toString();
    } else {
      ++i;
    }
  }
  const int month = monthOfWord(word);
  if (month == 0 || numbers.size() != 2 || numbers[0].size() > 4 || numbers[1].size() > 4)
    return std::nullopt;
  // The order only decides when digit counts do not: "2026 Nov 1" puts the year first even under a
  // day-first order, while "05 Nov 26" follows the order.
  int yearAt = order == DateOrder::YearMonthDay ? 0 : 1;
  if (numbers[0].size() == 4 && numbers[1].size() < 4) yearAt = 0;
  if (numbers[1].size() == 4 && numbers[0].size() < 4) yearAt = 1;
  qint64 year = numbers[yearAt].toLongLong();
  const qint64 day = numbers[1 - yearAt].toLongLong();
  if (numbers[yearAt].size() < 4) year += GetCorrectCentury(year, currentYear);
  // The four-digit limit above keeps both casts in range; an impossible day such as 31 November
  // fails the validity check.
  const QDate date(int(year), month, int(day));
  if (!date.isValid()) return std::nullopt;
  return date;
}

}  // namespace

std::optional<QDate> recordDate(const QString& dateText, QStringView order) {
  const auto o = dateOrderFromTag(order);
  if (!o || dateText.trimmed().isEmpty()) return std::nullopt;
  const int year = Platform::Clock::today().year();
  // A word that names no month leaves the date to its numbers, as before month words were read.
  for (QChar c : dateText)
    if (c.isLetter()) {
      if (const auto date = dateWithMonthWord(dateText, *o, year)) return date;
      break;
    }
  return readDate(dateText, *o, year);
}

}  // namespace ImportExport::QIFImport

namespace ImportExport::QIFImport {

namespace {


// Sections whose "D" lines are no dates of records the import stores (descriptions of accounts
// and categories, the lists it passes over).
bool isListSection(QStringView header) {
  // A header outside "!Type:" counts as a list too. The names below match as prefixes, so
  // "!Type:Cat" also covers longer spellings of it.
  if (!header.startsWith(u"!Type:", Qt::CaseInsensitive)) return true;
  for (const char* h : {"!Type:Cat", "!Type:Security", "!Type:Class", "!Type:Memorized",
                        "!Type:Payee", "!Type:Budget"})
    if (header.startsWith(QLatin1String(h), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

// Returns one fit per known order, in the order dateOrders() lists them. An order that fails on
// one of three dates ends with dates 3 and unreadable 1; one with unreadable 0 reads every date
// that was tried.
QList<DateOrderFit> fitDateOrders(const QList<QStringView>& lines) {
  QList<DateOrderFit> fits;
  for (const QString& order : dateOrders()) {
    DateOrderFit f;
    f.order = order;
    fits.append(f);
  }
  auto fit = [&fits](const QString& text, qsizetype index) {
    for (DateOrderFit& f : fits) {
      ++f.dates;
      if (recordDate(text, f.order)) continue;
      // The post-increment lets only the first failure record its line, counted from 1, and its
      // text.
      if (f.unreadable++ == 0) {
        f.firstLine = int(index + 1);
        f.firstText = text;
      }
    }
  };
  bool dated = true;  // a file without headers is one register
  bool prices = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QStringView l = lines[i].trimmed();
    if (l.isEmpty()) continue;
    if (l.front() == u'!') {
      prices = l.startsWith(u"!Type:Prices", Qt::CaseInsensitive);
      dated = !prices && !isListSection(l);
      continue;
    }
    if (prices) {
      // "SYMBOL",price,"date"
      const qsizetype at = l.lastIndexOf(QLatin1String(",\""));
      if (at < 0) continue;
      // Skips the comma and the opening quote: for "ABC",12.5,"1/2/2026" the text tried is
      // 1/2/2026. Searching from the end keeps a quoted symbol from being taken for the date.
      QStringView date = l.mid(at + 2);
      if (date.endsWith(u'"')) date.chop(1);
      fit(date.toString(), i);
    } else if (dated && (l.front() == u'D' || l.front() == u'd') && !tooManyDateGroups(l.mid(1))) {
      // Lines with too many groups are left out because ApplyQIFLineCode drops them as well. A "D"
      // with nothing after it is still tried, and counts as unreadable under every order.
      fit(l.mid(1).toString(), i);
    }
  }
  return fits;
}

}  // namespace ImportExport::QIFImport
