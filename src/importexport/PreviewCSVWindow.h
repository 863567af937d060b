// The raw text of a CSV file, line by line as the file holds it, beside the import window: no
// fields split, no quotes read. Each preview is a window of its own that stays until closed.
#pragma once

#include <QString>

#include "ui/ButtonResultWindow.h"

class QLabel;
class QPlainTextEdit;

class PreviewCSVWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit PreviewCSVWindow(QWidget* parent = nullptr);

  // Shows the file's text, decoded as the import decodes it (in the encoding chosen, else the
  // one guessed), with uniform line ends; a file that cannot be read leaves the text empty.
  // Only the first kMaxBytes are shown.
  void Populate(const QString& file, const QString& encoding = {});
  const QString& File() const { return mFile; }
  // What the preview reads a file as without a choice ("windows-1251"); empty when it cannot
  // be read.
  static QString EncodingOf(const QString& file);
  // Says below the text how the file's amounts read where they show no decimal mark (see
  // CSVImport::amountReadingNote); an empty note hides the line.
  void ShowReading(const QString& note);

  static constexpr qint64 kMaxBytes = 5LL * 1024 * 1024;

  QPlainTextEdit* CsvField;
  QLabel* ReadingText;

 private:
  QString mFile;
};
