// The QIF import assistant's first page and its buttons.
#include "importexport/ImportQIFWindow.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "importexport/ImportFileWindow.h"
#include "platform/prompts/Prompts.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

ImportQIFWindow::ImportQIFWindow(const QString& file, QWidget* parent)
    : ButtonResultWindow(parent), mFile(file) {
  setObjectName(QStringLiteral("ImportQIFWindow"));
  setWindowTitle(Strings::kImportQIFQMTF());
  // Closed only through its buttons; a window of its own also when it has a parent.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(500, 376);

  MainPanel = new QStackedWidget(this);
  MainPanel->setObjectName(QStringLiteral("MainPanel"));
  MainPanel->setGeometry(20, 14, 460, 236);
  auto* page = new QWidget(MainPanel);
  MainPanel->addWidget(page);
  MainPanel->addWidget(new QWidget(MainPanel));

  // Positions on the page are the window's, less the panel's corner.
  const QPoint o(20, 14);
  auto at = [&o](int x, int y, int w, int h) { return QRect(x - o.x(), y - o.y(), w, h); };
  FilenameText = new ColonLabel(Strings::kFile(), page);
  FilenameText->setGeometry(at(26, 20, 393, 20));
  FilenameField = new QLineEdit(QFileInfo(file).fileName(), page);
  FilenameField->setObjectName(QStringLiteral("FilenameField"));
  FilenameField->setGeometry(at(26, 45, 290, 22));
  BrowseButton = new CustomPushButton(Strings::kBrowse(), page);
  BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
  BrowseButton->setGeometry(at(321, 44, 100, 22));
  BankRadio = new QRadioButton(Strings::kThisFileIsFromAFinancialInstitution(), page);
  BankRadio->setObjectName(QStringLiteral("BankRadio"));
  BankRadio->setGeometry(at(26, 87, 386, 20));
  PackageRadio = new QRadioButton(Strings::kThisFileIsFromAnotherApplication(), page);
  PackageRadio->setObjectName(QStringLiteral("PackageRadio"));
  PackageRadio->setGeometry(at(26, 109, 446, 20));
  Label1 = new ColonLabel(Strings::kDateFormatInFile(), page);
  Label1->setGeometry(at(26, 141, 373, 20));
  DatePopup = new SafePopupMenu(page);
  DatePopup->setObjectName(QStringLiteral("DatePopup"));
  DatePopup->setGeometry(at(26, 164, 293, 20));
  for (const char* format : {"mmddyy", "ddmmyy", "yymmdd"})
    DatePopup->addItem(QString::fromLatin1(format).toUpper(), QString::fromLatin1(format));
  DatePopup->setCurrentIndex(0);

  OKCancelButtonsContainer1 =
      AddNextCancelButtons(this, 334, [this] { OKCancelButtonsContainer1_OKAction(); });
  connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseButton_Action(); });
}

void ImportQIFWindow::BrowseButton_Action() {
  const QString chosen = Platform::chooseOpenFile(Strings::kImportQIFQMTF(), Data::GetDataFolder(),
                                                  QStringLiteral("QIF/QMTF (*.qif *.qmtf)"));
  if (chosen.isEmpty()) return;
  mFile = chosen;
  FilenameField->setText(QFileInfo(chosen).fileName());
}

void ImportQIFWindow::OKCancelButtonsContainer1_OKAction() {
  mImportFilter = BankRadio->isChecked();
  mDateFormat = DatePopup->currentData().toString();
  Platform::msgBox(Strings::kWindowNotAvailable().arg(Strings::kImportQIFQMTF()));
}
