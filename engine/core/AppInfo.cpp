/*
 * Keeps the process's one AppInfo in a function-local static, built on first use.
 */
#include "engine/core/AppInfo.h"

#include <utility>

namespace eng {

namespace {

AppInfo& Current() {
  static AppInfo current;
  return current;
}

} // namespace

const AppInfo& AppInfo::Get() { return Current(); }

void AppInfo::Set(AppInfo info) { Current() = std::move(info); }

} // namespace eng
