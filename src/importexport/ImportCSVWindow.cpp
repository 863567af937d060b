// The CSV import assistant's pages, its settings and the run of the import.
#include "importexport/ImportCSVWindow.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "core/text/ValueText.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "importexport/CsvImport.h"
#include "importexport/ImportFileWindow.h"
#include "importexport/ImportFrame.h"
#include "importexport/PreviewCSVWindow.h"
#include "importexport/SelectCSVAccountWindow.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/files/RegularFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "ui/DateTexts.h"
#include "ui/Choosers.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

// Window height on the file and mapping pages. The progress page gets a height of its own,
// computed in OKCancelButtonsContainer1_OKAction.
constexpr int kFullHeight = 380;
// Width before any growth. fitFileRow takes width() less this value as the growth already given,
// so a window 523 wide counts as grown by 23.
constexpr int kDesignWidth = 500;
// The pages' controls are designed in the window's coordinates; the panel's corner is here.
constexpr QPoint kPanelCorner(20, 14);

// Puts a new control on a page, which owns it from then on, and turns window coordinates into page
// coordinates: left 26 and top 148 become 6 and 134. A top of 13 would give -1 and is raised to 0.
// The same pointer comes back with its own type, so the call can wrap the construction.
template <typename W>
W* onPage(W* widget, QWidget* page, const char* name, int left, int top, int width, int height) {
  widget->setParent(page);
  widget->setObjectName(QString::fromLatin1(name));
  // The file label stands one point above the panel in the design; it is kept inside it.
  widget->setGeometry(left - kPanelCorner.x(), qMax(0, top - kPanelCorner.y()), width, height);
  return widget;
}

// Builds one mapping popup with Ignore at row 0 and column n at row n. The row argument is the
// designed choice, which Event_Open replaces when the preferences hold a row in range. The row
// index is what gets stored and checked for Ignore, while columnOf reads the number from the text,
// so row order and captions have to stay in step.
SafePopupMenu* columnPopup(QWidget* page, const char* name, int left, int top, int row) {
  auto* popup = onPage(new SafePopupMenu, page, name, left, top, 116, 20);
  using Text = QString (*)(const QString&);
  // The table holds functions rather than texts, so each caption is looked up when a popup is
  // built and not when the static table is set up.
  static constexpr Text rows[] = {
      Strings::kIgnore,   Strings::kColumn1,  Strings::kColumn2,  Strings::kColumn3,
      Strings::kColumn4,  Strings::kColumn5,  Strings::kColumn6,  Strings::kColumn7,
      Strings::kColumn8,  Strings::kColumn9,  Strings::kColumn10, Strings::kColumn11,
      Strings::kColumn12, Strings::kColumn13, Strings::kColumn14, Strings::kColumn15,
      Strings::kColumn16, Strings::kColumn17, Strings::kColumn18, Strings::kColumn19,
      Strings::kColumn20};
  for (Text text : rows) popup->AddRow(text(QString()));
  popup->setCurrentIndex(row);
  return popup;
}

ColonLabel* label(const QString& text, QWidget* page, const char* name, int left, int top,
                  int width) {
  return onPage(new ColonLabel(text), page, name, left, top, width, 20);
}

// A stored row index that no popup row carries keeps the popup's designed row.
void selectStoredRow(SafePopupMenu* popup, qint64 stored) {
  // The range is checked on the 64-bit value before it is narrowed to int. With the 21 rows of a
  // mapping popup, 0 to 20 are taken, and -1 or 21 change nothing.
  if (stored >= 0 && stored < popup->count()) popup->setCurrentIndex(int(stored));
}

// The column number of a mapping popup's text: the number after its first blank, as the
// importer reads the mapping; 0 for Ignore.
int columnOf(const SafePopupMenu* popup) {
  // In a text such as "Column 7" the blank is at index 6 and the part from index 7 on gives 7. A
  // text without a blank counts as Ignore, so a caption has to keep the blank before its number.
  const QString text = popup->currentText();
  const qsizetype blank = text.indexOf(u' ');
  if (blank < 0) return 0;
  // A negative number is raised to 0 and so reads as Ignore too.
  return int(qMax<qint64>(0, Text::ValInteger(QStringView(text).mid(blank + 1))));
}

}  // namespace

