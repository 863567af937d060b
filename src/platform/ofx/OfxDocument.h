// One OFX reply or statement file read from memory into a tree: OFX 1.x SGML (leaf elements
// left unclosed, empty elements, entities) and OFX 2.x XML (CDATA sections), after the header.
// The text is decoded once, by the charset the header or the XML declaration names before any
// guess. Names compare without letter case and lose a namespace prefix ("ofx:OFX" is OFX).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

#include "platform/text/FileText.h"

namespace Ofx {

enum class Form { Unknown, Sgml, Xml, Bare };

// Positions are held in 32 bits (a text is at most kMaxBytes long): a damaged statement holds
// an element every dozen characters, and the smaller node is less memory to fill for each.
struct Node {
  qint32 nameBegin = 0, nameLength = 0;   // the name without a namespace prefix
  qint32 valueBegin = 0, valueLength = 0;  // a leaf's text, trimmed, entities still in it
  qint32 begin = 0, end = 0;               // the element's markup, start tag to end tag
  int parent = -1, firstChild = -1, lastChild = -1, next = -1;
  int ownText = -1;   // the value held apart: joined from CDATA and text, or cut to the cap
  bool leaf = false;  // had text of its own (an aggregate has children instead)
  bool entities = false;
  bool transaction = false;  // a STMTTRN
};

class Document {
 public:
  // Limits that keep hostile input bounded.
  static constexpr int kMaxDepth = 256;
  static constexpr qsizetype kMaxBytes = 256 * 1024 * 1024;

  // False, with error(), when there is no OFX element or an end tag closes nothing that is
  // open; an end tag named in acceptedEndTags is then let through (the "ExtraTags" setting).
  // A comment or processing instruction inside a leaf's text leaves the text whole.
  // An element with text of its own is a leaf and may stay unclosed; one without is an
  // aggregate, and an end tag of an element around it closes it with its children.
  bool read(QByteArrayView bytes, const QStringList& acceptedEndTags = {});
  void clear();

  const QString& error() const { return mError; }
  // The end tag that closed nothing open, when that failed the last read; empty otherwise.
  const QString& unbalancedTag() const { return mUnbalancedTag; }
  // Every end tag that failed the last read so, each once, in the order met: a read that lets
  // them all through meets no further one, so one more read is all a reader needs. Past
  // kMaxUnbalancedTags names the list ends with anyEndTag(), which lets the rest through.
  const QStringList& unbalancedTags() const { return mUnbalancedTags; }
  // The name of no end tag (an end tag's name never holds a ">"): accepted, it lets through
  // every end tag that closes nothing.
  static const QString& anyEndTag();
  // How the last read got past damage in the markup: an accepted end tag that closed nothing,
  // an aggregate whose end tag is missing (each said once, at most kMaxRepairs), the number of
  // transactions (STMTTRN) whose end tag is missing, ended where the next one begins or their
  // list ends, an end tag of what holds the transactions that stands before more of them
  // (those are read where the ones before stand), the transactions left outside a list or
  // after the end of the file, and first a comment, processing instruction
  // or CDATA section that never closes. The names in them are quoted as Platform::ReplyExcerpt
  // quotes a text.
  const QStringList& repairs() const { return mRepairs; }
  static constexpr int kMaxRepairs = 5;
  static constexpr int kMaxUnbalancedTags = 64;
  Form form() const { return mForm; }
  // SGML: the header lines' keys and values; XML: the <?OFX?> attributes, and XMLENCODING for
  // the declaration's encoding.
  const QMap<QString, QString>& header() const { return mHeader; }
  const Platform::FileText& decoded() const { return mDecoded; }
  const QString& text() const { return mDecoded.text; }

  int root() const { return mRoot; }
  int size() const { return int(mNodes.size()); }
  const Node& node(int i) const { return mNodes[i]; }
  QStringView name(int i) const {
    const Node& n = mNodes[size_t(i)];
    return QStringView(mDecoded.text.constData() + n.nameBegin, n.nameLength);
  }
  // A leaf's text with its entities decoded (a CDATA section's as it stands), at most
  // Platform::kMaxFieldLength characters; empty for an aggregate.
  QString value(int i) const;
  // The element's markup as it stands in the text.
  QString markup(int i) const;

  bool is(int i, QStringView name) const;
  int firstChild(int i) const { return i < 0 ? -1 : mNodes[i].firstChild; }
  int nextSibling(int i) const { return i < 0 ? -1 : mNodes[i].next; }
  // The first direct child of that name, or -1.
  int child(int parent, QStringView name) const;
  QList<int> children(int parent, QStringView name) const;
  // Direct children along a path of names joined by "/" ("BANKACCTFROM/ACCTID").
  int path(int from, QStringView path) const;
  // The first element of that name below from, in document order (from itself excluded).
  int descendant(int from, QStringView name) const;
  QList<int> descendants(int from, QStringView name) const;
  // value(path(from, p)), empty when the path leads nowhere.
  QString valueAt(int from, QStringView p) const;
  QString descendantValue(int from, QStringView name) const;

