/*
 * Holds the one interface list, made on the first call.
 */
#include "engine/render/DrawList.h"

namespace eng {

DrawList& DrawList::Interface() {
  static DrawList list;
  return list;
}

} // namespace eng
