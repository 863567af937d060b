/*
 * Keeps one session per application object, as a named direct child that current() finds again or
 * creates, and hands out the library that requests go through.
 */
#include "online/directconnect/Session.h"

#include <QCoreApplication>
#include <stdexcept>

#include "online/directconnect/OfxClient.h"

namespace DirectConnect {

namespace {
const char* const kName = "DirectConnectSession";
}

Session::Session(QObject* application) : QObject(application) {
  setObjectName(QLatin1String(kName));
}

// Defined here because destroying the unique_ptr needs OfxClient complete, and the header only
// declares it.
Session::~Session() = default;

Session& Session::current() {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) throw std::logic_error("Direct Connect runs inside the application");
  if (auto* s = application->findChild<Session*>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
    return *s;
  return *new Session(application);
}

OfxLibrary& Session::ofxLibrary() {
  // While a library is installed the own client is not built.
  if (mInstalled) return *mInstalled;
  if (!mClient) mClient = std::make_unique<OfxClient>();
  return *mClient;
}

void Session::installOfxLibrary(OfxLibrary* library) { mInstalled = library; }

}  // namespace DirectConnect
