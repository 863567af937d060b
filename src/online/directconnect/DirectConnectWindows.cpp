#include "online/directconnect/DirectConnectWindows.h"

#include "online/directconnect/DirectConnectSetupWindow.h"
#include "ui/WindowOpeners.h"

namespace DirectConnect {

void InstallDirectConnectWindows() {
  UI::windowOpeners().Register<UI::MakeResultWindow>(
      QStringLiteral("DirectConnectSetupWindow"),
      [] { return static_cast<ButtonResultWindow*>(new DirectConnectSetupWindow); });
}

}  // namespace DirectConnect
