// The entry form tests' fixture: a new data file opened as the application's file, default
// preferences, helpers that add rows and read them back, and the keyboard on a shown editor.
#pragma once

#include <QVariant>
#include <QVariantList>
#include <Qt>
#include <memory>

#include "DataFileTest.h"

class QWidget;
class TransactionContainer;

namespace FormTest {

class FormTest : public UiTest::DataFileTest {
 protected:
  FormTest() : DataFileTest(QStringLiteral("entries.cwd")) {}
  void SetUp() override;

  qint64 account(const QString& name, const QString& currency = QStringLiteral("USD"));
  qint64 category(const QString& name);
  qint64 payee(const QString& name);
  qint64 tag(const QString& name);
  void setCurrencyRate(const QString& code, double rate);

  // The keyboard as a person uses it on a shown editor.
  // Shows the editor's window and waits for its first focus.
  static void open(QWidget& window, TransactionContainer* editor);
  static QWidget* focused();
  // Whether the focus is in the control (or its proxy).
  static bool in(QWidget* control);
  static void type(const QString& text);
  static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
};

}  // namespace FormTest
