#include "platform/ofx/OfxDocument.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/text/FieldLength.h"
#include "platform/text/ReplyExcerpt.h"

namespace Ofx {

namespace {

constexpr QStringView kCdataOpen = u"<![CDATA[";

// A position in the text as a node holds it: the text is at most kMaxBytes long.
static_assert(Document::kMaxBytes <= std::numeric_limits<qint32>::max());
qint32 pos(qsizetype at) { return qint32(at); }

// The first c at or after from, or -1. Tags and values are a few characters long: a plain walk
// passes them sooner than the library's search takes to start.
qsizetype findUnit(QStringView t, char16_t c, qsizetype from) {
  const char16_t* p = t.utf16();
  const qsizetype n = t.size();
  for (qsizetype i = std::max<qsizetype>(from, 0); i < n; ++i)
    if (p[i] == c) return i;
  return -1;
}

// What each ASCII unit is to a name: 0 not in one (blanks and the markup's own signs), 1 in
// one, 3 a colon (in one too, before its local part: the bit of 2).
constexpr std::array<std::uint8_t, 0x80> kNameUnits = [] {
  std::array<std::uint8_t, 0x80> kinds{};
  for (char16_t u = 0; u < 0x80; ++u)
    kinds[u] = u == u' ' || (u >= 0x09 && u <= 0x0D) || u == u'>' || u == u'<' || u == u'/' ||
                       u == u'=' || u == u'"' || u == u'\''
                   ? 0
                   : u == u':' ? 3 : 1;
  return kinds;
}();

// kNameUnits' kind of any unit: names are ASCII as a rule, Unicode's table is asked only
// beyond it. Asked of every letter of every tag: always inlined.
[[gnu::always_inline]] inline std::uint8_t nameUnitKind(char16_t u) {
  return u < 0x80 ? kNameUnits[u] : QChar::isSpace(u) ? 0 : 1;
}

[[gnu::always_inline]] inline bool isNameChar(QChar c) { return nameUnitKind(c.unicode()) != 0; }

// The name without a namespace prefix.
QStringView localName(QStringView name) {
  // Names are short: a plain loop beats the general search.
  for (qsizetype i = name.size() - 1; i >= 0; --i)
    if (name[i] == u':') return name.sliced(i + 1);
  return name;
}

// The name of the end tag at `at` ("</") that ends before `end`: what stands between "</" and
// ">", trimmed, without its prefix.
QStringView endTagName(QStringView t, qsizetype at, qsizetype end) {
  qsizetype a = at + 2, b = end > at + 2 && t[end - 1] == u'>' ? end - 1 : end;
  while (a < b && t[a].isSpace()) ++a;
  while (b > a && t[b - 1].isSpace()) --b;
  return localName(t.sliced(a, b - a));
}

// A letter of a name as names compare: without case, ASCII without a table.
char16_t foldedUnit(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c;
  return QChar::toCaseFolded(c);
}

bool sameName(QStringView a, QStringView b) {
  const qsizetype n = a.size();
  if (n != b.size()) return false;
  const char16_t* x = a.utf16();
  const char16_t* y = b.utf16();
  // Names that match are written alike as a rule: four letters are compared at a time, and
  // only from where they differ is each folded.
  qsizetype k = 0;
  for (; k + 4 <= n; k += 4) {
    quint64 u = 0, v = 0;
    std::memcpy(&u, x + k, sizeof u);
    std::memcpy(&v, y + k, sizeof v);
    if (u != v) break;
  }
  for (; k < n; ++k)
    if (x[k] != y[k] && foldedUnit(x[k]) != foldedUnit(y[k])) return false;
  return true;
}

// The hash of a name without case: the folded letters through Qt's string hash, with the
// process's seed, so no file can make names collide on purpose (and the seeded hash is the
// library's quick one).
size_t foldedHash(QStringView name) {
  // Folded as sameName folds, so names it finds equal hash alike.
  QVarLengthArray<char16_t, 64> folded(name.size());
  for (qsizetype k = 0; k < name.size(); ++k) folded[k] = foldedUnit(name[k].unicode());
  return qHash(QStringView(folded.data(), folded.size()), QHashSeed::globalSeed());
}

// A name of the text as a key that compares without case, its hash taken once. The tables mix
// it with their own seed as well.
struct NameKey {
  QStringView name;
  size_t hash = foldedHash(name);
  friend bool operator==(const NameKey& a, const NameKey& b) {
    return a.hash == b.hash && sameName(a.name, b.name);
  }
};

size_t qHash(const NameKey& key, size_t seed = 0) { return ::qHash(key.hash, seed); }

// How a read got past damage: the notes, and what they were already said of.
struct Notes {
  QStringList repairs;
  QSet<NameKey> passedOver;                       // end tags that closed nothing
  QList<std::pair<NameKey, NameKey>> notedMissing;  // (element, end tag): few, as notes are
  QList<std::pair<NameKey, NameKey>> notedBefore;   // (element, start tag that ended it)
  // Transactions whose end tag is missing, ended where the next began or their list ended:
  // counted rather than noted, as a bank that leaves one out leaves out all of them.
  int endedTransactions = 0;
};

// A statement's row, the aggregate no OFX element holds inside itself.
constexpr QStringView kTransaction = u"STMTTRN";

// The note that says how many transactions a repair ended, first among the element notes.
void noteEndedTransactions(Notes& n) {
  if (n.endedTransactions <= 0) return;
  const QString note =
      n.endedTransactions == 1
          ? QStringLiteral("1 transaction (<STMTTRN>) has no end tag and was taken to end "
                           "where the next one begins or its list ends")
          : QStringLiteral("%1 transactions (<STMTTRN>) have no end tag and were each taken to "
                           "end where the next one begins or their list ends")
                .arg(n.endedTransactions);
  n.repairs.prepend(note);
  if (n.repairs.size() > Document::kMaxRepairs) n.repairs.resize(Document::kMaxRepairs);
}

// The note that says how many transactions were left unread and where they stand, first among
// the notes.
void noteLeftTransactions(Notes& n, int outsideLists, int afterEnd) {
  QStringList notes;
  if (outsideLists == 1)
    notes << QStringLiteral("1 transaction (<STMTTRN>) stands outside a list of transactions "
                            "and was not read");
  else if (outsideLists > 1)
    notes << QStringLiteral("%1 transactions (<STMTTRN>) stand outside a list of transactions "
                            "and were not read")
                 .arg(outsideLists);
  if (afterEnd == 1)
    notes << QStringLiteral("1 transaction (<STMTTRN>) stands after the end of the file's <OFX> "
                            "and was not read");
  else if (afterEnd > 1)
    notes << QStringLiteral("%1 transactions (<STMTTRN>) stand after the end of the file's <OFX> "
                            "and were not read")
                 .arg(afterEnd);
  if (notes.isEmpty()) return;
  n.repairs = notes + n.repairs;
  if (n.repairs.size() > Document::kMaxRepairs) n.repairs.resize(Document::kMaxRepairs);
}

void noteRepair(Notes& notes, const QString& note) {
  // A damaged file may repeat one fault many times: each is said once, and only a few.
  if (notes.repairs.size() < Document::kMaxRepairs && !notes.repairs.contains(note))
    notes.repairs << note;
}

// key() makes the name's key: only a note not yet full asks for it.
template <class Key>
void notePassedOver(Notes& notes, Key&& key) {
  if (notes.repairs.size() >= Document::kMaxRepairs || notes.passedOver.contains(key())) return;
  notes.passedOver.insert(key());
  noteRepair(notes, QStringLiteral("the end tag </%1> closes nothing and was passed over")
                        .arg(Platform::ReplyExcerpt(key().name.toString().toUpper())));
}

void noteUnclosedMarkup(Notes& n, const std::array<bool, 3>& unclosed) {
  // Markup that never closes changes how what follows it reads: said first of all.
  QStringList notes;
  if (unclosed[0])
    notes << QStringLiteral(
        "a comment (<!--) never closes and was taken to end before the "
        "next tag");
  if (unclosed[1])
    notes << QStringLiteral(
        "a processing instruction (<?) never closes and was taken to end "
        "before the next tag");
  if (unclosed[2])
    notes << QStringLiteral(
        "a CDATA section (<![CDATA[) never closes and was taken to end "
        "before the next tag");
  if (notes.isEmpty()) return;
  n.repairs = notes + n.repairs;
  if (n.repairs.size() > Document::kMaxRepairs) n.repairs.resize(Document::kMaxRepairs);
}

// Where the markup in a text ends: the end of a tag, a CDATA section, a comment or a processing
// instruction. A search that finds no end is not run again from further on, so a text of many
// that never close costs one scan. What never closes is remembered for the read's notes.
struct Specials {
  enum Kind { Tag, Cdata, Comment, Instruction, Kinds };
  static constexpr qsizetype kNone = std::numeric_limits<qsizetype>::max();

