/*
 * Answers colour queries for self-drawn rows. The selection colours other than the inactive text
 * are looked up in the application palette and pass through toOpaqueColor, while the inactive text
 * follows the shell's black mode and the window background is fixed.
 */
#include "ui/ThemeColours.h"

#include <QGuiApplication>
#include <QPalette>

#include "ui/AppShell.h"

namespace OSTheme {

namespace {

// The bounds hold a component outside 0.0 to 1.0: 0.5 gives 127, 1.2 would give 306 and is held at
// 255.
int component(double value) { return qBound(0, int(value * 255.0), 255); }

QColor systemColor(QPalette::ColorGroup group, QPalette::ColorRole role) {
  return QGuiApplication::palette().color(group, role);
}

}  // namespace

QColor toOpaqueColor(const QColor& system, const QColor& fallback) {
  if (!system.isValid()) return fallback;
  const QColor rgb = system.toRgb();
  // Without an alpha argument QColor is fully opaque, so a translucent system colour loses its
  // transparency and is not blended.
  return QColor(component(rgb.redF()), component(rgb.greenF()), component(rgb.blueF()));
}

QColor GetHighlightColor() {
  const QColor fallback = QGuiApplication::palette().color(QPalette::Highlight);
  return toOpaqueColor(systemColor(QPalette::Active, QPalette::Highlight), fallback);
}

QColor GetHighlightInactiveColor() {
  return toOpaqueColor(systemColor(QPalette::Inactive, QPalette::Highlight), QColor(212, 208, 200));
}

QColor GetHighlightTextColor() {
  const QColor fallback = QGuiApplication::palette().color(QPalette::Text);
  return toOpaqueColor(systemColor(QPalette::Active, QPalette::HighlightedText), fallback);
}

QColor GetHighlightInactiveTextColor() {
  return UI::shell().IsBlackMode() ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QColor GetWindowBackgroundColor() { return QColor(0, 0, 0); }

bool UseTheme() { return false; }

}  // namespace OSTheme

namespace UI {

QImage StringToPic(const QByteArray& data) { return QImage::fromData(data, "PNG"); }

}  // namespace UI
