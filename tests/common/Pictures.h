// Picture makers: tests that write screenshots of windows for a person to look at and assert
// nothing. They run only in the `pictures` executable (scripts/pictures builds and runs it),
// never under make test; in the test executables their bodies are compiled, so they keep
// up with the code, but not registered.
#pragma once

#include <gtest/gtest.h>

#ifdef CW_PICTURES
#define CW_PICTURE(fixture, name) TEST_F(fixture, picture_##name)
#else
#define CW_PICTURE(fixture, name)                     \
  class fixture##_##name##_Picture : public fixture { \
    [[maybe_unused]] void TestBody() override;        \
  };                                                  \
  void fixture##_##name##_Picture::TestBody()
#endif
