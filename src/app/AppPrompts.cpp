#include "app/AppPrompts.h"

#include <QLabel>
#include <memory>

#include "app/windows/ErrorWindow.h"
#include "ui/WindowOpening.h"

void AppPrompts::error(const Platform::ErrorRequest& request) {
  // Every error has its own window; one raised while another is open stacks above it.
  auto window = std::make_unique<ErrorWindow>();
  window->ErrorText->setText(request.message);
  window->ErrorReport = request.reportText;
  UI::OpenWindow(window.get(), true, false, nullptr);
}
