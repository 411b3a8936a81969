#pragma once

#include "engine/core/Component.h"
#include "game/core/Data.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The registry of data assets: one loaded copy per asset type, loaded from "Data/<type name>" on
// first use. Its reference sits on the game master's template.
class DataBase : public eng::Asset {
  ENG_TYPE(DataBase)
public:
  void Reflect(eng::Fields& fields) override;

  // Starts an empty registry.
  void Init();

  // The loaded copy of an asset type, loading it on first use; null when there is none.
  template <typename T>
  std::shared_ptr<T> LoadData() {
    return std::dynamic_pointer_cast<T>(Load(std::string(T::StaticTypeName)));
  }
  // The copy only if it is already loaded.
  template <typename T>
  std::shared_ptr<T> GetData() const {
    auto found = _data.find(std::string(T::StaticTypeName));
    return found == _data.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
  }
  // Forgets the loaded copy, then lets the resource folder drop documents nobody holds.
  template <typename T>
  void UnLoadData() {
    Unload(std::string(T::StaticTypeName));
  }

  std::shared_ptr<Data> Load(const std::string& key);
  void Unload(const std::string& key);

  std::vector<std::string> _datalist;

private:
  std::map<std::string, std::shared_ptr<Data>> _data; // short type name → the loaded copy
};