ImportCSVWindow::ImportCSVWindow(const QString& file, QWidget* parent)
    : ButtonResultWindow(parent), mFile(file) {
  setObjectName(QStringLiteral("ImportCSVWindow"));
  setWindowTitle(Strings::kImportCSV());
  // Closed only through its buttons; a window of its own also when it has a parent.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(kDesignWidth, kFullHeight);
  // The rectangles given to Place are in the coordinates of this design size. The anchors then
  // decide which edges follow when the window is resized, which setWindowHeight and fitFileRow
  // rely on.
  mLayout = new Platform::AnchorLayout(this, QSize(kDesignWidth, kFullHeight));
  using namespace Platform;

  Separator1 = new QFrame(this);
  Separator1->setObjectName(QStringLiteral("Separator1"));
  Separator1->setFrameShape(QFrame::HLine);
  mLayout->Place(Separator1, QRect(20, 266, 460, 4), AnchorLeft | AnchorRight | AnchorBottom);
  MainPanel = new QStackedWidget(this);
  MainPanel->setObjectName(QStringLiteral("MainPanel"));
  mLayout->Place(MainPanel, QRect(kPanelCorner, QSize(460, 240)), AnchorLTB);
  auto* filePage = new QWidget;
  auto* progressPage = new QWidget;
  auto* mappingPage = new QWidget;
  // The order of these three calls fixes the page numbers used in
  // OKCancelButtonsContainer1_OKAction: 0 for the file, 1 for progress, 2 for the mapping. The
  // user goes from 0 to 2 and then to 1.
  MainPanel->addWidget(filePage);
  MainPanel->addWidget(progressPage);
  MainPanel->addWidget(mappingPage);

  FilenameText = label(Strings::kFile(), filePage, "FilenameText", 26, 13, 393);
  FilenameField = onPage(new QLineEdit, filePage, "FilenameField", 26, 38, 290, 22);
  FilenameField->setAccessibleName(Strings::kFile());
  BrowseButton =
      onPage(new CustomPushButton(Strings::kBrowse()), filePage, "BrowseButton", 319, 38, 100, 22);
  BrowseButton->setAutoDefault(false);
  BankRadio = onPage(new QRadioButton(Strings::kThisFileIsFromAFinancialInstitution()), filePage,
                     "BankRadio", 26, 71, 386, 20);
  PackageRadio = onPage(new QRadioButton(Strings::kThisFileIsFromAnotherApplication()), filePage,
                        "PackageRadio", 26, 93, 446, 20);
  Label1 = label(Strings::kDateFormatInFile(), filePage, "Label1", 26, 125, 373);
  DatePopup1 = onPage(new SafePopupMenu, filePage, "DatePopup1", 26, 148, 293, 20);
  // The rows carry a tag as item data. Event_Open finds the stored tag with findData, and
  // storeSettings and chosenOptions read it back, so the visible captions can change without
  // touching stored settings.
  FillDateOrderPopup(DatePopup1);
  DatePopup1->setCurrentIndex(0);
  Label12 = label(Strings::kColumnDelimiter(), filePage, "Label12", 26, 187, 152);
  DelimiterPopup = onPage(new SafePopupMenu, filePage, "DelimiterPopup", 26, 210, 116, 20);
  // These texts are values as well as captions: they are stored in the preferences, looked up
  // again by text and handed to the importer as the delimiter. That is why "tab" and "space" are
  // not translated.
  for (const char* d : {",", "tab", "space", ";", "|"}) DelimiterPopup->AddRow(QString::fromLatin1(d));
  DelimiterPopup->setCurrentIndex(0);
  Label11 = label(Strings::kStartingRow(), filePage, "Label11", 181, 187, 116);
  StartingRowCombo = onPage(new CustomComboBox, filePage, "StartingRowCombo", 181, 210, 100, 20);
  // Typed text stays as typed: the rows are offered in the menu only, never as completions.
  for (int n = 1; n <= 20; ++n) StartingRowCombo->AddRowSpecial(QString::number(n), false, true);
  StartingRowCombo->setCompleter(nullptr);
  StartingRowCombo->setCurrentIndex(0);
  EncodingLabel = label(QCoreApplication::translate("ImportCSVWindow", "Encoding"), filePage,
                        "EncodingLabel", 296, 187, 184);
  EncodingPopup = onPage(new EncodingPopupMenu, filePage, "EncodingPopup", 296, 210, 184, 20);
  EncodingPopup->addItem(QCoreApplication::translate("ImportCSVWindow", "Automatic"), QString());
  // Each row carries the encoding name as item data and shows the caption; chosenEncoding returns
  // the data. Automatic has to stay at row 0, because refreshEncodingGuess selects and renames
  // that row by its index.
  for (const auto& [name, caption] : ImportExport::CsvEncodingRows())
    EncodingPopup->addItem(caption, name);
  EncodingPopup->setCurrentIndex(0);
  EncodingPopup->fitListToCaptions();
  EncodingLabel->setBuddy(EncodingPopup);
  Label12->setBuddy(DelimiterPopup);
  Label11->setBuddy(StartingRowCombo);
  Label1->setBuddy(DatePopup1);

  ProgressWheel1 = onPage(new QProgressBar, progressPage, "ProgressWheel1", 26, 33, 16, 16);
  ProgressWheel1->setRange(0, 0);  // busy: no figure to show
  ProgressWheel1->setTextVisible(false);
  StatusText = onPage(new QLabel(Strings::kPleaseWait()), progressPage, "StatusText", 54, 25, 356, 33);
  QFont big = StatusText->font();
  big.setPointSize(18);
  StatusText->setFont(big);

  Label5 = label(Strings::kDate(), mappingPage, "Label5", 32, 36, 116);
  DatePopup = columnPopup(mappingPage, "DatePopup", 32, 56, 1);
  Label6 = label(Strings::kNumber(), mappingPage, "Label6", 159, 36, 116);
  NumberPopup = columnPopup(mappingPage, "NumberPopup", 159, 56, 2);
  Label8 = label(Strings::kPayee(), mappingPage, "Label8", 286, 36, 136);
  PayeePopup = columnPopup(mappingPage, "PayeePopup", 286, 56, 4);
  Label9 = label(Strings::kMemo(), mappingPage, "Label9", 32, 83, 116);
  MemoPopup = columnPopup(mappingPage, "MemoPopup", 32, 103, 5);
  CategoryText = label(Strings::kCategory(), mappingPage, "CategoryText", 159, 83, 116);
  CategoryPopup = columnPopup(mappingPage, "CategoryPopup", 159, 103, 6);
  Separator2 = onPage(new QFrame, mappingPage, "Separator2", 32, 133, 380, 4);
  Separator2->setFrameShape(QFrame::HLine);
  Label7 = label(Strings::kWithdrawal(), mappingPage, "Label7", 32, 145, 126);
  // Withdrawal and deposit both start on column 3, so one column serves both until stored rows or
  // the user set them apart.
  WithdrawalPopup = columnPopup(mappingPage, "WithdrawalPopup", 32, 165, 3);
  Label13 = label(Strings::kDeposit(), mappingPage, "Label13", 159, 145, 126);
  DepositPopup = columnPopup(mappingPage, "DepositPopup", 159, 165, 3);
  AmountCheck = onPage(new ColonCheckBox(Strings::kIsADepositIfNumberColumnContains()), mappingPage,
                       "AmountCheck", 32, 203, 390, 20);
  Number2Combo = onPage(new CustomComboBox, mappingPage, "Number2Combo", 32, 226, 248, 20);
  Number2Combo->AddRowSpecial(Strings::kCredit(), false, true);
  Number2Combo->AddRowSpecial(Strings::kDeposit(), false, true);
  Number2Combo->setCompleter(nullptr);
  Number2Combo->setCurrentIndex(0);
  Number2Combo->setEnabled(false);
  Label5->setBuddy(DatePopup);
  Label6->setBuddy(NumberPopup);
  Label8->setBuddy(PayeePopup);
  Label9->setBuddy(MemoPopup);
  CategoryText->setBuddy(CategoryPopup);
  Label7->setBuddy(WithdrawalPopup);
  Label13->setBuddy(DepositPopup);

  Label3 = new NoteLabel(Strings::kHelpManualNote(), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setWordWrap(true);
  mLayout->Place(Label3, QRect(20, 280, 460, 40), AnchorLeft | AnchorRight | AnchorBottom);
  HelpButton = new CustomHelpButton(this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setToolTip(Strings::kHelp());
  mLayout->Place(HelpButton, QRect(20, 338, 34, 20), AnchorLeft | AnchorBottom);
  PushButton1 = new CustomPushButton(Strings::kPreview(), this);
  PushButton1->setObjectName(QStringLiteral("PushButton1"));
  PushButton1->setAutoDefault(false);
  mLayout->Place(PushButton1, QRect(66, 337, 100, 22), AnchorLeft | AnchorBottom);
  // Next and Enter both end in OKCancelButtonsContainer1_OKAction, since the OK button is made the
  // default below. The button bar is placed with the geometry it was built with, anchored to the
  // lower right corner.
  OKCancelButtonsContainer1 =
      AddNextCancelButtons(this, 334, [this] { OKCancelButtonsContainer1_OKAction(); });
  mLayout->Place(OKCancelButtonsContainer1, OKCancelButtonsContainer1->geometry(),
                 AnchorRight | AnchorBottom);
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  OKCancelButtonsContainer1->CancelButton()->setAutoDefault(false);

  // Keyboard order: each page's controls as a person reads them, then the buttons.
  QWidget* order[] = {FilenameField, BrowseButton,  BankRadio,      PackageRadio,    DatePopup1,
                      DelimiterPopup, StartingRowCombo, EncodingPopup, DatePopup, NumberPopup,
                      PayeePopup,
                      MemoPopup,     CategoryPopup, WithdrawalPopup, DepositPopup,   AmountCheck,
                      Number2Combo,  HelpButton,    PushButton1,
                      OKCancelButtonsContainer1->OKButton(),
                      OKCancelButtonsContainer1->CancelButton()};
  // Each call links one control to the next, so the chain has to be built from front to back.
  // Controls on a page that is not showing stay in the chain and are passed over while hidden.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseButton_Action(); });
  connect(StartingRowCombo, &CustomComboBox::LostFocus, this,
          [this] { StartingRowCombo_LostFocus(); });
  // toggled also fires when Event_Open restores the check box, so the combo's state follows the
  // stored setting. clicked fires for the user alone, which keeps the restore from moving the
  // focus into the combo.
  connect(AmountCheck, &QCheckBox::toggled, Number2Combo, &QWidget::setEnabled);
  connect(AmountCheck, &QCheckBox::clicked, this, [this](bool on) { AmountCheck_Action(on); });
  connect(HelpButton, &CustomHelpButton::Action, this, [] { app().OpenHelpManual(17); });
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
  connect(EncodingPopup, &QComboBox::currentIndexChanged, this, [this] { EncodingPopup_Change(); });
  connect(FilenameField, &QLineEdit::editingFinished, this, [this] { refreshEncodingGuess(); });

  // This comes after the connections and after the popups are filled: stored rows can be selected
  // only once they exist, and the restored check box has to reach Number2Combo through its signal.
  Event_Open();
}

// Loads what storeSettings saved in an earlier run. The encoding is not among the settings, so
// each new window begins with Automatic.
void ImportCSVWindow::Event_Open() {
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kNext()));
  (Preferences::ImportCSVFinancialInstitution ? BankRadio : PackageRadio)->setChecked(true);
  DelimiterPopup->setCurrentIndex(
      int(UI::GetPopupRowFromText(DelimiterPopup, Preferences::ImportCSVDelimiter)));
  // The text is set rather than a row, so a stored starting row beyond the 20 offered, such as 35,
  // still shows.
  StartingRowCombo->SetText(QString::number(qint64(Preferences::ImportCSVStartingRow)));
  selectStoredRow(DatePopup, Preferences::ImportCSVDate);
  selectStoredRow(NumberPopup, Preferences::ImportCSVNumber);
  selectStoredRow(PayeePopup, Preferences::ImportCSVPayee);
  selectStoredRow(MemoPopup, Preferences::ImportCSVMemo);
  selectStoredRow(CategoryPopup, Preferences::ImportCSVCategory);
  selectStoredRow(WithdrawalPopup, Preferences::ImportCSVDebit);
  selectStoredRow(DepositPopup, Preferences::ImportCSVCredit);
  AmountCheck->setChecked(Preferences::ImportCSVIsACredit);
  Number2Combo->SetText(Preferences::ImportCSVIsACreditText);
  // A format that no row carries keeps Month/Day/Year.
  if (const int row = DatePopup1->findData(QString(Preferences::ImportCSVDateFormat)); row >= 0)
    DatePopup1->setCurrentIndex(row);
  // The path is shown with the platform's separators, while mFile keeps the form it was given in
  // and is the one chosenFile returns.
  if (!mFile.isEmpty()) FilenameField->setText(QDir::toNativeSeparators(mFile));
  refreshEncodingGuess();
}

