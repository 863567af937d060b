#include "platform/ofx/OfxDocument.h"

#include "platform/text/FieldLength.h"

namespace Ofx {

namespace {

constexpr QStringView kCdataOpen = u"<![CDATA[";

bool isNameChar(QChar c) {
  return !(c.isSpace() || c == u'>' || c == u'<' || c == u'/' || c == u'=' || c == u'"' ||
           c == u'\'');
}

// The name without a namespace prefix.
QStringView localName(QStringView name) {
  const qsizetype colon = name.lastIndexOf(u':');
  return colon < 0 ? name : name.sliced(colon + 1);
}

// Where the markup that starts at i (a '<') ends, one past its '>' (or the text's end).
qsizetype tagEnd(QStringView t, qsizetype i) {
  const qsizetype gt = t.indexOf(u'>', i);
  return gt < 0 ? t.size() : gt + 1;
}

// One past the end of a CDATA section at i, or the text's end when it never closes.
qsizetype cdataEnd(QStringView t, qsizetype i) {
  const qsizetype e = t.indexOf(u"]]>", i + kCdataOpen.size());
  return e < 0 ? t.size() : e + 3;
}

// The next "<" at or after i that starts markup; a CDATA section belongs to the text around it.
qsizetype nextMarkup(QStringView t, qsizetype i) {
  for (;;) {
    const qsizetype lt = t.indexOf(u'<', i);
    if (lt < 0) return t.size();
    if (!t.sliced(lt).startsWith(kCdataOpen)) return lt;
    i = cdataEnd(t, lt);
  }
}

// At most the longest field, never ending inside a surrogate pair.
QString capped(QString text) {
  if (text.size() <= Platform::kMaxFieldLength) return text;
  qsizetype cut = Platform::kMaxFieldLength;
  if (text[cut - 1].isHighSurrogate()) --cut;
  text.truncate(cut);
  return text;
}

// One past the end of a comment, CDATA section, declaration or processing instruction at i.
qsizetype skipSpecial(QStringView t, qsizetype i) {
  if (t.sliced(i).startsWith(kCdataOpen)) return cdataEnd(t, i);
  if (t.sliced(i).startsWith(u"<!--")) {
    const qsizetype e = t.indexOf(u"-->", i + 4);
    return e < 0 ? t.size() : e + 3;
  }
  if (i + 1 < t.size() && t[i + 1] == u'?') {
    const qsizetype e = t.indexOf(u"?>", i + 2);
    return e < 0 ? t.size() : e + 2;
  }
  return tagEnd(t, i);
}

// The start of the first element named OFX, or -1.
qsizetype findRoot(QStringView t) {
  qsizetype i = 0;
  while ((i = t.indexOf(u'<', i)) >= 0) {
    if (i + 1 >= t.size()) return -1;
    const QChar c = t[i + 1];
    if (c == u'?' || c == u'!') {
      i = skipSpecial(t, i);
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

void Document::clear() {
  mError.clear();
  mUnbalancedTag.clear();
  mOwnTexts.clear();
  mForm = Form::Unknown;
  mHeader.clear();
  mDecoded = {};
  mNodes.clear();
  mRoot = -1;
  mRepairs.clear();
}

void Document::noteRepair(const QString& note) {
  // A damaged file may repeat one fault many times: each is said once, and only a few.
  if (mRepairs.size() < kMaxRepairs && !mRepairs.contains(note)) mRepairs << note;
}

bool Document::fail(const QString& message) {
  mError = message;
  mNodes.clear();
  mRoot = -1;
  return false;
}

QStringView Document::name(int i) const {
  const Node& n = mNodes[i];
  return QStringView(mDecoded.text).sliced(n.nameBegin, n.nameLength);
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
  const QStringView own = name(i);
  if (own.size() != n.size()) return false;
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
  for (int i = from + 1; i < mNodes.size() && mNodes[i].begin < end; ++i)
    if (is(i, n)) return i;
  return -1;
}

QList<int> Document::descendants(int from, QStringView n) const {
  QList<int> out;
  if (from < 0) return out;
  const qsizetype end = mNodes[from].end;
  for (int i = from + 1; i < mNodes.size() && mNodes[i].begin < end; ++i)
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

int Document::addNode(int parent, qsizetype nameBegin, qsizetype nameLength, qsizetype begin) {
  Node n;
  // Every name look-up compares the name without its prefix: it is cut once, here.
  const QStringView local =
      localName(QStringView(mDecoded.text).sliced(nameBegin, nameLength));
  n.nameBegin = nameBegin + nameLength - local.size();
  n.nameLength = local.size();
  n.begin = begin;
  n.end = begin;
  n.parent = parent;
  const int id = int(mNodes.size());
  if (parent >= 0) {
    Node& p = mNodes[parent];
    if (p.lastChild >= 0) mNodes[p.lastChild].next = id;
    else p.firstChild = id;
    p.lastChild = id;
  }
  mNodes.append(n);
  return id;
}

struct Document::Reading {
  QStringView t;
  const QStringList& acceptedEndTags;
  QList<int> stack;    // the open elements, outermost first
  int leafOpen = -1;   // a leaf whose own end tag may follow (XML, or SGML written closed)
  int lastStart = -1;  // the element whose start tag was the last markup read
  bool done = false;   // the root is closed, or a second root begins
};

bool Document::read(QByteArrayView bytes, const QStringList& acceptedEndTags) {
  clear();
  if (bytes.size() > kMaxBytes) return fail(QStringLiteral("file too large"));
  mDecoded = Platform::decodeFileText(bytes, declaredCharset(bytes));
  const QStringView t(mDecoded.text);
  const qsizetype rootAt = findRoot(t);
  if (rootAt < 0) {
    mForm = Form::Unknown;
    return fail(QStringLiteral("no <OFX> element"));
  }
  readHeader(t.first(rootAt));

  Reading r{t, acceptedEndTags};
  const qsizetype n = t.size();
  qsizetype i = rootAt;
  while (i < n && !r.done) {
    const qsizetype lt = nextMarkup(t, i);
    readText(r, i, lt);
    if (lt + 1 >= n) break;
    const QChar c = t[lt + 1];
    if (c == u'?' || c == u'!') {
      i = skipSpecial(t, lt);
      continue;
    }
    i = tagEnd(t, lt);
    if (!(c == u'/' ? readEndTag(r, lt, i) : readStartTag(r, lt, i))) return false;
  }
  for (int open : r.stack) mNodes[open].end = n;
  return true;
}

// The text between two tags belongs to the element whose start tag stands right before it, which
// it makes a leaf: trimmed, entities kept for value(), a CDATA section's content as it stands.
void Document::readText(Reading& r, qsizetype from, qsizetype to) {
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
  const qsizetype firstCdata = raw.indexOf(kCdataOpen);
  if (firstCdata < 0) {
    node.entities = raw.contains(u'&');
    if (raw.size() > Platform::kMaxFieldLength) {
      node.ownText = int(mOwnTexts.size());
      mOwnTexts << capped(node.entities ? decodeEntities(raw) : raw.toString());
    } else {
      node.valueBegin = a;
      node.valueLength = b - a;
    }
  } else {
    // Plain pieces decoded, CDATA contents literal, joined, then trimmed as any value.
    QString joined;
    qsizetype at = 0;
    while (at < raw.size()) {
      qsizetype open = raw.indexOf(kCdataOpen, at);
      if (open < 0) open = raw.size();
      const QStringView plain = raw.sliced(at, open - at);
      joined += plain.contains(u'&') ? decodeEntities(plain) : plain.toString();
      if (open >= raw.size()) break;
      const qsizetype contentBegin = open + kCdataOpen.size();
      const qsizetype close = raw.indexOf(u"]]>", contentBegin);
      const qsizetype contentEnd = close < 0 ? raw.size() : close;
      joined += raw.sliced(contentBegin, contentEnd - contentBegin);
      at = close < 0 ? raw.size() : close + 3;
    }
    joined = joined.trimmed();
    if (joined.isEmpty()) return;  // an empty section: no text of its own
    node.ownText = int(mOwnTexts.size());
    mOwnTexts << capped(std::move(joined));
  }
  node.leaf = true;
  node.end = b;
  r.stack.removeLast();
  r.leafOpen = leaf;
}

bool Document::readEndTag(Reading& r, qsizetype at, qsizetype end) {
  const QStringView t = r.t;
  qsizetype a = at + 2, b = end > at + 2 && t[end - 1] == u'>' ? end - 1 : end;
  while (a < b && t[a].isSpace()) ++a;
  while (b > a && t[b - 1].isSpace()) --b;
  const QStringView closing = localName(t.sliced(a, b - a));
  const int leafOpen = r.leafOpen;
  r.leafOpen = -1;
  if (leafOpen >= 0 && name(leafOpen).compare(closing, Qt::CaseInsensitive) == 0) {
    mNodes[leafOpen].end = end;
    return true;
  }
  qsizetype k = r.stack.size() - 1;
  while (k >= 0 && name(r.stack[k]).compare(closing, Qt::CaseInsensitive) != 0) --k;
  if (k < 0) {
    for (const QString& tag : r.acceptedEndTags)
      if (closing.compare(tag, Qt::CaseInsensitive) == 0) {
        noteRepair(QStringLiteral("the end tag </%1> closes nothing and was passed over")
                       .arg(closing.toString().toUpper()));
        return true;
      }
    mUnbalancedTag = closing.toString();
    return fail(QStringLiteral("unbalanced element tag: ") + mUnbalancedTag);
  }
  // What is still open inside it has no text of its own: an aggregate whose end tag is missing
  // keeps its children and ends where the last of them does; an empty leaf ends with its tag.
  while (r.stack.size() - 1 > k) {
    const int id = r.stack.takeLast();
    Node& open = mNodes[id];
    // An empty leaf needs no end tag; an aggregate with children does.
    if (open.lastChild >= 0)
      noteRepair(QStringLiteral("<%1> has no end tag and was taken to end with </%2>")
                     .arg(name(id).toString().toUpper(), closing.toString().toUpper()));
    open.end = open.lastChild >= 0 ? mNodes[open.lastChild].end : tagEnd(t, open.begin);
  }
  const int closed = r.stack.takeLast();
  mNodes[closed].end = end;
  if (closed == mRoot) r.done = true;
  return true;
}

bool Document::readStartTag(Reading& r, qsizetype at, qsizetype end) {
  const QStringView t = r.t;
  qsizetype e = at + 1;
  while (e < end && isNameChar(t[e])) ++e;
  if (e == at + 1) return true;  // a "<" that starts no tag: text
  r.leafOpen = -1;
  const int parent = r.stack.isEmpty() ? -1 : r.stack.last();
  if (parent < 0 && mRoot >= 0) {  // after the root
    r.done = true;
    return true;
  }
  if (r.stack.size() >= kMaxDepth) return fail(QStringLiteral("elements nested too deeply"));
  const int id = addNode(parent, at + 1, e - at - 1, at);
  if (mRoot < 0) mRoot = id;
  const bool selfClosed = end >= 2 && t[end - 1] == u'>' && t[end - 2] == u'/';
  if (selfClosed) {
    mNodes[id].end = end;
  } else {
    r.stack.append(id);
    r.lastStart = id;
  }
  return true;
}

}  // namespace Ofx
