#include "engine/ui/InterfaceBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace eng::ui {

namespace {

struct State {
  std::vector<InterfaceBuilder::RaycastTarget> targets;
  uint64_t frame = 0;                 // counted at every frame's input step
  uint64_t builtFrame = ~uint64_t(0); // the frame of the last pass
  uint64_t pass = 0;
  bool headlessDrawing = true;
};

State& TheState() {
  static State state;
  return state;
}

// Systems of one stage run in registration order, and registration order across files is the
// static initialisation order, which nothing fixes. FrameEnd runs after the renderer whatever that
// order is, so the list a frame draws is always the one the frame before built.
const bool registered [[maybe_unused]] =
    Engine::AddSystem(FrameStage::Input, [] { ++TheState().frame; }) &&
    Engine::AddSystem(FrameStage::FrameEnd, [] { InterfaceBuilder::BuildFrame(); });

// What an element hands down to its children.
struct Node {
  Rect rect; // own units
  Affine toScreen;
  float alpha = 1.f;
  bool blocksRaycasts = true;
  Rect clip = Rect::Unbounded();
};

// The groups above a canvas still count for it (a window with its own canvas inside a faded
// parent).
void ApplyGroupsAbove(const GameObject& object, Node& node) {
  std::vector<const CanvasGroup*> groups;
  for (const Transform* walk = object.GetTransform().Parent(); walk; walk = walk->Parent())
    for (const auto& component : walk->Owner().Components())
      if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()); group && group->Enabled())
        groups.push_back(group);
  for (auto at = groups.rbegin(); at != groups.rend(); ++at) {
    if ((*at)->IgnoreParentGroups()) {
      node.alpha = 1.f;
      node.blocksRaycasts = true;
    }
    node.alpha *= (*at)->Alpha();
    node.blocksRaycasts = node.blocksRaycasts && (*at)->BlocksRaycasts();
  }
}

