// App's handlers of the Help menu: the maker's pages, the share messages, the application-data
// folder, the update check with its result shown, and the About window.
#include <QDir>
#include <QUrl>

#include "app/App.h"
#include "app/menus/MenuWindows.h"
#include "app/windows/AboutWindow.h"
#include "data/DataFiles.h"
#include "platform/desktop/Desktop.h"

bool App::_HelpAppHelp_Action() {
  OpenHelpManual(0);
  return true;
}

bool App::_HelpSupport_Action() {
  OpenSupport();
  return true;
}

bool App::_HelpMailingList_Action() {
  OpenMailingList();
  return true;
}

bool App::_HelpFeedback_Action() {
  OpenFeedback();
  return true;
}

bool App::_HelpShareFacebook_Action() {
  OpenShareFacebook();
  return true;
}

bool App::_HelpShareTwitter_Action() {
  OpenShareTwitter();
  return true;
}

bool App::_HelpShareLinkedIn_Action() {
  OpenShareLinkedIn();
  return true;
}

bool App::_HelpShareEmail_Action() {
  OpenShareEmail();
  return true;
}

bool App::_HelpSupportFolder_Action() {
  // The application-data folder itself, which holds the log folder beside the preferences.
  const QString folder = Data::GetAppDataFolder();
  if (!folder.isEmpty() && QDir(folder).exists())
    Platform::Desktop::openAsked(QUrl::fromLocalFile(folder));
  return true;
}

bool App::_HelpSoftwareUpdate_Action(qint64) {
  CheckUpdate(true, true);
  return true;
}

bool App::_HelpAbout_Action() {
  Menus::OpenMenuWindow(new AboutWindow(), false, true);
  return true;
}
