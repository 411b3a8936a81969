#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

namespace {

struct Clock {
  double now = 0;
  double realNow = 0;
  float delta = 0;
  float realDelta = 0;
  float scale = 1;
  float fixedStep = 0.02f;
  int targetFrameRate = 60;
  uint64_t frame = 0;
  bool inFixed = false;
  double fixedNow = 0; // game time reached by the physics steps
};

Clock clock;

} // namespace

double Time::Now() { return clock.inFixed ? clock.fixedNow : clock.now; }
float Time::Delta() { return clock.inFixed ? clock.fixedStep : clock.delta; }
double Time::RealNow() { return clock.realNow; }
float Time::RealDelta() { return clock.realDelta; }
float Time::Scale() { return clock.scale; }
void Time::SetScale(float scale) { clock.scale = std::max(0.f, scale); }
float Time::FixedStep() { return clock.fixedStep; }
void Time::SetFixedStep(float seconds) { clock.fixedStep = std::max(0.0001f, seconds); }
int Time::TargetFrameRate() { return clock.targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { clock.targetFrameRate = framesPerSecond; }
uint64_t Time::FrameCount() { return clock.frame; }
bool Time::InFixedStep() { return clock.inFixed; }

void Time::Reset() { clock = Clock{}; }

void Time::BeginFrame(double realSeconds) {
  // A long stall (a debugger, a slow disk) must not make the game jump ahead by seconds.
  const double capped = std::min(realSeconds, 1.0 / 3.0);
  ++clock.frame;
  clock.realDelta = static_cast<float>(realSeconds);
  clock.realNow += realSeconds;
  // The clock adds the exact length, not the float handed to game code: summing floats drifts
  // by a frame's worth over a long headless run.
  const double scaled = capped * clock.scale;
  clock.delta = static_cast<float>(scaled);
  clock.now += scaled;
}

void Time::SetInFixedStep(bool inside) { clock.inFixed = inside; }
void Time::AdvanceFixed(double gameSeconds) { clock.fixedNow += gameSeconds; }

} // namespace eng
