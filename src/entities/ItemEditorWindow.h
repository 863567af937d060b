// The base of the editors of one item (account, category, payee, tag): the Save / Cancel bar
// with its Add more button hidden, "Add" or "Edit" in front of the title, the change flag that
// the filling leaves clear, and the one close path that asks "Are you sure you want to
// cancel?" whenever something changed and nothing was recorded, whether the user pressed
// Cancel or Escape, used the close box, or the application is quitting.
#pragma once

#include "ui/ButtonResultWindow.h"

class CustomHelpButton;
class RecordButtonsContainer;
class QCloseEvent;

namespace Entities {

class ItemEditorWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // The id of the item (-1 for a new one) is stored before anything else runs, since the
  // opening reads it.
  explicit ItemEditorWindow(qint64 itemId, QWidget* parent = nullptr);

  qint64 mItemId;
  // The user changed the form since it was filled.
  bool mChanged = false;
  // The window has finished opening.
  bool mInitialized = false;

  RecordButtonsContainer* RecordButtonsContainer1;
  CustomHelpButton* HelpButton;

  // True keeps the window open: something changed, nothing was recorded and the user answered
  // No to the question.
  bool Event_CancelClose() override;

 protected:
  // Opening, in this order: the controls' own open steps (by the base window), Add more
  // hidden, the title prefixed, the form filled, the text size taken, the change flag
  // cleared, Escape given to Cancel, the window marked as opened; the base window then
  // title-cases the title.
  void Open() final;
  // Whether the form takes the text size the user chose, growing for it (a form laid out by
  // hand at one size); an editor whose own steps size it later keeps the normal text.
  virtual bool TakesTextSize() const { return false; }
  // The derived editor fills its form here; selections made in code may set mChanged.
  virtual void PopulateFields() = 0;
  // The page of the help manual the help button opens.
  virtual qint64 HelpPage() const = 0;
  // The Save button and Return.
  virtual void RecordAction() = 0;
  // The field that has the focus when the editor opens: the first one of the tab chain that
  // takes typing.
  virtual QWidget* FirstField() const;

  // Marks the item recorded and closes the window without a question.
  void FinishRecorded();
  void MarkChanged() { mChanged = true; }
};

}  // namespace Entities
