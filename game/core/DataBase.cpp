#include "game/core/DataBase.h"

#include "engine/core/Fields.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/io/Resources.h"
#include "game/core/GameMaster.h"

ENG_REGISTER_ASSET(DataBase);

void DataBase::Reflect(eng::Fields& fields) { fields.Field("_datalist", _datalist); }

void DataBase::Init() {
  _datalist = {};
  _data = {};
}

std::shared_ptr<Data> DataBase::Load(const std::string& key) {
  if (auto found = _data.find(key); found != _data.end())
    return found->second;
  std::string error;
  std::shared_ptr<eng::Asset> asset = eng::Loader::LoadAsset("Data/" + key, error);
  auto data = std::dynamic_pointer_cast<Data>(asset);
  if (!data) {
    // Nothing is cached: the next ask looks again (and logs again). A broken asset's own reason
    // says all there is; "cannot find" would send the author looking for a file that is there.
    if (!error.empty())
      eng::Log::Error("{}", error);
    else
      eng::Log::Info("Cant find data {}", key);
    return nullptr;
  }
  _data[key] = data;
  data->Init();
  return data;
}

void DataBase::Unload(const std::string& key) {
  if (ZK_GameMaster::IsApplicationQuit)
    return;
  _data.erase(key);
  eng::Resources::UnloadUnused();
}