void ImportCSVWindow::BrowseButton_Action() {
  const QString chosen = Platform::chooseOpenFile(Strings::kImportCSV(), Data::GetDataFolder(),
                                                  QStringLiteral("CSV (*.csv *.CSV)"));
  if (chosen.isEmpty()) return;
  // mFile is set before the guess is refreshed, because refreshEncodingGuess asks chosenFile,
  // which prefers mFile to the text of the field.
  mFile = chosen;
  FilenameField->setText(QDir::toNativeSeparators(chosen));
  refreshEncodingGuess();
}

// Brings the Automatic row up to date with the chosen file. It runs on opening, after Browse, when
// editing of the field ends and before a preview. mGuessedFor remembers the last path, so repeated
// calls for the same file neither read it again nor undo an encoding the user has picked since.
void ImportCSVWindow::refreshEncodingGuess() {
  const QString path = chosenFile().trimmed();
  if (path == mGuessedFor) return;
  mGuessedFor = path;
  // Another file may be written in another encoding: it is read as guessed until chosen.
  EncodingPopup->setCurrentIndex(0);
  const QString guessed = path.isEmpty() ? QString() : PreviewCSVWindow::EncodingOf(path);
  const QString automatic = QCoreApplication::translate("ImportCSVWindow", "Automatic");
  // Only the first word of the encoding's caption goes into the brackets: a caption of the form "X
  // Y" gives "Automatic (X)". The row's data is left alone, so choosing it still means automatic.
  EncodingPopup->setItemText(
      0, guessed.isEmpty()
             ? automatic
             : QStringLiteral("%1 (%2)").arg(
                   automatic, ImportExport::EncodingCaption(guessed).section(u' ', 0, 0)));
  EncodingPopup->fitListToCaptions();
  // The longer row text may need a wider popup, so the row is laid out again after the text has
  // changed.
  fitFileRow();
}