  QStringView t;
  qsizetype noEndFrom[Kinds] = {kNone, kNone, kNone, kNone};
  bool unclosed[Kinds] = {};

  qsizetype find(Kind kind, QStringView closer, qsizetype from) {
    if (from >= noEndFrom[kind]) return -1;
    const qsizetype e =
        closer.size() == 1 ? findUnit(t, closer[0].unicode(), from) : findCloser(closer, from);
    if (e < 0) noEndFrom[kind] = from;
    return e;
  }

  // The first closer ("-->", "]]>", "?>") at or after from, or -1. A closer that never comes is
  // sought over the rest of the text: the walk looks at its last letter and steps by the
  // closer's length past any letter the closer does not hold.
  qsizetype findCloser(QStringView closer, qsizetype from) const {
    const char16_t* p = t.utf16();
    const qsizetype n = t.size(), m = closer.size();
    const char16_t* c = closer.utf16();
    const char16_t last = c[m - 1];
    for (qsizetype j = std::max<qsizetype>(from, 0) + m - 1; j < n;) {
      const char16_t u = p[j];
      if (u == last) {
        qsizetype k = 0;
        while (k < m - 1 && p[j - m + 1 + k] == c[k]) ++k;
        if (k == m - 1) return j - m + 1;
      }
      // The step to the next place where a letter of the closer can stand under u.
      qsizetype step = m;
      for (qsizetype k = 0; k < m - 1; ++k)
        if (c[k] == u) step = m - 1 - k;
      j += step;
    }
    return -1;
  }

  // One past the '>' of the markup at i (a '<'), or the text's end.
  qsizetype tagEnd(qsizetype i) {
    const qsizetype gt = find(Tag, u">", i);
    return gt < 0 ? t.size() : gt + 1;
  }

  // One past a CDATA section, comment or processing instruction at i. One that never closes
  // ends before the next '<', so no tag after it is lost: a bank's statement goes on there.
  qsizetype cdataEnd(qsizetype i) { return specialEnd(Cdata, u"]]>", i, kCdataOpen.size()); }
  qsizetype commentEnd(qsizetype i) { return specialEnd(Comment, u"-->", i, 4); }
  qsizetype instructionEnd(qsizetype i) { return specialEnd(Instruction, u"?>", i, 2); }
  qsizetype specialEnd(Kind kind, QStringView closer, qsizetype i, qsizetype opener) {
    const qsizetype e = find(kind, closer, i + opener);
    if (e >= 0) return e + closer.size();
    unclosed[kind] = true;
    const qsizetype lt = findUnit(t, u'<', std::min(i + opener, t.size()));
    return lt < 0 ? t.size() : lt;
  }

  // What stands inside a text without ending it: a CDATA section (its content is text), a
  // comment or a processing instruction (left out of the text); -1 for anything else at i.
  qsizetype inTextEnd(qsizetype i) {
    // Most markup is a tag: one look at its second character tells.
    if (i + 1 >= t.size() || (t[i + 1] != u'!' && t[i + 1] != u'?')) return -1;
    return specialInTextEnd(i);
  }
  [[gnu::noinline]] qsizetype specialInTextEnd(qsizetype i) {
    // A value's pieces are read right after the read passed them: what it found is kept for
    // the last few, so that a comment that never closes is not walked to its end again.
    for (const auto& [at, end] : passed)
      if (at == i) return end;
    qsizetype end = -1;
    if (t[i + 1] == u'?') end = instructionEnd(i);
    else if (isCdataAt(i)) end = cdataEnd(i);
    else if (i + 3 < t.size() && t[i + 2] == u'-' && t[i + 3] == u'-') end = commentEnd(i);
    passed[nextPassed] = {i, end};
    nextPassed = (nextPassed + 1) % passed.size();
    return end;
  }
  std::array<std::pair<qsizetype, qsizetype>, 4> passed{
      {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}};  // (a '<', inTextEnd's answer)
  size_t nextPassed = 0;

  bool isCdataAt(qsizetype i) const {
    if (t.size() - i < kCdataOpen.size()) return false;
    for (qsizetype k = 0; k < kCdataOpen.size(); ++k)
      if (t[i + k] != kCdataOpen[k]) return false;
    return true;
  }

  // The next "<" at or after i that starts markup other than what inTextEnd passes over;
  // passed says whether such markup stood on the way.
  qsizetype nextMarkup(qsizetype i, bool& passed) {
    passed = false;
    for (;;) {
      const qsizetype lt = findUnit(t, u'<', i);
      if (lt < 0) return t.size();
      const qsizetype past = inTextEnd(lt);
      if (past < 0) return lt;
      passed = true;
      i = past;
    }
  }

