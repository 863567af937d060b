#include "platform/statusbar/StatusBar.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace Platform {

namespace {
constexpr int kTextInset = 4;
}

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
}

void StatusBar::AddPart(double widthPercent) {
  Part p;
  p.width = widthPercent;
  mParts.append(p);
  update();
}

void StatusBar::RemoveAll() {
  mParts.clear();
  update();
}

double StatusBar::PartWidth(int part) const {
  return part >= 0 && part < mParts.size() ? mParts[part].width : 0;
}

QRect StatusBar::PartRect(int part) const {
  if (part < 0 || part >= mParts.size()) return {};
  double left = 0;
  for (int i = 0; i < part; ++i) left += mParts[i].width;
  const int x0 = int(left * width() / 100.0 + 0.5);
  const int x1 = int((left + mParts[part].width) * width() / 100.0 + 0.5);
  return QRect(x0, 0, x1 - x0, height());
}

int StatusBar::PartAt(int x) const {
  for (int i = 0; i < mParts.size(); ++i) {
    const QRect r = PartRect(i);
    if (x >= r.left() && x <= r.right()) return i;
  }
  return -1;
}

void StatusBar::SetText(const QString& text, int part, int alignment) {
  if (part < 0 || part >= mParts.size()) return;
  mParts[part].text = text;
  mParts[part].alignment = alignment;
  update();
}

QString StatusBar::Text(int part) const {
  return part >= 0 && part < mParts.size() ? mParts[part].text : QString();
}

int StatusBar::TextAlignment(int part) const {
  return part >= 0 && part < mParts.size() ? mParts[part].alignment : AlignLeft;
}

void StatusBar::SetHelpTag(const QString& text, int part) {
  if (part < 0 || part >= mParts.size()) return;
  mParts[part].helpTag = text;
}

QString StatusBar::HelpTag(int part) const {
  return part >= 0 && part < mParts.size() ? mParts[part].helpTag : QString();
}

void StatusBar::SetLink(const QString& searchedWord, const QString& shownWord) {
  mLinkWord = searchedWord;
  mLinkShown = shownWord;
  update();
}

void StatusBar::LinkColor(const QColor& color) {
  mLinkColor = color;
  update();
}

int StatusBar::linkStart(int part) const {
  if (mLinkWord.isEmpty() || part < 0 || part >= mParts.size()) return -1;
  if (mParts[part].alignment != AlignLeft) return -1;
  const QString piece = QLatin1Char(' ') + mLinkWord + QStringLiteral(" >");
  return int(mParts[part].text.indexOf(piece, 0, Qt::CaseInsensitive));
}

bool StatusBar::HasLink(int part) const { return linkStart(part) >= 0; }

QString StatusBar::PlainText(int part) const {
  const int start = linkStart(part);
  if (start < 0) return Text(part);
  QString text = Text(part);
  text.remove(start, mLinkWord.size() + 3);
  return text;
}

void StatusBar::ShowSeparators(bool show) {
  mShowSeparators = show;
  update();
}

void StatusBar::TextSize(int points) {
  mTextSize = points;
  update();
}

void StatusBar::BackgroundColor(const QColor& color) {
  mBackground = color;
  update();
}

void StatusBar::TextColor(const QColor& color) {
  mTextColor = color;
  update();
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter g(this);
  if (mBackground.isValid()) g.fillRect(rect(), mBackground);
  QFont font = g.font();
  // The size is in the window's points, one logical pixel each.
  if (mTextSize > 0) font.setPixelSize(mTextSize);
  g.setFont(font);
  const QColor text = mTextColor.isValid() ? mTextColor : palette().color(QPalette::WindowText);
  for (int i = 0; i < mParts.size(); ++i) {
    const QRect r = PartRect(i).adjusted(kTextInset, 0, -kTextInset, 0);
    const int align = mParts[i].alignment == AlignRight    ? Qt::AlignRight
                      : mParts[i].alignment == AlignCenter ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    g.setPen(text);
    const QString plain = PlainText(i);
    g.drawText(r, align | Qt::AlignVCenter | Qt::TextSingleLine, plain);
    if (HasLink(i)) {
      QFont linkFont = font;
      linkFont.setUnderline(true);
      // The link starts 4 pixels after the rest of the text.
      const int after = r.left() + g.fontMetrics().horizontalAdvance(plain) + 4;
      g.setFont(linkFont);
      g.setPen(mLinkColor);
      g.drawText(QRect(after, r.top(), r.right() - after, r.height()),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                 QLatin1Char(' ') + mLinkShown + QStringLiteral(" >"));
      g.setFont(font);
    }
    if (mShowSeparators && i + 1 < mParts.size()) {
      g.setPen(palette().color(QPalette::Mid));
      const int x = PartRect(i).right();
      g.drawLine(x, 3, x, height() - 4);
    }
  }
}

void StatusBar::mousePressEvent(QMouseEvent* event) {
  const int part = PartAt(event->position().toPoint().x());
  if (part >= 0) emit ClickedPart(part);
  event->accept();
}

void StatusBar::mouseMoveEvent(QMouseEvent* event) {
  const int part = PartAt(event->position().toPoint().x());
  setCursor(HasLink(part) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

bool StatusBar::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tag = HelpTag(PartAt(help->pos().x()));
    if (tag.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tag, this);
    return true;
  }
  return QWidget::event(event);
}

void StatusBar::RunOpen() {
  if (mOpened) return;
  mOpened = true;
  emit Open();
}

void StatusBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  RunOpen();
}

}  // namespace Platform
