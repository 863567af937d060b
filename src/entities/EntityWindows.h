// Puts the editors and list windows of accounts and categories into the running program: the
// Tools menu's list windows and the item opener's account and category kinds.
#pragma once

#include <optional>

#include "ui/ItemWindows.h"

namespace Entities {

// The application calls it once at start-up, after the application object exists.
void InstallEntityWindows();

// Opens the editor of an account (kind 0), a budget (kind 3), a category (kind 4) or a payee
// (kind 5) modally and answers its result; nothing for the other kinds, which later libraries
// open. An opener installed above this library passes these kinds here.
std::optional<qint64> OpenEntityItemWindow(const UI::ItemWindowRequest& request);

}  // namespace Entities