// Lays out the delimiter, starting row and encoding controls for the texts they show now. It
// measures the needs, lets FitCsvFileRow work out the widths, moves the controls and resizes the
// window only if its growth has changed.
void ImportCSVWindow::fitFileRow() {
  // What a combo box needs beyond its text: the frame and arrow, plus the two pixels that textRoom
  // takes off. A box 184 wide with a field of 160 gives 26. A text of 180 then needs 206, at which
  // the field is 182 and textRoom is exactly 180, so nothing is cut.
  const auto frameOf = [](const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, box);
    return box->width() - field.width() + 2;
  };
  int widestDelimiter = 0;
  for (int row = 0; row < DelimiterPopup->count(); ++row)
    widestDelimiter = std::max(
        widestDelimiter, DelimiterPopup->fontMetrics().horizontalAdvance(DelimiterPopup->itemText(row)));
  const int growth = width() - kDesignWidth;
  // How far the window could grow on its screen beyond the design width, its frame included. It
  // stays 0 when there is no screen and may turn negative on a narrow one, which FitCsvFileRow
  // treats as 0.
  int windowRoom = 0;
  if (const QScreen* shownOn = screen()) {
    const QMargins border = UI::FrameMarginsOf(*this);
    windowRoom = shownOn->availableGeometry().width() - border.left() - border.right() -
                 kDesignWidth;
  }
  const ImportExport::CsvFileRow row = ImportExport::FitCsvFileRow(
      widestDelimiter + frameOf(DelimiterPopup), Label12->sizeHint().width(),
      EncodingPopup->fontMetrics().horizontalAdvance(EncodingPopup->currentText()) +
          frameOf(EncodingPopup),
      windowRoom);
  const auto place = [](QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(left - kPanelCorner.x(), top - kPanelCorner.y(), width, height);
  };
  place(DelimiterPopup, 26, 210, row.delimiterWidth, 20);
  // The starting row and encoding controls move left by the same shift, so the gap between them
  // stays as designed; the encoding controls take up the space gained at the right.
  place(Label11, 181 - row.shift, 187, 116, 20);
  place(StartingRowCombo, 181 - row.shift, 210, 100, 20);
  place(EncodingLabel, 296 - row.shift, 187, row.encodingWidth, 20);
  place(EncodingPopup, 296 - row.shift, 210, row.encodingWidth, 20);
  // The growth is measured from the design width and not from the present one, so an equal value
  // means the window already fits and the resize can be skipped. A shorter text gives a smaller
  // growth and narrows the window again.
  if (row.windowGrowth == growth) return;
  // The panel is not anchored at the right, so it would keep its width when the window grows; it
  // gets its new width here, 483 for a growth of 23.
  mLayout->SetCurrentGeometry(
      MainPanel, QRect(MainPanel->pos(), QSize(460 + row.windowGrowth, MainPanel->height())));
  {
    // The guard stands in its own block so that its destructor runs right after the resize, before
    // the layout is activated.
    const UI::KeepsItsCentre overItsOwner(*this);
    setFixedSize(kDesignWidth + row.windowGrowth, height());
  }
  mLayout->activate();
  EncodingPopup->fitListToCaptions();
}

