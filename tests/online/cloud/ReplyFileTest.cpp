// A service reply read from its file a piece at a time: the Base64 members decoded into files
// (line breaks raw or escaped, "\/" for "/"), the other members kept with long texts cut, and a
// reply that is no single JSON object, or whose data passes the limit, told apart.
#include <gtest/gtest.h>

#include <QFile>

#include "TestSupport.h"
#include "online/cloud/ReplyFile.h"

namespace {

class ReplyFileTest : public TestSupport::IsolatedTest {
 protected:
  CWCloud::ReplyFile read(const QByteArray& text, qint64 limit = 1000) {
    const QString path = tempPath(QStringLiteral("reply"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    return CWCloud::ReadReplyFile(path, {QStringLiteral("data")}, temp->path(), limit);
  }
  static QByteArray bytes(const CWCloud::ReplyFile& r) {
    QFile f(r.decoded.value(QStringLiteral("data")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
  }
};

TEST_F(ReplyFileTest, base64MembersAreDecodedToFilesAndTheRestKept) {
  // "Hello?>" is SGVsbG8/Pg== in Base64: its "/" written as JSON may escape it.
  const auto r = read(R"( { "result" : "ok\n\u00e9", "data":"SGVs\r\nbG8\/Pg==", "n": 42,
                          "nested": {"a": ["}", {"b": 1}]}, "flag": true } )");
  ASSERT_TRUE(r.isObject);
  EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
  EXPECT_EQ(bytes(r), QByteArray("Hello?>"));
  EXPECT_EQ(r.members.value("result").toString(), QString::fromUtf8("ok\n\xc3\xa9"));
  EXPECT_EQ(r.members.value("n").toInteger(), 42);
  EXPECT_TRUE(r.members.value("flag").toBool());
  EXPECT_TRUE(r.members.contains("nested"));
  EXPECT_FALSE(r.members.contains("data"));

  // A long text is cut; an empty Base64 member is an empty file.
  const auto longText = read("{\"result\":\"" + QByteArray(200000, 'y') + "\",\"data\":\"\"}");
  ASSERT_TRUE(longText.isObject);
  EXPECT_EQ(longText.members.value("result").toString().size(), CWCloud::kMaxReplyText);
  EXPECT_EQ(bytes(longText), QByteArray());
}

TEST_F(ReplyFileTest, repliesThatAreNoObjectOrPassTheLimitAreToldApart) {
  for (const QByteArray& text :
       {QByteArray("Sync Already In Progress"), QByteArray("<html>\n</html>"),
        QByteArray(R"({"result":"ok"} trailing)"), QByteArray(R"({"result":"ok")"),
        QByteArray(R"({"result":"a)" "\n" R"(b"})"), QByteArray(R"({"n": 12ab})"),
        QByteArray("[1, 2]"), QByteArray(R"({"result" "ok"})")}) {
    const auto r = read(text);
    EXPECT_FALSE(r.isObject) << text.constData();
    EXPECT_TRUE(r.error.isEmpty()) << text.constData();
    EXPECT_EQ(r.start, QString::fromUtf8(text));
  }
  // 1,000 bytes decode; 1,001 are over the limit. Damaged Base64 is refused.
  const auto atLimit = read("{\"data\":\"" + QByteArray(1000, 'a').toBase64() + "\"}");
  EXPECT_TRUE(atLimit.error.isEmpty()) << atLimit.error.toStdString();
  EXPECT_EQ(bytes(atLimit), QByteArray(1000, 'a'));
  const auto over = read("{\"data\":\"" + QByteArray(1001, 'a').toBase64() + "\"}");
  EXPECT_FALSE(over.error.isEmpty());
  const auto damaged = read(R"({"data":"SGV*bG8="})");
  EXPECT_FALSE(damaged.error.isEmpty());
}

}  // namespace
