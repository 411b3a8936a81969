#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RunWide.h"
#include "engine/render/AnimationCurve.h"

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

  // The distance a high-power shot skipped, SkipNoticeSeconds after the shot: the monster spawner
  // and the boss listen.
  eng::Event<float> OnSkipNoticeEvent;
  // Asked once per fog change: listeners add the sprites coloured with the fog (the boss's fog
  // sprite, every monster's).
  eng::Event<std::vector<eng::SpriteRenderer*>&> OnCollectFogSprites;

  // Distance skipped in this run (SkippedChunkDistance per skipped chunk); 0 from each world's creation.
  static inline eng::RunWide<float> SkipDistance{0.f};
  // The fog colour the world is heading to; the shown fog may still be fading towards it.
  static inline eng::RunWide<eng::Color> CurrentFogColor{eng::Color{}};

  void Reflect(eng::Fields& fields) override;

  // Chooses the world data and lays the start chunks; a world without usable data logs why and
  // switches itself off.
  void Awake() override;
  // Shows the first biome's fog at once.
  void Start() override;
  // Switches off chunks far behind the arrow and appends as many at the far end.
  void FixedUpdate() override;

  // Tracking. The level master calls it on every shot (launches and bounces): the first call for
  // an arrow tracks it, later calls while it lives change nothing. Returns whether this call
  // started tracking. A high-power shot then skips chunks: ChunksSkipDistance plus ChunksSkipStep
  // for every power step above StepForFirstSpace, and SkipNoticeSeconds later OnSkipNoticeEvent
  // tells the distance. An arrow offered while another is tracked is remembered: once the tracked
  // one is gone, recycling follows it.
  bool TrackArrow(eng::GameObject* arrow, bool highPower = false, int powerStep = 1);
  // Forgets the tracked arrow (and any offered one): recycling waits for the next shot.
  void StopTrackArrow() {
    _arrow.Reset();
    _offered.Reset();
  }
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
  // The chunk skip of a high-power shot.
  void SkipForPower(int powerStep);
  eng::Routine NoticeSkip(float distance);

  std::shared_ptr<ZK_WorldData> _qvWorld;     // the full-game build's sequence ("_QV_world")
  std::shared_ptr<ZK_WorldData> _zkWorld;     // the stand-alone build's sequence ("_ZK_world")
  float _chunkSize = 550.f;                   // length of every chunk along x, above 0
  float _startChunks = 10.f;                  // chunks laid at creation and kept live
  eng::Ref<eng::GameObject> _chunksContainer; // parent of all chunks; this object when empty
  eng::Ref<eng::GameObject> _arrow;           // the tracked arrow; empty before the first shot
  eng::Ref<eng::GameObject> _offered;         // the last arrow offered to TrackArrow

  std::shared_ptr<ZK_WorldData> _currentWorld; // chosen in Awake; null when the world is off
  float _lastPositionX = 0.f;                  // local x of the next chunk built
  std::vector<eng::Ref<eng::GameObject>> _activeChunks;
  int _q = 0;                          // biome index of the sequence cursor
  int _c = 0;                          // entry index within the biome
  int _k = 0;                          // uses of the current entry so far
  eng::AnimationCurve _animationCurve; // ease-in-out 0→1 of the fog fade
  eng::RoutineId _fogFade;             // the running fade; a new fade replaces only this routine
};

// Whether the arrow is in space, where biome fog is not shown. The location manager offers itself
// for this when it wakes (eng::Services); without one the arrow is always on earth.
class ZK_SpaceState : public eng::Component {
public:
  virtual bool InSpace() const = 0;
};
