#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Fields;

// A read-only record authored as a data document in the resource folder (tuning, tables, settings).
// Each load makes a fresh copy, so a changed copy never leaks into the next load.
class Asset {
public:
  virtual ~Asset() = default;
  virtual std::string_view TypeName() const = 0;
  // The serialized fields, in data order.
  virtual void Reflect(Fields&) {}

  // The asset's own name: the last part of its resource path.
  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

private:
  std::string name;
};

} // namespace eng
