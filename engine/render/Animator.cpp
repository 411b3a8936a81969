/*
 * Plays one clip at a time on its owner and changes clips on boolean parameters. Each Update takes
 * at most one transition, advances clipTime and poses the owner. The index current points into
 * clips, with -1 for none; values runs parallel to parameters and holds their live state, while
 * parameters keeps the authored start values. Reset, run on enabling, fills values and enters the
 * default clip.
 */
#include "engine/render/Animator.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(Animator);

void AnimatorParameter::Reflect(Fields& fields) {
  fields.Field("name", name);
  fields.Field("value", value);
}

void AnimatorCondition::Reflect(Fields& fields) {
  fields.Field("parameter", parameter);
  fields.Field("value", value);
}

void AnimatorTransition::Reflect(Fields& fields) {
  fields.Field("from", from);
  fields.Field("to", to);
  fields.Field("conditions", conditions);
  fields.Field("afterEnd", afterEnd);
}

void Animator::Reflect(Fields& fields) {
  fields.Field("parameters", parameters);
  fields.Field("clips", clips);
  fields.Field("transitions", transitions);
  fields.Field("defaultClip", defaultClip);
  fields.Field("speed", speed);
  fields.Field("unscaledTime", unscaledTime);
  // Names that do not resolve are authoring mistakes better caught when the file is read.
  LoadContext& context = fields.Context();
  auto hasParameter = [&](const std::string& name) {
    return std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) { return p.name == name; });
  };
  if (!defaultClip.empty() && ClipIndex(defaultClip) < 0) {
    context.field = "Animator.defaultClip";
    context.Fail("no clip is named \"" + defaultClip + "\"");
  }
  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& transition = transitions[i];
    context.field = "Animator.transitions[" + std::to_string(i) + "]";
    if (ClipIndex(transition.to) < 0)
      context.Fail("no clip is named \"" + transition.to + "\"");
    if (!transition.from.empty() && ClipIndex(transition.from) < 0)
      context.Fail("no clip is named \"" + transition.from + "\"");
    for (const AnimatorCondition& condition : transition.conditions)
      if (!hasParameter(condition.parameter))
        context.Fail("no parameter is named \"" + condition.parameter + "\"");
  }
  context.field.clear();
}

int Animator::ClipIndex(std::string_view name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name)
      return static_cast<int>(i);
  return -1;
}

bool Animator::SetBool(std::string_view name, bool value) {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) {
      // Until Reset has filled values, index i may lie outside it. Reset also restarts the default
      // clip and restores every parameter, so it must run before the write.
      if (values.size() != parameters.size())
        Reset();
      values[i] = value;
      return true;
    }
  return false;
}

// Before values is filled, the authored value answers.
bool Animator::GetBool(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name)
      return i < values.size() ? values[i] : parameters[i].value;
  return false;
}

bool Animator::HasParameter(std::string_view name) const {
  return std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) { return p.name == name; });
}

const std::string& Animator::CurrentClip() const {
  static const std::string none;
  return current >= 0 ? clips[static_cast<size_t>(current)].name : none;
}

// A looping clip never finishes, so an afterEnd transition out of one never fires.
bool Animator::ClipFinished() const {
  if (current < 0)
    return true;
  const AnimationClip& clip = clips[static_cast<size_t>(current)];
  return !clip.loop && clipTime >= clip.Length();
}

void Animator::Reset() {
  values.clear();
  for (const AnimatorParameter& parameter : parameters)
    values.push_back(parameter.value);
  // The max turns the -1 of an unmatched defaultClip into 0, the first clip.
  Enter(clips.empty() ? -1 : std::max(0, ClipIndex(defaultClip)));
}

bool Animator::Play(std::string_view clip) {
  const int index = ClipIndex(clip);
  if (index < 0)
    return false;
  Enter(index);
  return true;
}

void Animator::Enter(int clip) {
  current = clip;
  clipTime = 0.f;
  ApplyPose();
}

void Animator::OnEnable() { Reset(); }

void Animator::TakeTransition() {
  const std::string& now = CurrentClip();
  for (const AnimatorTransition& transition : transitions) {
    // An empty from matches any clip except the target itself; without that exception, conditions
    // that stay met would restart the clip on every Update.
    const bool fromHere = transition.from.empty() ? transition.to != now : transition.from == now;
    if (!fromHere || (transition.afterEnd && !ClipFinished()))
      continue;
    // An empty list counts as met, so a transition without conditions fires at once, or when the
    // clip ends if afterEnd is set. The first match in list order wins.
    const bool met = std::all_of(transition.conditions.begin(), transition.conditions.end(),
                                 [&](const AnimatorCondition& c) { return GetBool(c.parameter) == c.value; });
    if (met) {
      Enter(ClipIndex(transition.to));
      return;
    }
  }
}

void Animator::Update() {
  if (values.size() != parameters.size())
    Reset();
  // Runs before time advances, so a clip that reaches its end shows its last pose first, and an
  // afterEnd transition leaves it on the next Update at the earliest.
  TakeTransition();
  if (current < 0)
    return;
  const AnimationClip& clip = clips[static_cast<size_t>(current)];
  const float delta = unscaledTime ? Time::RealDelta() : Time::Delta();
  clipTime += delta * speed * clip.speed;
  const float length = clip.Length();
  // In a looping clip of 2 seconds, 2.2 wraps to 0.2; in one that plays once, time stops at 2,
  // which ClipFinished tests for. The length check keeps fmod from a zero divisor, which would
  // give NaN.
  if (clip.loop && length > 0.f)
    clipTime = std::fmod(clipTime, length);
  else
    clipTime = std::min(clipTime, length);
  ApplyPose();
}

void Animator::ApplyPose() {
  if (current >= 0)
    clips[static_cast<size_t>(current)].Apply(Owner(), clipTime);
}

} // namespace eng
