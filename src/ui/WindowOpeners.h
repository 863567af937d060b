// The window openers' registry: a window that lives in a library above the code that opens it
// (an importer opened from the File menu, an editor opened from a list, the transaction form
// opened from a report) is made through the opener its own library registers here under the
// window's class name at start-up. An opener nobody registered is "not available": the one
// message says so, naming the window by its caption.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <any>
#include <functional>

class ButtonResultWindow;
class QWidget;

namespace UI {

// The common shapes of the openers that make a new, hidden window.
using MakeWindow = QWidget*();
using MakeResultWindow = ButtonResultWindow*();
// The flag is the window's mode (the file chooser's restore mode, the cloud window's file
// choice).
using MakeResultWindowWithFlag = ButtonResultWindow*(bool);
// The file to import, or empty to let the assistant ask.
using MakeResultWindowForFile = ButtonResultWindow*(const QString& file);
// Lets the user choose a bill-pay payee, the account number with it and a memo for payments
// from the account; true, with the three values changed, when the user confirmed.
using ChooseBillPayPayee = bool(qint64 accountId, QString& payeeListId,
                                QString& payeeAccountNumber, QString& paymentMemo);

// An opener is any callable, held with its signature; most make a new, hidden window of their
// class (`QWidget*()`, `ButtonResultWindow*(const QString& file)`, ...) and some open one and
// answer its result. Looking one up with another signature than it was registered with is a
// programming fault and finds nothing.
class WindowOpeners {
 public:
  template <typename Signature>
  void Register(const QString& className, std::function<Signature> opener) {
    if (opener)
      mOpeners.insert(className, std::move(opener));
    else
      mOpeners.remove(className);
  }

  // The opener registered for the class, or an empty function.
  template <typename Signature>
  std::function<Signature> Find(const QString& className) const {
    const auto it = mOpeners.constFind(className);
    if (it == mOpeners.constEnd()) return {};
    if (const auto* opener = std::any_cast<std::function<Signature>>(&*it)) return *opener;
    signatureMismatch(className);
    return {};
  }

  bool Contains(const QString& className) const { return mOpeners.contains(className); }
  // Whether the class's opener has this signature (no fault when it has another).
  template <typename Signature>
  bool Holds(const QString& className) const {
    const auto it = mOpeners.constFind(className);
    return it != mOpeners.constEnd() && std::any_cast<std::function<Signature>>(&*it);
  }
  QStringList Names() const { return mOpeners.keys(); }
  void Unregister(const QString& className) { mOpeners.remove(className); }
  void Clear() { mOpeners.clear(); }

 private:
  static void signatureMismatch(const QString& className);
  QHash<QString, std::any> mOpeners;
};

// The program's one registry.
WindowOpeners& windowOpeners();

// "The window “…” is not available yet.", with the window's caption (title-cased).
void ReportWindowNotAvailable(const QString& caption);

// Finds the opener of a class; when none is registered, says the window is not available and
// answers an empty function.
template <typename Signature>
std::function<Signature> FindOrReport(const QString& className, const QString& caption) {
  std::function<Signature> opener = windowOpeners().Find<Signature>(className);
  if (!opener) ReportWindowNotAvailable(caption);
  return opener;
}

}  // namespace UI
