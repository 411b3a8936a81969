/*
 * Lines children up in a row or a column with one body of code, which indexes vectors by a main
 * axis (the direction of flow) and a cross axis. ContentSize and Arrange both take the sizes from
 * ChildSizes, so measured content and placed children agree for the same rectangle. Positions and
 * sizes reach the children through Place.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng::ui {

void LinearLayoutGroup::Reflect(Fields& fields) {
  LayoutGroup::Reflect(fields);
  fields.Field("spacing", spacing);
  fields.Field("controlChildWidth", controlChildWidth);
  fields.Field("controlChildHeight", controlChildHeight);
}

std::vector<Vec2> LinearLayoutGroup::ChildSizes(const Rect& inner,
                                                const std::vector<RectTransform*>& children) const {
  const int main = vertical ? 1 : 0, cross = 1 - main;
  const bool controlMain = vertical ? controlChildHeight : controlChildWidth;
  const bool controlCross = vertical ? controlChildWidth : controlChildHeight;
  const float count = static_cast<float>(children.size());
  // Three children in a row 320 wide with spacing 10 get (320 - 20) / 3 = 100 each. The divisor's
  // minimum of 1 covers an empty list; the outer max covers gaps wider than the group.
  const float shared = std::max(0.f, (inner.Size()[main] - spacing * (count - 1.f)) / std::max(1.f, count));
  std::vector<Vec2> sizes;
  sizes.reserve(children.size());
  for (const RectTransform* child : children) {
    // Arrange writes the result back to sizeDelta through Place, so a controlled axis overwrites
    // the child's own size for good.
    Vec2 size = child->SizeDelta();
    if (controlMain)
      size[main] = shared;
    if (controlCross)
      size[cross] = std::max(0.f, inner.Size()[cross]);
    sizes.push_back(glm::max(size, Vec2(0.f)));
  }
  return sizes;
}

Vec2 LinearLayoutGroup::ContentSize(const Rect& own, const std::vector<RectTransform*>& children) const {
  const int main = vertical ? 1 : 0, cross = 1 - main;
  const std::vector<Vec2> sizes = ChildSizes(Inner(own), children);
  Vec2 content{0.f};
  for (const Vec2& size : sizes) {
    content[main] += size[main];
    content[cross] = std::max(content[cross], size[cross]);
  }
  // size() is unsigned: without the check an empty list would wrap to a huge number of gaps.
  if (!sizes.empty())
    content[main] += spacing * static_cast<float>(sizes.size() - 1);
  const Padding& pad = GetPadding();
  return content + Vec2(pad.left + pad.right, pad.top + pad.bottom);
}

void LinearLayoutGroup::Arrange(const Rect& own, const std::vector<RectTransform*>& children) const {
  const int main = vertical ? 1 : 0, cross = 1 - main;
  const Rect inner = Inner(own);
  const std::vector<Vec2> sizes = ChildSizes(inner, children);
  float total = 0.f;
  for (const Vec2& size : sizes)
    total += size[main];
  if (!sizes.empty())
    total += spacing * static_cast<float>(sizes.size() - 1);
  // Offsets run right and down from the inner rectangle's top-left corner.
  const Vec2 along{HorizontalFraction(ChildAlignment()), VerticalFraction(ChildAlignment())};
  const Padding& pad = GetPadding();
  // Children that overflow make this negative: 40 units too long at a fraction of 0.5 starts at
  // -20, sticking out equally at both ends.
  float cursor = (inner.Size()[main] - total) * along[main];
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 offset;
    offset[main] = cursor;
    offset[cross] = (inner.Size()[cross] - sizes[i][cross]) * along[cross];
    Place(*children[i], own, offset + Vec2(pad.left, pad.top), sizes[i]);
    cursor += sizes[i][main] + spacing;
  }
}

} // namespace eng::ui