QString ImportCSVWindow::chosenEncoding() const { return EncodingPopup->currentData().toString(); }

void ImportCSVWindow::EncodingPopup_Change() {
  // The list holds guarded pointers, since a preview can be destroyed while the assistant is open.
  // Each one still alive is filled again from its own file, which may differ from the file chosen
  // now.
  for (const QPointer<PreviewCSVWindow>& preview : std::as_const(mPreviews))
    if (preview) preview->Populate(preview->File(), chosenEncoding());
}

void ImportCSVWindow::StartingRowCombo_LostFocus() {
  // Text that does not give a number of at least 1 is replaced in view. startingRow applies the
  // limit again, because Enter can start Next while the combo still has the focus.
  if (Text::Val(StartingRowCombo->Text()) < 1) StartingRowCombo->SetText(QStringLiteral("1"));
}

void ImportCSVWindow::AmountCheck_Action(bool switchedOn) {
  Number2Combo->setEnabled(switchedOn);
  if (switchedOn) Number2Combo->setFocus();
}

QString ImportCSVWindow::chosenFile() const {
  // A file passed to the constructor or picked with Browse takes precedence. The field's text is
  // used when mFile is empty, turned back from the platform's separators.
  if (!mFile.isEmpty()) return mFile;
  return QDir::fromNativeSeparators(FilenameField->text());
}

void ImportCSVWindow::PushButton1_Action() {
  if (FilenameField->text().trimmed().isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kFilename()));
    return;
  }
  // A window of this one's, so it stands in front of it and takes input while the assistant
  // blocks the main window.
  refreshEncodingGuess();
  auto* preview = new PreviewCSVWindow(this);
  // Populate has to come before the reading note, which is worked out from the text now in the
  // preview's CsvField. It also comes after refreshEncodingGuess, or an encoding picked for the
  // previous file could be applied to this one.
  preview->Populate(chosenFile(), chosenEncoding());
  // How amounts that show no decimal mark will read, by the columns as they are mapped now.
  ImportExport::CSVImport::Options amounts;
  amounts.delimiter = DelimiterPopup->currentText();
  amounts.withdrawalColumn = columnOf(WithdrawalPopup);
  amounts.depositColumn = columnOf(DepositPopup);
  amounts.startRow = startingRow();
  preview->ShowReading(ImportExport::CSVImport::amountReadingNote(preview->CsvField->toPlainText(), amounts));
  // Entries of previews that have been destroyed are dropped before the new one is added, so the
  // list does not grow with each preview.
  mPreviews.removeAll(nullptr);
  mPreviews << preview;
  UI::OpenWindow(preview, false, false, this);
}

qint64 ImportCSVWindow::startingRow() const {
  // Zero and negative numbers become 1, so the importer gets a row counted from 1 whatever the
  // combo shows.
  return qMax<qint64>(1, Text::ValInteger(StartingRowCombo->Text()));
}

void ImportCSVWindow::setWindowHeight(int height) {
  {
    // The guard's block ends before activate, as in fitFileRow. The width is kept as it is, so
    // growth given for a long encoding caption survives a change of page.
    const UI::KeepsItsCentre overItsOwner(*this);
    setFixedSize(width(), height);
  }
  mLayout->activate();
}

