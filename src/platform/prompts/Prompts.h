// The prompt service: every message box, Yes/No question, error window, file dialog and password
// prompt goes through here. The default shows real dialogs; tests install ScriptedPrompts, which
// answers from a script and records what was asked, so no test ever blocks on a modal window.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace Platform {

enum class MessageIcon { None, Information, Warning, Critical, Question };

struct MessageRequest {
  QString text;
  QString explanation;  // secondary text under the message, may be empty
  QString title;
  MessageIcon icon = MessageIcon::None;
  QStringList buttons;    // captions in order; empty means one "OK" button
  int defaultButton = 0;  // index into buttons
  int cancelButton = -1;  // index answered for Escape/close; -1: the last button
  QStringList paths;      // files, folders or addresses in text, each kept whole on its lines
};

struct FileRequest {
  enum class Mode { Open, OpenMany, Save, Folder };
  Mode mode = Mode::Open;
  QString title;
  QString folder;    // initial folder
  QString fileName;  // suggested name (Save)
  QString filter;    // Qt filter text, e.g. "Coinwick Data (*.cwd)"
};

struct ErrorRequest {
  QString message;  // the window's message line
  qint64 code = 0;
  QString method;      // dotted name of the reporting method, or the call stack
  QString reportText;  // the report text the window offers
};

// The print dialog: it edits the printer setup it is given (printer, paper, orientation) and
// answers the chosen range and copies.
struct PrintRequest {
  QPrinter* printer = nullptr;
  int pageCount = 0;
};
struct PrintAnswer {
  int firstPage = 1;  // 1-based
  int lastPage = 1;
  int copies = 1;
};

struct PasswordRequest {
  QString fileName;  // shown in the prompt
  QString title;
  QString prompt;  // the question above the field; empty: the data file's own
};

class PromptService {
 public:
  virtual ~PromptService() = default;
  // Answers the index of the button pressed.
  virtual int message(const MessageRequest& request) = 0;
  // Answers the chosen paths; empty when cancelled.
  virtual QStringList chooseFiles(const FileRequest& request) = 0;
  // Shows the error window and waits until it is closed.
  virtual void error(const ErrorRequest& request) = 0;
  // Answers the typed password, or nothing when cancelled.
  virtual std::optional<QString> password(const PasswordRequest& request) = 0;
  // Answers the range and copies, or nothing when cancelled. The default shows the platform's
  // print dialog.
  virtual std::optional<PrintAnswer> print(const PrintRequest& request);
};

PromptService& prompts();
// Installs a service (not owned); nullptr restores the default widget dialogs.
void setPrompts(PromptService* service);

// The common shapes.
void msgBox(const QString& text, const QString& title = {},
            MessageIcon icon = MessageIcon::Information);
// A message whose text carries paths, kept whole.
void msgBox(const QString& text, const QStringList& paths, const QString& title,
            MessageIcon icon = MessageIcon::Information);

// A path the program puts into messages it words elsewhere (where a setting is kept): every box
// whose text carries it keeps it whole, as it does its request's own paths.
void keepPathWhole(const QString& path);
QStringList pathsKeptWhole();
// A Yes/No question, with `explanation` below it when given; true for Yes.
bool yesNo(const QString& text, const QString& title = {}, bool yesIsDefault = true,
           MessageIcon icon = MessageIcon::Question, const QString& explanation = {});
QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter);
QString chooseSaveFile(const QString& title, const QString& folder, const QString& fileName,
                       const QString& filter);
QString chooseFolder(const QString& title, const QString& folder);

// Where a box with no window of the program to belong to opens: over the frame of the window the
// user began the step in, which has gone meanwhile (the welcome window closes before the file it
// chose opens, the main window hides while its file is changed); with none, on the screen's
// centre. Set for as long as the scope lasts; a scope inside another keeps the outer one's, the
// window the user was in.
class ScopedOpenerPlace {
 public:
  explicit ScopedOpenerPlace(const QRect& frame);
  ~ScopedOpenerPlace();
  ScopedOpenerPlace(const ScopedOpenerPlace&) = delete;
  ScopedOpenerPlace& operator=(const ScopedOpenerPlace&) = delete;

 private:
  bool mSet = false;
};
std::optional<QRect> OpenerPlace();
// How the windows layer places a box once it shows and knows its size: its frame centred over
// its owner's (`owner`, when in sight), else over `opener` (OpenerPlace, when set), else on the
// screen, by the same rule its own windows open by. Unset, the toolkit's own centring holds,
// which puts the box a title bar's height above its owner's centre.
using BoxPlacer =
    std::function<void(QWidget& box, const QWidget* owner, const std::optional<QRect>& opener)>;
void setBoxPlacer(BoxPlacer placer);

// The real dialogs (QMessageBox, QFileDialog, a password dialog).
class WidgetPrompts : public PromptService {
 public:
  int message(const MessageRequest& request) override;
  QStringList chooseFiles(const FileRequest& request) override;
  void error(const ErrorRequest& request) override;
  std::optional<QString> password(const PasswordRequest& request) override;
};

// For tests: answers come from a queue, and every request is recorded. A request with no
// scripted answer is recorded as unscripted and answered with Cancel (or nothing).
class ScriptedPrompts : public PromptService {
 public:
  enum class Kind { Message, Files, Error, Password, Print };
  struct Asked {
    Kind kind;
    QString text;  // message text, error message, file title or password file name
    MessageRequest messageRequest;
    FileRequest fileRequest;
    ErrorRequest errorRequest;
    PasswordRequest passwordRequest;
    bool unscripted = false;
    PrintRequest printRequest;
  };

  ScriptedPrompts();
  ~ScriptedPrompts() override;

  // Queue answers, consumed in order by the next matching request.
  void answerButton(int index);
  void answerYes() { answerButton(0); }
  void answerNo() { answerButton(1); }
  void answerFiles(const QStringList& paths);
  void answerFile(const QString& path) {
    answerFiles(path.isEmpty() ? QStringList{} : QStringList{path});
  }
  void answerPassword(const std::optional<QString>& password);
  // Nothing: the print dialog is cancelled.
  void answerPrint(const std::optional<PrintAnswer>& answer);

  int message(const MessageRequest& request) override;
  QStringList chooseFiles(const FileRequest& request) override;
  void error(const ErrorRequest& request) override;
  std::optional<QString> password(const PasswordRequest& request) override;
  std::optional<PrintAnswer> print(const PrintRequest& request) override;

  QList<Asked> asked;
  QList<Asked> errors() const;
  QList<Asked> messages() const;
  int unscriptedCount() const;
  int pendingAnswers() const { return int(mAnswers.size()); }

 private:
  struct Answer {
    Kind kind;
    QVariant value;
    bool hasPassword = false;
    std::optional<PrintAnswer> print{};
  };
  std::optional<Answer> take(Kind kind);
  QList<Answer> mAnswers;
  PromptService* mPrevious = nullptr;
};

}  // namespace Platform
