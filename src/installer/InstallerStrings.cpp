/*
 * Each getter passes a key and an English default to one lookup, which answers the translation
 * when the installed translator has one and the default otherwise. The lookup runs anew on each
 * call, so a translator has to be installed before a caller asks; a label already filled keeps the
 * text it was given.
 */
#include "installer/InstallerStrings.h"

#include <QCoreApplication>

namespace Installer::Strings {

namespace {
// Qt's translate() hands back the key itself when it finds no translation, so an answer equal to
// the key means "none" and the English text is used. A translation spelled exactly like its key
// would therefore count as absent.
QString text(const char* key, const char* english) {
  const QString translated = QCoreApplication::translate("Strings", key);
  return translated == QLatin1String(key) ? QString::fromUtf8(english) : translated;
}
}  // namespace

// The getter's name becomes part of its key: kCancel looks up "Strings.kCancel". Renaming a getter
// changes the key as well, and its translations are no longer found until they are renamed too.
#define CW_INSTALLER_TEXT(name, english) \
  QString name() { return text("Strings." #name, english); }

CW_INSTALLER_TEXT(kAddShortcutToDock, "Add shortcut to Dock")
CW_INSTALLER_TEXT(kAdminPasswordNotRequired, "admin password not required")
CW_INSTALLER_TEXT(kAreYouSureYouWantToCancel, "Are you sure you want to cancel the installation?")
CW_INSTALLER_TEXT(kCancel, "Cancel")
CW_INSTALLER_TEXT(kContinue, "Continue")
CW_INSTALLER_TEXT(kForAllUsersApplications, "For all users - /Applications")
CW_INSTALLER_TEXT(kForMe, "For me")
CW_INSTALLER_TEXT(kIAccept, "I accept the agreement")
CW_INSTALLER_TEXT(kInstall, "Install")
CW_INSTALLER_TEXT(kInstallationComplete, "Installation Complete")
CW_INSTALLER_TEXT(kInstallationFailed, "Installation Failed")
CW_INSTALLER_TEXT(kInstalling, "Installing...")
CW_INSTALLER_TEXT(kInstallingForAllUsers,
                  "Installing for all users requires your administrator password. If you don't "
                  "know your administrator password choose the install \"for me\" option "
                  "instead, which doesn't require an administrator password.")
CW_INSTALLER_TEXT(kInstallingForAllUsers2,
                  "If you don't have an administrator password set, just leave it blank when "
                  "asked for it. If that doesn't work, choose the install \"for me\" option "
                  "instead.")
CW_INSTALLER_TEXT(kInstallLocation, "Install Location")
CW_INSTALLER_TEXT(kInstallCoinwick, "Install Coinwick 2025")
CW_INSTALLER_TEXT(kLicenseAgreement, "License Agreement")
CW_INSTALLER_TEXT(kPleaseAcceptTheLicenseAgreement,
                  "Please accept the license agreement by clicking \"I accept\" before continuing.")
CW_INSTALLER_TEXT(kPleaseWaitWhileCoinwickIsBei,
                  "Please wait while Coinwick is being installed... Once installed, you will find "
                  "the Coinwick app in the desktop's application menu or in the %1 folder.")
CW_INSTALLER_TEXT(kTheInstallationWasSuccessful,
                  "The installation was successful. You will find the Coinwick app in the "
                  "desktop's application menu or in the %1 folder.")
CW_INSTALLER_TEXT(kVersion, "Version")

QString kLicenseFile() { return text("winMain.kLicenseFile", "license.txt"); }

}  // namespace Installer::Strings
