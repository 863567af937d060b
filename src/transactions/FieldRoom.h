// The entry windows' room at a larger text size: the forms' rule (ui/FieldRoom.h), by the
// names the entry windows call it.
#pragma once

#include "ui/FieldRoom.h"

namespace Transactions {

using UI::CaptionRoom;
using UI::FieldPlace;
using UI::FieldRoom;
using UI::GiveCaptionsTheirWidth;
using UI::GiveFieldsTheirLines;
using UI::LineHeightOf;
using UI::RoomForCaptions;
using UI::RoomForLines;
using UI::TextWidthOf;
using UI::WidthPlace;

}  // namespace Transactions
