#include "ui/controls/PushButtonDots.h"

#include "ui/DateTexts.h"

void PushButtonDots::raiseOpen() {
  // Three full stops, not the ellipsis character.
  setText(UI::SmartTitleCase(text()) + QStringLiteral("..."));
  emit Open();
}
