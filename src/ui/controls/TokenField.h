// The token-entry field's offer of tokens: each token has a key (its tag), the text it shows
// and matches, and a colour. Only the list of tokens offered for completion is here; the
// entry of tokens belongs to the tag field built on it.
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

class TokenClass {
 public:
  // "<" and ">" are removed from the tag and the text.
  TokenClass(const QString& tag, const QString& text, const QColor& color);

  QString tag;
  QString myText;
  QColor myColor;
};

class TokenField : public QWidget {
  Q_OBJECT

 public:
  explicit TokenField(QWidget* parent = nullptr) : QWidget(parent) {}

  // False for no token and for a tag already offered; otherwise offers the token.
  bool AddAvailableToken(std::shared_ptr<TokenClass> token);
  void ClearAvailableTokens();

  const QList<std::shared_ptr<TokenClass>>& availableTokens() const { return mAvailable; }
  std::shared_ptr<TokenClass> availableToken(const QString& tag) const {
    return mAvailableByTag.value(tag);
  }

 private:
  QList<std::shared_ptr<TokenClass>> mAvailable;
  QHash<QString, std::shared_ptr<TokenClass>> mAvailableByTag;
};
