// Questions that name what they ask about.
#include "ui/NamedQuestions.h"

#include <QFileInfo>

#include "core/strings/Strings.h"

namespace UI {

bool YesNoAbout(const QString& question, const QString& about, bool yesIsDefault,
                Platform::MessageIcon icon) {
  return Platform::yesNo(question, {}, yesIsDefault, icon, about);
}

QString OpenFileWillCloseNote(const QString& filePath) {
  const QString name = QFileInfo(filePath).fileName();
  return Strings::kOpenFileWillBeClosed().arg(name.isEmpty() ? filePath : name);
}

QString CategoryToAddNote(const QString& typedName) {
  return Strings::kCategoryWillBeAdded().arg(typedName.trimmed());
}

QString UnlinkAccountNote(const QString& accountName, const QString& onlineAccount) {
  return Strings::kUnlinkAccountFromOnlineAccount().arg(accountName, onlineAccount);
}

}  // namespace UI