// Drives the assistant, one step for each press of Next. The file is checked on every press. Page
// 0 leads to the mapping, and page 2 checks the mapping, settles the date order, stores the
// settings and runs the import. On the progress page a press does nothing.
void ImportCSVWindow::OKCancelButtonsContainer1_OKAction() {
  if (FilenameField->text().trimmed().isEmpty()) {
    Platform::msgBox(Strings::kSelectFile());
    FilenameField->setFocus();
    return;
  }
  const QString path = chosenFile();
  // A bare name such as "bank.csv" is refused, because it would otherwise be looked up in whatever
  // directory the process is working in.
  if (path.isEmpty() || QFileInfo(path).isRelative()) {
    app().ShowError(QStringLiteral("Error getting folderitem"), 0,
                    QStringLiteral("ImportCSVWindow.OKCancelButtonsContainer1.OKAction"));
    return;
  }
  const int page = MainPanel->currentIndex();
  if (page == 2) {
    if (DatePopup->currentIndex() == 0) {
      Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kDate()));
      DatePopup->setFocus();
      return;
    }
    // One amount column is enough; the step is refused only when withdrawal and deposit are both
    // on Ignore.
    if (WithdrawalPopup->currentIndex() == 0 && DepositPopup->currentIndex() == 0) {
      Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kAmount()));
      WithdrawalPopup->setFocus();
      return;
    }
  }
  if (page == 0) {
    MainPanel->setCurrentIndex(2);
    setWindowHeight(kFullHeight);
    DatePopup->setFocus();
    return;
  }
  if (page != 2) return;
  // A cancelled question leaves the mapping page as it was, because nothing has been stored or
  // disabled yet.
  if (!confirmDateOrder(path)) return;

  // Both buttons are off before events are let through below, so a second press cannot start
  // another import.
  OKCancelButtonsContainer1->OKButton()->setEnabled(false);
  OKCancelButtonsContainer1->CancelButton()->setText(UI::SmartTitleCase(Strings::kFinished()));
  OKCancelButtonsContainer1->CancelButton()->setEnabled(false);
  // The choices are saved before the run, so they are kept even if the import fails.
  storeSettings();
  // What of the window stands above and below its page: the full window less the panel.
  const ProgressPagePlaces places =
      PlaceProgressPage(StatusText->geometry(), StatusText->sizeHint(), ProgressWheel1->geometry(),
                        ProgressWheel1->sizeHint(), height() - MainPanel->height());
  StatusText->setGeometry(places.status);
  ProgressWheel1->setGeometry(places.bar);
  setWindowHeight(places.windowHeight);
  MainPanel->setCurrentIndex(1);
  ProgressWheel1->setVisible(true);
  // The progress page has to be painted before the import takes over this thread.
  repaint();
  Platform::yieldToBackground();

  runImport(path);
  ButtonResult = 0;
}

// Called through the import frame when the run ends. The bar is hidden and the text moves to its
// left edge. mMarkNote, set by the store step in runImport, is added after ". " only if something
// was imported, since it speaks of how amounts were read.
void ImportCSVWindow::showEnd(const ImportExport::ImportOutcome& outcome) {
  ShowImportFinished(OKCancelButtonsContainer1);
  ProgressWheel1->setVisible(false);
  StatusText->move(ProgressWheel1->x(), StatusText->y());
  QString text = ImportExport::ImportEndText(outcome);
  if (outcome.imported > 0 && !mMarkNote.isEmpty()) text += QStringLiteral(". ") + mMarkNote;
  ShowImportEnd(StatusText, text);
}

void ImportCSVWindow::storeSettings() {
  Preferences::ImportCSVFinancialInstitution = BankRadio->isChecked();
  // The mapping popups are stored by row, the delimiter by its text and the date order by its tag.
  // Event_Open reads each in the same form, so a change here needs the matching change there.
  Preferences::ImportCSVDelimiter = DelimiterPopup->currentText();
  Preferences::ImportCSVStartingRow = startingRow();
  Preferences::ImportCSVDate = DatePopup->currentIndex();
  Preferences::ImportCSVNumber = NumberPopup->currentIndex();
  Preferences::ImportCSVPayee = PayeePopup->currentIndex();
  Preferences::ImportCSVMemo = MemoPopup->currentIndex();
  Preferences::ImportCSVCategory = CategoryPopup->currentIndex();
  Preferences::ImportCSVDebit = WithdrawalPopup->currentIndex();
  Preferences::ImportCSVCredit = DepositPopup->currentIndex();
  Preferences::ImportCSVIsACredit = AmountCheck->isChecked();
  Preferences::ImportCSVIsACreditText = Number2Combo->Text();
  Preferences::ImportCSVDateFormat = DatePopup1->currentData().toString();
}

