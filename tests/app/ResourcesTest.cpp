// The pictures by name and the cash-register sound.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "AppTestSupport.h"
#include "app/Resources.h"
#include "data/preferences/Preferences.h"
#include "platform/sound/Sound.h"

namespace {

class ResourcesTest : public AppTest::AppFixture {};

TEST_F(ResourcesTest, everyPictureLoadsAtItsSizeAndIsKept) {
  struct Picture {
    QPixmap (*getter)();
    int width, height;
  };
  const Picture pictures[] = {
      {CheckLandscape_24, 24, 24},
      {CheckPortrait_24, 24, 24},
      {reports16, 16, 16},
      {credit16, 16, 16},
      {bank16, 16, 16},
      {cash16, 16, 16},
      {investments16, 16, 16},
      {loan16, 16, 16},
      {otherasset, 16, 16},
      {otherliability, 16, 16},
      {closed16, 16, 16},
      {accounts16, 16, 16},
      {star16, 16, 16},
      {allaccounts1x, 16, 16},
      {folder16, 16, 16},
      {DownArrow20x201x, 20, 20},
      {paperclip20x20, 20, 20},
      {reminder_20, 20, 20},
      {checkmark_16, 16, 16},
      {rightarrow16, 16, 16},
      {app_icon_48, 48, 48},
      {save16, 16, 16},
      {cloud16, 16, 16},
      {open16, 16, 16},
      {tools16, 16, 16},
      {gear16, 16, 16},
      {help16, 16, 16},
      {sync16, 16, 16},
      {logocolor1x, 230, 60},
      {logo1x, 166, 60},
  };
  for (const Picture& p : pictures) {
    const QPixmap first = p.getter();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.deviceIndependentSize().toSize(), QSize(p.width, p.height));
    EXPECT_EQ(p.getter().cacheKey(), first.cacheKey());
  }
  EXPECT_TRUE(Pictures::Load(QStringLiteral("no_such_picture")).isNull());
}

TEST_F(ResourcesTest, theSoundPlaysOnlyWhenSoundsAreOnAndNeverReports) {
  // The test's own folder holds no sound module: the program's path plays nothing and says
  // nothing, as where the module is missing.
  Preferences::PlaySounds = true;
  a().PlayCashRegisterSound();
  EXPECT_EQ(Platform::Sound::CurrentState(), Platform::Sound::State::None);
  const QString file = CashRegisterFile();
  ASSERT_TRUE(file.endsWith(QStringLiteral("CashRegister.wav")));
  EXPECT_EQ(CashRegisterFile(), file);
  const QTemporaryDir empty;
  EXPECT_FALSE(Platform::Sound::PlayFrom(empty.path(), file));
  EXPECT_EQ(Platform::Sound::CurrentState(), Platform::Sound::State::None);

  // Through the module built beside the program.
  EXPECT_FALSE(Platform::Sound::PlayFrom(QStringLiteral(CW_SOUND_MODULE_DIR), QString()));
  EXPECT_EQ(Platform::Sound::CurrentState(), Platform::Sound::State::None);
  ASSERT_TRUE(Platform::Sound::PlayFrom(QStringLiteral(CW_SOUND_MODULE_DIR), file));
  // Again while it may still play: restarted, not doubled.
  ASSERT_TRUE(Platform::Sound::PlayFrom(QStringLiteral(CW_SOUND_MODULE_DIR), file));
  for (const auto& asked : prompts->asked) ADD_FAILURE() << "asked: " << asked.text.toStdString();
  // The sample loads on a thread of its own: the run ends only once it has, so the loader never
  // outlives the application object it reports to.
  EXPECT_TRUE(QTest::qWaitFor([] {
    const Platform::Sound::State s = Platform::Sound::CurrentState();
    return s == Platform::Sound::State::Ready || s == Platform::Sound::State::Failed;
  }, 20000));
  Platform::Sound::Stop();
}

}  // namespace
