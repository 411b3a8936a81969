#pragma once

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A named yes/no switch of an animator, and the value it starts with.
struct AnimatorParameter {
  std::string name;
  bool value = false;

  void Reflect(Fields& fields);
};

// A parameter value a transition waits for.
struct AnimatorCondition {
  std::string parameter;
  bool value = true;

  void Reflect(Fields& fields);
};

// A move from one clip to another once every condition holds (and, with afterEnd, once the
// current clip has played to its end). An empty "from" is any clip but the target itself.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool afterEnd = false;

  void Reflect(Fields& fields);
};

// Plays an object's authored clips and moves between them as game code sets named yes/no
// parameters ("On", "Off", "Love"). Simulated in Update, headless too: the pose is applied to the
// object and its children every frame. Enabling it, or Reset(), goes back to the default clip with
// the parameters at their starting values.
class Animator : public Component {
  ENG_TYPE(Animator)
public:
  // Parameters. Setting or reading a name the animator does not have does nothing and returns
  // false, as the game may talk to animators that lack a switch.
  bool SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Back to the default clip at its start, parameters at their starting values, pose applied.
  void Reset();
  // Jumps to a clip by name from its start; false when there is none.
  bool Play(std::string_view clip);

  // The clip playing and the seconds into it (empty name when there are no clips).
  const std::string& CurrentClip() const;
  float ClipTime() const { return clipTime; }
  // Played to its end (never for a looping clip).
  bool ClipFinished() const;
  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }

  // Data: "parameters", "clips", "transitions", "defaultClip" (empty: the first clip), "speed",
  // "unscaledTime".
  void Reflect(Fields& fields) override;
  void OnEnable() override;
  void Update() override;

private:
  int ClipIndex(std::string_view name) const;
  void Enter(int clip);
  void TakeTransition();
  void ApplyPose();

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorTransition> transitions;
  std::string defaultClip;
  float speed = 1.f;
  bool unscaledTime = false;

  std::vector<bool> values; // the parameters' current values, by index
  int current = -1;         // index into clips, −1 without clips
  float clipTime = 0.f;
};

} // namespace eng
