/*
 * Builds full-screen panels out of UI objects in code. Open makes the canvas and its backdrop, and
 * the caller hangs content under the backdrop it gets back. Words and Control both go through
 * Place, which creates the object and its rect, and then add their own components to that object.
 */
#include "engine/platform/OverlayPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::overlay {

GameObject* Open(const std::string& name, int sortingOrder) {
  GameObject* root = Engine::CreateObject(name);
  Engine::KeepAlive(root); // a scene load under the panel must not take it away
  auto* canvas = root->AddComponent<ui::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  canvas->SetFitWidth(true);
  // Anchors at opposite corners with no extra size stretch the backdrop over the whole canvas.
  auto* backdrop = Place(root, "Backdrop", {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  auto* dark = backdrop->Owner().AddComponent<ui::Image>();
  dark->SetColor({0.08f, 0.1f, 0.14f, 0.96f});
  dark->SetRaycastTarget(true);
  // Closing the panel means destroying this object's parent, since destroying the backdrop alone
  // would leave the kept-alive canvas behind.
  return &backdrop->Owner();
}

ui::RectTransform* Place(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                         Vec2 size, Vec2 position) {
  GameObject* object = Engine::CreateObject(name);
  object->GetTransform().SetParent(&parent->GetTransform(), false);
  auto* rect = object->AddComponent<ui::RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

ui::Text* Words(GameObject* parent, const std::string& name, const std::string& words, float size,
                Vec2 position) {
  // The box is 900 x 140 whatever the font size, so a caller with longer words resizes the rect
  // afterwards.
  auto* text = Place(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {900.f, 140.f}, position)
                   ->Owner()
                   .AddComponent<ui::Text>();
  text->SetText(words);
  text->SetFontSize(size);
  text->SetColor({1.f, 1.f, 1.f, 1.f});
  text->SetAlignment(ui::Alignment::MiddleCenter);
  text->SetRaycastTarget(false);
  return text;
}

ui::Button* Control(GameObject* parent, const std::string& name, const std::string& label, Vec2 anchor,
                    Vec2 size, Vec2 position, Color colour) {
  // One anchor serves as both minimum and maximum, so the rect doesn't stretch and size is the
  // button's actual size.
  auto* rect = Place(parent, name, anchor, anchor, size, position);
  auto* image = rect->Owner().AddComponent<ui::Image>();
  image->SetColor(colour);
  auto* button = rect->Owner().AddComponent<ui::Button>();
  button->SetTargetGraphic(image);
  auto* text = Place(&rect->Owner(), "Label", {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f})
                   ->Owner()
                   .AddComponent<ui::Text>();
  text->SetText(label);
  // A button 140 units high gets a label of size 70.
  text->SetFontSize(size.y * 0.5f);
  text->SetColor({1.f, 1.f, 1.f, 1.f});
  text->SetAlignment(ui::Alignment::MiddleCenter);
  // The label covers the whole button, so it must let taps through to the image behind it.
  text->SetRaycastTarget(false);
  return button;
}

} // namespace eng::overlay
