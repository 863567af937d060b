// The report text's OFX log, masked secrets and line endings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "AppTestSupport.h"
#include "app/ErrorReporting.h"
#include "platform/services/RuntimeException.h"

namespace {

using namespace ErrorReporting;

class ErrorReportingTest : public AppTest::AppFixture {};

TEST_F(ErrorReportingTest, aReportAboutOfxCarriesTheLogWithoutNulsOrSecrets) {
  const QString log = tempPath("log");
  // USERPASS has no closing tag, so its value runs to the line break, while USERKEY is closed.
  // Both forms have to be masked.
  QByteArray contents(
      "<SIGNONMSGSRQV1><SONRQ><USERID>jane<USERPASS>hunter2\r\n"
      "<USERKEY>k3y</USERKEY>");
  // The NUL is appended separately because constructing a QByteArray from a literal stops at the
  // first NUL, which would drop everything after it.
  contents.append('\0');
  contents.append("<ORG>Bank");
  writeFile(QDir(log).filePath("ofxlog.txt"), contents);
  // Only the method name contains "Ofx" here; the message does not. That is enough for the log to
  // be attached.
  const QString report =
      BuildReport("Bad reply", 0, "ImportExport.OfxImport.GetStatement", "25.0.14", "Linux");
  const QString full = WithOfxLog(report, log);
  // Fatal, because the slice below is the appended log only if the report is an unchanged prefix.
  ASSERT_TRUE(full.startsWith(report));
  const QString appended = full.mid(report.size());
  EXPECT_TRUE(appended.startsWith(QStringLiteral("<SIGNONMSGSRQV1>")));
  EXPECT_FALSE(appended.contains(QChar(0)));
  EXPECT_FALSE(appended.contains(QStringLiteral("hunter2")));
  EXPECT_FALSE(appended.contains(QStringLiteral("k3y")));
  EXPECT_TRUE(appended.contains(QStringLiteral("<USERPASS>***")));
  // The user name and the bank stay readable; masking covers the password and key values only. ORG
  // also shows that the text after the NUL is kept.
  EXPECT_TRUE(appended.contains(QStringLiteral("<USERID>jane")));
  EXPECT_TRUE(appended.contains(QStringLiteral("<ORG>Bank")));

  // No "ofx" anywhere, or no log: the report stays as it is.
  const QString other =
      BuildReport("Error copying database file", 5, "Data.MakeBackup", "25.0.14", "Linux");
  EXPECT_EQ(WithOfxLog(other, log), other);
  // The folder was never created: a missing log is a normal case and leaves the report unchanged,
  // unlike a log that exists but cannot be read, which throws.
  EXPECT_EQ(WithOfxLog(report, tempPath("empty")), report);
}

TEST_F(ErrorReportingTest, aLogThatCannotBeReadIsAFailureOfItsOwn) {
  const QString log = tempPath("log");
  QDir().mkpath(QDir(log).filePath("ofxlog.txt"));  // a folder where the file should be
  EXPECT_THROW(WithOfxLog(QStringLiteral("OFX"), log), Platform::RuntimeException);
}

TEST_F(ErrorReportingTest, secretsAreMaskedInMessagesToo) {
  EXPECT_EQ(RedactCredentials(QStringLiteral("<NEWUSERPASS>abc</NEWUSERPASS>")),
            QStringLiteral("<NEWUSERPASS>***</NEWUSERPASS>"));
  // Spaces and mixed case inside the tag do not prevent the match, and the tag is given back as
  // written. The unclosed value ends at the newline, so the following <X> survives.
  EXPECT_EQ(RedactCredentials(QStringLiteral("< usERpass >abc\n<X>")),
            QStringLiteral("< usERpass >***\n<X>"));
  // The database key in an SQL statement counts as a secret too; the quotes around it are kept.
  EXPECT_EQ(RedactCredentials(QStringLiteral("PRAGMA key = 'pw'")),
            QStringLiteral("PRAGMA key = '***'"));
  EXPECT_EQ(RedactCredentials(QStringLiteral("plain text")), QStringLiteral("plain text"));
}

TEST_F(ErrorReportingTest, reportLinesAndMessageLine) {
  // A line break in the message passes through as it is, a negative code is printed in
  // parentheses, and an empty method still leaves the "Stack:" label with its two trailing spaces.
  const QString report = BuildReport("two\nlines", -1, QString(), "25.0.14", "Linux");
  EXPECT_EQ(report, QStringLiteral("Error report\nVersion:  25.0.14\nOS:  Linux\n"
                                   "Error:  two\nlines (-1)\nStack:  "));
  EXPECT_EQ(MessageLine(QStringLiteral("m"), 0), QStringLiteral("m (0)"));
  // A CR LF pair must become one line break, not two, and a lone CR becomes one as well:
  // "a\r\nb\rc" gives "a\nb\nc".
  EXPECT_EQ(WithPlatformLineEndings(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a\nb\nc\nd"));
}

// What a data file's own schema was refused reads in the program's words, whatever statement
// met it; every other failure keeps its own text.
TEST_F(ErrorReportingTest, aRefusedUseOfTheFilesSchemaIsSaidInTheProgramsWords) {
  // The pairs mark the boundary: the same SQLite wording counts as a refusal for cw_exact_sum but
  // not for soundex, and for cw_currency_part but not for substr. "unsafe use of" a virtual table
  // counts although no cw_ name appears in it.
  const struct {
    const char* message;
    bool refused;
  } cases[] = {
      {"Error selecting record(s):\nunsafe use of cw_currency_sum()\nSELECT 1", true},
      {"Error inserting record:\nunsafe use of virtual table \"v\"", true},
      {"Error executing SQL:\nwrong number of arguments to function cw_currency_part()\nINSERT",
       true},
      {"Error selecting record(s):\nno such function: cw_exact_sum\nSELECT ID FROM Accounts", true},
      {"Error selecting record(s):\nno such function: cw_name_key", true},
      {"Error selecting record(s):\nno such function: soundex", false},
      {"The data file's own view \u201CA\u201D calls the program's function cw_exact_sum().", true},
      {"Error selecting record(s):\nwrong number of arguments to function substr()", false},
      {"Error selecting record(s):\nno such table: Kept", false},
      {"The data file cannot be read:\nfile is not a database", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const std::optional<QString> words = RefusedSchemaUseText(QString::fromUtf8(c.message));
    ASSERT_EQ(words.has_value(), c.refused);
    if (words) {
      EXPECT_TRUE(words->contains(QStringLiteral("does not allow")));
      EXPECT_TRUE(words->endsWith(QStringLiteral("Nothing was changed.")));
      // The input may name an internal function, but the text shown to the user must not repeat
      // it.
      EXPECT_FALSE(words->contains(QStringLiteral("cw_")));
    }
  }
}

}  // namespace
