#include "importexport/OfxImportText.h"

#include <algorithm>
#include <optional>

namespace ImportExport::OfxImport {

namespace {

constexpr QStringView kStatementMark = u"stmttrnrs>";

// Whether a text equals an ASCII mark in any letter case: ASCII letters compare without
// Unicode's folding, and a character beyond ASCII is left to it.
bool sameLetters(QStringView text, QStringView mark) {
  for (qsizetype k = 0; k < mark.size(); ++k) {
    const char16_t a = text[k].unicode(), b = mark[k].unicode();
    if (a == b) continue;
    if (a >= 0x80) return text.compare(mark, Qt::CaseInsensitive) == 0;
    const char16_t lower = a | 0x20;
    if (lower != (b | 0x20) || lower < u'a' || lower > u'z') return false;
  }
  return true;
}

// Where `needle`, which begins with '<' (a character without case), first stands at or after
// `from` in any letter case: only the places of '<' are compared, where a search without regard
// to case folds every character of a long statement.
qsizetype findMark(QStringView text, QStringView needle, qsizetype from = 0) {
  // The character after the '<' (ASCII in every mark looked for) turns most places away before
  // the whole mark is compared.
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
  const char16_t second = needle.size() > 1 ? lower(needle[1].unicode()) : 0;
  // A plain walk: marks stand a few characters apart, so a search call per '<' costs more
  // than looking at every character.
  const char16_t* p = text.utf16();
  const qsizetype last = text.size() - needle.size();  // the last place a whole mark fits
  for (qsizetype at = std::max<qsizetype>(from, 0); at <= last; ++at) {
    if (p[at] != u'<') continue;
    if (second && lower(p[at + 1]) != second) continue;
    if (sameLetters(text.sliced(at, needle.size()), needle)) return at;
  }
  return -1;
}

// findMark of each mark in one walk over the text; -1 for one that does not stand in it. The
// same walk gathers every place of `gathered` into `places`.
template <size_t N>
void findMarks(QStringView text, const QStringView (&marks)[N], qsizetype (&at)[N],
               QStringView gathered, QList<qsizetype>& places) {
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
  for (qsizetype& a : at) a = -1;
  const char16_t gatheredSecond = lower(gathered[1].unicode());
  const char16_t* p = text.utf16();
  const qsizetype n = text.size();
  for (qsizetype i = 0; i + 1 < n; ++i) {
    if (p[i] != u'<') continue;
    const char16_t second = lower(p[i + 1]);
    if (second == gatheredSecond && n - i >= gathered.size() &&
        sameLetters(text.sliced(i, gathered.size()), gathered))
      places << i;
    for (size_t k = 0; k < N; ++k) {
      if (at[k] >= 0 || n - i < marks[k].size() || second != lower(marks[k][1].unicode())) continue;
      if (sameLetters(text.sliced(i, marks[k].size()), marks[k])) at[k] = i;
    }
  }
}

// Drops everything up to and including the first "?>" at or after the declaration.
void dropDeclaration(QString& text, QStringView declaration) {
  const qsizetype at = findMark(text, declaration);
  if (at < 0) return;
  const qsizetype end = text.indexOf(u"?>", at);
  if (end < 0) return;
  text.remove(0, end + 2);
}

}  // namespace

QString CleanOfxText(QString text) {
  // A file without declarations and namespaced root (an SGML one) is walked once for the four
  // marks; any other takes the steps one by one, each over the text the one before left.
  // The same walk finds the type marks, which stand where they are unless a step moves them.
  static constexpr QStringView kMarks[] = {u"<?xml", u"<?ofx", u"<ofx:ofx", u"</ofx>"};
  constexpr QStringView kType = u"<TRNTYPE>";
  qsizetype first[4];
  QList<qsizetype> types;
  findMarks(text, kMarks, first, kType, types);
  qsizetype close = first[3];
  const bool moved = first[0] >= 0 || first[1] >= 0 || first[2] >= 0;
  if (moved) {
    dropDeclaration(text, u"<?xml");
    dropDeclaration(text, u"<?ofx");

    const qsizetype ns = findMark(text, u"<ofx:ofx");
    if (ns >= 0) {
      const qsizetype gt = text.indexOf(u'>', ns);
      if (gt >= 0) {
        text.replace(0, gt + 1, QStringLiteral("<ofx>"));
        const qsizetype end = findMark(text, u"</ofx:ofx>");
        if (end >= 0) text.replace(end, 10, QStringLiteral("</ofx>"));
      }
    }
    close = findMark(text, u"</ofx>");
  }

  if (close >= 0) text.truncate(close + 6);
  else text += QStringLiteral("\n</OFX>");
  if (moved) {
    types.clear();
    for (qsizetype at = findMark(text, kType); at >= 0; at = findMark(text, kType, at + 1))
      types << at;
  } else if (close >= 0) {
    // No mark that begins before the end tag reaches past it: none holds a second '<'.
    types.resize(std::lower_bound(types.begin(), types.end(), close) - types.begin());
  }

  static const struct {
    QStringView find, replace;
  } kTypes[] = {
      {u"<TRNTYPE>Charge", u"<TRNTYPE>Debit"},     {u"<TRNTYPE>Payment", u"<TRNTYPE>Credit"},
      {u"<TRNTYPE>DEP", u"<TRNTYPE>Credit"},       {u"<TRNTYPE>ECHK", u"<TRNTYPE>Debit"},
      {u"<TRNTYPE>PENDING", u"<TRNTYPE>Debit"},    {u"<TRNTYPE>REFUND", u"<TRNTYPE>Credit"},
      {u"<TRNTYPE>D<", u"<TRNTYPE>Debit<"},        {u"<TRNTYPE>C<", u"<TRNTYPE>Credit<"},
      {u"<TRNTYPE>Installment", u"<TRNTYPE>Debit"},
  };
  // One walk over the type marks, each rewritten by the first loose type it starts with. A
  // loose type that ends at the next mark's '<' leaves that '<' to be looked at again.
  QString out;
  qsizetype copied = 0;
  for (qsizetype at : std::as_const(types)) {
    // A rewrite ends at the next mark's '<' at most.
    if (at < copied) continue;
    // The mark itself is known to stand there: only what follows it is compared.
    const QStringView after = QStringView(text).sliced(at + kType.size());
    for (const auto& t : kTypes) {
      const QStringView loose = t.find.sliced(kType.size());
      if (after.size() < loose.size() || !sameLetters(after.first(loose.size()), loose)) continue;
      if (out.isEmpty()) out.reserve(text.size() + 64);
      const bool endsAtMark = t.find.endsWith(u'<');
      out += QStringView(text).sliced(copied, at - copied);
      out += endsAtMark ? t.replace.chopped(1) : t.replace;
      copied = at + t.find.size() - (endsAtMark ? 1 : 0);
      break;
    }
  }
  if (copied == 0) return text;
  out += QStringView(text).sliced(copied);
  return out;
}

namespace {

// One past the end of the markup at i (a "<") that holds no element: a comment, a CDATA
// section, a declaration or processing instruction; i when it is none of them.
qsizetype skipNonElement(QStringView text, qsizetype i) {
  // Most marks are elements: one look at the character after the '<' settles them.
  if (i + 1 >= text.size() || (text[i + 1] != u'!' && text[i + 1] != u'?')) return i;
  const QStringView at = text.sliced(i);
  QStringView close;
  if (at.startsWith(u"<!--")) close = u"-->";
  else if (at.startsWith(u"<![CDATA[")) close = u"]]>";
  else if (at.startsWith(u"<?")) close = u"?>";
  else return i;
  const qsizetype e = text.indexOf(close, i + 2);
  return e < 0 ? text.size() : e + close.size();
}

}  // namespace

QList<StatementSpan> StatementSpans(QStringView text) {
  // Only a tag's name ends in the mark: the same letters in a text, a comment or a CDATA
  // section mark nothing. A span opens at a start tag and closes at the next end tag; an end
  // tag with no statement open is none, and a statement whose end tag is missing ends where
  // the next one begins, or with the text.
  QList<StatementSpan> spans;
  std::optional<qsizetype> open;
  const qsizetype n = text.size();
  const char16_t* p = text.utf16();
  // Tags stand a few characters apart: a plain walk to the next passes them sooner than a
  // search call per tag.
  const auto nextTag = [p, n](qsizetype from) {
    for (qsizetype k = from; k < n; ++k)
      if (p[k] == u'<') return k;
    return qsizetype(-1);
  };
  qsizetype i = 0;
  while ((i = nextTag(i)) >= 0) {
    if (const qsizetype past = skipNonElement(text, i); past != i) {
      i = past;
      continue;
    }
    const bool closing = i + 1 < n && text[i + 1] == u'/';
    qsizetype e = i + (closing ? 2 : 1);
    while (e < n && text[e] != u'>' && text[e] != u'<' && !text[e].isSpace()) ++e;
    const qsizetype nameLength = e - i - (closing ? 2 : 1);
    const bool mark = e < n && text[e] == u'>' && nameLength >= kStatementMark.size() - 1 &&
                      text.sliced(e - (kStatementMark.size() - 1), kStatementMark.size())
                              .compare(kStatementMark, Qt::CaseInsensitive) == 0;
    if (mark) {
      if (!closing) {
        if (open) spans << StatementSpan{*open, i};
        open = i;
      } else if (open) {
        spans << StatementSpan{*open, e + 1};
        open.reset();
      }
    }
    i = e;
  }
  if (open) spans << StatementSpan{*open, n};
  return spans;
}

QString CutStatement(const QString& text, const QList<StatementSpan>& spans, qsizetype index) {
  // A file of one statement is that statement: shared, not copied.
  if (index < 0 || index >= spans.size() || spans.size() == 1) return text;
  QString out;
  out.reserve(spans[index].end - spans[index].begin + (spans.isEmpty() ? 0 : spans[0].begin) +
              (text.size() - spans.last().end) + 64);
  qsizetype at = 0;
  for (qsizetype k = 0; k < spans.size(); ++k) {
    out += QStringView(text).sliced(at, spans[k].begin - at);
    if (k == index) out += QStringView(text).sliced(spans[k].begin, spans[k].end - spans[k].begin);
    at = spans[k].end;
  }
  out += QStringView(text).sliced(at);
  return out;
}

bool HasTransactionMark(QStringView text) {
  // "trn>" or "tran>" in any letter case, looked for only before each '>': a search without
  // regard to case folds every character of a long statement.
  const auto endsWith = [text](qsizetype at, QStringView word) {
    if (at < word.size()) return false;
    for (qsizetype k = 0; k < word.size(); ++k) {
      const char16_t c = text[at - word.size() + k].unicode();
      if ((c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) != word[k].unicode()) return false;
    }
    return true;
  };
  for (qsizetype at = text.indexOf(u'>'); at >= 0; at = text.indexOf(u'>', at + 1))
    if (endsWith(at, u"trn") || endsWith(at, u"tran"))
      return true;
  return false;
}

QString LeafValueIn(QStringView aggregate, QStringView name) {
  const QString open = u'<' + name.toString() + u'>';
  const qsizetype at = aggregate.indexOf(open, 0, Qt::CaseInsensitive);
  if (at < 0) return {};
  QString rest = aggregate.sliced(at + open.size()).toString();
  rest.remove(u'\r');
  rest.remove(u'\n');
  const qsizetype close = rest.indexOf(QStringLiteral("</") + name.toString() + u'>', 0, Qt::CaseInsensitive);
  // Without its closing tag (SGML), the value ends where the next tag begins.
  if (close >= 0) rest.truncate(close);
  else if (const qsizetype next = rest.indexOf(u'<'); next >= 0) rest.truncate(next);
  return rest.trimmed();
}

}  // namespace ImportExport::OfxImport
