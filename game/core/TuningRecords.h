#pragma once

#include <any>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Fields;
}

// Keys of a kind's record that hold a value with a range: each reads the key like Field and then,
// while an asset loads, refuses a value outside its range, naming the file and the key as any bad
// field does ("Data/ZK_GameSettingsData: ZK_GameSettingsData.Key: must be ..."). A key the asset
// leaves out keeps the record's default.
namespace tuning {
void Chance(eng::Fields& fields, const char* key, float& value);   // a chance: 0 to 1
void Fraction(eng::Fields& fields, const char* key, float& value); // a share taken off: 0, below 1
void Count(eng::Fields& fields, const char* key, int& value);      // coins, slimes: 0 or more
void Seconds(eng::Fields& fields, const char* key, float& value);  // a time: 0 or more
void Interval(eng::Fields& fields, const char* key, float& value); // a time between two events: above 0
void Push(eng::Fields& fields, const char* key, eng::Vec2& value); // a push: each axis 0 or more
} // namespace tuning

// The tuning records of one settings asset: one record per bouncer or monster kind, each a small
// struct that lists its own keys of the asset in `void Reflect(eng::Fields&)`. A record type joins
// every settings asset by registering itself once, from its kind's own .cpp, with
// ZK_REGISTER_TUNING(Type); nothing else has to name it.
class ZK_TuningRecords {
public:
  // One record of every registered kind, at its defaults.
  ZK_TuningRecords();

  // Reads every record from the settings asset's own fields, so that the asset's check for unknown
  // members knows the keys of every record.
  void Reflect(eng::Fields& fields);

  // This asset's record of a kind. A kind read without its registration line is a programming
  // slip that would otherwise play silently with defaults, so it throws instead.
  template <typename T>
  const T& Get() const {
    if (Slot<T> < 0)
      throw std::logic_error(std::string("tuning record ") + typeid(T).name() +
                             " is read but never registered (ZK_REGISTER_TUNING)");
    // A record registered after this asset was made (never in a game: every registration runs
    // before main) reads as its defaults.
    if (static_cast<size_t>(Slot<T>) >= _records.size()) {
      static const T defaults{};
      return defaults;
    }
    return *std::any_cast<T>(&_records[static_cast<size_t>(Slot<T>)]);
  }

  // Adds a record type to every settings asset made from now on; a second registration of the
  // same type is ignored. Use ZK_REGISTER_TUNING rather than calling this.
  template <typename T>
  static bool Register() {
    if (Slot<T> >= 0)
      return true;
    Slot<T> = static_cast<int>(Kinds().size());
    Kinds().push_back(
        {[] { return std::any(T{}); },
         [](std::any& record, eng::Fields& fields) { std::any_cast<T&>(record).Reflect(fields); }});
    return true;
  }

private:
  struct Kind {
    std::any (*make)();
    void (*reflect)(std::any& record, eng::Fields& fields);
  };
  // A function-local list, so registrations from any file's static initialisers find it built.
  static std::vector<Kind>& Kinds();
  // The index of a record type in Kinds(); -1 until it registers.
  template <typename T>
  static inline int Slot = -1;

  std::vector<std::any> _records; // in the order of Kinds()
};

#define ZK_REGISTER_TUNING(Type)                                                                             \
  static const bool registeredTuning_##Type [[maybe_unused]] = ::ZK_TuningRecords::Register<Type>()
