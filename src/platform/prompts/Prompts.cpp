// The prompt service's real dialogs, the common shapes built on it, and the scripted service
// of the tests.
#include "platform/prompts/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "platform/prompts/FileColumns.h"
#include "platform/prompts/MessageLines.h"

namespace Platform {

namespace {
PromptService* gService = nullptr;

PromptService& defaultService() {
  static WidgetPrompts service;
  return service;
}

QString okText() { return QCoreApplication::translate("Strings", "OK"); }
}  // namespace

PromptService& prompts() { return gService ? *gService : defaultService(); }

namespace {
std::optional<QRect> gOpenerPlace;
BoxPlacer gBoxPlacer;
}  // namespace

ScopedOpenerPlace::ScopedOpenerPlace(const QRect& frame) {
  if (gOpenerPlace || frame.isEmpty()) return;
  gOpenerPlace = frame;
  mSet = true;
}

ScopedOpenerPlace::~ScopedOpenerPlace() {
  if (mSet) gOpenerPlace.reset();
}

std::optional<QRect> OpenerPlace() { return gOpenerPlace; }

void setBoxPlacer(BoxPlacer placer) { gBoxPlacer = std::move(placer); }

void setPrompts(PromptService* service) { gService = service; }

void msgBox(const QString& text, const QString& title, MessageIcon icon) {
  msgBox(text, QStringList{}, title, icon);
}

void msgBox(const QString& text, const QStringList& paths, const QString& title,
            MessageIcon icon) {
  MessageRequest r;
  r.text = text;
  r.title = title;
  r.icon = icon;
  r.paths = paths;
  prompts().message(r);
}

namespace {
QStringList& keptWhole() {
  static QStringList paths;
  return paths;
}
}  // namespace

void keepPathWhole(const QString& path) {
  // A handful of settings files; a bound keeps a caller in a loop from growing it.
  if (path.isEmpty() || keptWhole().contains(path)) return;
  if (keptWhole().size() >= 32) keptWhole().removeFirst();
  keptWhole().append(path);
}

QStringList pathsKeptWhole() { return keptWhole(); }

bool yesNo(const QString& text, const QString& title, bool yesIsDefault, MessageIcon icon,
           const QString& explanation) {
  MessageRequest r;
  r.text = text;
  r.title = title;
  r.explanation = explanation;
  r.icon = icon;
  r.buttons = {QCoreApplication::translate("Strings", "Yes"),
               QCoreApplication::translate("Strings", "No")};
  r.defaultButton = yesIsDefault ? 0 : 1;
  r.cancelButton = 1;
  return prompts().message(r) == 0;
}

static QString firstOrEmpty(const QStringList& l) { return l.isEmpty() ? QString() : l.first(); }

QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter) {
  FileRequest r{FileRequest::Mode::Open, title, folder, {}, filter};
  return firstOrEmpty(prompts().chooseFiles(r));
}

QString chooseSaveFile(const QString& title, const QString& folder, const QString& fileName,
                       const QString& filter) {
  FileRequest r{FileRequest::Mode::Save, title, folder, fileName, filter};
  return firstOrEmpty(prompts().chooseFiles(r));
}

QString chooseFolder(const QString& title, const QString& folder) {
  FileRequest r{FileRequest::Mode::Folder, title, folder, {}, {}};
  return firstOrEmpty(prompts().chooseFiles(r));
}

// ---- WidgetPrompts -------------------------------------------------------------------------

