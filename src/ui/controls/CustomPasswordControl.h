// The program's password entry: a masked text field in one bordered box with an eye button at
// its right end that shows or hides what was typed.
#pragma once

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

class CustomPasswordControl : public QWidget {
  Q_OBJECT

 public:
  explicit CustomPasswordControl(QWidget* parent = nullptr);

  QString Text() const { return mField->text(); }
  void setText(const QString& text) { mField->setText(text); }
  QString Hint() const { return mField->placeholderText(); }
  void setHint(const QString& hint) { mField->setPlaceholderText(hint); }
  // Puts the keyboard focus into the field.
  void SetFocus() { mField->setFocus(Qt::OtherFocusReason); }

  QLineEdit* PasswordField() const { return mField; }
  QToolButton* ShowButton() const { return mShowButton; }
  bool isMasked() const { return mField->echoMode() == QLineEdit::Password; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowButton_Action();
  QColor backgroundColor() const;

  QLineEdit* mField;
  QToolButton* mShowButton;
};