 private:
  struct Reading;  // the state of one read

  bool fail(const QString& message);
  void readHeader(QStringView head);
  // local: the name without its namespace prefix, which ends where the tag's name does.
  // tagEnd: one past its start tag, where it ends while it holds nothing.
  int addNode(int parent, QStringView local, qsizetype begin, qsizetype tagEnd);
  // The steps of a read: the text up to the next tag, an end tag, a start tag.
  // hasMarkup: a CDATA section, comment or processing instruction stands inside the text.
  void readText(Reading& r, qsizetype from, qsizetype to, bool hasMarkup);
  template <class Piece>
  void forEachPiece(Reading& r, qsizetype a, qsizetype b, Piece&& piece);
  // The open elements: one opened, the innermost closed (its id).
  void openElement(Reading& r, int id);
  int closeElement(Reading& r);
  void countOpen(Reading& r, int id);
  void uncountOpen(Reading& r);  // the innermost's counts, before it closes
  // Closes the open elements above stack position k, which the tag named closing ends: its
  // end tag, or a start tag (byStart) where an element of its name cannot stand inside them.
  void closeOpenAbove(Reading& r, qsizetype k, QStringView closing, bool byStart);
  void noteMissingEndTag(Reading& r, int id, QStringView closing, bool byStart);
  void noteMissingAggregate(Reading& r, int id, QStringView closing, bool byStart);
  QString missingEndTagNote(int id, QStringView closing, bool byStart) const;
  // A transaction that follows the last one with nothing but end tags between: what those
  // closed is open again, down to the last one's list, and the repair is said. False when the
  // transaction stands elsewhere.
  bool reopenForTransaction(Reading& r);
  // After the root's end tag at i: whether a transaction follows it, which reopens the root.
  bool resumesAfterRoot(Reading& r, qsizetype i);
  qsizetype nextTag(Reading& r, qsizetype i, qsizetype* nameEnd);
  bool isTransactionStart(Reading& r, qsizetype lt, qsizetype nameEnd);
  // The transactions the read did not reach: the start tags from i on, and those of a statement
  // that stand outside every list of transactions.
  int transactionTagsFrom(Reading& r, qsizetype i);
  int transactionsOutsideLists() const;
  // Kept of a read that failed only on end tags that closed nothing; the read of the same bytes
  // that lets them through takes it instead of reading again.
  void keepLenient(Reading& r, QByteArrayView bytes);
  bool takeLenient(Reading& r, QByteArrayView bytes);
  // closing: the end tag's name without its prefix; end: one past the tag.
  bool readEndTag(Reading& r, QStringView closing, qsizetype end);
  // Whether the element's name is that end tag's, letter case aside.
  bool namedAs(int id, QStringView closing) const;
  // nameEnd: one past the name; colon: its prefix's last colon, else at.
  bool readStartTag(Reading& r, qsizetype at, qsizetype end, qsizetype nameEnd, qsizetype colon);
  // Whether an element is one that holds a value: an OFX element of that kind, or one whose
  // name an element read before held a text under.
  bool holdsValue(Reading& r, int id);
  // A leaf's name among the names read that had text, once the repairs keep them.
  void keepLeafName(Reading& r, int leaf);
  void keepLeafNames(Reading& r);  // of every leaf read so far
  void keptLeafName(Reading& r, QStringView leafName);
  // An open element without text of its own, taken as an empty leaf: its children become the
  // siblings that follow it.
  void takeChildrenAsSiblings(int id);

  QString mError;
  QString mUnbalancedTag;
  QStringList mUnbalancedTags;
  QStringList mRepairs;
  Form mForm = Form::Unknown;
  QMap<QString, QString> mHeader;
  Platform::FileText mDecoded;
  // A vector, not a QList: the read writes its nodes through many calls, none of which should
  // ask whether the list is shared.
  std::vector<Node> mNodes;
  QStringList mOwnTexts;
  int mRoot = -1;
  // What the read that lets through the end tags the last read failed on gives: that read
  // meets the same elements in the same states, so it builds the same tree.
  struct Lenient {
    QByteArray bytes;
    std::vector<Node> nodes;
    QStringList repairs;
    int root = -1;
    QStringList needed;     // the end tags it must let through
    bool needsAny = false;  // or every one
  };
  std::optional<Lenient> mLenient;
};

// The charset a file names for itself, read from its first bytes: the XML declaration's
// encoding, an SGML header's ENCODING:UTF-8, else its CHARSET; empty when none.
QString declaredCharset(QByteArrayView bytes);
// Character references and the five XML entities (and &nbsp;) decoded; unknown ones kept.
QString decodeEntities(QStringView text);
// &, < and > as entities, for text written into markup.
QString escapeText(QStringView text);

}  // namespace Ofx
