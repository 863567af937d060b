// Module UI: the helpers of the user interface (formatting, choosers, window opening) and the
// shared controls. Each topic has its own header in this folder.
#pragma once

namespace UI {}
