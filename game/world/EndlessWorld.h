#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/AnimationCurve.h"

#include <memory>
#include <vector>

class ZK_WorldData;
namespace eng {
class GameObject;
}

// The endless world of the game scene: chunks of equal length laid ahead of the tracked arrow from
// the biome sequence of the world data, switched off far behind it, and the fog faded from biome to
// biome.
class ZK_EndlessWorld : public eng::Component {
  ENG_TYPE(ZK_EndlessWorld)
public:
  // Distance a skipped chunk counts in the flown distance, whatever the chunk size.
  static constexpr float SkippedChunkDistance = 550.f;
  // A chunk whose x falls this far behind the arrow's x is switched off.
  static constexpr float RecycleDistanceBehind = 2200.f;
  // Seconds of unscaled time a fog fade towards a new biome takes.
  static constexpr float FogFadeSeconds = 3.f;

  // Distance skipped in this run (SkippedChunkDistance per skipped chunk); 0 from each world's creation.
  static inline float SkipDistance = 0.f;
  // The fog colour the world is heading to; the shown fog may still be fading towards it.
  static inline eng::Color CurrentFogColor{};

  void Reflect(eng::Fields& fields) override;

  // Chooses the world data and lays the start chunks; a world without usable data logs why and
  // switches itself off.
  void Awake() override;
  // Shows the first biome's fog at once.
  void Start() override;
  // Switches off chunks far behind the arrow and appends as many at the far end.
  void FixedUpdate() override;

  // Tracking. The hook the bow's fire event connects: the first call for an arrow tracks it, later
  // calls while it lives change nothing. Returns whether this call started tracking. The high-power
  // chunk skip (SkipChunk per chunk, then the monster spawner and boss told the distance 3 s later)
  // is the caller's to add once the bow exists.
  bool TrackArrow(eng::GameObject* arrow);
  // Forgets the tracked arrow; recycling waits for the next one.
  void StopTrackArrow() { _arrow.Reset(); }
  eng::GameObject* TrackedArrow() const { return _arrow.Get(); }

  // Sequence. Advances one chunk without building it: the built world stays contiguous while its
  // content jumps ahead. A new biome sets CurrentFogColor without fading the shown fog.
  void SkipChunk();
  // The live chunks, oldest (leftmost) first.
  const std::vector<eng::Ref<eng::GameObject>>& ActiveChunks() const { return _activeChunks; }
  float ChunkSize() const { return _chunkSize; }

  // Fog. Fades the scene fog towards a colour over FogFadeSeconds; nothing when it is already the
  // colour heading to.
  void ChangeFog(const eng::Color& color);
  // Sets the scene fog to a colour at once.
  void ChangeFogFast(const eng::Color& color);

private:
  bool CheckWorld() const;
  // Moves the sequence cursor past one use of the current entry; on entering a biome, fades the fog
  // to it or only records its colour.
  void AdvanceCursor(bool fadeFog);
  void CreateChunk();
  eng::Routine FadeFog(eng::Color color);

  std::shared_ptr<ZK_WorldData> _QV_world;    // the full-game build's sequence
  std::shared_ptr<ZK_WorldData> _ZK_world;    // the stand-alone build's sequence
  float _chunkSize = 550.f;                   // length of every chunk along x, above 0
  float _startChunks = 10.f;                  // chunks laid at creation and kept live
  eng::Ref<eng::GameObject> _chunksContainer; // parent of all chunks; this object when empty
  eng::Ref<eng::GameObject> _arrow;           // the tracked arrow; empty before the first shot

  std::shared_ptr<ZK_WorldData> _currentWorld; // chosen in Awake; null when the world is off
  float _lastPositionX = 0.f;                  // local x of the next chunk built
  std::vector<eng::Ref<eng::GameObject>> _activeChunks;
  int _q = 0;                          // biome index of the sequence cursor
  int _c = 0;                          // entry index within the biome
  int _k = 0;                          // uses of the current entry so far
  eng::AnimationCurve _animationCurve; // ease-in-out 0→1 of the fog fade
};