  // One past the end of a comment, CDATA section, declaration or processing instruction at i.
  qsizetype skipSpecial(qsizetype i) {
    const qsizetype past = inTextEnd(i);
    return past >= 0 ? past : tagEnd(i);
  }
};

// The OFX elements that hold a value: one written empty and followed by its sibling
// ("<MEMO><FITID>1") is an empty leaf, not an aggregate whose end tag is missing.
inline bool isValueElement(QStringView name) {
  // Asked for every element a repair closes: the few names of one length and first letter are
  // compared, without a hash of the name.
  // They stand in one small run of letters, so a look-up touches a line or two of memory.
  constexpr qsizetype kLongest = 16;
  struct Held {
    std::array<char, 1024> letters{};
    std::array<std::array<std::pair<quint16, quint16>, 26>, kLongest> runs{};  // from, count
  };
  // Made while the program is built: no look-up waits for it to be made.
  static constexpr std::string_view kNames[] = {"ACCTID", "ACCTKEY", "ACCTTYPE", "BALAMT", "BANKID", "BRANCHID", "BROKERID", "CHECKNUM",
          "CLTCOOKIE", "CODE", "COMMISSION", "CORRECTACTION", "CORRECTFITID", "CURDEF", "CURRATE",
          "CURSYM", "DTASOF", "DTAVAIL", "DTEND", "DTPOSTED", "DTPRICEASOF", "DTSERVER",
          "DTSETTLE", "DTSTART", "DTTRADE", "DTUSER", "FEES", "FITID", "INCOMETYPE", "LANGUAGE",
          "MARKDOWN", "MARKUP", "MEMO", "MESSAGE", "MKTVAL", "NAME", "ORG", "FID", "PAYEEID",
          "PAYEELSTID", "REFNUM", "SECNAME", "SEVERITY", "SIC", "SRVRTID", "SUBACCTFROM",
          "SUBACCTFUND", "SUBACCTSEC", "TAXES", "TFERACTION", "TICKER", "TOTAL", "TRNAMT",
          "TRNTYPE", "TRNUID", "UNIQUEID", "UNIQUEIDTYPE", "UNITPRICE", "UNITS", "UNITTYPE",
          "BUYTYPE", "SELLTYPE", "OPTBUYTYPE", "OPTSELLTYPE", "POSTYPE", "HELDINACCT"};
  static constexpr Held held = [] {
    Held out{};
    quint16 at = 0;
    for (qsizetype length = 0; length < kLongest; ++length)
      for (int letter = 0; letter < 26; ++letter) {
        const quint16 from = at;
        quint16 count = 0;
        for (const std::string_view n : kNames)
          if (qsizetype(n.size()) == length && n[0] - 'A' == letter) {
            for (const char c : n) out.letters[at++] = c;
            ++count;
          }
        out.runs[length][letter] = {from, count};
      }
    return out;
  }();
  if (name.isEmpty() || name.size() >= kLongest) return false;
  const char16_t first = foldedUnit(name[0].unicode());
  if (first < u'a' || first > u'z') return false;
  const qsizetype length = name.size();
  const auto [from, count] = held.runs[length][first - u'a'];
  for (const char* n = held.letters.data() + from; n < held.letters.data() + from + count * length;
       n += length) {
    // The table's letters are upper case; a name's letter matches as sameName folds it.
    qsizetype k = 1;
    for (; k < length; ++k) {
      const char16_t u = name[k].unicode(), c = char16_t(n[k] | 0x20);
      if ((u < 0x80 ? char16_t(u | 0x20) : foldedUnit(u)) != c) break;
    }
    if (k == length) return true;
  }
  return false;
}

// At most the longest field, never ending inside a surrogate pair.
QString capped(QString text) {
  if (text.size() <= Platform::kMaxFieldLength) return text;
  qsizetype cut = Platform::kMaxFieldLength;
  if (text[cut - 1].isHighSurrogate()) --cut;
  text.truncate(cut);
  return text;
}

// The start of the first element named OFX, or -1.
qsizetype findRoot(Specials& specials) {
  const QStringView t = specials.t;
  qsizetype i = 0;
  while ((i = findUnit(t, u'<', i)) >= 0) {
    if (i + 1 >= t.size()) return -1;
    const QChar c = t[i + 1];
    if (c == u'?' || c == u'!') {
      i = specials.skipSpecial(i);
      continue;
    }
    qsizetype e = i + 1;
    while (e < t.size() && isNameChar(t[e])) ++e;
    if (localName(t.sliced(i + 1, e - i - 1)).compare(u"OFX", Qt::CaseInsensitive) == 0 &&
        (e >= t.size() || t[e] != u'/'))
      return i;
    ++i;
  }
  return -1;
}

// The lines of a header, split at CR or LF, blanks around them trimmed, empty ones left out.
QList<QStringView> headerLines(QStringView head) {
  QList<QStringView> out;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= head.size(); ++i) {
    if (i < head.size() && head[i] != u'\r' && head[i] != u'\n') continue;
    const QStringView line = head.sliced(start, i - start).trimmed();
    if (!line.isEmpty()) out << line;
    start = i + 1;
  }
  return out;
}

QString attribute(QStringView tag, QStringView key) {
  qsizetype i = 0;
  while ((i = tag.indexOf(key, i, Qt::CaseInsensitive)) >= 0) {
    const bool startsWord = i == 0 || tag[i - 1].isSpace();
    qsizetype e = i + key.size();
    while (e < tag.size() && tag[e].isSpace()) ++e;
    if (startsWord && e < tag.size() && tag[e] == u'=') {
      ++e;
      while (e < tag.size() && tag[e].isSpace()) ++e;
      if (e < tag.size() && (tag[e] == u'"' || tag[e] == u'\'')) {
        const QChar quote = tag[e];
        const qsizetype close = tag.indexOf(quote, e + 1);
        if (close > e) return tag.sliced(e + 1, close - e - 1).toString();
      }
      return {};
    }
    i += key.size();
  }
  return {};
}

}  // namespace

QString declaredCharset(QByteArrayView bytes) {
  // The header stands before the first element; 4 KiB hold any real one.
  const QString head = QString::fromLatin1(bytes.first(qMin<qsizetype>(bytes.size(), 4096)));
  const qsizetype xml = head.indexOf(u"<?xml", 0, Qt::CaseInsensitive);
  if (xml >= 0) {
    const qsizetype end = head.indexOf(u"?>", xml);
    return attribute(QStringView(head).sliced(xml, (end < 0 ? head.size() : end) - xml),
                     u"encoding");
  }
  QString charset, encoding;
  const qsizetype stop = head.indexOf(u'<');
  for (QStringView line : headerLines(QStringView(head).first(stop < 0 ? head.size() : stop))) {
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0) continue;
    const QStringView key = line.first(colon).trimmed();
    if (key.compare(u"CHARSET", Qt::CaseInsensitive) == 0)
      charset = line.sliced(colon + 1).trimmed().toString();
    else if (key.compare(u"ENCODING", Qt::CaseInsensitive) == 0)
      encoding = line.sliced(colon + 1).trimmed().toString();
  }
  if (encoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ||
      encoding.compare(u"UNICODE", Qt::CaseInsensitive) == 0)
    return QStringLiteral("UTF-8");
  return charset;
}

QString decodeEntities(QStringView text) {
  QString out;
  out.reserve(text.size());
  qsizetype i = 0;
  while (i < text.size()) {
    const qsizetype amp = text.indexOf(u'&', i);
    if (amp < 0) {
      out += text.sliced(i);
      break;
    }
    out += text.sliced(i, amp - i);
    const qsizetype semi = text.indexOf(u';', amp);
    if (semi < 0 || semi - amp > 10) {
      out += u'&';
      i = amp + 1;
      continue;
    }
    const QStringView ref = text.sliced(amp + 1, semi - amp - 1);
    char32_t code = 0;
    bool ok = true;
    if (ref == u"amp") code = u'&';
    else if (ref == u"lt") code = u'<';
    else if (ref == u"gt") code = u'>';
    else if (ref == u"quot") code = u'"';
    else if (ref == u"apos") code = u'\'';
    else if (ref == u"nbsp") code = 0xA0;
    else if (ref.startsWith(u"#x") || ref.startsWith(u"#X")) code = ref.sliced(2).toUInt(&ok, 16);
    else if (ref.startsWith(u'#')) code = ref.sliced(1).toUInt(&ok, 10);
    else ok = false;
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out += u'&';
      i = amp + 1;
      continue;
    }
    out += QString::fromUcs4(&code, 1);
    i = semi + 1;
  }
  return out;
}

