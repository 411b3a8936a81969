#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

// One parameter value of an analytics event.
using EventValue = std::variant<bool, int64_t, double, std::string>;
// An analytics event's parameters by name.
using EventParameters = std::map<std::string, EventValue>;
