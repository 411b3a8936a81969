/*
 * Checks tuning values as they load and keeps one record per registered kind. The tuning helpers
 * first let the field read its value, then report a bad one through the load context under its
 * key. ZK_TuningRecords builds its records from the shared list of kinds, so kinds must be
 * registered before it is constructed.
 */
#include "game/core/TuningRecords.h"

#include "engine/core/Fields.h"

#include <cmath>
#include <string>

namespace {

void Refuse(eng::Fields& fields, const char* key, const char* why) {
  eng::LoadContext& context = fields.Context();
  context.field = fields.NameOf(key);
  context.Fail(why);
}

// Ranges are checked only on load; in other modes the helpers just pass the value through.
bool Loading(const eng::Fields& fields) { return fields.GetMode() == eng::Fields::Mode::Load; }

} // namespace

namespace tuning {

void Chance(eng::Fields& fields, const char* key, float& value) {
  fields.Field(key, value);
  // The range test is negated so that not-a-number, which fails every comparison, is refused as
  // well.
  if (Loading(fields) && !(value >= 0.f && value <= 1.f))
    Refuse(fields, key, "must be between 0 and 1");
}

void Fraction(eng::Fields& fields, const char* key, float& value) {
  fields.Field(key, value);
  if (Loading(fields) && !(value >= 0.f && value < 1.f))
    Refuse(fields, key, "must be 0 or more and below 1");
}

void Count(eng::Fields& fields, const char* key, int& value) {
  fields.Field(key, value);
  if (Loading(fields) && value < 0)
    Refuse(fields, key, "must be 0 or more");
}

void Seconds(eng::Fields& fields, const char* key, float& value) {
  fields.Field(key, value);
  // Infinity would pass the first comparison, so it needs its own test.
  if (Loading(fields) && !(value >= 0.f && std::isfinite(value)))
    Refuse(fields, key, "must be 0 or more");
}

void Interval(eng::Fields& fields, const char* key, float& value) {
  fields.Field(key, value);
  if (Loading(fields) && !(value > 0.f && std::isfinite(value)))
    Refuse(fields, key, "must be above 0");
}

void Push(eng::Fields& fields, const char* key, eng::Vec2& value) {
  fields.Field(key, value);
  if (Loading(fields) &&
      !(value.x >= 0.f && value.y >= 0.f && std::isfinite(value.x) && std::isfinite(value.y)))
    Refuse(fields, key, "each axis must be 0 or more");
}

} // namespace tuning

ZK_TuningRecords::ZK_TuningRecords() {
  _records.reserve(Kinds().size());
  for (const Kind& kind : Kinds())
    _records.push_back(kind.make());
}

void ZK_TuningRecords::Reflect(eng::Fields& fields) {
  // Record i belongs to kind i because the constructor filled the list in the same order;
  // reordering the kinds afterwards would pair records with the wrong functions.
  for (size_t i = 0; i < _records.size(); ++i)
    Kinds()[i].reflect(_records[i], fields);
}

std::vector<ZK_TuningRecords::Kind>& ZK_TuningRecords::Kinds() {
  // Built on first call, so it is ready for registrations made during static initialisation,
  // whatever the file order.
  static std::vector<Kind> kinds;
  return kinds;
}
