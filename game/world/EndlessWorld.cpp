#include "game/world/EndlessWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameSettings.h"
#include "game/core/ZK_Settings.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/ui/Pause.h"
#include "game/world/BiomeData.h"
#include "game/world/WorldData.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(ZK_EndlessWorld);

namespace {

float SquaredDistance(const eng::Color& a, const eng::Color& b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}

// c + amount × (from − c), channel by channel.
eng::Color TowardsBy(const eng::Color& c, const eng::Color& from, float amount) {
  return {c.r + amount * (from.r - c.r), c.g + amount * (from.g - c.g), c.b + amount * (from.b - c.b),
          c.a + amount * (from.a - c.a)};
}

std::vector<eng::Ref<eng::SpriteRenderer>> FogSprites() {
  std::vector<eng::Ref<eng::SpriteRenderer>> sprites;
  if (const auto& find = ZK_EndlessWorld::Hooks().fogSprites)
    for (eng::SpriteRenderer* sprite : find())
      if (sprite)
        sprites.emplace_back(sprite);
  return sprites;
}

} // namespace

ZK_EndlessWorld::SkipHooks& ZK_EndlessWorld::Hooks() {
  static SkipHooks hooks;
  return hooks;
}

void ZK_EndlessWorld::Reflect(eng::Fields& fields) {
  fields.Field("_QV_world", _QV_world);
  fields.Field("_ZK_world", _ZK_world);
  fields.Field("_chunkSize", _chunkSize);
  if (_chunkSize <= 0.f)
    fields.Context().Fail("a chunk size is above zero");
  fields.Field("_startChunks", _startChunks);
  if (_startChunks < 1.f)
    fields.Context().Fail("at least one start chunk is laid");
  fields.Field("_chunksContainer", _chunksContainer);
  fields.Field("_arrow", _arrow);
}

bool ZK_EndlessWorld::CheckWorld() const {
  if (!_currentWorld || _currentWorld->Biomes.empty()) {
    eng::Log::Error("{}: ZK_EndlessWorld has no world data with biomes; the world is off", Owner().Name());
    return false;
  }
  for (size_t q = 0; q < _currentWorld->Biomes.size(); ++q) {
    const auto& biome = _currentWorld->Biomes[q];
    if (!biome || biome->Chunks.empty()) {
      eng::Log::Error("{}: ZK_EndlessWorld biome {} has no chunks; the world is off", Owner().Name(), q);
      return false;
    }
    for (const auto& entry : biome->Chunks) {
      if (!eng::Loader::TemplateExists(entry.Template.path)) {
        eng::Log::Error(
            "{}: ZK_EndlessWorld biome {} names a missing chunk template \"{}\"; the world is off",
            Owner().Name(), q, entry.Template.path);
        return false;
      }
    }
  }
  return true;
}

void ZK_EndlessWorld::Awake() {
  _currentWorld = ZK_Settings::IsFullGame() ? _QV_world : _ZK_world;
  _animationCurve = eng::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  SkipDistance = 0.f;
  if (!CheckWorld()) {
    _currentWorld.reset();
    SetEnabled(false);
    return;
  }
  _lastPositionX = _chunkSize * static_cast<float>(_activeChunks.size()) + 300.f;
  while (static_cast<float>(_activeChunks.size()) < _startChunks)
    CreateChunk();
}

void ZK_EndlessWorld::Start() {
  if (!_currentWorld)
    return;
  CurrentFogColor = _currentWorld->Biomes.front()->FogColor;
  ChangeFogFast(CurrentFogColor);
}

void ZK_EndlessWorld::FixedUpdate() {
  if (!_currentWorld)
    return;
  // Between shots, or when the fire event was missed, the world follows the arrow the bow let go.
  if (!_arrow)
    if (ZK_Bow* bow = ZK_Bow::Instance(); bow && bow->CurrentArrowReleased)
      _arrow = &bow->CurrentArrowReleased->Owner();
  if (!_arrow)
    return;
  const float limit = _arrow->GetTransform().LocalPosition().x - RecycleDistanceBehind;
  // After a removal the walk goes on with the next index, so the chunk that moved into the removed
  // one's place waits for the next step; at most one chunk is built per chunk switched off.
  for (size_t i = 0; i < _activeChunks.size(); ++i) {
    eng::GameObject* chunk = _activeChunks[i].Get();
    if (chunk && chunk->GetTransform().LocalPosition().x >= limit)
      continue;
    if (chunk)
      chunk->SetActive(false);
    _activeChunks.erase(_activeChunks.begin() + static_cast<std::ptrdiff_t>(i));
    CreateChunk();
  }
}

