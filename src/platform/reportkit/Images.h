// Pictures of image items: an in-memory registry first (charts, logos), then the picture folder.
#pragma once

#include <QImage>
#include <QString>

namespace ReportKit {

// Registers (or with a null image removes) a picture under a name.
void registerImage(const QString& name, const QImage& image);
void clearImages();
// Decodes untrusted picture bytes with a size limit; a null image on failure.
QImage decodeImage(const QByteArray& bytes);

}  // namespace ReportKit

namespace RIR_PrintKit {
// Empty name: none. Otherwise the registry, then the first folder entry whose name before the
// first "." equals the name, decoded whatever its format; a null image when none.
QImage ResolveImage(const QString& name);
}  // namespace RIR_PrintKit