QString escapeText(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c == u'&') out += u"&amp;";
    else if (c == u'<') out += u"&lt;";
    else if (c == u'>') out += u"&gt;";
    else out += c;
  }
  return out;
}

const QString& Document::anyEndTag() {
  static const QString mark = QStringLiteral("<>");
  return mark;
}

void Document::clear() {
  mError.clear();
  mUnbalancedTag.clear();
  mUnbalancedTags.clear();
  mOwnTexts.clear();
  mForm = Form::Unknown;
  mHeader.clear();
  mDecoded = {};
  mNodes.clear();
  mRoot = -1;
  mRepairs.clear();
  mLenient.reset();
}

bool Document::fail(const QString& message) {
  // An end tag that closed nothing comes first: a read that lets it through may go further.
  if (!mUnbalancedTags.isEmpty()) {
    mUnbalancedTag = mUnbalancedTags.first();
    // The tag is the file's own text: quoted short and inert.
    mError = QStringLiteral("unbalanced element tag: ") + Platform::ReplyExcerpt(mUnbalancedTag);
  } else {
    mError = message;
  }
  mNodes.clear();
  mRoot = -1;
  return false;
}

QString Document::value(int i) const {
  if (i < 0) return {};
  const Node& n = mNodes[i];
  if (n.ownText >= 0) return mOwnTexts[n.ownText];
  const QStringView raw = QStringView(mDecoded.text).sliced(n.valueBegin, n.valueLength);
  return n.entities ? decodeEntities(raw) : raw.toString();
}

QString Document::markup(int i) const {
  if (i < 0) return {};
  const Node& n = mNodes[i];
  return mDecoded.text.sliced(n.begin, n.end - n.begin);
}

bool Document::is(int i, QStringView n) const {
  if (i < 0) return false;
  // Letter case aside, names of other lengths differ: most are turned away before the compare.
  const Node& node = mNodes[size_t(i)];
  if (node.nameLength != n.size()) return false;
  const QStringView own(mDecoded.text.constData() + node.nameBegin, node.nameLength);
  // Names are ASCII as a rule: their letters compare without Unicode's folding, which only a
  // character beyond ASCII needs.
  for (qsizetype k = 0; k < own.size(); ++k) {
    const char16_t a = own[k].unicode(), b = n[k].unicode();
    if (a == b) continue;
    if (a >= 0x80 || b >= 0x80) return own.compare(n, Qt::CaseInsensitive) == 0;
    const char16_t lower = a | 0x20;
    if (lower != (b | 0x20) || lower < u'a' || lower > u'z') return false;
  }
  return true;
}

int Document::child(int parent, QStringView n) const {
  for (int c = firstChild(parent); c >= 0; c = mNodes[c].next)
    if (is(c, n)) return c;
  return -1;
}

QList<int> Document::children(int parent, QStringView n) const {
  QList<int> out;
  for (int c = firstChild(parent); c >= 0; c = mNodes[c].next)
    if (n.isEmpty() || is(c, n)) out << c;
  return out;
}

int Document::path(int from, QStringView p) const {
  int at = from;
  for (QStringView part : p.tokenize(u'/', Qt::SkipEmptyParts)) {
    at = child(at, part);
    if (at < 0) return -1;
  }
  return at;
}

int Document::descendant(int from, QStringView n) const {
  if (from < 0) return -1;
  // Nodes are stored in document order and a subtree is one run of them.
  const qsizetype end = mNodes[from].end;
  for (int i = from + 1; i < size() && mNodes[size_t(i)].begin < end; ++i)
    if (mNodes[size_t(i)].nameLength == n.size() && is(i, n)) return i;
  return -1;
}

QList<int> Document::descendants(int from, QStringView n) const {
  QList<int> out;
  if (from < 0) return out;
  const qsizetype end = mNodes[from].end;
  for (int i = from + 1; i < size() && mNodes[size_t(i)].begin < end; ++i)
    if (is(i, n)) out << i;
  return out;
}

QString Document::valueAt(int from, QStringView p) const { return value(path(from, p)); }

QString Document::descendantValue(int from, QStringView n) const {
  return value(descendant(from, n));
}

void Document::readHeader(QStringView head) {
  const qsizetype xml = head.indexOf(u"<?xml", 0, Qt::CaseInsensitive);
  const qsizetype pi = head.indexOf(u"<?OFX", 0, Qt::CaseInsensitive);
  if (xml >= 0 || pi >= 0) {
    mForm = Form::Xml;
    if (xml >= 0) {
      const qsizetype end = head.indexOf(u"?>", xml);
      const QString enc =
          attribute(head.sliced(xml, (end < 0 ? head.size() : end) - xml), u"encoding");
      if (!enc.isEmpty()) mHeader.insert(QStringLiteral("XMLENCODING"), enc);
    }
    if (pi >= 0) {
      const qsizetype end = head.indexOf(u"?>", pi);
      const QStringView tag = head.sliced(pi + 5, (end < 0 ? head.size() : end) - pi - 5);
      // Attributes as key="value" pairs.
      qsizetype i = 0;
      while (i < tag.size()) {
        while (i < tag.size() && tag[i].isSpace()) ++i;
        qsizetype e = i;
        while (e < tag.size() && isNameChar(tag[e])) ++e;
        if (e == i) break;
        const QString key = tag.sliced(i, e - i).toString().toUpper();
        const QString v = attribute(tag.sliced(i), key);
        mHeader.insert(key, v);
        const qsizetype q = tag.indexOf(u'"', e);
        const qsizetype q2 = q < 0 ? -1 : tag.indexOf(u'"', q + 1);
        if (q2 < 0) break;
        i = q2 + 1;
      }
    }
    return;
  }
  bool any = false;
  for (QStringView line : headerLines(head)) {
    const qsizetype colon = line.indexOf(u':');
    if (colon <= 0) continue;
    mHeader.insert(line.first(colon).trimmed().toString().toUpper(),
                   line.sliced(colon + 1).trimmed().toString());
    any = true;
  }
  mForm = any && mHeader.contains(QStringLiteral("OFXHEADER")) ? Form::Sgml : Form::Bare;
}

inline int Document::addNode(int parent, QStringView local, qsizetype begin, qsizetype tagEnd) {
  const int id = int(mNodes.size());
  // Written whole at once: a tag makes one node, a damaged statement one every dozen letters.
  // Until it holds something it ends with its tag: a repair that closes it empty needs no
  // second search for its '>'.
  mNodes.push_back(Node{
      .nameBegin = pos(local.data() - mDecoded.text.constData()),
      .nameLength = pos(local.size()),
      .begin = pos(begin),
      .end = pos(tagEnd),
      .parent = parent,
      .transaction = local.size() == kTransaction.size() && sameName(local, kTransaction),
  });
  if (parent >= 0) {
    Node* nodes = mNodes.data();
    Node& p = nodes[parent];
    if (p.lastChild >= 0) nodes[p.lastChild].next = id;
    else p.firstChild = id;
    p.lastChild = id;
  }
  return id;
}