ImportExport::CSVImport::Options ImportCSVWindow::chosenOptions() const {
  namespace CSV = ImportExport::CSVImport;
  // Columns go over as numbers with 0 for Ignore, read from the popup texts. confirmDateOrder and
  // runImport both build their options here, so the date check and the import work from the same
  // mapping.
  CSV::Options options;
  options.fromBank = BankRadio->isChecked();
  options.delimiter = DelimiterPopup->currentText();
  options.encoding = chosenEncoding();
  options.dateColumn = columnOf(DatePopup);
  options.numberColumn = columnOf(NumberPopup);
  options.depositColumn = columnOf(DepositPopup);
  options.withdrawalColumn = columnOf(WithdrawalPopup);
  options.payeeColumn = columnOf(PayeePopup);
  options.memoColumn = columnOf(MemoPopup);
  options.categoryColumn = columnOf(CategoryPopup);
  options.startRow = startingRow();
  options.depositByNumber = AmountCheck->isChecked();
  options.depositText = Number2Combo->Text().trimmed();
  // A tag that dateOrderFromTag does not know falls back to Month/Day/Year, as the popup does for
  // an unknown stored format.
  options.dateOrder = CSV::dateOrderFromTag(DatePopup1->currentData().toString())
                          .value_or(CSV::DateOrder::MonthDayYear);
  return options;
}

// Whether the chosen date order reads the file's dates, asked when another reads every one
// the chosen leaves unread; false when the user cancels.
bool ImportCSVWindow::confirmDateOrder(const QString& path) {
  const ImportExport::ImportFile file = ImportExport::readImportTextAs(path, chosenEncoding());
  if (!file.ok) return true;  // the import says why it cannot read the file
  // The dates are tried on text decoded with the chosen encoding and with the mapped date column,
  // delimiter and starting row.
  const auto fits = ImportExport::CSVImport::fitDateOrders(file.decoded.text, chosenOptions());
  return ConfirmDateOrder(Strings::kImportCSV(), DatePopup1, fits, {}) !=
         DateOrderAnswer::Cancelled;
}

ImportExport::ImportOutcome ImportCSVWindow::runImport(const QString& path) {
  namespace CSV = ImportExport::CSVImport;
  namespace IE = ImportExport;
  // -1 stands for no account. It is reset with the note, so a run that ends before anything is
  // stored cannot show what an earlier one left.
  mAccID = -1;
  mMarkNote.clear();
  // The options are read after confirmDateOrder, which hands DatePopup1 to its question, so a date
  // order changed there is the one imported.
  CSV::Options options = chosenOptions();
  IE::ImportFrame frame;
  frame.window = this;
  frame.title = Strings::kImportCSV();
  frame.file = path;
  // Bank is set before Initialize so that it is in place when the chooser sets itself up. The
  // finished chooser is passed on as its base type, which the frame expects, and ownership goes
  // with it.
  frame.makeChooser = [bank = options.fromBank](qint64 current, const IE::ImportStatement&) {
    auto chooser = std::make_unique<SelectCSVAccountWindow>(current);
    chooser->Bank = bank;
    chooser->Initialize();
    // Whoever wrote it, a CSV file holds bank rows.
    chooser->ProposeFor(IE::StatementKind::CsvFile);
    return std::unique_ptr<SelectQIFAccountWindow>(std::move(chooser));
  };
  // Over this window, never over a preview the user looked at last.
  frame.chooserParent = this;
  frame.showEnd = [this](const IE::ImportOutcome& outcome) { showEnd(outcome); };
  frame.showProgress = CheckProgressOn(ProgressWheel1);
  return IE::RunImportInFrame(frame, [&](Data::CWDatabase& db, IE::ImportRun& run) {
    IE::ImportedRows rows;
    {
      // The file is opened just to find out whether it can be read, before the user is asked for
      // an account. The block ends the probe's life, so the file is closed again when importFile
      // opens it by path.
      QFile probe;
      Platform::RegularFile opened = Platform::RegularFile::Open(path);
      if (!opened.HandTo(probe, QIODevice::ReadOnly | QIODevice::Text)) {
        app().ShowError(QStringLiteral("Error opening CSV file.\n") + opened.WhyNot(path),
                        qint64(probe.error()), QStringLiteral("ImportExport.CSVImport.Import"));
        run.failed();
        return rows;
      }
    }

    IE::ImportStatement statement;
    statement.kind = IE::StatementKind::CsvFile;
    statement.fromBank = options.fromBank;
    // Rows from a bank get the general duplicate check; rows from another application get none.
    statement.check = options.fromBank ? IE::DuplicateCheck::General : IE::DuplicateCheck::None;
    CSV::Report report;
    // Runs once an account has been chosen. If it is not called, report stays empty and mAccID
    // stays -1, so the outer function returns no ids and shows no message.
    run.import(statement, [&](const IE::ImportStatement&, const IE::AccountChoice& choice) {
      std::optional<QDateTime> startDate;
      // The chosen day becomes midnight at its start.
      if (choice.startDate) startDate = QDateTime(*choice.startDate, QTime(0, 0));
      const CSV::Settings settings{Preferences::DontClearImportedTransaction,
                                   Preferences::DontCategorizeImportedTransactions,
                                   QLocale().decimalPoint().at(0)};
      report = CSV::importFile(db, path, options, choice.accountId, startDate, settings,
                               &app().ImportedTransactionIDs);
      mAccID = report.accountId;
      mMarkNote = report.markGuesses.message();
      IE::StoreResult result;
      // The account id decides the outcome, not the number of rows: a run that stored no row but
      // returned an account still counts as stored.
      result.outcome =
          mAccID != -1 ? IE::StoreResult::Outcome::Stored : IE::StoreResult::Outcome::Failed;
      result.accountId = mAccID;
      result.ids = report.newIds;
      result.count = report.stored;
      return result;
    });
    // An error takes precedence over the list of problems, and errorShown keeps one the importer
    // has already reported from appearing twice.
    if (!report.error.isEmpty()) {
      if (!report.errorShown)
        app().ShowError(report.error, 0, QStringLiteral("ImportExport.CSVImport.Import"));
    } else if (const QString problems = report.problemsMessage(); !problems.isEmpty()) {
      Platform::msgBox(problems);
    }
    if (mAccID != -1) rows.ids = report.newIds;
    return rows;
  });
}

