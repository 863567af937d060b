#include "directconnect/DirectConnectWindows.h"

#include "directconnect/DirectConnectSetupWindow.h"
#include "ui/WindowOpeners.h"

namespace DirectConnect {

void InstallDirectConnectWindows() {
  UI::windowOpeners().Register<UI::MakeResultWindow>(
      QStringLiteral("DirectConnectSetupWindow"),
      [] { return static_cast<ButtonResultWindow*>(new DirectConnectSetupWindow); });
}

}  // namespace DirectConnect
