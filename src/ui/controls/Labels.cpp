// The decorated labels' texts.
#include "ui/controls/Labels.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

// The text is stored undecorated, because a constructor cannot reach a derived class's decorate();
// doOpen adds the decoration.
DecoratedLabel::DecoratedLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(text);
}

void DecoratedLabel::SetText(const QString& text) { setText(decorate(text)); }

void DecoratedLabel::doOpen() {
  setText(decorate(text()));
  emit Open();
}

void DecoratedLabel::showEvent(QShowEvent* event) {
  // Opening comes before the base's handling, so the decoration is in place before the label is
  // drawn.
  runOpen();
  QLabel::showEvent(event);
}

QString NoteLabel::decorate(const QString& text) const { return QLatin1Char('*') + text; }

QString DotsLabel::decorate(const QString& text) const { return text + QStringLiteral("..."); }

QString ColonLabel::decorate(const QString& text) const { return text + QLatin1Char(':'); }

QString AmpersandSafeLabel::decorate(const QString& text) const { return text; }

// Wrapped text is not shortened. A label 100 wide with margin 2 and no positive indent leaves 96
// for the text; a negative indent, Qt's mark for an automatic one, counts as 0.
QString AmpersandSafeLabel::ShownText() const {
  if (wordWrap()) return text();
  const int room = contentsRect().width() - 2 * margin() - std::max(0, indent());
  return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, room));
}

void AmpersandSafeLabel::paintEvent(QPaintEvent* event) {
  const QString shown = ShownText();
  // Text that fits is left to QLabel; only a shortened one is drawn here, with the label's own
  // alignment, palette and enabled state.
  if (shown == text()) return QLabel::paintEvent(event);
  QPainter painter(this);
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()),
                        palette(), isEnabled(), shown, foregroundRole());
}
