// What the wizard's Next does on each step: create the data file, set its base currency,
// insist on an account and give the file its default categories, protect it with the
// password, and finish. Also the step pages' editor buttons, the QIF import button and the
// file-name field's key filter. Every step's work goes into the new file at once.
#include <QApplication>
#include <QLabel>
#include <QTextLayout>
#include <QPointer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/FileNotice.h"
#include "importexport/ImportQIFWindow.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Host.h"
#include "setup/NewFileName.h"
#include "setup/WelcomeWindow.h"
#include "ui/AppShell.h"
#include "ui/Choosers.h"
#include "ui/FieldRoom.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

const QString kNextMethod = QStringLiteral("WelcomeWindow.NextButton.Action");

// The hidden name beside the target that a replacing file is built under until the finish; the
// next open of a file in the folder sweeps one that a run never finished.
QString buildingName(const QString& target) {
  const QFileInfo info(target);
  return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
         QStringLiteral(".new-%1").arg(QRandomGenerator::system()->generate(), 8, 16,
                                       QLatin1Char('0'));
}

}  // namespace

bool WelcomeWindow::importWindowVisible() const {
  for (QWidget* w : UI::windowList())
    if (qobject_cast<ImportQIFWindow*>(w) && w->isVisible()) return true;
  return false;
}

void WelcomeWindow::NextButton_Action() {
  // An import writes into the new file on its own: nothing else may touch the file, swap it
  // or close it meanwhile.
  if (mPage >= 2 && importWindowVisible()) {
    Platform::msgBox(Strings::kPleaseCloseTheQIFAssistantBeforeContinuing());
    return;
  }
  bool advance = true;
  switch (mPage) {
    case 0:
      advance = stepCreateFile();
      break;
    case 1:
      advance = stepBaseCurrency();
      break;
    case 2:
      advance = stepAccounts();
      break;
    case 5:
      advance = stepPassword();
      break;
    case 6:
      finishWizard();
      return;
    default:
      break;
  }
  if (advance) AdvanceStep();
}

// ---- Step 1: the data file -------------------------------------------------------------------

