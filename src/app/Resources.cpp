/*
 * Finds the sound file and draws the pictures on first request, keeping what it finds in
 * function-local statics. A picture getter passes its own name to Pictures::Load, which turns it
 * into a resource path, renders the SVG and caches the pixmap. Pixmaps need a running
 * QGuiApplication and its main thread, so the getters must not be called from static initialisers
 * or worker threads.
 */
#include "app/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "app/App.h"
#include "data/preferences/Preferences.h"
#include "platform/sound/Sound.h"

// Outside any namespace, as Qt requires: the pictures live in a static library, whose resource
// registration the linker would otherwise leave out.
static void initPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace {

// All picture lookups come through here, so the resources are registered, once, before the first
// path is used. "save16" becomes ":/pictures/save16.svg".
QString picturePath(const QString& name) {
  static const bool initialised = (initPictureResources(), true);
  Q_UNUSED(initialised);
  return QStringLiteral(":/pictures/") + name + QStringLiteral(".svg");
}

// Drawn at twice the nominal size, so the pictures stay sharp on high-resolution screens.
QPixmap render(const QString& path) {
  if (!QFile::exists(path)) return {};
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  constexpr qreal scale = 2.0;
  // A 16 by 16 picture gets 32 by 32 pixels, and the ratio of 2 set below makes it show at 16 by
  // 16 again.
  QImage image(renderer.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is converted.
    QPainter painter(&image);
    renderer.render(&painter);
  }
  image.setDevicePixelRatio(scale);
  return QPixmap::fromImage(image);
}

}  // namespace

QString CashRegisterFile() {
  // A missing file is remembered as well: one added later is found only after a restart.
  static const QString found = [] {
    const QString folder = App::BundleResourcesFolder();
    if (folder.isEmpty()) return QString();
    const QFileInfo file(QDir(folder).filePath(QStringLiteral("CashRegister.wav")));
    return file.isFile() ? file.canonicalFilePath() : QString();
  }();
  return found;
}

void App::PlayCashRegisterSound() {
  if (!Preferences::PlaySounds) return;
  // Lets pending repaints happen before the sound. Other handlers can run in here, so callers must
  // allow for state that changes during the call.
  processEvents();
  try {
    Platform::Sound::Play(CashRegisterFile());
  } catch (...) {
    // A sound is never worth an error message.
  }
}

namespace Pictures {

QPixmap Load(const QString& name) {
  static QHash<QString, QPixmap> cache;
  const auto found = cache.constFind(name);
  if (found != cache.constEnd()) return *found;
  const QPixmap picture = render(picturePath(name));
  if (!picture.isNull()) cache.insert(name, picture);
  return picture;
}

QIcon ApplicationIcon() { return QIcon(picturePath(QStringLiteral("app_icon_48"))); }

}  // namespace Pictures

// The getter's name is also the resource name, so renaming one without its SVG file yields a null
// pixmap at run time, not a build error.
#define CW_PICTURE(name) \
  QPixmap name() { return Pictures::Load(QStringLiteral(#name)); }
CW_PICTURE(CheckLandscape_24)
CW_PICTURE(CheckPortrait_24)
CW_PICTURE(reports16)
CW_PICTURE(credit16)
CW_PICTURE(bank16)
CW_PICTURE(cash16)
CW_PICTURE(investments16)
CW_PICTURE(loan16)
CW_PICTURE(otherasset)
CW_PICTURE(otherliability)
CW_PICTURE(closed16)
CW_PICTURE(accounts16)
CW_PICTURE(star16)
CW_PICTURE(allaccounts1x)
CW_PICTURE(folder16)
CW_PICTURE(DownArrow20x201x)
CW_PICTURE(paperclip20x20)
CW_PICTURE(reminder_20)
CW_PICTURE(checkmark_16)
CW_PICTURE(rightarrow16)
CW_PICTURE(app_icon_48)
CW_PICTURE(save16)
CW_PICTURE(cloud16)
CW_PICTURE(open16)
CW_PICTURE(tools16)
CW_PICTURE(gear16)
CW_PICTURE(help16)
CW_PICTURE(sync16)
CW_PICTURE(logocolor1x)
CW_PICTURE(logo1x)
#undef CW_PICTURE
