// Short sounds (the cash register's), played by a module of their own beside the program. The
// sound library and the sound server's client it loads (some 2 MiB resident, and the program's
// start) are mapped only once a sound plays, not in every run: most never play one.
#pragma once

#include <QString>

namespace Platform::Sound {

inline constexpr char kSoundModuleName[] = "coinwick-sound.so";

// What the module exports, by these names.
inline constexpr char kPlayFunction[] = "coinwick_play_sound";
inline constexpr char kStateFunction[] = "coinwick_sound_state";
inline constexpr char kStopFunction[] = "coinwick_stop_sound";
using PlayFunction = bool (*)(const QString* file);
using StateFunction = int (*)();
using StopFunction = void (*)();

// The sound's state as the module tells it.
enum class State { None = 0, Loading = 1, Ready = 2, Failed = 3 };

// Plays `file` through the module in `folder`, starting it again if it still plays; false when
// the module cannot be loaded or the file not played. Never asks or reports: a sound is never
// worth an error message.
bool PlayFrom(const QString& folder, const QString& file);
// The same with the module in the program's own folder.
bool Play(const QString& file);
// The state of the sound last played, None when none was (or no module is loaded).
State CurrentState();
void Stop();

}  // namespace Platform::Sound
