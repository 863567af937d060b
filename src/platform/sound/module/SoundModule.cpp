// The sound module: the only part of the program that links the sound library.
#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

// Owned by the application object, so it ends with the run.
QPointer<QSoundEffect> gSound;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) bool coinwick_play_sound(const QString* file) {
  if (!file || file->isEmpty() || !QCoreApplication::instance()) return false;
  if (!gSound) gSound = new QSoundEffect(QCoreApplication::instance());
  const QUrl source = QUrl::fromLocalFile(*file);
  if (gSound->source() != source) gSound->setSource(source);
  // A new request while the sound still plays starts it again rather than overlapping.
  if (gSound->isPlaying()) gSound->stop();
  gSound->play();
  return true;
}

__attribute__((visibility("default"))) int coinwick_sound_state() {
  if (!gSound) return 0;
  switch (gSound->status()) {
    case QSoundEffect::Loading:
      return 1;
    case QSoundEffect::Ready:
      return 2;
    case QSoundEffect::Error:
      return 3;
    default:
      return 1;  // no status yet: the source is being taken
  }
}

__attribute__((visibility("default"))) void coinwick_stop_sound() {
  if (gSound) gSound->stop();
}

}
