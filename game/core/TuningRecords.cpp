#include "game/core/TuningRecords.h"

#include "engine/core/Fields.h"

ZK_TuningRecords::ZK_TuningRecords() {
  _records.reserve(Kinds().size());
  for (const Kind& kind : Kinds())
    _records.push_back(kind.make());
}

void ZK_TuningRecords::Reflect(eng::Fields& fields) {
  for (size_t i = 0; i < _records.size(); ++i)
    Kinds()[i].reflect(_records[i], fields);
}

std::vector<ZK_TuningRecords::Kind>& ZK_TuningRecords::Kinds() {
  static std::vector<Kind> kinds;
  return kinds;
}