namespace {

// The open elements, as many as elements may nest: a tag opens or closes one without a call
// to grow or check a list.
class OpenElements {
 public:
  qsizetype size() const { return mCount; }
  bool isEmpty() const { return mCount == 0; }
  int at(qsizetype k) const { return mIds[size_t(k)]; }
  int last() const { return mIds[size_t(mCount - 1)]; }
  void append(int id) {
    Q_ASSERT(mCount < qsizetype(mIds.size()));
    mIds[size_t(mCount++)] = id;
  }
  int takeLast() {
    Q_ASSERT(mCount > 0);
    return mIds[size_t(--mCount)];
  }
  const int* begin() const { return mIds.data(); }
  const int* end() const { return mIds.data() + mCount; }

 private:
  std::array<int, Document::kMaxDepth> mIds;
  qsizetype mCount = 0;
};

}  // namespace

struct Document::Reading {
  Specials specials;
  QStringView t;
  QStringList acceptedNames;  // the caller's list, which the keys below view
  QSet<NameKey> acceptedEndTags;
  bool acceptsAny = false;      // the list holds anyEndTag()
  QSet<NameKey> unbalanced;     // the same for mUnbalancedTags
  bool unbalancedFull = false;  // mUnbalancedTags ends with anyEndTag()
  Notes notes;
  // The notes of the read that lets through the end tags this one fails on: made from the
  // first such tag on, as notes alike till then.
  std::optional<Notes> lenient;
  // The names met, numbered, and how many elements of each are open: an end tag that closes
  // nothing is told at once, however deep the elements around it. Kept from the first end tag
  // that none of the innermost elements takes: a sound file never needs them.
  bool counting = false;
  QHash<NameKey, int> nameNumbers;
  QList<int> openOfName;
  QList<int> stackNames;  // the number of each open element's name, as stack
  // How many open elements have names of each length and first letter (nameBucket): most end
  // tags that close nothing are told by it without a hash of their name.
  std::array<int, 64 * 32> openInBucket{};
  // The names of the elements read so far that had text, other than the OFX value elements
  // (which hold a value by name), gathered the first time a repair asks and kept up from then
  // on: a file that needs none pays nothing for them.
  QSet<QStringView> leafNames;
  bool leafNamesKept = false;
  std::array<int, 64 * 32> leafAskedInBucket{};  // keepLeafName's last leaf + 1, 0 for none
  std::array<bool, 64 * 32> leafNameInBucket{};  // a name of leafNames has that nameBucket
  OpenElements stack;  // the open elements, outermost first
  int leafOpen = -1;   // a leaf whose own end tag may follow (XML, or SGML written closed)
  int lastStart = -1;  // the element whose start tag was the last markup read
  int openTransactions = 0;  // STMTTRN elements open: only then may a start tag end one
  int lastTransaction = -1;  // the STMTTRN closed last
  bool done = false;   // the root is closed, or a second root begins
  bool rootEnded = false;  // closed by its end tag, which a transaction after it may undo
};

[[gnu::always_inline]] inline void Document::openElement(Reading& r, int id) {
  r.stack.append(id);
  r.openTransactions += mNodes[size_t(id)].transaction;
  if (r.counting) countOpen(r, id);
}

namespace {

// Names alike without case have one length and one first letter folded.
int nameBucket(QStringView name) {
  if (name.isEmpty()) return 0;
  return int(std::min<qsizetype>(name.size(), 63)) * 32 + (foldedUnit(name[0].unicode()) & 31);
}

}  // namespace

void Document::countOpen(Reading& r, int id) {
  ++r.openInBucket[nameBucket(name(id))];
  const NameKey key{name(id)};
  auto it = r.nameNumbers.find(key);
  if (it == r.nameNumbers.end()) {
    it = r.nameNumbers.insert(key, int(r.openOfName.size()));
    r.openOfName.append(0);
  }
  ++r.openOfName[it.value()];
  r.stackNames.append(it.value());
}

void Document::uncountOpen(Reading& r) {
  --r.openOfName[r.stackNames.takeLast()];
  --r.openInBucket[nameBucket(name(r.stack.last()))];
}

// Every tag closes an element: inlined where it is asked.
[[gnu::always_inline]] inline int Document::closeElement(Reading& r) {
  if (r.counting) uncountOpen(r);
  const int id = r.stack.takeLast();
  if (mNodes[size_t(id)].transaction) {
    --r.openTransactions;
    r.lastTransaction = id;
  }
  return id;
}

bool Document::read(QByteArrayView bytes, const QStringList& acceptedEndTags) {
  // Taken before clear(): the list may be this document's own unbalancedTags().
  Reading r{};
  r.acceptedNames = acceptedEndTags;
  for (const QString& tag : std::as_const(r.acceptedNames)) r.acceptedEndTags.insert(NameKey{tag});
  r.acceptsAny = r.acceptedEndTags.contains(NameKey{anyEndTag()});
  if (takeLenient(r, bytes)) return true;
  clear();
  if (bytes.size() > kMaxBytes) return fail(QStringLiteral("file too large"));
  mDecoded = Platform::decodeFileText(bytes, declaredCharset(bytes));
  const QStringView t(mDecoded.text);
  r.t = t;
  r.specials.t = t;
  Specials& sp = r.specials;
  const qsizetype rootAt = findRoot(sp);
  if (rootAt < 0) {
    mForm = Form::Unknown;
    return fail(QStringLiteral("no <OFX> element"));
  }
  readHeader(t.first(rootAt));
  // Room for the elements is made once, as many as a damaged statement holds (one every dozen
  // characters), up to a bound: room not filled is never touched, so a sound statement, with
  // fewer, costs no more for it.
  mNodes.reserve(size_t(std::min<qsizetype>(t.size() / 12, qsizetype(1) << 20)));

  const qsizetype n = t.size();
  const char16_t* const p = t.utf16();
  qsizetype i = rootAt;
  qsizetype tagAt = rootAt;  // the last tag read
  while (i < n && (!r.done || resumesAfterRoot(r, i))) {
    bool passed = false;
    const qsizetype lt = sp.nextMarkup(i, passed);
    tagAt = lt;
    readText(r, i, lt, passed);
    if (lt + 1 >= n) break;
    const QChar c = t[lt + 1];
    if (c == u'?' || c == u'!') {
      i = sp.skipSpecial(lt);
      continue;
    }
    // The walk over a tag's name finds the end of most tags, which hold nothing after it; the
    // name's prefix is cut at the last colon met.
    const qsizetype nameAt = c == u'/' ? lt + 2 : lt + 1;
    qsizetype e = nameAt;
    std::uint8_t kinds = 0;
    for (; e < n; ++e) {
      const std::uint8_t kind = nameUnitKind(p[e]);
      if (kind == 0) break;
      kinds |= kind;
    }
    qsizetype colon = nameAt - 1;
    if (kinds & 2)
      for (colon = e - 1; p[colon] != u':';) --colon;
    const bool closedAtName = e < n && p[e] == u'>';
    i = closedAtName ? e + 1 : sp.tagEnd(lt);
    bool read = false;
    if (c == u'/') {
      // A name right before its '>' is the whole tag: else what stands between "</" and ">"
      // is trimmed and its prefix cut.
      read = readEndTag(r, closedAtName ? t.sliced(colon + 1, e - colon - 1) : endTagName(t, lt, i),
                        i);
    } else {
      read = readStartTag(r, lt, i, e, colon);
    }
    if (!read) {
      mRepairs = std::move(r.notes.repairs);
      return false;
    }
  }
  const std::array<bool, 3> unclosed = {sp.unclosed[Specials::Comment],
                                        sp.unclosed[Specials::Instruction],
                                        sp.unclosed[Specials::Cdata]};
  // Rows no repair could take back into a list are said, with where they stand.
  const int outsideLists = transactionsOutsideLists();
  const int afterEnd = r.done ? transactionTagsFrom(r, tagAt) : 0;
  noteEndedTransactions(r.notes);
  noteLeftTransactions(r.notes, outsideLists, afterEnd);
  noteUnclosedMarkup(r.notes, unclosed);
  mRepairs = std::move(r.notes.repairs);
  for (int open : r.stack) mNodes[open].end = pos(n);
  if (!mUnbalancedTags.isEmpty()) {
    if (r.lenient) {
      noteEndedTransactions(*r.lenient);
      noteLeftTransactions(*r.lenient, outsideLists, afterEnd);
      noteUnclosedMarkup(*r.lenient, unclosed);
    }
    keepLenient(r, bytes);
    return fail({});
  }
  return true;
}

