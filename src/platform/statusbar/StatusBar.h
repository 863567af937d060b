// StatusBar: a bar of parts side by side, each a share of the bar's width with its own text,
// alignment and help tag (the tooltip while the pointer is over it). A part whose text needs
// less than its share lends the rest to a part that needs more; the blanks before a left text or
// after a right one give way before any letter (StatusBarRoom); a text still too long ends in
// "…", and its tooltip then shows it whole. A control laid over the bar's right end (KeepClearOf)
// takes its room from the parts. A left-aligned part whose text holds the link piece (a blank, the
// link word and " >", found without regard to case) shows that piece as an underlined link after
// the rest of the text, with a pointing hand over the part. A click on a part raises ClickedPart
// with its index.
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace Platform {

class StatusBar : public QWidget {
  Q_OBJECT

 public:
  enum Alignment { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };

  explicit StatusBar(QWidget* parent = nullptr);

  // Appends a part of that share of the bar's width, in percent.
  void AddPart(double widthPercent);
  void RemoveAll();
  int PartCount() const { return int(mParts.size()); }
  double PartWidth(int part) const;
  // The part's rectangle in the bar's coordinates; empty for no such part.
  QRect PartRect(int part) const;
  // While it is shown, the parts end before the control's left edge (a sibling laid over the
  // bar's right end), so it never covers their texts.
  void KeepClearOf(QWidget* control);
  // The width the parts share: the bar's, less what a shown control kept clear of covers.
  int PartsWidth() const;
  // The text of the part as painted: elided with "…" when it does not fit, the link piece kept
  // whole while the rest has room.
  QString ShownText(int part) const;
  // The tooltip over the part: its help tag, and before it the whole text when the part shows
  // it cut with "…", so every word stays in reach.
  QString ToolTipText(int part) const;
  // The part under x, or -1.
  int PartAt(int x) const;

  void SetText(const QString& text, int part, int alignment);
  // A job's report: it reads whole before the other parts' texts. `fewerWords`, when given, says
  // the same in fewer words, shown where the bar is too narrow for `text` (StatusBarRoom's
  // ReadableForm); Text and PlainText then answer the form shown.
  void SetReport(const QString& text, const QString& fewerWords, int part, int alignment);
  QString Text(int part) const;
  int TextAlignment(int part) const;
  void SetHelpTag(const QString& text, int part);
  QString HelpTag(int part) const;

  // The link piece searched for ("Customize" finds " Customize >") and the word shown for it.
  void SetLink(const QString& searchedWord, const QString& shownWord);
  void LinkColor(const QColor& color);
  // The part's text without its link piece, and whether it has one.
  QString PlainText(int part) const;
  bool HasLink(int part) const;

  bool ShowSeparators() const { return mShowSeparators; }
  void ShowSeparators(bool show);
  int Style = 0;
  int TextSize() const { return mTextSize; }
  void TextSize(int points);
  void BackgroundColor(const QColor& color);
  void TextColor(const QColor& color);

  // Raises Open, once: the window that holds the bar calls it when it opens; otherwise the first
  // show does.
  void RunOpen();

 signals:
  // Once, when the bar opens.
  void Open();
  void ClickedPart(int part);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Part {
    double width = 0;
    QString text;
    int alignment = AlignLeft;
    QString helpTag;
    QString fewerWords;
    bool report = false;
  };
  // The report part's form the bar shows now and whether the others give way to it.
  struct Reading {
    int part = -1;
    bool fewer = false;
    bool othersGiveWay = false;
  };
  Reading reading() const;
  int neededWidth(const QString& plain, int alignment, bool link, bool letters) const;
  // Where the link piece starts in the part's text, or -1.
  int linkStart(int part) const;
  QFont textFont() const;
  // The width the part's whole text takes, insets included; with `letters`, without the blanks
  // at its outer end.
  int neededWidth(int part, bool letters) const;
  // The parts' left edges and widths, the lent room given out.
  QList<QRect> layoutParts() const;
  // The part's text and link as painted in a rectangle of that width.
  struct Shown {
    QString plain;
    QString link;  // empty without a link, or when it had to give way
  };
  Shown shownIn(int part, int width) const;
  QPointer<QWidget> mClearOf;

  QList<Part> mParts;
  QString mLinkWord;
  QString mLinkShown;
  QColor mLinkColor = QColor(0, 0, 255);
  QColor mBackground;
  QColor mTextColor;
  bool mShowSeparators = true;
  int mTextSize = 12;
  bool mOpened = false;
};

}  // namespace Platform
