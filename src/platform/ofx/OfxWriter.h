// Writes OFX markup: the header of OFX 1.x SGML or 2.x XML, aggregates and leaves. Texts are
// escaped (&, <, >) and refused when they hold control characters, so no value can add or
// close an element; money goes out in the C locale ("1234.56") whatever the user's format.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "platform/currency/Currency.h"

namespace Ofx {

// "-1234.5" as "-1234.50": "-", the whole units without grouping, "." and two decimals, then
// the third and fourth where they are not zero.
QString moneyText(Platform::Currency amount);

class Writer {
 public:
  enum class Form { Sgml, Xml };
  // version: "102", "103" for SGML, "200", "211" for XML.
  Writer(Form form, QStringView version);

  void open(QStringView tag);
  void close(QStringView tag);
  // False, writing nothing and marking the writer failed, for a text with a control
  // character (line breaks and tabs included).
  bool leaf(QStringView tag, QStringView text);
  void money(QStringView tag, Platform::Currency amount);

  bool ok() const { return mOk; }
  const QString& text() const { return mText; }
  // The text as the header declares it: UTF-8.
  QByteArray bytes() const { return mText.toUtf8(); }

 private:
  Form mForm;
  QString mText;
  bool mOk = true;
};

}  // namespace Ofx
