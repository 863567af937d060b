// Installs what the report kit needs of the application: amount colours, the picture folder and
// the preview search-field rule.
#pragma once

void InstallReportKitHooks();
