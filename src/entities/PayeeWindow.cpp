// The payee editor: layout, filling, checks and the save.
#include "entities/PayeeWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/strings/Strings.h"
#include "core/text/WebAddress.h"
#include "data/CWDatabase.h"
#include "entities/PayeeRecord.h"
#include "platform/prompts/Prompts.h"
#include "ui/AppShell.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/Labels.h"
#include "ui/controls/NotesFieldKeys.h"

namespace Entities {

namespace {

// Builds a form over one row of Payees and carries its contents both ways. The constructor creates
// the controls and wires most of them to MarkChanged, PopulateFields copies the stored row in, and
// RecordAction validates, packs the fields into a PayeeDraft and hands it to SavePayee. An mItemId
// of -1 stands for a payee not yet stored. The filling, the validation and the save each ask the
// shell for the data file and stop without a message when there is none.
ColonLabel* label(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new ColonLabel(text, parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// Both multi-line fields are made here, so address and notes share the same key handling.
QPlainTextEdit* area(QWidget* parent, const QString& name) {
  auto* a = new QPlainTextEdit(parent);
  a->setObjectName(name);
  UI::UseNotesFieldKeys(a);
  return a;
}

// Stored line endings of any kind read as the platform's (a plain line feed here).
QString platformLines(QString text) {
  // The pair has to go first: with the single carriage return replaced first, "a\r\nb" would
  // become "a\n\nb" and gain an empty line.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

PayeeWindow::PayeeWindow(qint64 payeeId, QWidget* parent) : ItemEditorWindow(payeeId, parent) {
  setWindowTitle(Strings::kPayee());
  setFixedSize(634, 426);
  // Every control gets the window as its parent, so Qt deletes it with the window and the member
  // pointers need no delete.
  NameLabel = label(this, QStringLiteral("NameLabel"), Strings::kName());
  NameField = new QLineEdit(this);
  NameField->setObjectName(QStringLiteral("NameField"));
  AccountNumberLabel = label(this, QStringLiteral("AccountNumberLabel"), Strings::kAccountNumber());
  AccountNumberField = new QLineEdit(this);
  AccountNumberField->setObjectName(QStringLiteral("AccountNumberField"));
  AddressLabel = label(this, QStringLiteral("AddressLabel"), Strings::kAddress());
  AddressField = area(this, QStringLiteral("AddressField"));
  WebsiteLabel = label(this, QStringLiteral("WebsiteLabel"), Strings::kWebsite());
  WebsiteField = new QLineEdit(this);
  WebsiteField->setObjectName(QStringLiteral("WebsiteField"));
  NotesLabel = label(this, QStringLiteral("NotesLabel"), Strings::kNotes());
  NotesField = area(this, QStringLiteral("NotesField"));
  ClosedCheck = new QCheckBox(Strings::kPayeeClosed(), this);
  ClosedCheck->setObjectName(QStringLiteral("ClosedCheck"));

  NameLabel->setGeometry(20, 16, 160, 20);
  NameField->setGeometry(192, 14, 422, 22);
  AccountNumberLabel->setGeometry(20, 50, 160, 20);
  AccountNumberField->setGeometry(192, 48, 422, 22);
  AddressLabel->setGeometry(20, 84, 160, 20);
  AddressField->setGeometry(192, 82, 422, 80);
  WebsiteLabel->setGeometry(20, 176, 160, 20);
  WebsiteField->setGeometry(192, 174, 422, 22);
  NotesLabel->setGeometry(20, 216, 160, 20);
  NotesField->setGeometry(192, 214, 422, 80);
  ClosedCheck->setGeometry(192, 319, 281, 20);
  // The help button and the record buttons come from the base class; this window only places them
  // and sets the caption.
  HelpButton->setGeometry(20, 382, 34, 20);
  RecordButtonsContainer1->setGeometry(266, 374, 351, 32);
  RecordButtonsContainer1->RecordButton()->setText(Strings::kSave());

  QWidget* order[] = {NameField,
                      AccountNumberField,
                      AddressField,
                      WebsiteField,
                      NotesField,
                      ClosedCheck,
                      RecordButtonsContainer1->CancelButton(),
                      RecordButtonsContainer1->RecordButton()};
  // setTabOrder links one pair at a time, so the loop starts at 1 and joins each widget to the one
  // before it: eight widgets, seven links.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // The website has no change handler: editing it alone asks nothing on cancel.
  auto changed = [this] { MarkChanged(); };
  // textChanged also fires when code sets a new text, so PopulateFields can reach MarkChanged
  // through these connections. The check box uses clicked, which setChecked does not emit.
  connect(NameField, &QLineEdit::textChanged, this, changed);
  connect(AccountNumberField, &QLineEdit::textChanged, this, changed);
  connect(AddressField, &QPlainTextEdit::textChanged, this, changed);
  connect(NotesField, &QPlainTextEdit::textChanged, this, changed);
  connect(ClosedCheck, &QCheckBox::clicked, this, changed);
}

void PayeeWindow::PopulateFields() {
  if (mItemId == -1) {
    // The box stays unchecked while hidden, so the draft of a new payee carries closed as false.
    ClosedCheck->hide();
    return;
  }
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  Data::RecordSetPtr rs =
      db->SQLSelectSafe(QStringLiteral("SELECT * FROM Payees WHERE ID = ?"), {mItemId});
  // No row has this id: the fields stay empty.
  if (rs->AfterLastRow()) return;
  NameField->setText(rs->Field(QStringLiteral("Name")).StringValue());
  NotesField->setPlainText(platformLines(rs->Field(QStringLiteral("Notes")).StringValue()));
  AccountNumberField->setText(rs->Field(QStringLiteral("AccountNumber")).StringValue());
  WebsiteField->setText(rs->Field(QStringLiteral("Website")).StringValue());
  AddressField->setPlainText(platformLines(rs->Field(QStringLiteral("Address")).StringValue()));
  ClosedCheck->setChecked(rs->Field(QStringLiteral("Closed")).BooleanValue());
}

bool PayeeWindow::ValidatePayeeInput() {
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return false;
  PayeeDraft d;
  d.id = mItemId;
  d.name = NameField->text();
  // Blank is tested here on the trimmed text, so a name of spaces counts as blank and only the
  // duplicate answer of CheckPayeeDraft is left to handle below.
  if (d.name.trimmed().isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kPayee()));
    NameField->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // The scheme goes in visibly, also when the save then stops at a duplicate name.
  const QString website = WebAddress::WithScheme(WebsiteField->text());
  // The field is touched only when the text really differs, and an empty result does not replace
  // what was typed.
  if (website != WebsiteField->text() && !website.isEmpty()) WebsiteField->setText(website);
  // The draft carries the id so that an edited payee does not clash with its own row: "Fruit"
  // saved again as "Fruit " passes, while another payee named "fruit" is refused.
  if (CheckPayeeDraft(*db, d) == PayeeCheck::Duplicate) {
    Platform::msgBox(Strings::kItemAlreadyExists());
    NameField->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

void PayeeWindow::RecordAction() {
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  // Validation has to come before the draft is filled, because it may rewrite the website field
  // that is read below.
  if (!ValidatePayeeInput()) return;
  PayeeDraft d;
  d.id = mItemId;
  // The texts go over as typed; SavePayee does the trimming.
  d.name = NameField->text();
  d.accountNumber = AccountNumberField->text();
  d.address = AddressField->toPlainText();
  d.website = WebsiteField->text();
  d.notes = NotesField->toPlainText();
  d.closed = ClosedCheck->isChecked();
  try {
    SavePayee(*db, d);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the failing wrapper; the form stays as the user left it
  }
  // Reached only when SavePayee returned without an exception.
  FinishRecorded();
}

}  // namespace Entities