void Document::keepLenient(Reading& r, QByteArrayView bytes) {
  Lenient kept;
  kept.bytes = bytes.toByteArray();
  kept.nodes = std::move(mNodes);
  mNodes.clear();
  kept.repairs = r.lenient ? std::move(r.lenient->repairs) : mRepairs;
  kept.root = mRoot;
  kept.needed = r.acceptedNames + mUnbalancedTags;
  kept.needsAny = r.unbalancedFull;
  mLenient = std::move(kept);
}

bool Document::takeLenient(Reading& r, QByteArrayView bytes) {
  if (!mLenient) return false;
  std::optional<Lenient> kept = std::exchange(mLenient, std::nullopt);
  if (bytes.size() != kept->bytes.size() ||
      std::memcmp(bytes.data(), kept->bytes.constData(), size_t(bytes.size())) != 0)
    return false;
  if (!r.acceptsAny) {
    if (kept->needsAny) return false;
    for (const QString& tag : std::as_const(kept->needed))
      if (tag != anyEndTag() && !r.acceptedEndTags.contains(NameKey{tag})) return false;
  }
  // What else a read sets is the bytes' own: the text, its header and form stay as read.
  mError.clear();
  mUnbalancedTag.clear();
  mUnbalancedTags.clear();
  mNodes = std::move(kept->nodes);
  mRoot = kept->root;
  mRepairs = std::move(kept->repairs);
  return true;
}

// The pieces of a text's value between a and b: its plain runs and its CDATA sections'
// contents, in order; positions are the whole text's, so the searches for ends are the ones the
// read made. Stops when piece returns false.
template <class Piece>
void Document::forEachPiece(Reading& r, qsizetype a, qsizetype b, Piece&& piece) {
  const QStringView t = r.t;
  Specials& sp = r.specials;
  qsizetype at = a;
  while (at < b) {
    qsizetype open = findUnit(t.first(b), u'<', at);
    qsizetype past = open < 0 ? -1 : sp.inTextEnd(open);
    while (open >= 0 && past < 0) {  // a "<" that starts nothing is text
      open = findUnit(t.first(b), u'<', open + 1);
      past = open < 0 ? -1 : sp.inTextEnd(open);
    }
    if (open < 0) open = b;
    if (open > at && !piece(at, open, false)) return;
    if (open >= b) return;
    past = std::min(past, b);
    if (sp.isCdataAt(open)) {
      const qsizetype contentBegin = std::min(open + kCdataOpen.size(), b);
      // A closed section ends with "]]>" just before past.
      const qsizetype close = t.sliced(open, past - open).endsWith(u"]]>") ? past - 3 : past;
      if (close > contentBegin && !piece(contentBegin, close, true)) return;
    }
    at = past;
  }
}

// The text between two tags belongs to the element whose start tag stands right before it, which
// it makes a leaf: trimmed, entities kept for value(), a CDATA section's content as it stands.
void Document::readText(Reading& r, qsizetype from, qsizetype to, bool hasMarkup) {
  const int leaf = r.lastStart;
  r.lastStart = -1;
  if (leaf < 0 || from >= to) return;
  const QStringView t = r.t;
  qsizetype a = from, b = to;
  while (a < b && t[a].isSpace()) ++a;
  while (b > a && t[b - 1].isSpace()) --b;
  if (a == b) return;
  const QStringView raw = t.sliced(a, b - a);
  Node& node = mNodes[leaf];
  // Only a text with markup inside it is joined from its pieces.
  if (!hasMarkup) {
    node.entities = findUnit(raw, u'&', 0) >= 0;
    if (raw.size() > Platform::kMaxFieldLength) {
      node.ownText = int(mOwnTexts.size());
      mOwnTexts << capped(node.entities ? decodeEntities(raw) : raw.toString());
    } else {
      node.valueBegin = pos(a);
      node.valueLength = pos(b - a);
    }
  } else {
    // Plain pieces decoded, CDATA contents literal, comments and processing instructions
    // left out, joined, then trimmed as any value. A text of one such piece without entities
    // is held in place as a text without markup is; only one of more is joined.
    bool single = true;
    qsizetype pieceBegin = -1, pieceEnd = -1;
    forEachPiece(r, a, b, [&](qsizetype from, qsizetype to, bool cdata) {
      while (from < to && t[from].isSpace()) ++from;
      while (to > from && t[to - 1].isSpace()) --to;
      if (from == to) return true;
      if (pieceBegin >= 0 || to - from > Platform::kMaxFieldLength ||
          (!cdata && findUnit(t.first(to), u'&', from) >= 0)) {
        single = false;
        return false;
      }
      pieceBegin = from;
      pieceEnd = to;
      return true;
    });
    if (single) {
      if (pieceBegin < 0) return;  // an empty section: no text of its own
      node.valueBegin = pos(pieceBegin);
      node.valueLength = pos(pieceEnd - pieceBegin);
    } else {
      QString joined;
      forEachPiece(r, a, b, [&](qsizetype from, qsizetype to, bool cdata) {
        const QStringView piece = t.sliced(from, to - from);
        joined += !cdata && piece.contains(u'&') ? decodeEntities(piece) : piece.toString();
        return true;
      });
      joined = joined.trimmed();
      if (joined.isEmpty()) return;
      node.ownText = int(mOwnTexts.size());
      mOwnTexts << capped(std::move(joined));
    }
  }
  node.leaf = true;
  node.end = pos(b);
  closeElement(r);
  r.leafOpen = leaf;
  // An OFX value element holds a value by its name alone: only other names are kept.
  if (r.leafNamesKept) keepLeafName(r, leaf);
}