bool WelcomeWindow::stepCreateFile() {
  if (!FilenameField->isEnabled()) return true;
  const QString typed = FilenameField->text();
  if (typed.trimmed().isEmpty()) {
    Platform::msgBox(
        Strings::kFieldCantBeBlank().replace(QLatin1String("%1"), Strings::kFilename()));
    FilenameField->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const QString folder = Data::GetDataFolder();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    Platform::host().ShowError(QStringLiteral("Error getting folder item."), 0, kNextMethod);
    return false;
  }
  const Setup::NewFileLocation location = Setup::NewDataFileLocation(typed, folder);
  if (location.problem != Setup::FileNameProblem::None) {
    Platform::msgBox(Setup::FileNameProblemText(location.problem), {},
                     Platform::MessageIcon::Warning);
    FilenameField->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const QString path = location.path;
  UI::AppShell& shell = UI::shell();

  const Data::CWDatabase* open = shell.MainDatabase();
  const bool isOpenFile =
      open && Data::CanonicalPath(open->DatabaseFile()) == Data::CanonicalPath(path);
  if (isOpenFile) {
    // The only file open while the wizard runs is one it did not make; never create over it.
    Platform::msgBox(Strings::kThisFileIsOpenPleaseChooseAnotherName());
    return false;
  }
  // What an interrupted run or job left beside the name is swept, or put back, first.
  Data::SweepStaleCopies(path);
  QString buildAt = path;
  if (QFileInfo::exists(path)) {
    if (!Platform::yesNo(Strings::kFileAlreadyExistsReplace(), {}, true,
                         Platform::MessageIcon::Information))
      return false;
    // The old file stays whole under its name until the finish renames the new one over it:
    // a crash or a kill on the way leaves it as it was, and Cancel only deletes the new one.
    buildAt = buildingName(path);
  }

  std::unique_ptr<Data::CWDatabase> created = Data::CWDatabase::CreateNewDatabase(buildAt);
  if (!created) {
    // Reported by the creation.
    shell.SetMainDatabase(nullptr);
    if (buildAt != path) QFile::remove(buildAt);
    return false;
  }
  mCreatedFile = created->DatabaseFile();
  mReplaceTarget = buildAt != path ? path : QString();
  shell.SetMainDatabase(std::shared_ptr<Data::CWDatabase>(std::move(created)));
  FilenameField->setEnabled(false);

  if (BaseCurrencyPopup->count() == 0) {
    UI::PopulateCurrencyPopup(BaseCurrencyPopup);
    BaseCurrencyPopup->setCurrentIndex(int(
        UI::GetPopupRowFromText(BaseCurrencyPopup, QStringLiteral("United States Dollar (USD)"))));
  }
  return true;
}

// ---- Step 2: the base currency ---------------------------------------------------------------

bool WelcomeWindow::stepBaseCurrency() {
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return false;
  if (BaseCurrencyPopup->currentIndex() < 0) {
    Platform::msgBox(
        Strings::kFieldCantBeBlank().replace(QLatin1String("%1"), Strings::kCurrency()));
    return false;
  }
  const QString id = BaseCurrencyPopup->currentData().toString();
  try {
    // Both writes belong together: the file never ends without a base currency.
    Data::Transaction transaction(*db);
    Data::RecordSetPtr old =
        db->SQLSelectSafe(QStringLiteral("SELECT * FROM Currencies WHERE BaseCurrency = '1'"));
    if (!old->AfterLastRow()) {
      Data::EditSafe(*old, *db);
      old->Field(QStringLiteral("BaseCurrency")).setBooleanValue(false);
      Data::UpdateSafe(*old, *db, true);
    }
    Data::RecordSetPtr chosen =
        db->SQLSelectSafe(QStringLiteral("SELECT * FROM Currencies WHERE ID = '") +
                          Data::MakeTextDBFriendly(id) + QLatin1Char('\''));
    if (chosen->AfterLastRow()) {
      Platform::msgBox(
          Strings::kFieldCantBeBlank().replace(QLatin1String("%1"), Strings::kCurrency()));
      return false;
    }
    Data::EditSafe(*chosen, *db);
    chosen->Field(QStringLiteral("BaseCurrency")).setBooleanValue(true);
    chosen->Field(QStringLiteral("Rate")).setDoubleValue(1.0);
    Data::UpdateSafe(*chosen, *db, true);
    Data::RecordSetPtr decimals = db->SQLSelectSafe(
        QStringLiteral("SELECT Decimals FROM Currencies WHERE BaseCurrency = '1'"));
    const qint64 places = decimals->Field(QStringLiteral("Decimals")).IntegerValue();
    // Told as every change of the file is: its stamp goes in with the writes.
    Data::tellWholeFileChanged(*db, false);
    transaction.commit();
    Platform::host().State().BaseDecimalPlaces = places;
    return true;
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the guard rolled both writes back.
    return false;
  }
}

// ---- Step 3: accounts and categories ---------------------------------------------------------

bool WelcomeWindow::stepAccounts() {
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return false;
  try {
    Data::RecordSetPtr accounts =
        db->SQLSelectSafe(QStringLiteral("SELECT * FROM Accounts WHERE " CW_NOT_CATEGORY));
    if (accounts->AfterLastRow()) {
      Platform::msgBox(Strings::kYouMustSetupAtLeastOneAccount());
      return false;
    }
    Data::RecordSetPtr categories =
        db->SQLSelectSafe(QStringLiteral("SELECT * FROM Accounts WHERE Type = '10'"));
    if (categories->AfterLastRow()) {
      Data::Transaction transaction(*db);
      db->AddDefaultCategories();
      Data::tellWholeFileChanged(*db, false);
      transaction.commit();
    }
    return true;
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; nothing was added, and the step stays for another try.
    return false;
  }
}

// ---- Step 6: the password --------------------------------------------------------------------

bool WelcomeWindow::stepPassword() {
  if (PasswordField->Text() != VerifyField->Text()) {
    Platform::msgBox(Strings::kPasswordsDontMatch());
    clearPasswords();
    PasswordField->SetFocus();
    return false;
  }
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return false;
  const QString password = PasswordField->Text();
  if (!db->Encrypt(password)) {
    Platform::host().ShowError(QStringLiteral("Error encrypting database:\n") + db->ErrorMessage(),
                               db->ErrorCode(), kNextMethod);
    return false;
  }
  clearPasswords();
  return true;
}

// ---- Step 7: the finish ----------------------------------------------------------------------

bool WelcomeWindow::moveCreatedFileOverTarget() {
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return false;
  // Closed for the rename, so the whole file, and no journal, is what takes the name.
  db->Close();
  if (std::rename(QFile::encodeName(mCreatedFile).constData(),
                  QFile::encodeName(mReplaceTarget).constData()) != 0) {
    const int code = errno;
    db->Connect();
    Platform::host().ShowError(QStringLiteral("Error deleting old file"), code, kNextMethod);
    return false;
  }
  db->setDatabaseFile(mReplaceTarget);
  mCreatedFile = mReplaceTarget;
  mReplaceTarget.clear();
  // The caller opens the file again from its name; this connection only follows it there.
  db->Connect();
  return true;
}

void WelcomeWindow::finishWizard() {
  // The replaced file gives way only now that the new one is complete.
  if (!mReplaceTarget.isEmpty() && !moveCreatedFileOverTarget()) return;
  mCanceled = false;
  mNoCloseMsg = true;
  mFinished = true;
  close();
}

// ---- The step pages' buttons -----------------------------------------------------------------

void WelcomeWindow::openItemEditor(UI::ItemKind kind) {
  // "Record and add another" asks for a fresh editor at once; anything else ends the series.
  UI::ItemWindowRequest request;
  request.itemId = QStringLiteral("-1");
  request.kind = kind;
  bool recorded = false;
  for (qint64 result = 2; result == 2;) {
    result = UI::OpenItemWindow(request);
    if (result != 1) recorded = true;
  }
  // The editors leave telling of their saves to their openers, as the accounts list does: the
  // file's stamp follows what they recorded.
  if (Data::CWDatabase* db = UI::shell().MainDatabase(); recorded && db)
    Data::tellWholeFileChanged(*db, kind == UI::ItemKind::Account);
}

void WelcomeWindow::AddAccountButton_Action() {
  openItemEditor(UI::ItemKind::Account);
  ShowAddedAccounts();
}

QString WelcomeWindow::FileWrittenLine(const QString& path) {
  const QFileInfo file(path);
  return tr("The file \u201C%1\u201D was written to the folder %2.")
      .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
}

QString WelcomeWindow::AddedAccountsLine(const QStringList& names) {
  if (names.isEmpty()) return tr("No account added yet.");
  return tr("Accounts added: %1").arg(names.join(QStringLiteral(", ")));
}

namespace {

// The first column of each row, in the order the rows were made; nothing when the file cannot
// be read (already shown by the wrapper).
std::optional<QStringList> namesOf(const QString& sql) {
  QStringList names;
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return names;
  try {
    Data::RecordSetPtr rows = db->SQLSelectSafe(sql);
    for (; !rows->AfterLastRow(); rows->MoveNext()) names << rows->IdxField(1).StringValue();
  } catch (const Data::CWDatabaseException&) {
    return std::nullopt;
  }
  return names;
}

}  // namespace

void WelcomeWindow::ShowAddedAccounts() {
  const std::optional<QStringList> names =
      namesOf(QStringLiteral("SELECT Name FROM Accounts WHERE " CW_NOT_CATEGORY " ORDER BY ID"));
  if (!names) return;  // the line stays as it was
  const QString line = AddedAccountsLine(*names);
  // The list takes the lines it needs, down to where the note below it still fits on the
  // step; past that it ends in "…", and the whole of it shows on hovering.
  constexpr int kGapToNote = 22, kBottomMargin = 10;
  // A line as the design gives it, or as the text size needs it.
  const int oneLine = std::max(20, UI::LineHeightOf(*AddedAccountsText));
  const int spacing = AddedAccountsText->fontMetrics().lineSpacing();
  const int room = cnvStep3->height() - kBottomMargin - Label5->height() - kGapToNote -
                   AddedAccountsText->y();
  const QStringList lines =
      AddedAccountsLines(line, AddedAccountsText->font(), AddedAccountsText->width(),
                         std::max(1, (room - (oneLine - spacing)) / spacing));
  AddedAccountsText->setText(lines.join(u'\n'));
  AddedAccountsText->resize(AddedAccountsText->width(),
                            oneLine + int(lines.size() - 1) * spacing);
  Label5->move(Label5->x(), AddedAccountsText->y() + AddedAccountsText->height() + kGapToNote);
  AddedAccountsText->setToolTip(line);
}

QString WelcomeWindow::AddedRemindersLine(const QStringList& descriptions) {
  if (descriptions.isEmpty()) return tr("No reminder added yet.");
  return tr("Reminders added: %1").arg(descriptions.join(QStringLiteral(", ")));
}

QString WelcomeWindow::AddedBudgetsLine(const QStringList& names) {
  if (names.isEmpty()) return tr("No budget added yet.");
  return tr("Budgets added: %1").arg(names.join(QStringLiteral(", ")));
}

namespace {

// A step's list on the lines the step has below its button, "…" where it runs past them; the
// whole of it shows on hovering.
void showListLine(QLabel* label, const QString& line, int stepHeight) {
  constexpr int kBottomMargin = 10;
  const int oneLine = std::max(20, UI::LineHeightOf(*label));
  const int spacing = label->fontMetrics().lineSpacing();
  const int room = stepHeight - kBottomMargin - label->y();
  const QStringList lines =
      WelcomeWindow::AddedAccountsLines(line, label->font(), label->width(),
                                        std::max(1, (room - (oneLine - spacing)) / spacing));
  label->setText(lines.join(u'\n'));
  label->resize(label->width(), oneLine + int(lines.size() - 1) * spacing);
  label->setToolTip(line);
}

}  // namespace

void WelcomeWindow::ShowAddedReminders() {
  const std::optional<QStringList> descriptions =
      namesOf(QStringLiteral("SELECT Description FROM Reminders ORDER BY ID"));
  if (descriptions)
    showListLine(AddedRemindersText, AddedRemindersLine(*descriptions), cnvStep4->height());
}

void WelcomeWindow::ShowAddedBudgets() {
  const std::optional<QStringList> names =
      namesOf(QStringLiteral("SELECT Name FROM Budgets ORDER BY ID"));
  if (names) showListLine(AddedBudgetsText, AddedBudgetsLine(*names), cnvStep5->height());
}

QStringList WelcomeWindow::AddedAccountsLines(const QString& line, const QFont& font, int width,
                                              int mostLines) {
  QTextLayout layout(line, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
    l.setLineWidth(width);
    if (lines.size() == std::max(1, mostLines) - 1) {
      // The last line there is room for takes the rest.
      const QString rest = line.mid(l.textStart());
      lines << QFontMetrics(font).elidedText(rest.trimmed(), Qt::ElideRight, width);
      break;
    }
    lines << line.mid(l.textStart(), l.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}
void WelcomeWindow::AddReminderButton_Action() {
  openItemEditor(UI::ItemKind::Reminder);
  ShowAddedReminders();
}

void WelcomeWindow::AddBudgetButton_Action() {
  openItemEditor(UI::ItemKind::Budget);
  ShowAddedBudgets();
}

void WelcomeWindow::ImportQifButton_Action() {
  // Its own child window, so the wizard's modality leaves it usable.
  auto* window = new ImportQIFWindow(QString(), this);
  window->PackageRadio->setChecked(true);
  // The accounts the import added show once it has ended.
  // (The import window goes with the wizard too, after the line itself.)
  connect(window, &QObject::destroyed, this,
          [this, line = QPointer<QLabel>(AddedAccountsText)] {
            if (line) ShowAddedAccounts();
          });
  UI::OpenWindow(window, false, true, nullptr);
}

bool WelcomeWindow::FilenameField_KeyDown(const QString& key) {
  if (key == QLatin1String(":")) {
    QApplication::beep();
    return true;
  }
  return false;
}
