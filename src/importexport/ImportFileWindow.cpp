// The OFX and CSV import assistants' first page.
#include "importexport/ImportFileWindow.h"

#include <QFileInfo>
#include <QLineEdit>

#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "platform/prompts/Prompts.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

OKCancelButtonsContainer* AddNextCancelButtons(QWidget* window, int top,
                                               const std::function<void()>& next) {
  auto* buttons = new OKCancelButtonsContainer(window);
  buttons->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  buttons->setGeometry(window->width() - 20 - 221, top, 221, 32);
  buttons->OKButton()->setText(Strings::kNext());
  buttons->CancelButton()->setCancel(true);
  QObject::connect(buttons, &OKCancelButtonsContainer::OKAction, window, next);
  QObject::connect(buttons, &OKCancelButtonsContainer::CancelAction, window,
                   [window] { window->close(); });
  return buttons;
}

ImportFileWindow::ImportFileWindow(const QString& objectName, const QString& title,
                                   const QString& filter, const QString& file, QWidget* parent)
    : ButtonResultWindow(parent), mFile(file), mTitle(title), mFilter(filter) {
  setObjectName(objectName);
  setWindowTitle(title);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(500, 170);

  FilenameText = new ColonLabel(Strings::kFile(), this);
  FilenameText->setGeometry(46, 34, 393, 20);
  FilenameField = new QLineEdit(QFileInfo(file).fileName(), this);
  FilenameField->setObjectName(QStringLiteral("FilenameField"));
  FilenameField->setReadOnly(true);
  FilenameField->setGeometry(46, 59, 290, 22);
  BrowseButton = new CustomPushButton(Strings::kBrowse(), this);
  BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
  BrowseButton->setGeometry(341, 58, 100, 22);

  OKCancelButtonsContainer1 =
      AddNextCancelButtons(this, 124, [this] { OKCancelButtonsContainer1_OKAction(); });
  connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseButton_Action(); });
}

void ImportFileWindow::BrowseButton_Action() {
  const QString chosen = Platform::chooseOpenFile(mTitle, Data::GetDataFolder(), mFilter);
  if (chosen.isEmpty()) return;
  mFile = chosen;
  FilenameField->setText(QFileInfo(chosen).fileName());
}

void ImportFileWindow::OKCancelButtonsContainer1_OKAction() {
  Platform::msgBox(Strings::kWindowNotAvailable().arg(mTitle));
}

ImportOFXWindow::ImportOFXWindow(const QString& file, QWidget* parent)
    : ImportFileWindow(QStringLiteral("ImportOFXWindow"), Strings::kImportOFXQFX(),
                       QStringLiteral("OFX/QFX/QBO (*.ofx *.qfx *.qbo)"), file, parent) {}

ImportCSVWindow::ImportCSVWindow(const QString& file, QWidget* parent)
    : ImportFileWindow(QStringLiteral("ImportCSVWindow"), Strings::kImportCSV(),
                       QStringLiteral("CSV (*.csv *.txt)"), file, parent) {}
