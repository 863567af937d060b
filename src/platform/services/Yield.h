// "Yield to background tasks" inside long loops: lets timers, paint and network events run,
// never user input, so a long job on the main thread keeps the window alive.
#pragma once

namespace Platform {

void yieldToBackground();
// Yields every `every` calls; cheap enough to call once per row.
class Yielder {
 public:
  explicit Yielder(int every = 200) : mEvery(every) {}
  void step() {
    if (++mCount >= mEvery) {
      mCount = 0;
      yieldToBackground();
    }
  }

 private:
  int mEvery;
  int mCount = 0;
};

void beep();

}  // namespace Platform
