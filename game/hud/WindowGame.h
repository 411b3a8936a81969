#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/WindowBase.h"

#include <vector>

namespace eng {
class GameObject;
class Transform;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace ui
} // namespace eng
class ZK_Bow;

// The window over a run: the try counter, the bow's power line, the dive hint, the skip offer, and
// the restart and pause buttons that appear once the tutorial has taught the shot. It reads the run
// from the level master and listens to the scene's bow.
class ZK_WindowGame : public ZK_WindowBase {
  ENG_TYPE(ZK_WindowGame)
public:
  // Anchors other screens place their hints and labels at; empty until a game window is made.
  static eng::Transform* DiveInfo();
  static eng::Transform* SpaceInfo();
  static eng::Transform* Combo5View();
  static eng::Transform* Combo10View();
  static eng::Transform* FindMimikView();

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The bow's events (ZK_Bow::OnFireEvent / OnAimingEvent), listened to while the window is
  // enabled; arrow may be null.
  void OnBowFire(eng::GameObject* arrow);
  void OnBowAiming(float power);
  // The "hold to dive" hint: shown pulsing, or hidden.
  void ShowDiveHint(bool visible);
  // The hint saying which way to pull, shown while a press holds the string below the release
  // threshold (ZK_Bow::OnPressEvent).
  void ShowDrawHint(bool visible);
  eng::ui::Text* DrawHint() const;

  // Fades a button in on the first shot after the tutorial's step 4, once.
  void ShowRestartButton(eng::GameObject* arrow);
  void ShowPauseButton(eng::GameObject* arrow);

  // The skip offer: ask, then yes (next level) or no (back to the ask).
  void SkipButtonClick();
  void SkipButtonYesClick();
  void SkipButtonNoClick();

  // The power line's colour for a draw: yellow to red as it fills, white at a full draw.
  static eng::Color PowerLineColor(float power);

  // Seconds the power line takes to fade once the bow is let go.
  static constexpr float PowerLineFade = 0.2f;

  // A bomb went off: its combo label pops up and goes (the "+10" one under a boost of 2 or more).
  void PopComboLabel(bool comboTen);

private:
  void HideButtons();
  void MakeDrawHint();
  // The label a bomb's blast pops at a combo anchor, hidden until then.
  static void MakeComboLabel(eng::GameObject* anchor, const char* words, unsigned color);
  void FadeInButton(eng::ui::Button* button);
  void RefreshPowerLine(float power);
  eng::Routine FadeOutPowerLine(float duration);
  // The tutorial is still teaching the shot (its steps up to 4); false without a tutorial.
  static bool TutorialTeachesTheShot();
  // The pause button: holds the run (time and every run timer) or lets it go on.
  void TogglePause();

  eng::Ref<eng::ui::CanvasGroup> _buttonsGroup;
  eng::Ref<eng::ui::CanvasGroup> _reminderGroup;
  eng::Ref<eng::ui::Image> _poweLineView; // a filled image; its fill is the bow's power
  eng::Ref<eng::GameObject> _skipPanel;
  eng::Ref<eng::GameObject> _skipButton;
  eng::Ref<eng::GameObject> _skipButtonYes;
  eng::Ref<eng::GameObject> _skipButtonNo;
  eng::Ref<eng::GameObject> _diveInfo; // anchors: objects, handed out as their transforms
  eng::Ref<eng::GameObject> _spaceInfo;
  eng::Ref<eng::GameObject> _combo5View;
  eng::Ref<eng::GameObject> _combo10View;
  eng::Ref<eng::GameObject> _findMimikView;
  std::vector<eng::Ref<eng::GameObject>> _hideIfFullGame;
  eng::Ref<eng::ui::Text> _tryQuantityView;
  eng::Ref<eng::ui::Button> _restartButton;
  eng::Ref<eng::ui::Button> _pauseButton;
  eng::Ref<eng::GameObject> _adsButton;
  eng::Ref<eng::ui::CanvasGroup> _poweLineViewGroup; // found on creation: on the line or above it
  eng::RoutineId _powerLineFade;                     // empty while no fade runs
  eng::Ref<ZK_Bow> _bow;                             // listened to while enabled
  eng::TweenHandle _diveInfoSequence;                // the hint's pulse while it shows
  eng::Ref<eng::ui::Text> _drawHint;                 // made on creation, hidden until a press
  eng::TweenHandle _comboPop;                        // the combo label's pop while it runs
};
