// The writer processes of the kill-safety tests: each prints "go" just before its job and
// "done" when it finished, and the tests kill it (SIGKILL) at points of the job.
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace TestSupport {

// Runs the writer; kills it `delayUs` after it said "go", or lets it finish when negative.
// Answers the time from "go" to the end, in microseconds.
inline qint64 runWriter(const QString& program, const QStringList& args, qint64 delayUs) {
  QProcess writer;
  writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  writer.start(program, args);
  EXPECT_TRUE(writer.waitForStarted(10000));
  QByteArray out;
  while (!out.contains("go\n") && writer.waitForReadyRead(30000)) out += writer.readAll();
  EXPECT_TRUE(out.contains("go\n")) << out.constData();
  QElapsedTimer clock;
  clock.start();
  if (delayUs >= 0) {
    QThread::usleep(quint64(delayUs));
    writer.kill();
  }
  EXPECT_TRUE(writer.waitForFinished(120000));
  const qint64 elapsed = clock.nsecsElapsed() / 1000;
  if (delayUs < 0) {
    out += writer.readAll();
    EXPECT_EQ(writer.exitCode(), 0);
    EXPECT_TRUE(out.contains("done\n"));
  }
  return elapsed;
}

}  // namespace TestSupport
