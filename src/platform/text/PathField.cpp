// Shortening a path in its middle, and the read-only field that shows one so.
#include "platform/text/PathField.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace Platform {

namespace {

const QString kEllipsis = QStringLiteral("…");

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// The text cut in its own middle: as much of its start and end as fit around the ellipsis,
// the start getting the odd character.
QString elideMiddle(const QString& text, int width,
                    const std::function<int(const QString&)>& measure) {
  if (measure(kEllipsis) > width) return {};
  QString best = kEllipsis;
  for (qsizetype kept = 1; kept < text.size(); ++kept) {
    const qsizetype front = (kept + 1) / 2;
    const QString candidate = text.left(front) + kEllipsis + text.right(kept - front);
    if (measure(candidate) > width) break;
    best = candidate;
  }
  return best;
}

}  // namespace

QString ElidePath(const QString& path, int width,
                  const std::function<int(const QString&)>& measure) {
  if (measure(path) <= width) return path;
  // The last part begins at the separator before it; separators that end the path belong to it.
  qsizetype end = path.size();
  while (end > 0 && isSeparator(path[end - 1])) --end;
  qsizetype cut = end - 1;
  while (cut > 0 && !isSeparator(path[cut])) --cut;
  if (cut <= 0) return elideMiddle(path, width, measure);
  const QString tail = path.mid(cut);
  const QString head = path.left(cut);
  // As much of the start as fits, at least one character of it.
  QString best;
  for (qsizetype kept = 1; kept <= head.size(); ++kept) {
    const QString candidate = head.left(kept) + kEllipsis + tail;
    if (measure(candidate) > width) break;
    best = candidate;
  }
  return best.isEmpty() ? elideMiddle(path, width, measure) : best;
}

QString ElidePath(const QString& path, int width, const QFontMetrics& metrics) {
  return ElidePath(path, width, [&metrics](const QString& t) { return metrics.horizontalAdvance(t); });
}

PathField::PathField(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  connect(this, &QLineEdit::textChanged, this, [this] { updateToolTip(); });
}

QRect PathField::textRect() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  // The line edit keeps two pixels free on either side of its text.
  return style()
      ->subElementRect(QStyle::SE_LineEditContents, &option, this)
      .marginsRemoved(textMargins())
      .adjusted(2, 0, -2, 0);
}

QString PathField::shownText() const {
  return ElidePath(text(), textRect().width(), fontMetrics());
}

void PathField::paintEvent(QPaintEvent* event) {
  const QString shown = shownText();
  if (shown == text()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame option;
  initStyleOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  painter.setPen(option.palette.color(QPalette::Text));
  painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void PathField::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  updateToolTip();
}

void PathField::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateToolTip();
}

void PathField::updateToolTip() { setToolTip(shownText() == text() ? QString() : text()); }

}  // namespace Platform
