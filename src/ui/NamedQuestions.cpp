// Questions that name what they ask about.
#include "ui/NamedQuestions.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/strings/Strings.h"

namespace UI {

bool YesNoAbout(const QString& question, const QString& about, bool yesIsDefault,
                Platform::MessageIcon icon) {
  Platform::MessageRequest r;
  r.text = question;
  r.explanation = about;
  r.icon = icon;
  // The captions of the common Yes/No question, so both read alike in every language.
  r.buttons = {QCoreApplication::translate("Strings", "Yes"),
               QCoreApplication::translate("Strings", "No")};
  r.defaultButton = yesIsDefault ? 0 : 1;
  r.cancelButton = 1;
  return Platform::prompts().message(r) == 0;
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
