// The read-only model of a report template: page, styles, queries, bands and items, read
// leniently from the parsed JSON (numbers or texts, Booleans or their texts).
#pragma once

#include <QJsonObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QSizeF>
#include <memory>
#include <optional>
#include <vector>

namespace ReportKit {

// A style's own entries; resolution walks the enclosing styles (item, band, report).
class StyleSet {
 public:
  StyleSet() = default;
  StyleSet(const QJsonObject& json, const StyleSet* parent);

  // Own entries, with the values for unset ones.
  quint32 OwnTextColor() const { return mTextColor.value_or(0x00000000u); }
  quint32 OwnFillColor() const { return mFillColor.value_or(0xFF000000u); }
  // Resolved through the cascade.
  quint32 TextColor() const;
  quint32 FillColor() const;
  double TextSize() const;
  QString TextAlign() const;
  QString TextFont() const;
  bool TextBold() const;
  bool TextItalic() const;
  bool TextUnderline() const;

  const StyleSet* parent() const { return mParent; }

 private:
  const StyleSet* mParent = nullptr;
  std::optional<quint32> mTextColor, mFillColor;
  std::optional<double> mTextSize;
  std::optional<QString> mTextAlign, mTextFont;
  std::optional<bool> mBold, mItalic, mUnderline;
};

enum class ItemKind { Text, Field, Image, Line, Rect, Oval };
enum class BandType {
  PageHeader,
  ReportHeader,
  GroupHeader,
  Detail,
  GroupFooter,
  ReportFooter,
  PageFooter
};

struct ItemDef {
  QString uid;
  ItemKind kind = ItemKind::Text;
  QString fieldName;  // "Table.Column"; empty for captions
  QString data;       // fixed text of captions
  QString format;     // number mask
  QString aggregate;  // "sum" or empty
  QString picture;
  bool fitPicture = false;
  bool visible = true;
  bool wrapLines = false;
  QRectF position;  // page units, top relative to the band
  std::unique_ptr<StyleSet> style;
  QJsonObject json;  // as loaded, for the designer
};

struct BandDef {
  QString index;
  BandType type = BandType::ReportHeader;
  bool visible = true;
  double height = 0;
  QString groupBy;
  QString query;
  bool grow = false;
  bool pageBreakBefore = false;
  std::unique_ptr<StyleSet> style;
  std::vector<ItemDef> items;
  QJsonObject json;
};

struct QueryDef {
  QString name;
  QString table;
  QString sql;
};

// The paper reports are laid out for, in points, portrait: A4 unless the system's locale
// measures in US units (or is the bare C locale), where it is Letter.
QSizeF paperSize();
void setPaperSize(const QSizeF& portraitPoints);

struct Template {
  double pageWidth = 612;
  double pageHeight = 792;
  double marginLeft = 36, marginTop = 36, marginRight = 36, marginBottom = 36;
  std::unique_ptr<StyleSet> style;
  std::vector<QueryDef> queries;
  std::vector<BandDef> bands;

  static std::shared_ptr<const Template> fromJson(const QJsonObject& root);
  // The Detail band (the first visible one), or -1.
  int detailBand() const;
  const QueryDef* query(const QString& name) const;
};

QString bandTypeName(BandType t);

}  // namespace ReportKit
