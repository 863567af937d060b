// The payee table of an import run: names folded as the data layer's look-ups fold them, the
// first payee of a name winning, and a payee added by the run found by the next look-up.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/PayeeNames.h"

namespace {

class PayeeNamesTest : public DataTest::DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    db = makeSchemaFile(QStringLiteral("p.cwd"));
  }
  std::unique_ptr<Data::CWDatabase> db;
};

TEST_F(PayeeNamesTest, findsAsTheDataLayerFindsAndKeepsWhatItAdds) {
  const qint64 first = DataTest::insertRow(*db, "Payees", {{"Name", "Café Central"}});
  DataTest::insertRow(*db, "Payees", {{"Name", "CAFÉ CENTRAL"}});
  Data::PayeeNames names(*db);
  for (const char* name : {"café central", "CAFÉ CENTRAL", "Café Central"}) {
    EXPECT_EQ(names.find(QString::fromUtf8(name)), first) << name;
    EXPECT_EQ(names.find(QString::fromUtf8(name)), db->GetPayeeID(QString::fromUtf8(name))) << name;
  }
  EXPECT_EQ(names.find(QStringLiteral("Corner Shop")), -1);

  const qint64 added = names.findOrAdd(QStringLiteral("Corner Shop"));
  EXPECT_TRUE(names.added());
  EXPECT_EQ(db->GetPayeeName(added), QStringLiteral("Corner Shop"));
  EXPECT_EQ(names.findOrAdd(QStringLiteral("CORNER SHOP")), added);
  EXPECT_FALSE(names.added());
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Payees")).toInt(), 3);
}

}  // namespace
