#include "platform/sound/Sound.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "platform/files/RegularFile.h"

namespace Platform::Sound {

namespace {

struct Module {
  QString path;  // empty until one loaded
  PlayFunction play = nullptr;
  StateFunction state = nullptr;
  StopFunction stop = nullptr;
};

// Loaded once and never unloaded: its sound belongs to the application object.
Module& loaded() {
  static Module module;
  return module;
}

// The module at `path`. Only a regular file is taken, never one through a link, and the path
// names it exactly: no search path, no working folder.
bool load(const QString& path) {
  Module& m = loaded();
  if (!m.path.isEmpty()) return m.path == path;
  if (!Platform::RegularFile::Open(path).isOpen()) return false;
  void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return false;
  Module found;
  found.play = reinterpret_cast<PlayFunction>(::dlsym(handle, kPlayFunction));
  found.state = reinterpret_cast<StateFunction>(::dlsym(handle, kStateFunction));
  found.stop = reinterpret_cast<StopFunction>(::dlsym(handle, kStopFunction));
  if (!found.play || !found.state || !found.stop) {
    ::dlclose(handle);
    return false;
  }
  found.path = path;
  m = found;
  return true;
}

}  // namespace

bool PlayFrom(const QString& folder, const QString& file) {
  if (file.isEmpty() || !QCoreApplication::instance()) return false;
  if (!load(QDir(folder).absoluteFilePath(QLatin1String(kSoundModuleName)))) return false;
  return loaded().play(&file);
}

bool Play(const QString& file) {
  // The folder of the running executable as the system knows it, not of its argument list.
  return PlayFrom(QCoreApplication::applicationDirPath(), file);
}

State CurrentState() {
  const Module& m = loaded();
  if (m.path.isEmpty()) return State::None;
  const int s = m.state();
  return s >= int(State::None) && s <= int(State::Failed) ? State(s) : State::Failed;
}

void Stop() {
  if (const Module& m = loaded(); !m.path.isEmpty()) m.stop();
}

}  // namespace Platform::Sound
