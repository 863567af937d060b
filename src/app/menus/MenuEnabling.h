// The application's enabling step as a plain function: from a snapshot of the state it reads
// (front main window, front window, register and sidebar settings, open windows) to what it does
// to the menu bar (items to enable, check marks, the one caption it sets, items it removes, the
// Window menu's list of windows). The menu bar applies the result; tests call it directly.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "ui/register/RegisterColumnTable.h"

namespace Menus {

struct WindowSnapshot {
  QString title;
  bool visible = true;
  int width = 0;
  int height = 0;
  quint64 handle = 0;
};

struct EnableState {
  // App.MainWindowPointer: set, its page code and whether its sidebar list is visible.
  bool hasFrontMainWindow = false;
  qint64 frontMainWindowPage = -1;
  bool sidebarVisible = true;
  // The frontmost window's class name (Qt class name; empty with none).
  QString frontmostClass;
  quint64 frontmostHandle = 0;
  bool shouldHideDirectConnect = true;

  // Register columns and view settings.
  qint64 registerSortColumn = 0;
  bool registerSortDescending = false;
  UI::RegisterColumns columns;
  bool hideReconciled = false;
  bool hideCleared = false;
  bool onlyDownloaded = false;
  bool hideSidebarBalances = false;
  bool showTodaysBalance = false;
  qint64 registerTxRange = 0;
  qint64 showFutureTransactions = 0;

  // The application's windows, frontmost first.
  QList<WindowSnapshot> windows;
};

struct WindowMenuEntry {
  QString caption;  // the window title, shown literally (an "&" stays an "&")
  quint64 handle = 0;
  bool checked = false;
};

struct EnableResult {
  // False when a gate ended the step at once: nothing else below applies.
  bool ran = false;
  QSet<QString> enable;
  QHash<QString, bool> checks;
  // The caption of FileDirectConnectCoinwickConnect.
  QString directConnectCaption;
  // Items taken off the menu bar for good (those still on it).
  QStringList remove;
  // The list after the Window menu's nine fixed items (after one separator).
  QList<WindowMenuEntry> windowEntries;
};

// The seven progress windows in front of which no enabling step enables anything.
bool IsServiceProgressWindow(const QString& className);

// The application's enabling step.
EnableResult AppEnableMenuItems(const EnableState& state);

// The nine fixed items at the head of the Window menu.
inline constexpr int kWindowMenuFixedItems = 9;

}  // namespace Menus
