#pragma once

#include "engine/core/Math.h"

#include <string>

namespace eng {

class GameObject;

namespace ui {
class Button;
class RectTransform;
class Text;
} // namespace ui

// The pieces of the platform's full-screen panels (the ad, the store's purchase), built in code
// rather than from a template: the platform must show them whatever the game's assets hold.
// Sizes are canvas units of the 1080 x 1920 reference screen.
namespace overlay {

// Above every game screen: a platform panel covers whatever is on screen, windows included.
inline constexpr int SortingOrder = 1 << 19;

// A kept-alive canvas at the top with a dark backdrop that takes every tap, so nothing under the
// panel hears one. Returns the backdrop, the parent of the panel's content; the root is its parent.
GameObject* Open(const std::string& name, int sortingOrder);

// An element with a centred pivot under a parent.
ui::RectTransform* Place(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                         Vec2 size, Vec2 position);
// A line of white centred words that lets taps through, anchored at the parent's centre.
ui::Text* Words(GameObject* parent, const std::string& name, const std::string& words, float size,
                Vec2 position);
// A coloured button with a white label half its height.
ui::Button* Control(GameObject* parent, const std::string& name, const std::string& label, Vec2 anchor,
                    Vec2 size, Vec2 position, Color colour);

} // namespace overlay
} // namespace eng