inline bool Document::namedAs(int id, QStringView closing) const {
  // Most names differ in length: they are told apart before any letter is looked at.
  const Node& n = mNodes[size_t(id)];
  return n.nameLength == closing.size() &&
         sameName(QStringView(mDecoded.text.constData() + n.nameBegin, n.nameLength), closing);
}

inline void Document::keepLeafName(Reading& r, int leaf) {
  // A name is asked about once as a rule: the leaf of each length and first letter last asked
  // about answers for the same name after it.
  const QStringView leafName = name(leaf);
  int& last = r.leafAskedInBucket[size_t(nameBucket(leafName))];
  if (last > 0 && sameName(name(last - 1), leafName)) return;
  last = leaf + 1;
  if (!isValueElement(leafName)) keptLeafName(r, leafName);
}

inline bool Document::holdsValue(Reading& r, int id) {
  const QStringView n = name(id);
  if (isValueElement(n)) return true;
  if (!r.leafNamesKept) keepLeafNames(r);
  // Most names share no length and first letter with a kept one: no hash is taken for them.
  return r.leafNameInBucket[size_t(nameBucket(n))] && r.leafNames.contains(n);
}

void Document::keepLeafNames(Reading& r) {
  for (int i = 0; i < size(); ++i)
    if (mNodes[size_t(i)].leaf && !isValueElement(name(i))) keptLeafName(r, name(i));
  r.leafNamesKept = true;
}

void Document::keptLeafName(Reading& r, QStringView leafName) {
  r.leafNames.insert(leafName);
  r.leafNameInBucket[size_t(nameBucket(leafName))] = true;
}

bool Document::readEndTag(Reading& r, QStringView closing, qsizetype end) {
  const int leafOpen = r.leafOpen;
  r.leafOpen = -1;
  if (leafOpen >= 0 && namedAs(leafOpen, closing)) {
    mNodes[leafOpen].end = pos(end);
    return true;
  }
  // An end tag closes one of the innermost elements as a rule; past them the counts tell.
  constexpr qsizetype kInnermost = 4;
  qsizetype k = r.stack.size() - 1;
  const qsizetype innermost = std::max<qsizetype>(0, r.stack.size() - kInnermost);
  while (k >= innermost && !namedAs(r.stack.at(k), closing)) --k;
  // The tables' key is made only for a tag that none of the innermost takes, and only when a
  // table is asked.
  if (k < innermost) {
    std::optional<NameKey> madeKey;
    const auto key = [&]() -> const NameKey& {
      if (!madeKey) madeKey.emplace(NameKey{closing});
      return *madeKey;
    };
    if (!r.counting) {
      r.counting = true;
      for (const int id : std::as_const(r.stack)) countOpen(r, id);
    }
    const auto closesNothing = [&] {
      if (r.openInBucket[nameBucket(closing)] == 0) return true;
      const int number = r.nameNumbers.value(key(), -1);
      return number < 0 || r.openOfName.at(number) == 0;
    };
    if (closesNothing()) {
      if (r.acceptsAny || (!r.acceptedEndTags.isEmpty() && r.acceptedEndTags.contains(key()))) {
        notePassedOver(r.notes, key);
        if (r.lenient) notePassedOver(*r.lenient, key);
        return true;
      }
      // The read that lets it through says so where this one does not.
      if (!r.lenient) r.lenient = r.notes;
      notePassedOver(*r.lenient, key);
      // The read fails, but goes on as if the tag were let through: it finds every other such
      // tag on the way, and a reader that lets them all through reads once more, not once
      // each. Only a few are kept: past them one mark lets the rest through, so a file of any
      // number of names costs no more than a few.
      if (r.unbalancedFull || r.unbalanced.contains(key())) return true;
      if (mUnbalancedTags.size() == kMaxUnbalancedTags) {
        mUnbalancedTags << anyEndTag();
        r.unbalancedFull = true;
        return true;
      }
      r.unbalanced.insert(key());
      mUnbalancedTags << closing.toString();
      return true;
    }
    while (k >= 0 && !namedAs(r.stack.at(k), closing)) --k;
  }
  closeOpenAbove(r, k, closing, false);
  const int closed = closeElement(r);
  mNodes[closed].end = pos(end);
  if (closed == mRoot) r.done = r.rootEnded = true;
  return true;
}

// The next tag from i on, past comments and processing instructions: its place and the end of
// its name; -1 when none follows.
qsizetype Document::nextTag(Reading& r, qsizetype i, qsizetype* nameEnd) {
  const QStringView t = r.t;
  for (;;) {
    bool passed = false;
    const qsizetype lt = r.specials.nextMarkup(i, passed);
    if (lt + 1 >= t.size()) return -1;
    const QChar c = t[lt + 1];
    if (c == u'?' || c == u'!') {
      i = r.specials.skipSpecial(lt);
      continue;
    }
    qsizetype e = lt + 1;
    while (e < t.size() && isNameChar(t[e])) ++e;
    *nameEnd = e;
    return lt;
  }
}

bool Document::isTransactionStart(Reading& r, qsizetype lt, qsizetype nameEnd) {
  if (r.t[lt + 1] == u'/') return false;
  const QStringView local = localName(r.t.sliced(lt + 1, nameEnd - lt - 1));
  return local.size() == kTransaction.size() && sameName(local, kTransaction);
}

bool Document::resumesAfterRoot(Reading& r, qsizetype i) {
  if (!r.rootEnded || r.lastTransaction < 0) return false;
  r.rootEnded = false;
  qsizetype nameEnd = 0;
  const qsizetype lt = nextTag(r, i, &nameEnd);
  if (lt < 0 || !isTransactionStart(r, lt, nameEnd)) return false;
  r.done = false;
  return true;
}

int Document::transactionTagsFrom(Reading& r, qsizetype i) {
  int count = 0;
  qsizetype nameEnd = 0;
  for (qsizetype lt; (lt = nextTag(r, i, &nameEnd)) >= 0; i = std::max(nameEnd, lt + 1))
    count += isTransactionStart(r, lt, nameEnd);
  return count;
}

int Document::transactionsOutsideLists() const {
  int outside = 0;
  for (size_t id = 0; id < mNodes.size(); ++id) {
    if (!mNodes[id].transaction) continue;
    int p = mNodes[id].parent;
    while (p >= 0 && !is(p, u"BANKTRANLIST") && !is(p, u"INVTRANLIST")) p = mNodes[size_t(p)].parent;
    outside += p < 0;
  }
  // A file of no statement holds its transactions where it will: only a statement's are left.
  if (outside > 0 && descendant(mRoot, u"BANKTRANLIST") < 0 &&
      descendant(mRoot, u"INVTRANLIST") < 0)
    return 0;
  return outside;
}

