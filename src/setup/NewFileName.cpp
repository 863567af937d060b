// Checking the wizard's typed file name.
#include "setup/NewFileName.h"

#include <QDir>
#include <QFileInfo>

#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "data/DemoFile.h"

namespace Setup {

namespace {

// Looks at UTF-16 units one by one; a character outside the basic plane arrives as two surrogates,
// which match none of these categories and pass.
bool hasForbiddenCharacter(const QString& text) {
  for (const QChar c : text) {
    if (c == QLatin1Char('/') || c == QChar(0) || c.category() == QChar::Other_Control) return true;
    // Line and paragraph separators break a name as control characters do.
    if (c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
      return true;
  }
  return false;
}

}  // namespace

// The first failed check decides the problem, so "../x" reports the slash, not the leading dot.
// The path stays empty unless every check passes.
NewFileLocation NewDataFileLocation(const QString& typed, const QString& dataFolder) {
  NewFileLocation out;
  // Trimming serves this test only; the name is built from the untrimmed text.
  if (typed.trimmed().isEmpty()) {
    out.problem = FileNameProblem::Blank;
    return out;
  }
  if (hasForbiddenCharacter(typed)) {
    out.problem = FileNameProblem::ForbiddenCharacter;
    return out;
  }
  if (typed.startsWith(QLatin1Char('.'))) {
    out.problem = FileNameProblem::LeadingDot;
    return out;
  }
  const QString name = typed + QLatin1Char('.') + Data::DataExtension();
  // Bytes, not characters: with the four of ".cwd", 125 "é" make 254 and pass, 126 make 256 and
  // fail.
  if (name.toUtf8().size() > kMaxFileNameBytes) {
    out.problem = FileNameProblem::TooLong;
    return out;
  }
  // The welcome page's demo button copies over the file of this name, which would destroy the
  // user's data. Case is ignored because some file systems treat both spellings as one file.
  if (name.compare(Data::DemoFileName(), Qt::CaseInsensitive) == 0) {
    out.problem = FileNameProblem::DemoName;
    return out;
  }
  // Empty when the folder does not exist; otherwise links are resolved, so the comparison below is
  // between real paths.
  const QString folder = QDir(dataFolder).canonicalPath();
  if (folder.isEmpty()) {
    out.problem = FileNameProblem::OutsideFolder;
    return out;
  }
  const QFileInfo file(QDir(folder).filePath(name));
  // A link of that name could point anywhere: the file itself must lie in the folder.
  if (file.isSymLink() || QDir(file.absolutePath()).canonicalPath() != folder ||
      file.fileName() != name) {
    out.problem = FileNameProblem::OutsideFolder;
    return out;
  }
  // An existing regular file of that name is not refused here.
  out.path = file.absoluteFilePath();
  return out;
}

// Without a default label, compilers can warn when a new enumerator has no case.
QString FileNameProblemText(FileNameProblem problem) {
  switch (problem) {
    case FileNameProblem::ForbiddenCharacter:
      return Strings::kTheFileNameCannotContainSlashesOrControlCharacters();
    case FileNameProblem::LeadingDot:
      return Strings::kTheFileNameCannotBeginWithAFullStop();
    case FileNameProblem::TooLong:
      return Strings::kTheFileNameIsTooLong();
    case FileNameProblem::DemoName:
      return Strings::kThisNameBelongsToTheDemoFile();
    case FileNameProblem::OutsideFolder:
      return Strings::kTheFileCannotBeCreatedInTheDataFolder();
    case FileNameProblem::None:
    case FileNameProblem::Blank:
      break;
  }
  return {};
}

}  // namespace Setup
