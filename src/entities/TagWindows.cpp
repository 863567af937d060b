// The tag editor and the tags list.
#include "entities/TagWindows.h"

#include <QLineEdit>
#include <QPointer>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "entities/PayeeRecord.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "ui/AppShell.h"
#include "ui/ListUtilities.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/TagFieldContainer.h"

namespace Entities {

// ---- The tag editor -------------------------------------------------------------------------

TagWindow::TagWindow(qint64 tagId, QWidget* parent) : ItemEditorWindow(tagId, parent) {
  setWindowTitle(Strings::kTag());
  setFixedSize(524, 122);
  NameLabel = new ColonLabel(Strings::kName(), this);
  NameLabel->setObjectName(QStringLiteral("NameLabel"));
  NameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  NameField = new QLineEdit(this);
  NameField->setObjectName(QStringLiteral("NameField"));
  NameLabel->setGeometry(20, 16, 132, 20);
  NameField->setGeometry(164, 16, 340, 22);
  // HelpButton and RecordButtonsContainer1 are made by the base class and only placed here.
  HelpButton->setGeometry(20, 75, 34, 20);
  RecordButtonsContainer1->setGeometry(153, 70, 350, 32);
  RecordButtonsContainer1->RecordButton()->setText(Strings::kSave());
  setTabOrder(NameField, RecordButtonsContainer1->CancelButton());
  setTabOrder(RecordButtonsContainer1->CancelButton(), RecordButtonsContainer1->RecordButton());
  // This also fires when PopulateFields puts a stored name in, not just on typing.
  connect(NameField, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
}

void TagWindow::PopulateFields() {
  // A new tag has no row to read, so the name stays empty.
  if (mItemId == -1) return;
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  Data::RecordSetPtr rs =
      db->SQLSelectSafe(QStringLiteral("SELECT * FROM Tags WHERE ID = ?"), {mItemId});
  // When no row has the id, the field is left empty.
  if (!rs->AfterLastRow()) NameField->setText(rs->Field(QStringLiteral("Name")).StringValue());
}

bool TagWindow::ValidateTagInput() {
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return false;
  // Both name rules live in CheckTagName; this method only turns its answer into a message and a
  // yes or no.
  switch (CheckTagName(*db, mItemId, NameField->text())) {
    case TagCheck::Ok:
      return true;
    case TagCheck::BlankName:
      Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kName()));
      NameField->setFocus(Qt::OtherFocusReason);
      return false;
    case TagCheck::Duplicate:
      Platform::msgBox(Strings::kItemAlreadyExists());
      return false;
  }
  // Each enumerator returns above; any other value ends here and counts as not valid, so nothing
  // is recorded.
  return false;
}

void TagWindow::RecordAction() {
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  if (!ValidateTagInput()) return;
  try {
    // The name goes over untrimmed, as SaveTag trims it. An mItemId of -1 is passed on unchanged
    // for a new tag.
    SaveTag(*db, mItemId, NameField->text());
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the failing wrapper; the entry stays
  }
  // Told only after a successful save, so a failed one does not make the tag fields react to a
  // change that never happened.
  TagFieldContainer::NotifyTagsChanged();
  FinishRecorded();
}

// ---- The tags list ----------------------------------------------------------------------------

TagsWindow::TagsWindow(QWidget* parent)
    : ItemListWindow(QStringLiteral("TagsWindow"), Strings::kTags(), QSize(400, 400),
                     QRect(20, 14, 360, 322), QPoint(30, 348), QSize(400, 400), parent) {
  // The same widget as the base class's List under this window's own name.
  TagList = List;
  TagList->setObjectName(QStringLiteral("TagList"));
  TagList->ScrollBarHorizontal(false);
}

void TagsWindow::PopulateTagList() {
  // Emptied first, so old tags do not stay visible when there is no data file or the query fails.
  TagList->DeleteAllRows();
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  // The safe select: a failing query is reported, not shown as a list without tags.
  Data::RecordSetPtr rs = db->SQLSelectSafe(QStringLiteral("SELECT * FROM Tags ORDER BY Name"));
  Platform::Yielder yielder;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    TagList->AddRow({rs->Field(QStringLiteral("Name")).StringValue()});
    // The tag of the row holds the id, which is how a row leads back to its record; it must be set
    // while this row is still the last.
    TagList->RowTag(TagList->LastIndex(), rs->Field(QStringLiteral("ID")).IntegerValue());
    yielder.step();
  }
  // A refill ends with no row selected; selecting a particular tag is left to the caller.
  TagList->ListIndex(-1);
}

void TagsWindow::OpenTag(qint64 id) {
  OpenItem(id, [id] {
    // The editor lives on the stack of this function, so it exists just for the OpenWindow call,
    // and only the result leaves the function.
    TagWindow editor(id);
    return UI::OpenWindow(&editor, true, false, nullptr);
  });
}

void TagsWindow::DeleteSelected() {
  // Unlike payees, tags get no in-use check, because DeleteTags removes their links along with
  // them. The second function passes the news on to the tag fields.
  DeleteSelectedItems([](Data::CWDatabase& db, const QList<qint64>& ids) { DeleteTags(db, ids); },
                      [] { TagFieldContainer::NotifyTagsChanged(); });
}

}  // namespace Entities
