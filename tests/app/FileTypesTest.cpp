// The application's file types.
#include <gtest/gtest.h>

#include "app/FileTypes.h"

namespace {

TEST(FileTypesTest, typesRegisterOnceInTheirOrderWithTheirExtensions) {
  MainFileTypes::_Initialize();
  // The second call is deliberate: initializing again must not register the types twice.
  MainFileTypes::_Initialize();
  QStringList names;
  for (const FileType* t : MainFileTypes::Registered()) names << t->Name;
  // All() is the registered names joined with semicolons, so this comparison checks both the order
  // and the absence of duplicates.
  EXPECT_EQ(names.join(QLatin1Char(';')), MainFileTypes::All());
  // Each type is one shared object, which is what lets ByName below be compared by address.
  EXPECT_EQ(&MainFileTypes::CoinwickData(), &MainFileTypes::CoinwickData());
  EXPECT_EQ(MainFileTypes::ByName(QStringLiteral("CSV")), &MainFileTypes::CSV());

  EXPECT_EQ(MainFileTypes::CoinwickData().Extension(), QStringLiteral(".cwd"));
  EXPECT_EQ(MainFileTypes::CoinwickBackup().Extension(), QStringLiteral(".cwb"));
  EXPECT_EQ(MainFileTypes::QIF().Extension(), QStringLiteral(".qif"));
  EXPECT_EQ(MainFileTypes::OFX().Extension(), QStringLiteral(".ofx"));
  EXPECT_EQ(MainFileTypes::CSV().Extension(), QStringLiteral(".csv"));
  EXPECT_EQ(QString(MainFileTypes::QIF()), QStringLiteral("QIF/QMTF"));
  // The filter lists every extension in lower and upper case, whereas Extension() answers just the
  // first one, ".qif".
  EXPECT_EQ(MainFileTypes::QIF().Filter(), QStringLiteral("QIF/QMTF (*.qif *.qmtf *.QIF *.QMTF)"));
  EXPECT_EQ(MainFileTypes::Any().UTI, QStringLiteral("public.data"));
  EXPECT_EQ(MainFileTypes::CSV().ConformsTo, QStringLiteral(", public.data"));
}

TEST(FileTypesTest, namesMatchTheirTypes) {
  // Matching ignores case, so "Home.CWD" fits the .cwd type.
  EXPECT_TRUE(MainFileTypes::CoinwickData().Matches(QStringLiteral("Home.CWD")));
  EXPECT_TRUE(MainFileTypes::QIF().Matches(QStringLiteral("bank.qmtf")));
  EXPECT_FALSE(MainFileTypes::CoinwickBackup().Matches(QStringLiteral("Home.cwd")));
  EXPECT_TRUE(MainFileTypes::Any().Matches(QStringLiteral("picture.jpeg")));
  // Any accepts a name without an extension, so it cannot depend on finding a dot.
  EXPECT_TRUE(MainFileTypes::Any().Matches(QStringLiteral("no-extension")));
}

}  // namespace