bool Document::reopenForTransaction(Reading& r) {
  const int previous = r.lastTransaction;
  if (previous < 0) return false;
  const int home = mNodes[size_t(previous)].parent;
  if (home < 0) return false;
  // Nothing was made after the last transaction and what it holds: only end tags stand between.
  int last = int(mNodes.size()) - 1;
  while (last > previous) last = mNodes[size_t(last)].parent;
  if (last != previous) return false;
  const int open = r.stack.isEmpty() ? -1 : r.stack.last();
  if (open == home) return false;
  // What those end tags closed, from the transaction's list out to the innermost open element.
  QVarLengthArray<int, 8> closed;
  for (int id = home; id != open; id = mNodes[size_t(id)].parent) {
    if (id < 0) return false;  // the list is not inside what is open
    closed.append(id);
  }
  if (r.stack.size() + closed.size() > kMaxDepth) return false;
  for (qsizetype k = closed.size(); k-- > 0;) openElement(r, closed[k]);
  // The element an early end tag closed with its own end tag; those inside it it ended as
  // missing theirs, which they are not: that note goes.
  const auto ownEnd = [&](int id) {
    const Node& x = mNodes[size_t(id)];
    return x.lastChild < 0 || x.end != mNodes[size_t(x.lastChild)].end;
  };
  for (qsizetype k = 0; k < closed.size(); ++k) {
    if (ownEnd(closed[k])) continue;
    qsizetype by = k + 1;
    while (by < closed.size() && !ownEnd(closed[by])) ++by;
    if (by == closed.size()) continue;
    const auto unnote = [&](Notes& notes) {
      const std::pair<NameKey, NameKey> pair{NameKey{name(closed[k])}, NameKey{name(closed[by])}};
      if (!notes.notedMissing.removeOne(pair)) return;
      notes.repairs.removeOne(missingEndTagNote(closed[k], name(closed[by]), false));
    };
    unnote(r.notes);
    if (r.lenient) unnote(*r.lenient);
  }
  const QString note =
      QStringLiteral("</%1> stands before more transactions (<STMTTRN>) and was taken to end "
                     "after them")
          .arg(Platform::ReplyExcerpt(name(closed.back()).toString().toUpper()));
  noteRepair(r.notes, note);
  if (r.lenient) noteRepair(*r.lenient, note);
  return true;
}

void Document::closeOpenAbove(Reading& r, qsizetype k, QStringView closing, bool byStart) {
  // What is still open inside it has no text of its own: an aggregate whose end tag is missing
  // keeps its children and ends where the last of them does; an empty leaf ends with its tag.
  while (r.stack.size() - 1 > k) {
    const int id = closeElement(r);
    // Childless, it ends with its tag, as addNode left it.
    if (mNodes[size_t(id)].lastChild < 0) continue;
    if (!mNodes[size_t(id)].transaction && holdsValue(r, id)) {
      // An element that holds a value, written empty: what followed it is its siblings'.
      takeChildrenAsSiblings(id);
      continue;
    }
    // An aggregate with children needs its end tag; the note is made once for each pair.
    noteMissingEndTag(r, id, closing, byStart);
    Node& x = mNodes[size_t(id)];
    x.end = mNodes[size_t(x.lastChild)].end;
  }
}

inline void Document::noteMissingEndTag(Reading& r, int id, QStringView closing, bool byStart) {
  if (mNodes[size_t(id)].transaction) {
    ++r.notes.endedTransactions;
    if (r.lenient) ++r.lenient->endedTransactions;
    return;
  }
  // A damaged file repeats its fault: once the notes are full, nothing is asked of the names.
  if (r.notes.repairs.size() >= kMaxRepairs &&
      (!r.lenient || r.lenient->repairs.size() >= kMaxRepairs))
    return;
  noteMissingAggregate(r, id, closing, byStart);
}

void Document::noteMissingAggregate(Reading& r, int id, QStringView closing, bool byStart) {
  const auto note = [&](Notes& notes) {
    if (notes.repairs.size() >= kMaxRepairs) return;
    QList<std::pair<NameKey, NameKey>>& noted = byStart ? notes.notedBefore : notes.notedMissing;
    const std::pair<NameKey, NameKey> pair{NameKey{name(id)}, NameKey{closing}};
    if (noted.contains(pair)) return;
    noted << pair;
    noteRepair(notes, missingEndTagNote(id, closing, byStart));
  };
  note(r.notes);
  if (r.lenient) note(*r.lenient);
}

QString Document::missingEndTagNote(int id, QStringView closing, bool byStart) const {
  const QString element = Platform::ReplyExcerpt(name(id).toString().toUpper());
  const QString tag = Platform::ReplyExcerpt(closing.toString().toUpper());
  return byStart
             ? QStringLiteral("<%1> has no end tag and was taken to end before the next <%2>")
                   .arg(element, tag)
             : QStringLiteral("<%1> has no end tag and was taken to end with </%2>")
                   .arg(element, tag);
}

void Document::takeChildrenAsSiblings(int id) {
  Node& x = mNodes[id];
  const int first = x.firstChild, last = x.lastChild;
  for (int c = first; c >= 0; c = mNodes[c].next) mNodes[c].parent = x.parent;
  // It was open, so it is the last child of its parent.
  mNodes[last].next = x.next;
  x.next = first;
  if (x.parent >= 0 && mNodes[x.parent].lastChild == id) mNodes[x.parent].lastChild = last;
  x.firstChild = x.lastChild = -1;
}

// Every start tag comes here: inlined into the read's loop.
[[gnu::always_inline]] inline bool Document::readStartTag(Reading& r, qsizetype at, qsizetype end, qsizetype e,
                            qsizetype colon) {
  const QStringView t = r.t;
  if (e == at + 1) return true;  // a "<" that starts no tag: text
  r.leafOpen = -1;
  // Every name look-up compares the name without its prefix: it is cut once, here.
  const QStringView tagName = t.sliced(colon + 1, e - colon - 1);
  // A transaction right after the last one, with only end tags between, stands where that one
  // stood: the end tags of its list, statement or file came early, and no row after them is
  // lost.
  if (r.openTransactions == 0 && r.lastTransaction >= 0 &&
      tagName.size() == kTransaction.size() && sameName(tagName, kTransaction))
    reopenForTransaction(r);
  int parent = r.stack.isEmpty() ? -1 : r.stack.last();
  if (parent < 0 && mRoot >= 0) {  // after the root
    r.done = true;
    return true;
  }
  // A transaction never holds another: one that opens inside an open one ends it, with what
  // is open inside it, as a missing end tag's repair ends an aggregate.
  if (r.openTransactions > 0 && tagName.size() == kTransaction.size() &&
      sameName(tagName, kTransaction)) {
    qsizetype k = r.stack.size() - 1;
    while (k >= 0 && !mNodes[r.stack.at(k)].transaction) --k;
    if (k >= 0) {
      closeOpenAbove(r, k, tagName, true);
      const int ended = closeElement(r);
      if (mNodes[ended].lastChild >= 0) noteMissingEndTag(r, ended, tagName, true);
      Node& x = mNodes[ended];
      if (x.lastChild >= 0) x.end = mNodes[x.lastChild].end;
      parent = r.stack.isEmpty() ? -1 : r.stack.last();
      if (parent < 0) {  // the root itself was ended: a second root begins
        r.done = true;
        return true;
      }
    }
  }
  if (r.stack.size() >= kMaxDepth) return fail(QStringLiteral("elements nested too deeply"));
  const int id = addNode(parent, tagName, at, end);
  if (mRoot < 0) mRoot = id;
  const bool selfClosed = end >= 2 && t[end - 1] == u'>' && t[end - 2] == u'/';
  if (!selfClosed) {
    openElement(r, id);
    r.lastStart = id;
  }
  return true;
}

}  // namespace Ofx
