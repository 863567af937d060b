// Template JSON: parser, lenient readers, edits, canonical writer, string escape and patcher.
#include "platform/reportkit/Json.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <cmath>

namespace ReportKit {
namespace Json {

// Reads, edits and writes report templates as JSON, and patches them as plain text. Qt's JSON
// types are values, so an edit copies bands and items out, changes the copies and puts them back
// level by level up to the root. Structural errors throw TemplateError, while the value readers
// answer with a fallback, an empty text or false. TemplatePatch never parses: it collects steps,
// and apply() runs them in order over the text, sharing only the string escape with the canonical
// writer.
QJsonObject parseTemplate(const QString& text) {
  // Blank text gives an empty object and no error; the first edit that needs the bands then
  // throws.
  if (text.trimmed().isEmpty()) return {};
  QJsonParseError error;
  const auto doc = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError)
    throw TemplateError(QStringLiteral("The report template is not valid JSON (%1 at offset %2).")
                            .arg(error.errorString())
                            .arg(error.offset));
  if (!doc.isObject()) throw TemplateError(QStringLiteral("The report template is no JSON object."));
  return doc.object();
}

QString textOf(const QJsonValue& v) {
  switch (v.type()) {
    case QJsonValue::String:
      return v.toString();
    case QJsonValue::Double: {
      const double d = v.toDouble();
      // Whole numbers lose their fraction, so an index or uid stored as 3 equals one stored as
      // "3". The bound keeps the cast to qint64 in range.
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
      return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
      return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
      return {};
  }
}

bool boolOf(const QJsonValue& v, bool fallback) {
  if (v.isBool()) return v.toBool();
  if (v.isString()) {
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  }
  // Any number but 0 is true. A string other than the two words, even "1", ends at the fallback.
  if (v.isDouble()) return v.toDouble() != 0;
  return fallback;
}

double sizeOf(const QJsonValue& v, double fallback) {
  if (v.isDouble()) return v.toDouble();
  if (v.isString()) {
    bool ok = false;
    // The whole trimmed string must be a number: "12.5" gives 12.5, "12pt" the fallback.
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok) return d;
  }
  return fallback;
}

bool colourValueOf(const QJsonValue& v, quint32* out) {
  if (!v.isString()) return false;
  QString t = v.toString().trimmed();
  if (!t.startsWith(QLatin1String("&h"), Qt::CaseInsensitive)) return false;
  bool ok = false;
  // Fewer than eight digits are accepted, so "&hFF" is 0x000000FF. No digits, or a value beyond 32
  // bits, fails and leaves *out untouched.
  const quint32 value = t.mid(2).toUInt(&ok, 16);
  if (!ok || t.size() < 3) return false;
  *out = value;
  return true;
}

QColor toQColor(quint32 c) {
  // The top byte is transparency, the reverse of Qt's alpha: 0x00FF0000 is opaque red, and 0xFF on
  // top is fully transparent.
  return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF),
                255 - int((c >> 24) & 0xFF));
}

QString colourText(quint32 c) {
  // toUpper() applies to the digits alone, so the prefix stays lower case: 0x00ff8000 gives
  // "&h00FF8000".
  return QStringLiteral("&h") + QStringLiteral("%1").arg(c, 8, 16, QLatin1Char('0')).toUpper();
}

namespace {

QJsonArray bandsOf(const QJsonObject& root) {
  const auto v = root.value(QLatin1String("Bands"));
  if (!v.isArray()) throw TemplateError(QStringLiteral("The report template has no \"Bands\"."));
  return v.toArray();
}

QString bandIndexOf(const QJsonObject& band) {
  const auto v = band.value(QLatin1String("index"));
  if (v.isUndefined()) throw TemplateError(QStringLiteral("A report band has no \"index\"."));
  return textOf(v);
}

// Applies fn to every item with the uid in every band with the index; false when none.
template <typename Fn>
void forEachItem(QJsonObject& root, const QString& bandIndex, const QString& uid, Fn fn) {
  QJsonArray bands = bandsOf(root);
  for (qsizetype b = 0; b < bands.size(); ++b) {
    QJsonObject band = bands.at(b).toObject();
    // The search goes on after a match, so bands sharing an index are all edited.
    if (bandIndexOf(band) != bandIndex) continue;
    const auto itemsValue = band.value(QLatin1String("Items"));
    if (!itemsValue.isArray())
      throw TemplateError(QStringLiteral("Report band %1 has no \"Items\".").arg(bandIndex));
    QJsonArray items = itemsValue.toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
      QJsonObject item = items.at(i).toObject();
      const auto u = item.value(QLatin1String("uid"));
      // Each item of a matching band needs a uid, even one that is not the item sought.
      if (u.isUndefined())
        throw TemplateError(QStringLiteral("An item of report band %1 has no \"uid\".").arg(bandIndex));
      if (textOf(u) != uid) continue;
      fn(item);
      items.replace(i, item);
    }
    band.insert(QLatin1String("Items"), items);
    bands.replace(b, band);
  }
  // The root changes only here, after the last possible throw, so a failed edit leaves it as it
  // was.
  root.insert(QLatin1String("Bands"), bands);
}

}  // namespace

