/*
 * Switches the whole application between a light, a dark and the system's look, and brings the
 * main window up to date afterwards. The platform's style and palette are saved once, before the
 * first switch, and put back when the system's look is chosen. Whether the application counts as
 * dark is read from the palette in force, not from the value last set.
 */
#include "app/Appearance.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"

namespace modAppAppearance {

namespace {

struct SystemLook {
  bool saved = false;
  QString styleName;
  QPalette palette;
};

// The first call takes the snapshot and later calls return it unchanged. It must run before any
// style or palette is set, or the program's own look would be saved as the system's.
SystemLook& systemLook() {
  static SystemLook look;
  if (!look.saved) {
    look.saved = true;
    look.styleName = QApplication::style() ? QApplication::style()->name() : QString();
    look.palette = QApplication::palette();
  }
  return look;
}

QPalette darkPalette() {
  QPalette p;
  const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xe8, 0xe8, 0xe8);
  const QColor disabled(0x80, 0x80, 0x80);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
  p.setColor(QPalette::ToolTipBase, window);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, disabled);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::white);
  p.setColor(QPalette::Light, QColor(0x48, 0x48, 0x48));
  p.setColor(QPalette::Midlight, QColor(0x3c, 0x3c, 0x3c));
  p.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
  p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
  p.setColor(QPalette::Shadow, Qt::black);
  p.setColor(QPalette::Highlight, QColor(0x2f, 0x65, 0xca));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, QColor(0x6c, 0xa8, 0xff));
  p.setColor(QPalette::LinkVisited, QColor(0xb0, 0x8c, 0xff));
  // setColor without a group fills all colour groups, so the grey for disabled text has to be set
  // after the normal text colours.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, disabled);
  return p;
}

}  // namespace

bool IsDarkModeSupported() { return true; }

void setmacOSAppAppearance(int value) {
  // Style and palette belong to a QApplication; without one, return before the snapshot is taken,
  // since it is taken only once.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  SystemLook& look = systemLook();
  if (value == kLight || value == kDark) {
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    // Without Fusion the present look stays whole, as neither style nor palette has been touched
    // yet.
    if (!fusion) return;
    const QPalette palette = value == kLight ? fusion->standardPalette() : darkPalette();
    QApplication::setStyle(fusion);
    QApplication::setPalette(palette);
    return;
  }
  if (!look.styleName.isEmpty()) QApplication::setStyle(look.styleName);
  QApplication::setPalette(look.palette);
}

}  // namespace modAppAppearance

// Judges by the window colour's lightness, from 0 to 255: the dark palette's 0x2b grey gives 43,
// below 128, so it counts as dark.
bool App::IsBlackMode() const {
  return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void App::Event_AppearanceChanged() {
  MainWindowBase* window = MainWindowPointer.data();
  if (!window) return;
  window->InitiateColors();
  // A hidden window gets its new colours only; its page is left alone and no question about an
  // entry is asked.
  if (window->isVisible()) {
    // The change has happened already: an entry being typed is recorded or discarded as the
    // user answers before the Overview takes its place.
    UI::SettleInlineWindows(window, UI::TypedEntryChoice::RecordOrDiscard,
                            UI::EntryStep::ShowAnotherPage);
    window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
    window->update();
  }
}
