#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/AnimationCurve.h"
#include "game/meta/couples/Couple.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Animator;
class GameObject;
class SpriteRenderer;
class Transform;
namespace ui {
class CanvasGroup;
class RectTransform;
} // namespace ui
} // namespace eng
class Vibration;
class ZK_BiomeData;
class ZK_Chunk;
class ZK_MonstersData;
class ZK_NewBabyView;
struct ZK_MonsterData;

// The love cut scene: the two monsters the player paired meet on a stretch of the right one's
// biome, hearts fly, and their kid appears with a burst of coins and a card of its rarity and
// income; collecting the card fades back to the game scene. The kid is the player's as soon as the
// scene is created, before any of the show, so leaving mid-scene keeps it.
class ZK_SexCutScene : public eng::Component {
  ENG_TYPE(ZK_SexCutScene)
public:
  // The scene's timings, seconds. The left partner waits, then comes in; each voice plays this
  // long; the kid shows, then the coins fly, then the card comes.
  static constexpr float ApproachDelaySeconds = 0.5f;
  static constexpr float ApproachSeconds = 1.f;
  static constexpr float VoiceSeconds = 0.8f;
  static constexpr float KidShowSeconds = 2.f;
  static constexpr float CoinsSeconds = 2.f;
  static constexpr float FadeSeconds = 0.5f;
  // A pair without a couple makes no kid: the scene goes back to the game this long after the
  // hearts, so the player is never left on a scene with nothing to tap.
  static constexpr float NoCoupleReturnSeconds = 2.5f;
  // Where the partners start: the left one slides in along z, the first monster drops from above.
  static constexpr float SlideFromZ = 150.f;
  static constexpr float DropFromY = 120.f;
  // Coin icons of the kid's burst.
  static constexpr int KidCoins = 25;
  static constexpr const char* GameScene = "ZK_FullGame";

  void Reflect(eng::Fields& fields) override;
  // Creation: time back to normal, the pair, and the kid saved at once when it is new.
  void Awake() override;
  // The show, from the first frame.
  void Start() override;

  // The first entry of the monster list with this monster ID, or null.
  const ZK_MonsterData* GetMonsterDataByID(int id) const;
  // The scene's fog and the fog sprite take the colour at once.
  void ChangeFogFast(const eng::Color& color);
  // Coin icons burst out of the parent and fly to the coin counter; only a show, no coins are
  // added.
  void ShowCoinEffect(eng::Transform& parent, int quantity);
  // The "new kid" label, for scene events: shown for 3 s, then played out and hidden.
  void TryShowNewKidLabel(eng::GameObject* ignored);
  void HideNewKidLabel();
  // Fades to black and goes back to the game scene; the card's Closed calls it. Once only.
  void OpenGame();

  // What the scene is doing, for tests and tools.
  int LeftId() const { return _leftMonsterID; }
  int RightId() const { return _rightMonsterID; }
  const std::optional<ZK_Couple>& Couple() const { return _couple; }
  const std::vector<eng::Ref<ZK_Chunk>>& ActiveChunks() const { return _activeChunks; }
  eng::GameObject* KidFigure() const { return _kid.Get(); }
  ZK_NewBabyView* Card() const { return _card.Get(); }
  eng::GameObject* LeftFigure() const { return Figure(_leftMonsters, _leftMonsterID); }
  eng::GameObject* RightFigure() const { return Figure(_rightMonsters, _rightMonsterID); }
  bool Leaving() const { return _leaving; }

private:
  static eng::GameObject* Figure(const std::vector<eng::Ref<eng::GameObject>>& figures, int id);
  // The biome of the right monster (the world is its home), or null.
  const ZK_BiomeData* RightBiome() const;
  void LayOutChunks();
  void StopLoveEffects();

  eng::Routine MainSequence();
  eng::Routine SoundSequence();
  eng::Routine Voice(int id);
  eng::Routine LeftApproach(eng::GameObject* left);
  eng::Routine ShowChunks();
  eng::Routine KidRoutine();
  eng::Routine VibrationTicks(float period, float total);
  eng::Routine DestroyKidAfter(float seconds);
  eng::Routine ReturnWithoutKid();
  eng::Routine LeaveForGame();
  eng::Routine HideLabelAfter(float seconds);
  eng::Routine PlayLabelOut();

  // The world stretch.
  float _startChunks = 10.f;    // chunks laid out
  float _chunkSize = 550.f;     // x distance between consecutive chunks
  float _lastPositionX = 300.f; // local x of the next chunk
  std::vector<eng::Ref<ZK_Chunk>> _activeChunks;
  int _c = 0; // the next chunk template's index in the biome's list

  // The pair when the scene is opened on its own (the matching screen's choice wins otherwise).
  int _leftMonsterID = 0;
  int _rightMonsterID = 1;
  std::shared_ptr<ZK_MonstersData> _monstersData;
  std::vector<std::shared_ptr<ZK_BiomeData>> _biomes;   // by monster ID; may hold nulls
  std::vector<eng::Ref<eng::GameObject>> _leftMonsters; // by monster ID, inactive until chosen
  std::vector<eng::Ref<eng::GameObject>> _rightMonsters;
  std::vector<std::string> voices; // clip names by monster ID
  eng::Ref<eng::SpriteRenderer> _fog;
  eng::Ref<eng::SpriteRenderer> _light; // the warm glow that fades up with the kid
  eng::Ref<eng::ui::CanvasGroup> _fade; // full-screen black, clear until leaving
  eng::ResourcePath _loveEffect;        // hearts made in front of the camera with the kid
  eng::Ref<eng::GameObject> _frontLoveSexEffect;
  eng::Ref<eng::GameObject> _frontLoveSexEffect1;
  eng::Ref<eng::GameObject> _frontLoveSexEffect2;
  eng::Ref<eng::GameObject> _backLoveSexEffect;
  std::vector<eng::Ref<eng::GameObject>> _backEffects; // the glow behind the kid, by rarity value
  eng::Ref<eng::Animator> _newKidLabel;
  eng::ResourcePath _coinTemplate; // one interface coin icon
  eng::AnimationCurve _coinsFlyAimationCurve = eng::AnimationCurve::EaseInOut(0.f, 1.f, 1.f, 0.f);
  eng::Ref<eng::ui::RectTransform> _coinsFlyTarget; // the coin counter; its parent fills the canvas
  eng::ResourcePath _newBabyView;                   // the new-kid card's template
  eng::Ref<eng::GameObject> _canvas;                // where the card is made
  // The kid figures are built at the size they stand in the world; a few tens of units in front
  // of the camera they are shown at this scale.
  float _kidScale = 1.f;

  // Run time.
  std::optional<ZK_Couple> _couple;           // empty: the pair has no couple and no kid comes
  std::string _child;                         // the kid's 3D figure; empty when none exists
  eng::Ref<eng::GameObject> _chunksContainer; // the first child
  eng::Ref<Vibration> _vibration;
  eng::Ref<eng::GameObject> _kid;
  eng::Ref<ZK_NewBabyView> _card;
  eng::RoutineId _labelCall; // the pending hide of the new-kid label
  bool _leaving = false;
};
