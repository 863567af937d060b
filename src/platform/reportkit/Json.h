// The report kit's JSON helpers: the template parser, lenient readers of template values, edits
// of bands and items on the parsed object, the canonical on-disk writer, the one string escape
// every inserted value goes through, and the text patcher that never rescans what it inserted.
#pragma once

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace ReportKit {

// A template that is not JSON, or an edit that finds no member where one must be.
class TemplateError : public std::runtime_error {
 public:
  explicit TemplateError(const QString& message)
      : std::runtime_error(message.toStdString()), mMessage(message) {}
  QString message() const { return mMessage; }

 private:
  QString mMessage;
};

namespace Json {

// Blank text parses as an empty object; anything else must be a JSON object.
QJsonObject parseTemplate(const QString& text);

// Lenient readers: numbers and texts alike ("5", 5 and 5.0 all read as "5").
QString textOf(const QJsonValue& v);
// true/false and the texts "true"/"false" (any case); absent or other values give fallback.
bool boolOf(const QJsonValue& v, bool fallback);
// "10" or 10; absent or unreadable gives fallback.
double sizeOf(const QJsonValue& v, double fallback);
// "&hAARRGGBB" (AA 00 opaque); false when the text is no such colour.
bool colourValueOf(const QJsonValue& v, quint32* out);
QColor toQColor(quint32 aarrggbb);
// The template's text form of a colour value: "&h" and eight upper-case hex digits.
QString colourText(quint32 aarrggbb);

// Sets key := value on every band whose "index" reads as bandIndex. Raises when the object has
// no "Bands" array or a band has no "index".
void setBandMember(QJsonObject& root, const QString& bandIndex, const QString& key,
                   const QJsonValue& value);
// Sets key := value on every item with the uid in every band with the index. Raises where a
// band lacks "index" or "Items", or an item lacks "uid".
void setItemMember(QJsonObject& root, const QString& bandIndex, const QString& uid,
                   const QString& key, const QJsonValue& value);
// Sets "position"[0], [1] of the item (elements 2... kept); raises when it has no "position".
void setItemPosition(QJsonObject& root, const QString& bandIndex, const QString& uid,
                     qint64 left, qint64 top);
// The item's position array, or raises.
QJsonArray itemPosition(const QJsonObject& root, const QString& bandIndex, const QString& uid);

// The on-disk form: 2-space indent, CRLF, "key":value with no blank, one array element per
// line, doubles with a decimal part. Members in the order of memberOrder first (the rest
// alphabetically).
QString writeCanonical(const QJsonObject& root, const QStringList& memberOrder = {});

// JSON string content: backslash and quote escaped, other controls as \uXXXX. With lineEnds,
// every line end (CR, LF or CR LF) becomes the two characters \r.
QString stringContent(const QString& text, bool lineEnds = false);

}  // namespace Json

// Literal text replacements applied in order to a template's own text. A later step never
// sees text that an earlier step inserted: replacement works on the segments of the original.
class TemplatePatch {
 public:
  enum class Count { First, Every };
  TemplatePatch& replace(const QString& marker, const QString& value, Count count = Count::First);
  TemplatePatch& replaceEvery(const QString& marker, const QString& value) {
    return replace(marker, value, Count::Every);
  }
  // Replaces the n-th (1-based) occurrence only.
  TemplatePatch& replaceNth(const QString& marker, const QString& value, int n);
  // `"data":"caption"` -> `"data":"<escaped value>"` (first occurrence).
  TemplatePatch& caption(const QString& caption, const QString& value, bool escape = true);
  QString apply(const QString& templateText) const;

 private:
  struct Step {
    QString marker;
    QString value;
    Count count;
    int nth;  // 0: by count
  };
  std::vector<Step> mSteps;
};

}  // namespace ReportKit
