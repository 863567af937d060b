// TagWindow: the editor of one tag's name; TagsWindow: every tag of the open data file, with
// Add, Edit and Delete (a tag goes with its links to transactions, splits and reminders).
#pragma once

#include "entities/ItemEditorWindow.h"
#include "entities/ItemListWindow.h"

class ColonLabel;
class QLineEdit;

namespace Entities {

class TagWindow : public ItemEditorWindow {
  Q_OBJECT

 public:
  explicit TagWindow(qint64 tagId, QWidget* parent = nullptr);

  ColonLabel* NameLabel;
  QLineEdit* NameField;

  bool ValidateTagInput();

 protected:
  void PopulateFields() override;
  qint64 HelpPage() const override { return 8; }
  void RecordAction() override;
};

class TagsWindow : public ItemListWindow {
  Q_OBJECT

 public:
  explicit TagsWindow(QWidget* parent = nullptr);

  CustomListBox* TagList;

  void PopulateList() override { PopulateTagList(); }
  // Refills the list; a failing query is reported, and the list stays empty.
  void PopulateTagList();
  void OpenTag(qint64 id);

 protected:
  void AddItem() override { OpenTag(-1); }
  void EditItem(qint64 id) override { OpenTag(id); }
  void DeleteSelected() override;
};

}  // namespace Entities
