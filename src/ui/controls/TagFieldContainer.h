// TagFieldContainer: the tag field of the entry windows, a token field whose tokens are the
// tags of the open data file with a "▾" button that opens or closes their list. Typing a name
// that no tag has creates the tag (one row per name); every open tag field then offers it.
#pragma once

#include <QWidget>

class QToolButton;
class TokenField;

// Whether Return in an entry window's tags field, once the typed text has become tags, goes on
// to do what it does in every other field (save, add the line). With the suggestions shown it
// took the suggestion only: the user sees the tag before a second Return saves.
bool ReturnGoesOnFromTags(bool suggestionsShown);

class TagFieldContainer : public QWidget {
  Q_OBJECT

 public:
  explicit TagFieldContainer(QWidget* parent = nullptr);
  ~TagFieldContainer() override;

  TokenField* TagField() const { return mField; }
  QToolButton* TagListButton() const { return mButton; }
  // Refills the field's tokens from the data file.
  void Populate();
  bool mTagListOpen = false;

  // Return in the field as an entry window takes it: the typed text (or the suggestion) becomes
  // tags; true when Return is to go on (see ReturnGoesOnFromTags).
  bool TakeReturn();

  // Tags were added, renamed or deleted: every open tag field but the one named refills.
  static void NotifyTagsChanged(const TagFieldContainer* except = nullptr);

  QSize sizeHint() const override { return {320, 25}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void TagListButton_Action();
  void paintButtonFace();

  TokenField* mField;
  QToolButton* mButton;
};