void setBandMember(QJsonObject& root, const QString& bandIndex, const QString& key,
                   const QJsonValue& value) {
  // When no band has the index the content stays the same and nothing is thrown.
  QJsonArray bands = bandsOf(root);
  for (qsizetype b = 0; b < bands.size(); ++b) {
    QJsonObject band = bands.at(b).toObject();
    if (bandIndexOf(band) != bandIndex) continue;
    band.insert(key, value);
    bands.replace(b, band);
  }
  root.insert(QLatin1String("Bands"), bands);
}

void setItemMember(QJsonObject& root, const QString& bandIndex, const QString& uid,
                   const QString& key, const QJsonValue& value) {
  forEachItem(root, bandIndex, uid, [&](QJsonObject& item) { item.insert(key, value); });
}

void setItemPosition(QJsonObject& root, const QString& bandIndex, const QString& uid,
                     qint64 left, qint64 top) {
  forEachItem(root, bandIndex, uid, [&](QJsonObject& item) {
    const auto p = item.value(QLatin1String("position"));
    if (!p.isArray())
      throw TemplateError(QStringLiteral("Report item %1 has no \"position\".").arg(uid));
    // Entries after the first two are kept: moving [10, 20, 100, 12] to 15, 25 gives [15, 25, 100,
    // 12]. A shorter array is filled up with zeros first, as replace() needs an existing index.
    QJsonArray pos = p.toArray();
    while (pos.size() < 2) pos.append(0);
    pos.replace(0, left);
    pos.replace(1, top);
    item.insert(QLatin1String("position"), pos);
  });
}

QJsonArray itemPosition(const QJsonObject& root, const QString& bandIndex, const QString& uid) {
  // forEachItem writes its bands back, so it works on a copy here and the caller's root stays
  // untouched.
  QJsonObject copy = root;
  QJsonArray found;
  bool any = false;
  forEachItem(copy, bandIndex, uid, [&](QJsonObject& item) {
    // The first match wins where a uid occurs twice. Unlike the setters, finding none is an error.
    if (any) return;
    const auto p = item.value(QLatin1String("position"));
    if (!p.isArray())
      throw TemplateError(QStringLiteral("Report item %1 has no \"position\".").arg(uid));
    found = p.toArray();
    any = true;
  });
  if (!any) throw TemplateError(QStringLiteral("Report item %1 not found.").arg(uid));
  return found;
}

QString stringContent(const QString& text, bool lineEnds) {
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\\')) {
      out += QLatin1String("\\\\");
    } else if (c == QLatin1Char('"')) {
      out += QLatin1String("\\\"");
    } else if (lineEnds && (c == QLatin1Char('\r') || c == QLatin1Char('\n'))) {
      // A CR LF pair is consumed as one line end, so "\r\n", "\r" and "\n" each become a single
      // escaped \r.
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
      out += QLatin1String("\\r");
    } else if (c.unicode() < 0x20) {
      out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

void writeValue(QString& out, const QJsonValue& v, int indent, const QStringList& order);

void newline(QString& out, int indent) {
  out += QLatin1String("\r\n");
  out += QString(indent, QLatin1Char(' '));
}

void writeNumber(QString& out, const QJsonValue& v) {
  const QVariant var = v.toVariant();
  if (var.typeId() == QMetaType::LongLong || var.typeId() == QMetaType::Int) {
    out += QString::number(var.toLongLong());
    return;
  }
  const double d = v.toDouble();
  QString t = QString::number(d, 'g', QLocale::FloatingPointShortest);
  // Keeps a double recognisable as one: 1 held as a double is written 1.0, while 1e+20 already
  // shows it by its exponent.
  if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e'))) t += QLatin1String(".0");
  out += t;
}

void writeValue(QString& out, const QJsonValue& v, int indent, const QStringList& order) {
  switch (v.type()) {
    case QJsonValue::Object: {
      const QJsonObject o = v.toObject();
      QStringList keys;
      // Members named in the order come first and the rest follow sorted, so none is lost and
      // equal objects give equal text. With the order index, type, an object holding Items, type
      // and index is written index, type, Items. The same order applies at every depth.
      for (const auto& k : order)
        if (o.contains(k)) keys << k;
      QStringList rest = o.keys();
      std::sort(rest.begin(), rest.end());
      for (const auto& k : rest)
        if (!keys.contains(k)) keys << k;
      out += QLatin1Char('{');
      for (qsizetype i = 0; i < keys.size(); ++i) {
        newline(out, indent + 2);
        out += QLatin1Char('"') + stringContent(keys[i]) + QLatin1String("\":");
        writeValue(out, o.value(keys[i]), indent + 2, order);
        if (i + 1 < keys.size()) out += QLatin1Char(',');
      }
      // An empty object stays "{}" on one line, as an empty array stays "[]".
      if (!keys.isEmpty()) newline(out, indent);
      out += QLatin1Char('}');
      break;
    }
    case QJsonValue::Array: {
      const QJsonArray a = v.toArray();
      out += QLatin1Char('[');
      for (qsizetype i = 0; i < a.size(); ++i) {
        newline(out, indent + 2);
        writeValue(out, a.at(i), indent + 2, order);
        if (i + 1 < a.size()) out += QLatin1Char(',');
      }
      if (!a.isEmpty()) newline(out, indent);
      out += QLatin1Char(']');
      break;
    }
    case QJsonValue::String:
      out += QLatin1Char('"') + stringContent(v.toString()) + QLatin1Char('"');
      break;
    case QJsonValue::Double:
      writeNumber(out, v);
      break;
    case QJsonValue::Bool:
      out += v.toBool() ? QLatin1String("true") : QLatin1String("false");
      break;
    default:
      out += QLatin1String("null");
  }
}

}  // namespace