// The position of an object in the hierarchy: its root's place among the roots, then its sibling
// index at every level down.
std::vector<int> HierarchyKey(const GameObject& object, const std::vector<GameObject*>& roots) {
  std::vector<int> key;
  const Transform* walk = &object.GetTransform();
  for (; walk->Parent(); walk = walk->Parent())
    key.push_back(walk->SiblingIndex());
  const auto root = std::find(roots.begin(), roots.end(), &walk->Owner());
  key.push_back(static_cast<int>(root - roots.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

} // namespace

class InterfaceBuilder::CanvasPass {
public:
  CanvasPass(DrawList& list, std::vector<InterfaceBuilder::RaycastTarget>& targets, uint64_t pass,
             float pixelsPerUnit, bool drawing)
      : list(list), targets(targets), pass(pass), pixelsPerUnit(pixelsPerUnit), drawing(drawing) {}

  void Visit(GameObject& object, const Node& parent, bool isCanvas) {
    // The roles are kept on the RectTransform; finding it is cheap when it is the first component
    // (as documents and code usually put it).
    const auto& components = object.Components();
    RectTransform* own = components.empty() ? nullptr : dynamic_cast<RectTransform*>(components[0].get());
    ElementRoles scratch;
    ElementRoles& roles = own ? own->roles : scratch;
    if (!roles.Matches(object))
      roles.Sort(object);
    auto live = [](Component* component) { return component && component->Awoken() && component->Enabled(); };
    if (!isCanvas && live(roles.canvas))
      return; // a canvas of its own, drawn in its own order
    RectTransform* rect = roles.rect && roles.rect->Awoken() ? roles.rect : nullptr;
    LayoutGroup* layout = live(roles.layout) ? roles.layout : nullptr;
    CanvasGroup* group = live(roles.group) ? roles.group : nullptr;

    Node node = parent;
    const std::vector<Transform*>& childTransforms = object.GetTransform().Children();
    children.clear();
    if (layout)
      for (Transform* child : childTransforms)
        if (child->Owner().ActiveSelf())
          if (auto* childRect = child->Owner().GetComponent<RectTransform>())
            children.push_back(childRect);
    if (isCanvas) {
      if (rect) {
        rect->rect = node.rect;
        rect->toScreen = rect->parentToScreen = node.toScreen;
      }
    } else if (rect) {
      Place(*rect, layout, parent);
      node.rect = rect->rect;
      node.toScreen = rect->toScreen;
    }

    if (group) {
      if (group->IgnoreParentGroups()) {
        node.alpha = 1.f;
        node.blocksRaycasts = true;
      }
      node.alpha *= group->Alpha();
      node.blocksRaycasts = node.blocksRaycasts && group->BlocksRaycasts();
    }
    // Scrolled fully out of its viewport: nothing to draw or to hit, except a text's lines, which
    // may run past its rectangle.
    const bool clippedAway = rect && !rect->ScreenRect().Overlaps(node.clip);
    for (int i = 0; i < roles.graphicCount; ++i) {
      Graphic* graphic = roles.graphics[i];
      if (!live(graphic) || (clippedAway && !graphic->MayDrawOutsideRect()))
        continue;
      // A graphic under a fully faded group draws nothing; it is still laid out and can still be
      // hit (a faded screen that blocks taps), so only its quads are left out.
      if (drawing && node.alpha > 0.f) {
        DrawContext context(list, node.rect, node.toScreen, node.alpha, node.clip, pixelsPerUnit);
        graphic->Populate(context);
      }
      if (graphic->RaycastTarget() && node.blocksRaycasts && !node.rect.Empty())
        targets.push_back(
            {Ref<GameObject>(&object), Ref<Graphic>(graphic), node.toScreen.Inverse(), node.rect, node.clip});
    }
    if (layout)
      layout->Arrange(node.rect, children);
    // A scroll view's viewport clips what is inside it, not its own background.
    if (rect && rect->viewportMark == pass)
      node.clip = node.clip.Intersect(rect->ScreenRect());

    // By index: should drawing ever add a child, the walk must not read a moved list.
    for (size_t i = 0; i < childTransforms.size(); ++i) {
      GameObject& child = childTransforms[i]->Owner();
      if (child.ActiveSelf())
        Visit(child, node, false);
    }
  }

private:
  // Lays an element out in its parent: its own rectangle, then the size its layout group wants,
  // then the scroll view that keeps it in view.
  void Place(RectTransform& rect, LayoutGroup* layout, const Node& parent) {
    rect.Compute(parent.rect, parent.toScreen);
    if (layout && layout->FitContent()) {
      const Vec2 wanted = layout->ContentSize(rect.rect, children);
      const Vec2 span = parent.rect.Size() * (rect.AnchorMax() - rect.AnchorMin());
      Vec2 sizeDelta = rect.SizeDelta();
      if (layout->FitsWidth())
        sizeDelta.x = wanted.x - span.x;
      if (layout->FitsHeight())
        sizeDelta.y = wanted.y - span.y;
      if (sizeDelta != rect.SizeDelta()) {
        rect.SetSizeDelta(sizeDelta);
        rect.Compute(parent.rect, parent.toScreen);
      }
    }
    if (rect.contentMark == pass && rect.scroller) {
      const Vec2 before = rect.AnchoredPosition();
      rect.scroller->Clamp(rect, parent.rect);
      if (rect.AnchoredPosition() != before)
        rect.Compute(parent.rect, parent.toScreen);
    }
  }

  DrawList& list;
  std::vector<InterfaceBuilder::RaycastTarget>& targets;
  uint64_t pass;
  float pixelsPerUnit;
  bool drawing; // whether graphics add their quads, or only their rectangles are wanted
  std::vector<RectTransform*> children; // scratch: the laid-out children of the element at hand
};

void InterfaceBuilder::BuildFrame() {
  State& state = TheState();
  if (state.builtFrame == state.frame)
    return;
  state.builtFrame = state.frame;
  Rebuild();
}

void InterfaceBuilder::Rebuild() {
  State& state = TheState();
  const uint64_t pass = ++state.pass;
  DrawList& list = DrawList::Interface();
  list.Clear();
  state.targets.clear();

  for (ScrollView* view : ScrollView::Active()) {
    if (RectTransform* content = view->Content()) {
      content->contentMark = pass;
      content->scroller = view;
    }
    if (RectTransform* viewport = view->Viewport())
      viewport->viewportMark = pass;
  }

  const bool drawing = !Engine::Headless() || state.headlessDrawing;
  std::vector<Canvas*> canvases = Canvas::Active();
  if (canvases.size() > 1) {
    const std::vector<GameObject*> roots = Engine::RootObjects();
    std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
    keyed.reserve(canvases.size());
    for (Canvas* canvas : canvases)
      keyed.emplace_back(canvas, HierarchyKey(canvas->Owner(), roots));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      if (a.first->SortingOrder() != b.first->SortingOrder())
        return a.first->SortingOrder() < b.first->SortingOrder();
      return a.second < b.second;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
      canvases[i] = keyed[i].first;
  }

  for (Canvas* canvas : canvases) {
    const float scale = canvas->ScaleFactor();
    Node root;
    root.rect = Rect::FromMinSize(Vec2(0.f), canvas->Size());
    root.toScreen = Affine::Scale(Vec2(scale));
    ApplyGroupsAbove(canvas->Owner(), root);
    CanvasPass(list, state.targets, pass, scale, drawing).Visit(canvas->Owner(), root, true);
  }
}

void InterfaceBuilder::SetHeadlessDrawing(bool draw) { TheState().headlessDrawing = draw; }

const std::vector<InterfaceBuilder::RaycastTarget>& InterfaceBuilder::RaycastTargets() {
  return TheState().targets;
}

uint64_t InterfaceBuilder::PassCount() { return TheState().pass; }

} // namespace eng::ui
