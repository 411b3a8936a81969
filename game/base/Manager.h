#pragma once

#include "game/base/Paths.h"
#include "game/base/SingletonMono.h"

#include <string>

// The kept-alive singleton base with its template under the singleton folder and no move to the
// top of the scene on creation. No shipped class derives from it yet.
template <typename T>
class Manager : public ZK_SingletonMono<T> {
public:
  static std::string TemplatePath() {
    return std::string(Paths::SingletonFolder) + "Singleton/" + std::string(T::StaticTypeName) + "Prefab";
  }

protected:
  void OnAwaken() override {}
};
