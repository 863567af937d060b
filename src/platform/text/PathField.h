// A read-only field that shows a folder or file path: a path too long for the field keeps its
// start and its last part, with "…" where the middle was, and the whole path is its tool tip.
// The field's text stays the whole path, for whoever reads it back.
#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

class QFontMetrics;

namespace Platform {

// The path as it fits in width, each text's width given by measure: the path itself when it
// fits; else its start, "…" and its last part (the last folder or the file name, with the
// separator before it) whole; a last part too long for that is cut in its own middle.
QString ElidePath(const QString& path, int width, const std::function<int(const QString&)>& measure);
QString ElidePath(const QString& path, int width, const QFontMetrics& metrics);

class PathField : public QLineEdit {
  Q_OBJECT

 public:
  explicit PathField(QWidget* parent = nullptr);

  // What the field shows of its text at its present width and font.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QRect textRect() const;
  void updateToolTip();
};

}  // namespace Platform