QString writeCanonical(const QJsonObject& root, const QStringList& memberOrder) {
  QString out;
  writeValue(out, root, 0, memberOrder);
  out += QLatin1String("\r\n");
  return out;
}

}  // namespace Json

TemplatePatch& TemplatePatch::replace(const QString& marker, const QString& value, Count count) {
  // An nth of 0 leaves the choice between one and all occurrences to count.
  mSteps.push_back({marker, value, count, 0});
  return *this;
}

TemplatePatch& TemplatePatch::replaceNth(const QString& marker, const QString& value, int n) {
  // n counts from 1, and smaller values are taken as 1. In apply() a positive nth overrides the
  // count.
  mSteps.push_back({marker, value, Count::First, std::max(1, n)});
  return *this;
}

TemplatePatch& TemplatePatch::caption(const QString& caption, const QString& value, bool escape) {
  const QString prefix = QStringLiteral("\"data\":\"");
  // The marker has no space after the colon, as writeCanonical writes it, and its closing quote
  // keeps "Total" from matching "Total amount". The caption is not escaped, so it must be given as
  // it stands in the JSON text.
  return replace(prefix + caption + QLatin1Char('"'),
                 prefix + (escape ? Json::stringContent(value) : value) + QLatin1Char('"'));
}

QString TemplatePatch::apply(const QString& templateText) const {
  struct Segment {
    QString text;
    bool inserted;
  };
  // The text is held in pieces marked as original or inserted, and only original ones are
  // searched, so a value containing a later marker stays as it is. Replacing A by B and then B by
  // C turns "AB" into "BC", not "CC".
  std::vector<Segment> segments{{templateText, false}};
  for (const auto& step : mSteps) {
    // An empty marker would match without moving the search position on, and the loop below would
    // not end.
    if (step.marker.isEmpty()) continue;
    int seen = 0;
    bool done = false;
    std::vector<Segment> next;
    next.reserve(segments.size() + 2);
    for (auto& seg : segments) {
      if (seg.inserted || done) {
        next.push_back(std::move(seg));
        continue;
      }
      qsizetype from = 0;
      for (;;) {
        const qsizetype at = seg.text.indexOf(step.marker, from);
        if (at < 0) break;
        // The count runs on across pieces, so nth refers to the occurrences in all original text
        // left at this step.
        ++seen;
        const bool hit = step.nth > 0 ? seen == step.nth : true;
        if (hit) {
          next.push_back({seg.text.mid(from, at - from), false});
          next.push_back({step.value, true});
          from = at + step.marker.size();
          if (step.nth > 0 || step.count == Count::First) {
            done = true;
            break;
          }
        } else {
          // Keep the skipped occurrence as original text; search on after it.
          next.push_back({seg.text.mid(from, at + step.marker.size() - from), false});
          from = at + step.marker.size();
        }
      }
      // The rest after the last match, or the whole piece when nothing matched.
      next.push_back({seg.text.mid(from), false});
    }
    // Adjacent pieces of the original join again, so a later marker may span them.
    segments.clear();
    for (auto& seg : next) {
      // An empty inserted piece is kept because it still separates its neighbours: after removing
      // X from "aXb", a later marker "ab" must not match.
      if (seg.text.isEmpty() && !seg.inserted) continue;
      if (!seg.inserted && !segments.empty() && !segments.back().inserted)
        segments.back().text += seg.text;
      else
        segments.push_back(std::move(seg));
    }
  }
  QString out;
  qsizetype total = 0;
  for (const auto& s : segments) total += s.text.size();
  out.reserve(total);
  for (const auto& s : segments) out += s.text;
  return out;
}

}  // namespace ReportKit
