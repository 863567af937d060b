// The OFX and CSV import assistants' first page.
#include "importexport/ImportFileWindow.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include <memory>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "importexport/DuplicateMatcher.h"
#include "importexport/ImportQIFWindow.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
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

void FillDateOrderPopup(QComboBox* popup) {
  const QString month = Strings::kMonth(), day = UI::SmartTitleCase(Strings::kDay()),
                year = Strings::kYear();
  popup->addItem(month + u'/' + day + u'/' + year + QStringLiteral(" (mm/dd/yy)"),
                 QStringLiteral("mmddyy"));
  popup->addItem(day + u'/' + month + u'/' + year + QStringLiteral(" (dd/mm/yy)"),
                 QStringLiteral("ddmmyy"));
  popup->addItem(year + u'/' + month + u'/' + day + QStringLiteral(" (yy/mm/dd)"),
                 QStringLiteral("yymmdd"));
}

void OfferDuplicates(qint64 accountId, QList<qint64>& newIds, QList<qint64>& existingIds,
                     QWidget* parent, const QString& title) {
  existingIds.clear();
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db || accountId == -1 || newIds.isEmpty()) return;
  try {
    ImportExport::OfxImport::CheckForDuplicates(*db, newIds, existingIds, accountId);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper; the import stands
  }
  if (existingIds.isEmpty()) return;
  const QString name = QStringLiteral("DuplicateTransactionsWindow");
  if (!UI::windowOpeners().Contains(name)) return;
  const auto factory = UI::FindOrReport<UI::MakeDuplicatesWindow>(name, title);
  if (!factory) return;
  std::unique_ptr<ButtonResultWindow> window(factory(accountId, newIds, existingIds));
  if (window) UI::OpenWindow(window.get(), true, false, parent);
  if (parent) parent->repaint();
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
