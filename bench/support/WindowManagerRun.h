#pragma once
// A benchmark that weighs the real program under a window manager runs itself again on a
// display of its own, through the project's window-manager script.

#include <unistd.h>

#include <QDir>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace Bench {

// The code to exit with when this run started the one under the window manager (or could not),
// nothing when this run is that one.
inline std::optional<int> runAgainUnderWindowManager(const char* name, const char* script,
                                                     int argc, char** argv) {
  if (!qEnvironmentVariableIsEmpty("CW_WINDOW_MANAGER")) return std::nullopt;
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
    std::printf("%s: skipped: Xvfb or openbox is missing (scripts/install-deps installs them)\n",
                name);
    return 0;
  }
  std::vector<char*> args{const_cast<char*>("/bin/sh"), const_cast<char*>(script)};
  for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  ::execv("/bin/sh", args.data());
  std::perror((std::string(name) + ": the window manager's script did not run").c_str());
  return 1;
}

// A home of its own for a process run under the window manager: its settings, data and caches
// in it, kept there from one run to the next.
inline QProcessEnvironment HomeAt(const QString& home) {
  QDir().mkpath(home);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
  return env;
}

}  // namespace Bench