namespace {

// The window the last prompt belonged to.
QPointer<QWidget>& lastOwner() {
  static QPointer<QWidget> owner;
  return owner;
}

// The window a prompt belongs to, which the window manager keeps it in front of: the one the
// user is in, else the modal window that blocks the others (a window just shown may not be
// active yet), else the window the last prompt belonged to, else a window of the program in
// sight. A prompt without one would belong to the program's hidden leader window, and any
// window of the program could cover it.
QWidget* findOwnerWindow() {
  // A window that has just closed may still count as active until the window manager says
  // otherwise: a box over it would stand over nothing.
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  // A prompt asked right after another closed, before the window manager has given the keys
  // back (a save dialog, then the export's end message): the window the first belonged to.
  if (QWidget* last = lastOwner(); last && last->isVisible() && !last->isMinimized()) return last;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->isMinimized() && w->windowType() != Qt::Popup &&
        w->windowType() != Qt::ToolTip && w->windowType() != Qt::Desktop)
      return w;
  return nullptr;
}

QWidget* ownerWindow() {
  QWidget* owner = findOwnerWindow();
  lastOwner() = owner;
  return owner;
}

// A box that takes its place once it knows its size, which a message box sets only as it shows:
// over the window it belongs to, or with none over the place of the window the step began in.
template <typename Box>
class PlacedBox : public Box {
 public:
  using Box::Box;

 protected:
  void showEvent(QShowEvent* event) override {
    Box::showEvent(event);
    if (!event->spontaneous() && gBoxPlacer)
      gBoxPlacer(*this, this->parentWidget() ? this->parentWidget()->window() : nullptr,
                 gOpenerPlace);
  }
};

// A message box whose text carries paths shows it in lines laid by the message rule instead of
// the label's own wrapping, which breaks a path after any slash. Once it knows its width, as it
// shows, a label of lines takes the place of its own label, which stays hidden and keeps the
// text; the box sizes itself by the lines from then on, also when it sizes itself anew. What
// the user copies from the lines is the text as worded, without the line ends they put in.
class PathMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  using QMessageBox::setText;

  void setText(const QString& text, const QStringList& paths) {
    QMessageBox::setText(text);
    mText = text;
    mSpans = PathSpans(text, paths);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (!event->spontaneous() && !mLines) layLines();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (mLines && watched == mLines && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event) == QKeySequence::Copy) {
      copySelection();
      return true;
    }
    return QMessageBox::eventFilter(watched, event);
  }

 private:
  void layLines() {
    auto* own = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (mSpans.isEmpty() || !own || !grid) return;
    const int at = grid->indexOf(own);
    if (at < 0) return;
    grid->activate();
    const int width = own->contentsRect().width();
    if (width <= 0) return;
    const QFontMetrics metrics(own->font());
    const TextAdvance advance = [&](const QString& line) {
      // A pixel or two for a glyph's overhang, which the advance does not count.
      return metrics.horizontalAdvance(line) + 2;
    };
    // The box grows for a path to stand whole on a line: up to the width the toolkit allows a
    // message on this screen, and on a small screen to three quarters of it, so that it stays
    // within a window that fills the screen.
    const int screenWidth = screen() ? screen()->availableGeometry().width() : this->width();
    const int widest = std::min(
        screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000), screenWidth * 3 / 4);
    const int lineWidth = MessageLineWidth(mText, mSpans, width,
                                           width + std::max(0, widest - this->width()), advance);
    mLaidText = MessageLines(mText, mSpans, lineWidth, advance).join(QLatin1Char('\n'));
    mapLaidText();

    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    mLines = new QLabel(mLaidText, this);
    mLines->setObjectName(QStringLiteral("cw_msgbox_lines"));
    mLines->setTextFormat(Qt::PlainText);
    mLines->setWordWrap(false);
    mLines->setAlignment(own->alignment());
    mLines->setFont(own->font());
    mLines->setContentsMargins(own->contentsMargins());
    mLines->setTextInteractionFlags(own->textInteractionFlags());
    mLines->installEventFilter(this);
    // The label's own menu would copy the lines; this one copies the text.
    mLines->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), mLines);
    connect(copy, &QAction::triggered, this, [this] { copySelection(); });
    auto* all = new QAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), mLines);
    connect(all, &QAction::triggered, this,
            [this] { mLines->setSelection(0, int(mLaidText.size())); });
    mLines->addActions({copy, all});
    own->hide();
    grid->addWidget(mLines, row, column, rows, columns);
    mLines->show();

    grid->activate();
    const int boxWidth = std::max(this->width(), grid->totalMinimumSize().width());
    const int height = grid->hasHeightForWidth() ? grid->totalHeightForWidth(boxWidth)
                                                 : grid->totalMinimumSize().height();
    setFixedSize(boxWidth, std::max(height, grid->totalMinimumSize().height()));
  }

  // Where each place of the laid text stands in the worded one: a line end stands for the spaces
  // it took the place of, or for nothing where it broke a path.
  void mapLaidText() {
    mToWorded.clear();
    qsizetype j = 0;
    for (const QChar c : mLaidText) {
      if (c == QLatin1Char('\n')) {
        mToWorded.append(j);
        while (j < mText.size() && mText.at(j).isSpace()) ++j;
        continue;
      }
      while (j < mText.size() && mText.at(j) != c && mText.at(j).isSpace()) ++j;
      mToWorded.append(j);
      if (j < mText.size()) ++j;
    }
    mToWorded.append(mText.size());
  }

  void copySelection() {
    if (!mLines || !mLines->hasSelectedText()) return;
    const qsizetype from = mLines->selectionStart();
    const qsizetype to = from + mLines->selectedText().size();
    if (from < 0 || to >= mToWorded.size()) return;
    const qsizetype a = mToWorded[from];
    const qsizetype b = mToWorded[to];
    QApplication::clipboard()->setText(mText.mid(a, b - a).trimmed());
  }

  QString mText;
  QString mLaidText;
  QList<qsizetype> mToWorded;
  QList<TextSpan> mSpans;
  QLabel* mLines = nullptr;
};
using PlacedMessageBox = PlacedBox<PathMessageBox>;

