// The application's prompt service: the platform's dialogs, with the program's own error
// window in place of a plain message box.
#pragma once

#include "platform/prompts/Prompts.h"

class AppPrompts : public Platform::WidgetPrompts {
 public:
  void error(const Platform::ErrorRequest& request) override;
};
