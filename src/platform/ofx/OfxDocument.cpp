#include "platform/ofx/OfxDocument.h"

namespace Ofx {

namespace {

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

// One past the end of a comment, declaration or processing instruction at i.
qsizetype skipSpecial(QStringView t, qsizetype i) {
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
  mForm = Form::Unknown;
  mHeader.clear();
  mDecoded = {};
  mNodes.clear();
  mRoot = -1;
}

bool Document::fail(const QString& message) {
  mError = message;
  mNodes.clear();
  mRoot = -1;
  return false;
}

QStringView Document::name(int i) const {
  const Node& n = mNodes[i];
  return localName(QStringView(mDecoded.text).sliced(n.nameBegin, n.nameLength));
}

QString Document::value(int i) const {
  if (i < 0) return {};
  const Node& n = mNodes[i];
  const QStringView raw = QStringView(mDecoded.text).sliced(n.valueBegin, n.valueLength);
  return n.entities ? decodeEntities(raw) : raw.toString();
}

QString Document::markup(int i) const {
  if (i < 0) return {};
  const Node& n = mNodes[i];
  return mDecoded.text.sliced(n.begin, n.end - n.begin);
}

bool Document::is(int i, QStringView n) const {
  return i >= 0 && name(i).compare(n, Qt::CaseInsensitive) == 0;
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
  n.nameBegin = nameBegin;
  n.nameLength = nameLength;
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

// An element that its parent's end tag closed without its own was an empty SGML leaf: what was
// read after it belongs to the parent, after it.
void Document::flatten(int i) {
  Node& n = mNodes[i];
  if (n.firstChild < 0) return;
  const int parent = n.parent;
  for (int c = n.firstChild; c >= 0; c = mNodes[c].next) mNodes[c].parent = parent;
  const int first = n.firstChild, last = n.lastChild;
  n.firstChild = n.lastChild = -1;
  mNodes[last].next = n.next;
  n.next = first;
  if (parent >= 0 && mNodes[parent].lastChild == i) mNodes[parent].lastChild = last;
}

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

  QList<int> stack;
  int leafOpen = -1;   // a leaf whose own end tag may follow (XML, or SGML written closed)
  int lastStart = -1;  // the element whose start tag was the last markup read
  qsizetype i = rootAt;
  const qsizetype n = t.size();
  while (i < n) {
    qsizetype lt = t.indexOf(u'<', i);
    if (lt < 0) lt = n;
    if (lastStart >= 0 && lt > i) {
      qsizetype a = i, b = lt;
      while (a < b && t[a].isSpace()) ++a;
      while (b > a && t[b - 1].isSpace()) --b;
      if (a < b) {
        Node& leaf = mNodes[lastStart];
        leaf.leaf = true;
        leaf.valueBegin = a;
        leaf.valueLength = b - a;
        leaf.entities = t.sliced(a, b - a).contains(u'&');
        leaf.end = b;
        stack.removeLast();
        leafOpen = lastStart;
      }
    }
    lastStart = -1;
    if (lt >= n) break;
    i = lt;
    if (i + 1 >= n) break;
    const QChar c = t[i + 1];
    if (c == u'?' || c == u'!') {
      i = skipSpecial(t, i);
      continue;
    }
    const qsizetype end = tagEnd(t, i);
    if (c == u'/') {
      qsizetype a = i + 2, b = end > i + 2 && t[end - 1] == u'>' ? end - 1 : end;
      while (a < b && t[a].isSpace()) ++a;
      while (b > a && t[b - 1].isSpace()) --b;
      const QStringView closing = localName(t.sliced(a, b - a));
      i = end;
      if (leafOpen >= 0 && name(leafOpen).compare(closing, Qt::CaseInsensitive) == 0) {
        mNodes[leafOpen].end = end;
        leafOpen = -1;
        continue;
      }
      leafOpen = -1;
      qsizetype k = stack.size() - 1;
      while (k >= 0 && name(stack[k]).compare(closing, Qt::CaseInsensitive) != 0) --k;
      if (k < 0) {
        bool accepted = false;
        for (const QString& tag : acceptedEndTags)
          if (closing.compare(tag, Qt::CaseInsensitive) == 0) accepted = true;
        if (accepted) continue;
        return fail(QStringLiteral("unbalanced element tag: ") + closing.toString());
      }
      while (stack.size() - 1 > k) {
        const int open = stack.takeLast();
        const int first = mNodes[open].firstChild;
        mNodes[open].end = first >= 0 ? mNodes[first].begin : lt;
        flatten(open);
      }
      const int done = stack.takeLast();
      mNodes[done].end = end;
      if (done == mRoot) break;
      continue;
    }
    qsizetype e = i + 1;
    while (e < end && isNameChar(t[e])) ++e;
    if (e == i + 1) {  // a "<" that starts no tag: text
      i = end;
      continue;
    }
    leafOpen = -1;
    const int parent = stack.isEmpty() ? -1 : stack.last();
    if (parent < 0 && mRoot >= 0) break;  // after the root
    if (stack.size() >= kMaxDepth) return fail(QStringLiteral("elements nested too deeply"));
    const int id = addNode(parent, i + 1, e - i - 1, i);
    if (mRoot < 0) mRoot = id;
    const bool selfClosed = end >= 2 && t[end - 1] == u'>' && t[end - 2] == u'/';
    if (selfClosed) {
      mNodes[id].end = end;
    } else {
      stack.append(id);
      lastStart = id;
    }
    i = end;
  }
  for (int open : stack) mNodes[open].end = n;
  return true;
}

}  // namespace Ofx