// A message box sizes itself by its text alone, and a window manager then cuts a longer title
// ("Coinw…2025"): the box is kept wide enough for its title, the frame's buttons and icon.
void keepTitleWhole(QMessageBox& box) {
  const int title = QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle());
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(title + 160, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

// Letters typed ahead for a field must not answer a question that has just come up: a plain
// letter is swallowed, while Return, Escape, Space, Tab, the arrows and Alt+mnemonic still work.
class TypedAheadGuard : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && isTypedText(*static_cast<QKeyEvent*>(event)))
      return true;
    return QObject::eventFilter(watched, event);
  }

 private:
  static bool isTypedText(const QKeyEvent& e) {
    if (e.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
    switch (e.key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
      case Qt::Key_Space:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        return false;
      default:
        break;
    }
    const QString text = e.text();
    return !text.isEmpty() && text.at(0).isPrint();
  }
};

void guardAgainstTypedAhead(QDialog& box) { box.installEventFilter(new TypedAheadGuard(&box)); }

// Every caption gets a mnemonic, the first of its letters no other caption took, so Alt+letter
// answers it; a caption that chose its own keeps it.
QStringList withMnemonics(const QStringList& captions) {
  QString taken;
  for (const QString& c : captions) {
    const int at = int(c.indexOf(QLatin1Char('&')));
    if (at >= 0 && at + 1 < c.size() && c.at(at + 1) != QLatin1Char('&'))
      taken += c.at(at + 1).toLower();
  }
  QStringList out;
  for (const QString& c : captions) {
    if (c.contains(QLatin1Char('&'))) {
      out << c;
      continue;
    }
    QString marked = c;
    for (int i = 0; i < c.size(); ++i) {
      const QChar lower = c.at(i).toLower();
      if (c.at(i).isLetterOrNumber() && !taken.contains(lower)) {
        taken += lower;
        marked.insert(i, QLatin1Char('&'));
        break;
      }
    }
    out << marked;
  }
  return out;
}

}  // namespace

