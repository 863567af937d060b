/*
 * Builds a read-only, unwrapped text view of a CSV file with a wrapping note line under it.
 * Populate and EncodingOf both read through previewBytes, which stops at kMaxBytes, so a guessed
 * encoding rests on the file's start alone. Nothing read is kept but the path and the text in the
 * view.
 */
#include "importexport/PreviewCSVWindow.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <optional>

#include "core/strings/Strings.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/files/RegularFile.h"
#include "platform/text/FileText.h"

PreviewCSVWindow::PreviewCSVWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("PreviewCSVWindow"));
  setWindowTitle(Strings::kImportCSV());
  Platform::AnchorLayout* layout = SetUpResizableFrame(QSize(750, 400), QSize(300, 200));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  // Closing the window deletes it, so it must be created with new, and no pointer to it may be
  // used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  CsvField = new QPlainTextEdit(this);
  CsvField->setObjectName(QStringLiteral("CsvField"));
  CsvField->setReadOnly(true);
  CsvField->setLineWrapMode(QPlainTextEdit::NoWrap);
  CsvField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  CsvField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->Place(CsvField, QRect(20, 20, 710, 326), Platform::AnchorAll);
  ReadingText = new QLabel(this);
  ReadingText->setObjectName(QStringLiteral("ReadingText"));
  ReadingText->setWordWrap(true);
  ReadingText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ReadingText->setTextFormat(Qt::PlainText);
  // Without a bottom-to-top stretch the note keeps its 40 pixels, and added height goes to the
  // text above.
  layout->Place(ReadingText, QRect(20, 352, 710, 40), Platform::AnchorLRB);
}

void PreviewCSVWindow::ShowReading(const QString& note) { ReadingText->setText(note); }

namespace {

// The start of the file a preview shows; nothing when it cannot be read.
std::optional<QByteArray> previewBytes(const QString& file, bool& cut) {
  QFile in;
  Platform::RegularFile opened = Platform::RegularFile::Open(file);
  if (!opened.HandTo(in, QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = in.read(PreviewCSVWindow::kMaxBytes);
  // A file of exactly kMaxBytes is at its end here and does not count as cut.
  cut = !in.atEnd();
  return bytes;
}

}  // namespace

QString PreviewCSVWindow::EncodingOf(const QString& file) {
  bool cut = false;
  const std::optional<QByteArray> bytes = previewBytes(file, cut);
  return bytes ? Platform::decodeFileText(*bytes).name : QString();
}

void PreviewCSVWindow::Populate(const QString& file, const QString& encoding) {
  // Set before the read, so File() names the requested file even when it cannot be read.
  mFile = file;
  bool cut = false;
  const std::optional<QByteArray> bytes = previewBytes(file, cut);
  if (!bytes) {
    CsvField->clear();
    return;
  }
  QString text = Platform::decodeFileTextAs(*bytes, encoding).text;
  // Pairs go first: the other way round, "a\r\nb" would gain an empty line between a and b.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  // A preview of a huge file shows its start; the import still reads the whole file.
  if (cut) text += QStringLiteral("\n…\n(Only the first %1 MB of the file are shown.)")
                       .arg(kMaxBytes / (1024 * 1024));
  CsvField->setPlainText(text);
}
