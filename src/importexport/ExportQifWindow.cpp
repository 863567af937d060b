/*
 * Lets the user pick a target path and writes the open database to it as QIF. BrowseButton_Action
 * puts the chosen path into the hidden FilenameField and clicks the hidden OKButton, so control
 * reaches OKButton_Action through the button's signal. That method settles the file name, locks
 * the buttons, runs the export on the calling thread, reports the result and closes the window.
 * InstallExportWindows must run before the window can be opened by its registered name.
 */
#include "importexport/ExportQifWindow.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "importexport/QifExport.h"
#include "platform/prompts/Prompts.h"
#include "ui/ExportFile.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"

ExportQifWindow::ExportQifWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setObjectName(QStringLiteral("ExportQifWindow"));
  setWindowTitle(Strings::kQIFExportAssistant());
  setFixedSize(444, 225);
  Label1 = new QLabel(Strings::kWelcomeToTheQIFExportAssistant(), this);
  Label1->setWordWrap(true);
  Label1->setGeometry(20, 14, 393, 60);
  BrowseButton = new QPushButton(Strings::kSelectFileToExportTo(), this);
  BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
  BrowseButton->setGeometry(55, 102, 334, 22);
  BrowseButton->setDefault(true);
  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::HLine);
  separator->setGeometry(20, 153, 404, 4);
  WaitText = new QLabel(Strings::kPleaseWait() + QStringLiteral("..."), this);
  WaitText->setGeometry(154, 184, 100, 20);
  WaitText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  WaitText->hide();
  CancelButton = new QPushButton(Strings::kClose(), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(312, 180, 112, 22);
  // The path field and OK stay hidden below the content: Browse fills one and presses the other.
  FilenameField = new QLineEdit(this);
  FilenameField->setGeometry(38, 280, 301, 22);
  FilenameField->hide();
  OKButton = new QPushButton(Strings::kOK(), this);
  OKButton->setGeometry(419, 279, 80, 22);
  OKButton->hide();
  connect(BrowseButton, &QPushButton::clicked, this, &ExportQifWindow::BrowseButton_Action);
  connect(OKButton, &QPushButton::clicked, this, &ExportQifWindow::OKButton_Action);
  connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);
}

void ExportQifWindow::Open() {
  // Over the window it was opened from, not in the middle of the screen away from it.
  UI::PlaceOverOwner(*this, UI::OwnerToOpenOver(this));
}

void ExportQifWindow::BrowseButton_Action() {
  const QString chosen =
      UI::ChooseExportFile(Strings::kQIFExportAssistant(), Strings::kExport() + QStringLiteral(".qif"),
                           QStringLiteral("QIF/QMTF (*.qif *.qmtf *.QIF *.QMTF)"));
  // An empty path means the file dialog was cancelled; the field keeps its text and no export
  // starts.
  if (chosen.isEmpty()) return;
  FilenameField->setText(chosen);
  // The click emits clicked directly, so OKButton_Action runs to its end before this call returns.
  // It needs the button enabled but not visible.
  OKButton->click();
}

void ExportQifWindow::OKButton_Action() {
  QString path = FilenameField->text().trimmed();
  if (path.isEmpty()) {
    Platform::msgBox(Strings::kPleaseSpecifyTheFileYouWantToExportTo());
    FilenameField->setFocus();
    return;
  }
  // The last three characters are compared without regard to case: "may.qif" stays as it is, while
  // "may" becomes "may.QIF" and "may.txt" becomes "may.txt.QIF".
  if (path.right(3).compare(QStringLiteral("QIF"), Qt::CaseInsensitive) != 0)
    path += QStringLiteral(".QIF");
  FilenameField->setText(path);
  // Without an open database the method ends here, before any button is locked or the cursor
  // changed, so there is nothing to restore.
  if (!app().MainDatabase) return;
  WaitText->show();
  BrowseButton->setEnabled(false);
  CancelButton->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Close and the cursor come back whatever the export does.
  struct Restore {
    ExportQifWindow* w;
    ~Restore() {
      QApplication::restoreOverrideCursor();
      w->CancelButton->setEnabled(true);
      w->WaitText->hide();
    }
  } restore{this};
  // The export blocks the event loop, so the wait text has to be painted now. Leaving user input
  // out of the event pass keeps a click from reaching this window before the export begins.
  repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  const ImportExport::QIFExport::Result result =
      ImportExport::QIFExport::Export(*app().MainDatabase, path);
  if (!result.ok)
    app().ShowError(result.error, result.code, QStringLiteral("ImportExport.QIFExport.Export"));
  else
    Platform::msgBox(ImportExport::QIFExport::ExportEndText(result, path));
  // The window closes after a failure as well, once the error has been shown.
  close();
}

namespace ImportExport {

void InstallExportWindows() {
  // The window is made without a parent, and the cast gives the lambda the QWidget pointer as its
  // return type.
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("ExportQifWindow"), [] {
    return static_cast<QWidget*>(new ExportQifWindow);
  });
}

}  // namespace ImportExport
