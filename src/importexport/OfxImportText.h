// The text steps of the OFX file import, before the engine reads a statement: the cleaning
// into the form the engine reads (declarations before the root dropped, a namespaced root made
// plain, what follows the root cut, the loose transaction types rewritten to debit or credit),
// the statements found by their "...STMTTRNRS>" tags, and one statement cut out on its own.
// Every search ignores letter case. Widget- and database-free, so the fuzz target runs it.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace ImportExport::OfxImport {

// The whole file's text cleaned, in the order of the five steps.
QString CleanOfxText(QString text);

// Where each statement stands: from the "<" of its opening tag to one past the ">" of its
// closing tag, in order and never overlapping. A statement whose closing tag is missing runs
// to the next one's opening tag, the last to the end of the text.
struct StatementSpan {
  qsizetype begin = 0, end = 0;
};
QList<StatementSpan> StatementSpans(QStringView text);

// The text with every statement but the one at index removed; the enclosing message-set tags
// stay. The text unchanged when the index names no statement.
QString CutStatement(const QString& text, const QList<StatementSpan>& spans, qsizetype index);

// Whether a bank or card ("...TRN>") or investment ("...TRAN>") transaction tag occurs.
bool HasTransactionMark(QStringView text);

// The text of the first element of that name in an aggregate's markup: up to its closing tag,
// or without one (SGML) up to the next tag, line ends removed and trimmed; empty when the
// element is not there.
QString LeafValueIn(QStringView aggregate, QStringView name);
// The check number of an investment statement's bank transaction (<CHECKNUM>).
inline QString CheckNumberIn(QStringView aggregate) { return LeafValueIn(aggregate, u"CHECKNUM"); }

}  // namespace ImportExport::OfxImport
