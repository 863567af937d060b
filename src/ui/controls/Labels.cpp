#include "ui/controls/Labels.h"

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
  runOpen();
  QLabel::showEvent(event);
}

QString NoteLabel::decorate(const QString& text) const { return QLatin1Char('*') + text; }

QString DotsLabel::decorate(const QString& text) const { return text + QStringLiteral("..."); }

QString ColonLabel::decorate(const QString& text) const { return text + QLatin1Char(':'); }

QString AmpersandSafeLabel::decorate(const QString& text) const { return text; }
