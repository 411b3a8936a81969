#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/AnimationCurve.h"

#include <functional>
#include <memory>
#include <vector>

class ZK_WorldData;
namespace eng {
class GameObject;
class SpriteRenderer;
} // namespace eng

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
  // Seconds of game time between a high-power skip and telling the monsters and the boss about it,
  // so the ones already on screen are not swapped under the player's eyes.
  static constexpr float SkipNoticeSeconds = 3.f;

  // What the world asks of the monster spawner, the boss and the location manager, which plug in
  // from outside. An unset member is something not in the scene: its step is left out.
  struct SkipHooks {
    std::function<void(float)> monsterSpawnerSkip; // the distance a high-power shot skipped
    std::function<void(float)> bossSkip;           // the same distance, for the boss
    // The boss's fog sprite and every monster's, coloured with the fog; asked once per fade.
    std::function<std::vector<eng::SpriteRenderer*>()> fogSprites;
    std::function<bool()> inSpace; // the arrow is in space, where biome fog is not shown
  };
  static SkipHooks& Hooks();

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
  // calls while it lives change nothing. Returns whether this call started tracking. A high-power
  // shot then skips chunks: ChunksSkipDistance plus ChunksSkipStep for every power step above
  // StepForFirstSpace, and SkipNoticeSeconds later the monster spawner and the boss are told the
  // distance.
  bool TrackArrow(eng::GameObject* arrow);
  // Forgets the tracked arrow; recycling takes the bow's released arrow, if any, on the next step.
  void StopTrackArrow() { _arrow.Reset(); }
  eng::GameObject* TrackedArrow() const { return _arrow.Get(); }

  // Sequence. Advances one chunk without building it: the built world stays contiguous while its
  // content jumps ahead. A new biome sets CurrentFogColor without fading the shown fog.
  void SkipChunk();
  // The live chunks, oldest (leftmost) first.
  const std::vector<eng::Ref<eng::GameObject>>& ActiveChunks() const { return _activeChunks; }
  float ChunkSize() const { return _chunkSize; }

  // Fog. Fades the scene fog and the fog sprites towards a colour over FogFadeSeconds (held while
  // the run is paused); nothing when it is already the colour heading to, and only the record of
  // CurrentFogColor while the arrow is in space.
  void ChangeFog(const eng::Color& color);
  // Sets the scene fog and the fog sprites to a colour at once.
  void ChangeFogFast(const eng::Color& color);

private:
  bool CheckWorld() const;
  // Moves the sequence cursor past one use of the current entry; on entering a biome, fades the fog
  // to it or only records its colour.
  void AdvanceCursor(bool fadeFog);
  void CreateChunk();
  eng::Routine FadeFog(eng::Color color);
  // The chunk skip of a high-power shot, when the bow's last shot was one.
  void SkipForPower();
  eng::Routine NoticeSkip(float distance);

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
  eng::RoutineId _fogFade;             // the running fade; a new fade replaces only this routine
};