int WidgetPrompts::message(const MessageRequest& request) {
  PlacedMessageBox box(ownerWindow());
  box.setWindowTitle(request.title.isEmpty() ? QApplication::applicationDisplayName()
                                             : request.title);
  // Texts may carry names from the data file: never let them be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(request.text, request.paths + pathsKeptWhole());
  if (!request.explanation.isEmpty()) box.setInformativeText(request.explanation);
  switch (request.icon) {
    case MessageIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
  }
  const QStringList captions = request.buttons.isEmpty() ? QStringList{okText()} : request.buttons;
  QList<QPushButton*> buttons;
  for (const QString& c : withMnemonics(captions))
    buttons.append(box.addButton(c, QMessageBox::ActionRole));
  const int cancel = request.cancelButton >= 0 ? request.cancelButton : int(captions.size()) - 1;
  if (request.defaultButton >= 0 && request.defaultButton < buttons.size())
    box.setDefaultButton(buttons[request.defaultButton]);
  if (cancel >= 0 && cancel < buttons.size()) box.setEscapeButton(buttons[cancel]);
  keepTitleWhole(box);
  guardAgainstTypedAhead(box);
  box.exec();
  const int index = int(buttons.indexOf(static_cast<QPushButton*>(box.clickedButton())));
  return index >= 0 ? index : cancel;
}

QStringList WidgetPrompts::chooseFiles(const FileRequest& request) {
  // The dialog the static choosers show, placed over its owner as the boxes are.
  const QString start = request.mode == FileRequest::Mode::Save && !request.fileName.isEmpty()
                            ? QDir(request.folder).filePath(request.fileName)
                            : request.folder;
  const bool folder = request.mode == FileRequest::Mode::Folder;
  PlacedBox<QFileDialog> dialog(ownerWindow(), request.title, start,
                                folder ? QString() : request.filter);
  switch (request.mode) {
    case FileRequest::Mode::Open:
      dialog.setFileMode(QFileDialog::ExistingFile);
      break;
    case FileRequest::Mode::OpenMany:
      dialog.setFileMode(QFileDialog::ExistingFiles);
      break;
    case FileRequest::Mode::Save:
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      break;
    case FileRequest::Mode::Folder:
      dialog.setFileMode(QFileDialog::Directory);
      dialog.setOption(QFileDialog::ShowDirsOnly, true);
      break;
  }
  FitFileColumns(dialog);
  if (dialog.exec() != QDialog::Accepted) return {};
  QStringList chosen = dialog.selectedFiles();
  chosen.removeAll(QString());
  return request.mode == FileRequest::Mode::OpenMany || chosen.isEmpty() ? chosen
                                                                         : chosen.mid(0, 1);
}

void WidgetPrompts::error(const ErrorRequest& request) {
  PlacedMessageBox box(ownerWindow());
  box.setIcon(QMessageBox::Critical);
  box.setWindowTitle(QCoreApplication::translate("Strings", "Error"));
  box.setTextFormat(Qt::PlainText);
  box.setText(request.message);
  box.setDetailedText(request.reportText);
  keepTitleWhole(box);
  guardAgainstTypedAhead(box);
  box.exec();
}

std::optional<QString> WidgetPrompts::password(const PasswordRequest& request) {
  PlacedBox<QDialog> dialog(ownerWindow());
  dialog.setWindowTitle(request.title);
  auto* layout = new QVBoxLayout(&dialog);
  if (!request.prompt.isEmpty()) layout->addWidget(new QLabel(request.prompt, &dialog));
  layout->addWidget(new QLabel(request.fileName, &dialog));
  auto* field = new QLineEdit(&dialog);
  field->setEchoMode(QLineEdit::Password);
  layout->addWidget(field);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return field->text();
}

std::optional<PrintAnswer> PromptService::print(const PrintRequest& request) {
  if (!request.printer) return std::nullopt;
  PlacedBox<QPrintDialog> dialog(request.printer, ownerWindow());
  dialog.setMinMax(1, std::max(1, request.pageCount));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  PrintAnswer answer;
  answer.copies = std::max(1, request.printer->copyCount());
  answer.firstPage = 1;
  answer.lastPage = std::max(1, request.pageCount);
  if (request.printer->printRange() == QPrinter::PageRange) {
    answer.firstPage = std::max(1, request.printer->fromPage());
    answer.lastPage = std::max(answer.firstPage, request.printer->toPage());
  }
  // The copies are drawn one by one; the printer must not repeat them itself.
  request.printer->setCopyCount(1);
  return answer;
}

