// The bundle's sound and pictures, each reached through a getter named after it that loads it
// on first use and keeps it for the rest of the run.
#pragma once

#include <QPixmap>
#include <QString>

// The cash-register sound's file ("CashRegister.wav" in the bundle's resources folder), empty
// when there is none. Looked for once per run.
QString CashRegisterFile();

namespace Pictures {
// A picture of the bundle by its resource name; a null pixmap when there is none. A picture
// found is kept; one not found is looked for again at the next call.
QPixmap Load(const QString& name);
// The application icon at every size the window system asks for.
QIcon ApplicationIcon();
}  // namespace Pictures

// The pictures, by resource name.
QPixmap CheckLandscape_24();
QPixmap CheckPortrait_24();
QPixmap reports16();
QPixmap credit16();
QPixmap bank16();
QPixmap cash16();
QPixmap investments16();
QPixmap loan16();
QPixmap otherasset();
QPixmap otherliability();
QPixmap closed16();
QPixmap accounts16();
QPixmap star16();
QPixmap allaccounts1x();
QPixmap folder16();
QPixmap DownArrow20x201x();
QPixmap paperclip20x20();
QPixmap reminder_20();
QPixmap checkmark_16();
QPixmap rightarrow16();
QPixmap app_icon_48();
QPixmap save16();
QPixmap cloud16();
QPixmap open16();
QPixmap tools16();
QPixmap gear16();
QPixmap help16();
QPixmap sync16();
QPixmap logocolor1x();
QPixmap logo1x();
