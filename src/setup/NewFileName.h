// The new data file's name as the wizard's first step takes it: the typed text as it stands
// plus ".cwd", refused when it could make a path of its own (a "/", a leading "."), holds what
// a file name must not (NUL, control characters), is too long for the file system, names the
// demo file, or would end up outside the data folder.
#pragma once

#include <QString>

namespace Setup {

enum class FileNameProblem {
  None,
  Blank,
  ForbiddenCharacter,
  LeadingDot,
  TooLong,
  DemoName,
  OutsideFolder
};

struct NewFileLocation {
  FileNameProblem problem = FileNameProblem::None;
  QString path;  // the file's absolute path when there is no problem
};

// The longest file name, in bytes of its UTF-8 form, that the file systems we run on accept.
constexpr int kMaxFileNameBytes = 255;

// typed: the field's text, untrimmed (white space at either end stays in the name).
NewFileLocation NewDataFileLocation(const QString& typed, const QString& dataFolder);

// The message that explains a problem to the user; empty for None and Blank (Blank has the
// field's own message).
QString FileNameProblemText(FileNameProblem problem);

}  // namespace Setup
