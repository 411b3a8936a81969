/*
 * Keeps the game's clock and time scale, and reads the time from a web server on request. Tick
 * runs once at creation and then at every update: it applies the held scale, refreshes the clock,
 * counts down a slow motion and feeds the frame-rate meter. SetRunSpeed and SetPause change the
 * engine at once and also the held scale, because Tick would otherwise undo them on the next
 * frame. GetNetTime stands apart from this state and turns each failure it detects into a
 * NetTimeError.
 */
#include "game/services/TimeManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Loader.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/platform/Http.h"
#include "engine/platform/WallClock.h"
#include "engine/tween/Sequence.h"
#include "game/services/NetTimeSettings.h"

#include <array>
#include <ctime>
#include <memory>

ENG_REGISTER_COMPONENT(ZK_TimeManager);

namespace {

// Starts at Sunday because the index is compared with the C encoding of a weekday, where Sunday is
// 0.
constexpr std::array<std::string_view, 7> DayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The number in text[at, at + digits), or -1 unless every one of them is a digit.
int Digits(std::string_view text, size_t at, size_t digits) {
  // The caller must make sure the range lies inside the text; ParseHttpDate checks the length
  // first.
  int value = 0;
  for (size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9')
      return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The index of a name in a list, or -1.
template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name)
      return static_cast<int>(i);
  return -1;
}

// Uses the offset in force at that very moment, daylight saving included: with an offset of 3600
// seconds, 12:00 UTC becomes 13:00.
std::chrono::local_seconds ToLocal(std::chrono::sys_seconds utc) {
  const std::time_t seconds = static_cast<std::time_t>(utc.time_since_epoch().count());
  std::tm local{};
  localtime_r(&seconds, &local);
  return std::chrono::local_seconds(utc.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

} // namespace

void ZK_TimeManager::Reflect(eng::Fields& fields) { fields.Field("updateInterval", updateInterval); }

void ZK_TimeManager::OnAwaken() {
  _currentTimeScale = 1;
  timeleft = updateInterval;
  Tick();
  // Read after Tick has applied a scale of 1, so this, not a scale left from before, is what
  // SetPause(false) brings back.
  _startTimeScale = eng::Time::Scale();
  _physicDelta = eng::Time::FixedStep();
}

void ZK_TimeManager::Update() { Tick(); }

void ZK_TimeManager::Tick() {
  eng::Time::SetScale(_currentTimeScale);

  // The countdown starts at zero, so the first Tick reads the clock at once. It runs on real time
  // and therefore goes on during a pause.
  if (_unscaledSecondsTimerValue <= 0) {
    _now = eng::WallClock::Now();
    _nowUnixSeconds = std::chrono::duration_cast<std::chrono::seconds>(_now.time_since_epoch()).count();
    _unscaledSecondsTimerValue = 1;
  } else {
    _unscaledSecondsTimerValue -= eng::Time::RealDelta();
  }

  if (_slowMoTimer > 0) {
    _slowMoTimer -= eng::Time::RealDelta();
    // The step returns to its creation value along with the scale. The scale of 1 lasts for this
    // frame; the next Tick applies the held one again.
    if (_slowMoTimer <= 0) {
      eng::Time::SetScale(1);
      eng::Time::SetFixedStep(_physicDelta);
    }
  }

  // A frame of no game time (paused, or the very first) says nothing about the frame rate, and
  // dividing by it would leave the meter at infinity or NaN for a whole window.
  const float delta = eng::Time::Delta();
  if (delta <= 0)
    return;
  timeleft -= delta;
  // Delta is game time, so dividing the scale by it gives the real rate: at scale 0.5 a real frame
  // of 20 ms has a delta of 0.01, and 0.5 / 0.01 is 50.
  accum += eng::Time::Scale() / delta;
  ++frames;
  if (timeleft <= 0) {
    _currentFps = accum / static_cast<float>(frames);
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
  }
}

void ZK_TimeManager::OnApplicationPause(bool paused) {
  if (!paused)
    _now = eng::WallClock::Now();
}

void ZK_TimeManager::SetRunSpeed(float v) {
  _currentTimeScale = v;
  eng::Time::SetScale(v);
  // Worked out from the step at creation, so repeated calls don't compound: 0.02 at speed 2 gives
  // 0.04, still 50 steps per real second.
  eng::Time::SetFixedStep(_physicDelta * v);
}

void ZK_TimeManager::SetPause(bool pause) {
  eng::Time::SetScale(pause ? 0 : _startTimeScale);
  eng::Time::SetFixedStep(_physicDelta);
  // Holds the new scale for the coming frames. The slow-motion timer must be cleared too, or its
  // end in Tick would set the scale to 1 in the middle of a pause.
  _currentTimeScale = eng::Time::Scale();
  _slowMoTimer = 0;
}

void ZK_TimeManager::SlowMo(float time, float timeScale) {
  // A slow motion started at scale 0 would set the game moving again during a pause.
  if (timeScale <= 0 || eng::Time::Scale() <= 0)
    return;
  _slowMoTimer = time;
  eng::Time::SetScale(timeScale);
  eng::Time::SetFixedStep(_physicDelta * timeScale);
}

void ZK_TimeManager::ScaledTweenDelay(float time, std::function<void()> action) {
  eng::Sequence::Create().AppendInterval(time).OnComplete(std::move(action));
}

void ZK_TimeManager::UnscaledTweenDelay(float time, std::function<void()> action) {
  eng::Sequence::Create().AppendInterval(time).SetClock(eng::TweenClock::Real).OnComplete(std::move(action));
}

std::optional<std::chrono::sys_seconds> ZK_TimeManager::ParseHttpDate(std::string_view text) {
  // "Sun, 06 Nov 1994 08:49:37 GMT": every character has its place.
  constexpr std::string_view shape = "ddd, dd MMM yyyy HH:mm:ss GMT";
  // The fixed positions read below are all inside the text only because of this check.
  if (text.size() != shape.size())
    return std::nullopt;
  // Only the separators are compared with the shape; its letters merely mark where the fields lie.
  for (size_t at :
       {size_t{3}, size_t{4}, size_t{7}, size_t{11}, size_t{16}, size_t{19}, size_t{22}, size_t{25}})
    if (text[at] != shape[at])
      return std::nullopt;
  if (text.substr(26) != "GMT")
    return std::nullopt;
  const int weekday = IndexOf(DayNames, text.substr(0, 3));
  const int day = Digits(text, 5, 2);
  const int month = IndexOf(MonthNames, text.substr(8, 3));
  const int year = Digits(text, 12, 4);
  const int hour = Digits(text, 17, 2);
  const int minute = Digits(text, 20, 2);
  const int second = Digits(text, 23, 2);
  // The day's upper limit is left to the calendar check below, which knows the month's length and
  // leap years. A leap second, written as 60, is refused.
  if (weekday < 0 || day < 0 || month < 0 || year < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month + 1)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  if (!date.ok())
    return std::nullopt;
  const std::chrono::sys_days days(date);
  // 6 November 1994 was a Sunday, so "Sun" (0) passes and "Mon" (1) is refused.
  if (std::chrono::weekday(days).c_encoding() != static_cast<unsigned>(weekday))
    return std::nullopt;
  return std::chrono::sys_seconds(days) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
         std::chrono::seconds(second);
}

std::chrono::local_seconds ZK_TimeManager::GetNetTime() {
  std::string error;
  auto settings = std::dynamic_pointer_cast<ZK_NetTimeSettings>(
      eng::Loader::LoadAsset(ZK_NetTimeSettings::ResourcePath, error));
  // The cast also gives null for an asset of another type; the error text may then be empty, hence
  // the two messages.
  if (!settings)
    throw NetTimeError(error.empty() ? "network time: no server is configured" : "network time: " + error);
  const std::optional<std::string> root = settings->RootAddress();
  if (!root)
    throw NetTimeError("network time: the configured server is not a plain http address");
  const eng::HttpResponse response = eng::Http::Get(*root, {.timeoutSeconds = settings->TimeoutSeconds()});
  if (!response.Ok())
    throw NetTimeError("network time: " + response.error);
  const std::string* date = response.Header("date");
  if (!date)
    throw NetTimeError("network time: the answer has no date header");
  const std::optional<std::chrono::sys_seconds> utc = ParseHttpDate(*date);
  // At most 64 characters of the server's header are quoted, which keeps the message short
  // whatever it sent.
  if (!utc)
    throw NetTimeError("network time: malformed date header \"" + date->substr(0, 64) + "\"");
  return ToLocal(*utc);
}
