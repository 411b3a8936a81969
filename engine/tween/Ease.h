#pragma once

namespace eng {

// The shape of a tween's progress over time: Robert Penner's family of curves, as tweeny ships them.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased fraction for a linear fraction t in [0, 1]. Back and elastic curves leave [0, 1] on
// the way (that overshoot is their point); every curve starts at 0 and ends at 1.
float Evaluate(Ease ease, float t);

} // namespace eng
