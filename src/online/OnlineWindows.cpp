#include "online/OnlineWindows.h"

#include "online/CoinwickConnectSetupWindow.h"
#include "online/ConnectAccountWindows.h"
#include "online/ConnectAutoRefreshWindow.h"
#include "online/ImportDirectConnectCoinwickConnectWindow.h"
#include "ui/WindowOpeners.h"

namespace CWConnect {

void InstallOnlineWindows() {
  UI::windowOpeners().Register<UI::MakeResultWindow>(
      QStringLiteral("CoinwickConnectSetupWindow"),
      [] { return static_cast<ButtonResultWindow*>(new CoinwickConnectSetupWindow); });
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("ChangeCoinwickConnectPassword"),
                                               [] { return new ChangeCoinwickConnectPassword; });
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("NewCoinwickConnectAccountWindow"),
                                               [] { return new NewCoinwickConnectAccountWindow; });
  InstallRefreshWindows();
  InstallDownloadWindows();
}

}  // namespace CWConnect
