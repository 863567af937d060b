// The drawing surface that the list box hands to its paint events: one cell (or one heading),
// with the origin at its top-left corner and drawing clipped to it. It keeps a current colour
// and font the way the paint handlers expect: FillRect, DrawRect and DrawString use ForeColor,
// and the text the list draws after a text paint event takes ForeColor and the font set here.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QPixmap;

namespace Platform {

class CellGraphics {
 public:
  CellGraphics(QPainter& painter, int width, int height, const QFont& font, const QColor& color);

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }

  QColor ForeColor() const { return mColor; }
  void ForeColor(const QColor& color) { mColor = color; }

  // Text size in points (0 stands for the list's own size).
  int TextSize() const;
  void TextSize(int points);
  bool Bold() const { return mFont.bold(); }
  void Bold(bool on) { mFont.setBold(on); }
  bool Italic() const { return mFont.italic(); }
  void Italic(bool on) { mFont.setItalic(on); }
  bool Underline() const { return mFont.underline(); }
  void Underline(bool on) { mFont.setUnderline(on); }
  QString TextFont() const { return mFont.family(); }
  void TextFont(const QString& family) { mFont.setFamily(family); }
  const QFont& font() const { return mFont; }
  void setFont(const QFont& font) { mFont = font; }

  // Filled and outlined shapes in ForeColor. DrawRect outlines the rectangle's own outermost
  // pixels (a rectangle 1 pixel wide or high is a line).
  void FillRect(int x, int y, int width, int height);
  void DrawRect(int x, int y, int width, int height);
  void FillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight);
  void DrawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight);
  void FillOval(int x, int y, int width, int height);
  void DrawLine(int x1, int y1, int x2, int y2);
  // Text with its baseline at y.
  void DrawString(const QString& text, int x, int y);
  void DrawPicture(const QPixmap& picture, int x, int y);
  void DrawPicture(const QPixmap& picture, int x, int y, int width, int height);

  int StringWidth(const QString& text) const;
  int TextHeight() const;
  int TextAscent() const;

  // For anything else; the painter's origin is the cell's top-left corner.
  QPainter& painter() { return mPainter; }

 private:
  QPainter& mPainter;
  int mWidth;
  int mHeight;
  QFont mFont;
  QColor mColor;
};

}  // namespace Platform
