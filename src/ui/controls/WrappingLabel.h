// A plain-text label that shows its whole text within its width: lines break at a blank where
// one falls in reach and anywhere else where none does, so a host name or a file name longer
// than the label is read whole on as many lines as it needs, never cut.
#pragma once

#include <QFont>
#include <QLabel>
#include <QStringList>

// The text laid out within `width` pixels in `font`: at word boundaries, or anywhere inside a
// word wider than the width; a line break in the text starts a line. Blanks at a break go.
QStringList WrappedLines(const QString& text, const QFont& font, int width);

class WrappingLabel : public QLabel {
  Q_OBJECT

 public:
  explicit WrappingLabel(const QString& text = {}, QWidget* parent = nullptr);

  // The lines the label shows at its width.
  QStringList Lines() const;
  // The height its text needs at this width.
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override { return true; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};