// ---- ScriptedPrompts -----------------------------------------------------------------------

ScriptedPrompts::ScriptedPrompts() : mPrevious(gService) { setPrompts(this); }

ScriptedPrompts::~ScriptedPrompts() {
  if (gService == this) setPrompts(mPrevious);
}

void ScriptedPrompts::answerButton(int index) { mAnswers.append({Kind::Message, index}); }

void ScriptedPrompts::answerFiles(const QStringList& paths) {
  mAnswers.append({Kind::Files, paths});
}

void ScriptedPrompts::answerPassword(const std::optional<QString>& password) {
  mAnswers.append({Kind::Password, password.value_or(QString()), password.has_value()});
}

void ScriptedPrompts::answerPrint(const std::optional<PrintAnswer>& answer) {
  Answer a{Kind::Print, {}};
  a.print = answer;
  mAnswers.append(a);
}

std::optional<PrintAnswer> ScriptedPrompts::print(const PrintRequest& request) {
  Asked a{Kind::Print, QString(), {}, {}, {}, {}, false, request};
  const auto answer = take(Kind::Print);
  a.unscripted = !answer;
  asked.append(a);
  return answer ? answer->print : std::nullopt;
}

std::optional<ScriptedPrompts::Answer> ScriptedPrompts::take(Kind kind) {
  for (qsizetype i = 0; i < mAnswers.size(); ++i) {
    if (mAnswers[i].kind == kind) return mAnswers.takeAt(i);
  }
  return std::nullopt;
}

int ScriptedPrompts::message(const MessageRequest& request) {
  Asked a{Kind::Message, request.text, request, {}, {}, {}, false, {}};
  const auto answer = take(Kind::Message);
  const int buttons = request.buttons.isEmpty() ? 1 : int(request.buttons.size());
  int result = request.cancelButton >= 0 ? request.cancelButton : buttons - 1;
  if (answer) {
    result = answer->value.toInt();
  } else if (buttons > 1) {
    a.unscripted = true;  // a plain OK box needs no script
  }
  asked.append(a);
  return result;
}

QStringList ScriptedPrompts::chooseFiles(const FileRequest& request) {
  Asked a{Kind::Files, request.title, {}, request, {}, {}, false, {}};
  const auto answer = take(Kind::Files);
  a.unscripted = !answer;
  asked.append(a);
  return answer ? answer->value.toStringList() : QStringList{};
}

void ScriptedPrompts::error(const ErrorRequest& request) {
  asked.append({Kind::Error, request.message, {}, {}, request, {}, false, {}});
}

std::optional<QString> ScriptedPrompts::password(const PasswordRequest& request) {
  Asked a{Kind::Password, request.fileName, {}, {}, {}, request, false, {}};
  const auto answer = take(Kind::Password);
  a.unscripted = !answer;
  asked.append(a);
  if (!answer || !answer->hasPassword) return std::nullopt;
  return answer->value.toString();
}

QList<ScriptedPrompts::Asked> ScriptedPrompts::errors() const {
  QList<Asked> out;
  for (const auto& a : asked)
    if (a.kind == Kind::Error) out.append(a);
  return out;
}

QList<ScriptedPrompts::Asked> ScriptedPrompts::messages() const {
  QList<Asked> out;
  for (const auto& a : asked)
    if (a.kind == Kind::Message) out.append(a);
  return out;
}

int ScriptedPrompts::unscriptedCount() const {
  int n = 0;
  for (const auto& a : asked) n += a.unscripted ? 1 : 0;
  return n;
}

}  // namespace Platform
