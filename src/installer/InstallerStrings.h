// The installer's own texts: one getter per text, an English default and the translations of
// the installer's translation file (context "Strings"). They are not the finance application's
// texts, even where a name is the same.
#pragma once

#include <QString>

namespace Installer::Strings {

QString kAddShortcutToDock();
QString kAdminPasswordNotRequired();
QString kAreYouSureYouWantToCancel();
QString kCancel();
QString kContinue();
QString kForAllUsersApplications();
QString kForMe();
QString kIAccept();
QString kInstall();
QString kInstallationComplete();
QString kInstallationFailed();
QString kInstalling();
QString kInstallingForAllUsers();
QString kInstallingForAllUsers2();
QString kInstallLocation();
QString kInstallCoinwick();
QString kLicenseAgreement();
QString kPleaseAcceptTheLicenseAgreement();
QString kPleaseWaitWhileCoinwickIsBei();
QString kTheInstallationWasSuccessful();
QString kVersion();

// The licence file's name in the resources folder; a translation may name another.
QString kLicenseFile();

}  // namespace Installer::Strings
