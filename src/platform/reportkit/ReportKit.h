// The whole report kit, under the module names its callers use.
#pragma once

#include "platform/reportkit/AmountColour.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Designer.h"
#include "platform/reportkit/Document.h"
#include "platform/reportkit/Hooks.h"
#include "platform/reportkit/Images.h"
#include "platform/reportkit/Json.h"
#include "platform/reportkit/Preview.h"
#include "platform/reportkit/Renderer.h"
#include "platform/reportkit/ReportPF.h"

namespace Vodiva = ReportKit;
namespace ZAZ_OdizevuzEri {
using ReportKit::DBWrapper;
}
namespace VeduraRezeDAR {
using Renderer = ReportKit::PdfRenderer;
}
namespace RIR_PrintKit {
using ReportKit::DesignCanvas;
using ReportKit::PrintBand;
}  // namespace RIR_PrintKit
