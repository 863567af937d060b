// The program's date entry field: a short numeric date that starts at today, typed as people
// type dates (digits and separators, Tab to the next field), one-key shortcuts
// (+ = - t m h y r), two-digit years typed into the 2000s, and SafeDateValue, the value owners
// read: the date at 00:00:00 with a short year moved into the 2000s.
#pragma once

#include <QDateTime>
#include <QDateTimeEdit>
#include <initializer_list>
#include <optional>

#include "ui/controls/DateFieldRules.h"
#include "ui/controls/OpenableControl.h"

class QFontMetrics;

// The type of the inline editor's date field, in points.
constexpr int kInlineDatePointSize = 11;

// The widest date a numeric date format (numericDateFormat's) gives in that font: each
// section's widest value (day 1 to 31, month 1 to 12, year 1000 to 9999), "12/28/2026" or
// "28.12.2026" alike where digits are equally wide.
QString WidestDateText(const QString& format, const QFontMetrics& metrics);

class CustomDateControl : public QDateTimeEdit, public OpenableControl {
  Q_OBJECT

 public:
  explicit CustomDateControl(QWidget* parent = nullptr);

  // The shown date, with what the user has typed so far taken in.
  QDateTime DateValue() const;
  void setDateValue(const QDateTime& value);
  QDateTime SafeDateValue() const { return safeDateValue(DateValue()); }
  void SetFocus() { setFocus(Qt::OtherFocusReason); }

  // The width at which the field shows its format's widest date whole in its font, its frame,
  // drop-down button and the text's margins included.
  int LeastWidth() const;
  // The same for a field of the running locale in `font` (the register's date column keeps
  // room for the inline editor's field).
  static int LeastWidthIn(const QFont& font);

  // The rule of SafeDateValue on a value.
  static QDateTime safeDateValue(const QDateTime& value);

  // While a date is being typed its text is the field's own, not yet a date.
  QValidator::State validate(QString& text, int& pos) const override;

  // The typed text when it names no date (31/02/2026, 13/01/2025, 00/00/00) while the user is
  // in the field; its value stays the date it had. Left with Tab, a click elsewhere or Return,
  // the field beeps and shows that date again, so what it shows is what its owner reads.
  std::optional<QString> ImpossibleDateText() const;
  // For an owner that refuses to save while a date that does not exist is shown (and says
  // so): the field then keeps showing the text when left, until the user types a date or the
  // owner sets one, and Return goes on to the window.
  void setKeepsImpossibleText(bool keeps) { mKeepsImpossibleText = keeps; }
  // For an owner about to start a job from the date (a save, a reconciliation, a report, an
  // archive): true while the field shows a date. While it shows a typed text that names none,
  // says so, puts the focus back in the field and answers false: a field that only beeped
  // would hand on the date it had, today for a new one. Its owner keeps such a text
  // (setKeepsImpossibleText), or leaving the field would put that date back on show.
  bool ConfirmDateExists();
  // ConfirmDateExists over the fields in order: the first that shows no date refuses.
  static bool DatesExist(std::initializer_list<CustomDateControl*> fields);

 signals:
  void Open();
  void GotFocus();
  void LostFocus();
  // An owner sets *handled to take the key.
  void KeyDown(const QString& key, bool* handled);

 protected:
  void doOpen() override;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Tab and Shift+Tab go to the next and previous field; the separators move between the
  // date's sections.
  bool focusNextPrevChild(bool next) override;

  // Applies the shortcut held in mKey.
  void HandleKeyDown();

  QString mKey;

 private:
  // Writes a typed year of fewer than four digits as 2000 plus it and takes the text in.
  void commitTypedText();
  // Takes a date being typed in as the value; a date that does not exist beeps and stays as
  // typed. Does nothing when none is being typed.
  void commitTyping();
  // Shows a typed date that does not exist again over what the spin box wrote back.
  void keepImpossibleText();
  void showTyping();
  // Typing keys: digits, separators, Backspace while typing. True when the key was taken.
  bool typeKey(const QString& key);
  bool wholeTextSelected() const;
  void selectWholeText();

  // Puts the date back over a typed text that names none, with a beep. False when there was
  // nothing to put back.
  bool restoreImpossibleText();

  std::optional<DateFieldRules::TypedDate> mTyped;
  bool mKeepsImpossibleText = false;
};
