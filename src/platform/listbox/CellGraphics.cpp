// Drawing operations of the list box's cell graphics.
#include "platform/listbox/CellGraphics.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

namespace Platform {

CellGraphics::CellGraphics(QPainter& painter, int width, int height, const QFont& font,
                           const QColor& color)
    : mPainter(painter), mWidth(width), mHeight(height), mFont(font), mColor(color) {}

int CellGraphics::TextSize() const {
  return mFont.pointSize() > 0 ? mFont.pointSize() : qRound(mFont.pointSizeF());
}

void CellGraphics::TextSize(int points) {
  if (points > 0) mFont.setPointSize(points);
}

void CellGraphics::FillRect(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  mPainter.fillRect(QRect(x, y, width, height), mColor);
}

void CellGraphics::DrawRect(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  mPainter.fillRect(QRect(x, y, width, 1), mColor);
  mPainter.fillRect(QRect(x, y + height - 1, width, 1), mColor);
  mPainter.fillRect(QRect(x, y, 1, height), mColor);
  mPainter.fillRect(QRect(x + width - 1, y, 1, height), mColor);
}

void CellGraphics::FillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) {
  mPainter.save();
  mPainter.setRenderHint(QPainter::Antialiasing, true);
  mPainter.setPen(Qt::NoPen);
  mPainter.setBrush(mColor);
  mPainter.drawRoundedRect(QRectF(x, y, width, height), arcWidth / 2.0, arcHeight / 2.0);
  mPainter.restore();
}

void CellGraphics::DrawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) {
  mPainter.save();
  mPainter.setRenderHint(QPainter::Antialiasing, true);
  mPainter.setPen(QPen(mColor, 1));
  mPainter.setBrush(Qt::NoBrush);
  mPainter.drawRoundedRect(QRectF(x + 0.5, y + 0.5, width - 1, height - 1), arcWidth / 2.0,
                           arcHeight / 2.0);
  mPainter.restore();
}

void CellGraphics::FillOval(int x, int y, int width, int height) {
  mPainter.save();
  mPainter.setRenderHint(QPainter::Antialiasing, true);
  mPainter.setPen(Qt::NoPen);
  mPainter.setBrush(mColor);
  mPainter.drawEllipse(QRectF(x, y, width, height));
  mPainter.restore();
}

void CellGraphics::DrawLine(int x1, int y1, int x2, int y2) {
  mPainter.save();
  mPainter.setPen(QPen(mColor, 1));
  mPainter.drawLine(x1, y1, x2, y2);
  mPainter.restore();
}

void CellGraphics::DrawString(const QString& text, int x, int y) {
  mPainter.save();
  mPainter.setFont(mFont);
  mPainter.setPen(mColor);
  mPainter.drawText(QPoint(x, y), text);
  mPainter.restore();
}

void CellGraphics::DrawPicture(const QPixmap& picture, int x, int y) {
  if (!picture.isNull()) mPainter.drawPixmap(x, y, picture);
}

void CellGraphics::DrawPicture(const QPixmap& picture, int x, int y, int width, int height) {
  if (!picture.isNull()) mPainter.drawPixmap(QRect(x, y, width, height), picture);
}

int CellGraphics::StringWidth(const QString& text) const {
  return QFontMetrics(mFont).horizontalAdvance(text);
}

int CellGraphics::TextHeight() const { return QFontMetrics(mFont).height(); }

int CellGraphics::TextAscent() const { return QFontMetrics(mFont).ascent(); }

}  // namespace Platform