bool ZK_EndlessWorld::TrackArrow(eng::GameObject* arrow) {
  if (_arrow || !arrow)
    return false;
  _arrow = arrow;
  SkipForPower();
  return true;
}

void ZK_EndlessWorld::SkipForPower() {
  ZK_Bow* bow = ZK_Bow::Instance();
  if (!bow || !bow->PowerIsHigh())
    return;
  ZK_GameSettings* settings = ZK_GameSettings::Instance();
  if (!settings)
    return;
  const int chunks =
      settings->Active().ChunksSkipDistance +
      settings->Active().ChunksSkipStep * (bow->PowerStep - settings->Active().StepForFirstSpace);
  for (int i = 0; i < chunks; ++i)
    SkipChunk();
  // A tuning that yields no chunks still tells the distance, so every listener sees each shot.
  StartRoutine(NoticeSkip(static_cast<float>(chunks) * SkippedChunkDistance));
}

eng::Routine ZK_EndlessWorld::NoticeSkip(float distance) {
  co_await eng::Wait::Seconds(SkipNoticeSeconds);
  if (const auto& skip = Hooks().monsterSpawnerSkip)
    skip(distance);
  if (const auto& skip = Hooks().bossSkip)
    skip(distance);
}

void ZK_EndlessWorld::AdvanceCursor(bool fadeFog) {
  const auto& biomes = _currentWorld->Biomes;
  const auto& entries = biomes[_q]->Chunks;
  if (++_k <= entries[_c].QuantityRepetitions)
    return;
  _k = 0;
  if (++_c < static_cast<int>(entries.size()))
    return;
  // The last entry of the last biome repeats for ever.
  if (_q == static_cast<int>(biomes.size()) - 1)
    _c = static_cast<int>(entries.size()) - 1;
  else {
    ++_q;
    _c = 0;
  }
  if (fadeFog)
    ChangeFog(biomes[_q]->FogColor);
  else
    CurrentFogColor = biomes[_q]->FogColor;
}

void ZK_EndlessWorld::CreateChunk() {
  const ZK_BiomeData::ChunkData& entry = _currentWorld->Biomes[_q]->Chunks[_c];
  AdvanceCursor(true);
  eng::GameObject* container = _chunksContainer ? _chunksContainer.Get() : &Owner();
  eng::Transform& parent = container->GetTransform();
  eng::GameObject* chunk = eng::Loader::Instantiate(entry.Template.path, &parent);
  // The slot is kept even for a copy that failed to build (the loader has said why), so the built
  // chunks stay at whole chunk steps.
  if (chunk) {
    const eng::Vec3 own = parent.LocalPosition();
    chunk->GetTransform().SetLocalPosition({_lastPositionX, own.y, own.z});
  }
  _lastPositionX += _chunkSize;
  _activeChunks.emplace_back(chunk);
}

void ZK_EndlessWorld::SkipChunk() {
  if (!_currentWorld)
    return;
  AdvanceCursor(false);
  SkipDistance += SkippedChunkDistance;
}

void ZK_EndlessWorld::ChangeFog(const eng::Color& color) {
  if (SquaredDistance(color, CurrentFogColor) < 1e-10f)
    return;
  CurrentFogColor = color;
  // Space has no biome fog; the colour is kept for the return to earth.
  if (const auto& inSpace = Hooks().inSpace; inSpace && inSpace())
    return;
  // Only the fade is replaced: a pending skip notice must still arrive.
  StopRoutine(_fogFade);
  _fogFade = StartRoutine(FadeFog(color));
}

void ZK_EndlessWorld::ChangeFogFast(const eng::Color& color) {
  if (eng::RenderSettings* settings = eng::RenderSettings::Current())
    settings->SetFogColor(color);
  for (const auto& sprite : FogSprites())
    sprite->SetColor(color);
}

eng::Routine ZK_EndlessWorld::FadeFog(eng::Color color) {
  // Monsters spawned during the fade take the fog colour of their own creation.
  const std::vector<eng::Ref<eng::SpriteRenderer>> sprites = FogSprites();
  // Unscaled time, so a slowed-down shot still changes biome colour at the usual pace; the pause
  // holds the clock.
  for (float t = FogFadeSeconds; t >= 0.f;) {
    const float a = std::clamp(_animationCurve.Evaluate(t / FogFadeSeconds), 0.f, 1.f);
    if (eng::RenderSettings* settings = eng::RenderSettings::Current())
      settings->SetFogColor(TowardsBy(color, settings->FogColor(), a));
    for (const auto& sprite : sprites)
      if (sprite)
        sprite->SetColor(TowardsBy(color, sprite->GetColor(), a));
    co_await eng::Wait::Frame();
    if (!ZK_Pause::IsActive)
      t -= eng::Time::RealDelta();
  }
  ChangeFogFast(color);
}
