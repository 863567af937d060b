// Yes/No questions about one thing. The question keeps its fixed wording, which other windows
// share; what it is about goes under it, so the answer is given knowing what it applies to.
#pragma once

#include <QString>

#include "platform/prompts/Prompts.h"

namespace UI {

// The question with about as its detail text (none when about is empty); true for Yes.
bool YesNoAbout(const QString& question, const QString& about, bool yesIsDefault = true,
                Platform::MessageIcon icon = Platform::MessageIcon::Question);

// The detail texts, each naming its thing in quotes.
QString OpenFileWillCloseNote(const QString& filePath);
QString CategoryToAddNote(const QString& typedName);
QString UnlinkAccountNote(const QString& accountName, const QString& onlineAccount);

}  // namespace UI