QString EncodingPopupMenu::shownText() const {
  // Cuts the caption at the right with an ellipsis when it is wider than textRoom; a caption that
  // fits comes back unchanged.
  return fontMetrics().elidedText(currentText(), Qt::ElideRight, textRoom());
}

int EncodingPopupMenu::textRoom() const {
  QStyleOptionComboBox option;
  // The option is built from the live widget, so the room follows its present width and style. The
  // result does not go below 0, even for a box narrower than its frame.
  initStyleOption(&option);
  // The label is drawn a pixel in from each side of the edit field.
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  return std::max(0, field.width() - 2);
}

// Makes the drop-down list wide enough for its longest caption, even when the box itself is
// narrower. It has to be called again after a caption or the box's width changes, since both enter
// into the result.
void EncodingPopupMenu::fitListToCaptions() {
  int widest = 0;
  for (int row = 0; row < count(); ++row)
    widest = std::max(widest, view()->fontMetrics().horizontalAdvance(itemText(row)));
  // Room beside the text for the row's margins and the list's scroll bar.
  const int margins = 4 * view()->fontMetrics().averageCharWidth() +
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // With a widest caption of 240, an average character of 7 and a scroll bar of 16, the list needs
  // 240 + 28 + 16 = 284. A box wider than that sets the width instead.
  view()->setMinimumWidth(std::max(width(), widest + margins));
}

// Paints the box as usual but swaps in the shortened caption before the label is drawn.
// currentText itself keeps the full caption, which fitFileRow measures.
void EncodingPopupMenu::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  option.currentText = shownText();
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

namespace ImportExport {

// Pairs of encoding name and caption, in the order shown. The name is what ends up in
// Options::encoding; the caption is for display.
QList<std::pair<QString, QString>> CsvEncodingRows() {
  QList<std::pair<QString, QString>> rows;
  // The rows users had keep their places; the other pages follow.
  for (const char* name :
       {"utf-8",      "windows-1250", "windows-1251", "windows-1252", "windows-1257",
        "shift_jis",  "euc-jp",       "gb18030",      "big5",         "euc-kr",
        "koi8-r",     "iso-8859-1",   "iso-8859-2",   "iso-8859-5",   "iso-8859-7",
        "iso-8859-9", "iso-8859-13",  "iso-8859-15",  "utf-16le",     "utf-16be"})
    rows.append({QString::fromLatin1(name), EncodingCaption(QString::fromLatin1(name))});
  return rows;
}

QString EncodingCaption(const QString& name) { return Platform::encodingCaption(name); }

CsvFileRow FitCsvFileRow(int delimiterNeed, int delimiterLabelNeed, int encodingNeed,
                         int windowRoom) {
  // The design: the delimiter's column from 26 to the starting row at 181, its popup 116 wide;
  // popups keep the design's 15 points between them, and a label a word's gap before the next.
  constexpr int kColumn = 155, kPopup = 116, kPopupGap = 15, kLabelGap = 12, kEncoding = 184;
  // The delimiter column has to hold the popup or its label, whichever needs more with its gap. A
  // popup of 60 and a label of 100 give max(75, 112) = 112.
  const int need = std::max(delimiterNeed + kPopupGap, delimiterLabelNeed + kLabelGap);
  CsvFileRow row{};
  // What the column does not need is given to the encoding: 155 - 112 = 43. A need of 155 or more
  // leaves the designed places.
  row.shift = std::max(0, kColumn - need);
  // The popup keeps its 116 up to a shift of 24 and narrows after that, to 97 for a shift of 43,
  // so the gap of 15 before the next popup holds.
  row.delimiterWidth = std::min(kPopup, kColumn - kPopupGap - row.shift);
  row.encodingWidth = kEncoding + row.shift;
  // The window grows only by what the shift has not covered. With 184 + 43 = 227 and a need of 250
  // it grows by 23, if the screen has that room. The inner max keeps the upper limit from falling
  // below the lower one, which std::clamp requires.
  row.windowGrowth =
      std::clamp(encodingNeed - row.encodingWidth, 0, std::max(0, windowRoom));
  row.encodingWidth += row.windowGrowth;
  return row;
}

}  // namespace ImportExport
