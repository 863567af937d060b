// Labels that decorate their text the same way in every window: a note's leading "*", the
// "..." of work in progress, the ":" of a field caption, and names from the data file shown
// exactly as stored. All show plain text, never markup, since their texts may come from the
// data file.
#pragma once

#include <QLabel>

#include "ui/controls/OpenableControl.h"

class DecoratedLabel : public QLabel, public OpenableControl {
  Q_OBJECT

 public:
  explicit DecoratedLabel(const QString& text = {}, QWidget* parent = nullptr);
  // Shows the text with the class's decoration; the plain setText shows it undecorated.
  virtual void SetText(const QString& text);

 signals:
  void Open();

 protected:
  virtual QString decorate(const QString& text) const = 0;
  void doOpen() override;
  void showEvent(QShowEvent* event) override;
};

// "*" in front of the text.
class NoteLabel : public DecoratedLabel {
  Q_OBJECT

 public:
  using DecoratedLabel::DecoratedLabel;

 protected:
  QString decorate(const QString& text) const override;
};

// "..." after the text.
class DotsLabel : public DecoratedLabel {
  Q_OBJECT

 public:
  using DecoratedLabel::DecoratedLabel;

 protected:
  QString decorate(const QString& text) const override;
};

// ":" after the text.
class ColonLabel : public DecoratedLabel {
  Q_OBJECT

 public:
  using DecoratedLabel::DecoratedLabel;

 protected:
  QString decorate(const QString& text) const override;
};

// A name from the data file, every "&" shown as itself. A plain-text label without a buddy
// shows "&" literally, so the text is kept as it is; doubling it would show "&&". A name on one
// line wider than the label ends in "…" (its text stays whole).
class AmpersandSafeLabel : public DecoratedLabel {
  Q_OBJECT

 public:
  using DecoratedLabel::DecoratedLabel;
  // The text as drawn: the whole text, or its start and "…".
  QString ShownText() const;

 protected:
  QString decorate(const QString& text) const override;
  void paintEvent(QPaintEvent* event) override;
};
