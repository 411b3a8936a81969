// One frame of interface: a shop-like screen of about 200 elements (a scroll list of rows laid out
// by nested layout groups, each row a rounded panel holding buttons with icons, labels and badges)
// laid out and turned into the draw list, beside a frame that only clears the list. A third run
// changes ten labels every frame, as a coin counter and timers do.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace eng;
using namespace eng::ui;

// Rows times ItemsPerRow gives 48 price labels. The changing-texts run indexes the first ten
// without a check, so the product must stay at 10 or more.
constexpr int Rows = 12;
constexpr int ItemsPerRow = 4;

// Parents the new object before adding its RectTransform, and returns a plain pointer to a
// component that its object holds, so callers never delete it.
RectTransform* Element(GameObject* parent, const std::string& name, Vec2 size) {
  GameObject* object = Engine::CreateObject(name);
  object->GetTransform().SetParent(&parent->GetTransform(), false);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  return rect;
}

ui::Image* Rounded(RectTransform* rect, Color color, float radius) {
  auto* image = rect->Owner().AddComponent<ui::Image>();
  image->SetColor(color);
  image->SetCornerRadius(radius);
  return image;
}

Text* Label(RectTransform* rect, const std::string& words, float size) {
  auto* text = rect->Owner().AddComponent<Text>();
  text->SetText(words);
  text->SetFontSize(size);
  return text;
}

// The price pointers are stored row by row, so index 5 is row 1, item 1. They point into the live
// scene and must not be used after Engine::Reset(). The element count is kept by hand in
// BuildShop, so a new Element call there needs its own increment.
struct Shop {
  std::vector<Text*> prices;
  int elements = 0;
};

// Canvas → list (scroll view) → content (column) → rows (rounded panels, each a row of items) →
// items (button, icon, price, badge). 1 + 1 + 1 + 12 + 12 * 4 * 4 = 207 elements.
Shop BuildShop() {
  Shop shop;
  GameObject* canvas = Engine::CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform* list = Element(canvas, "List", {0, 0});
  list->Stretch(40, 200, 40, 300);
  Rounded(list, {0.95f, 0.97f, 1.f, 1.f}, 40);
  auto* scroll = list->Owner().AddComponent<ScrollView>();
  RectTransform* content = Element(&list->Owner(), "Content", {0, 0});
  // Anchors and pivot both sit at y = 1, which ties the content to the list's top edge while its
  // height follows the rows.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  scroll->SetContent(content);
  auto* column = content->Owner().AddComponent<VerticalLayoutGroup>();
  column->SetPadding({20, 20, 20, 20});
  column->SetSpacing(16);
  // Rows are created with width 0 and height 260: the column supplies the width, and the height
  // stays the row's own.
  column->SetControlChildWidth(true);
  column->SetFitContent(true);
  // Canvas, list and content.
  shop.elements = 3;
  for (int r = 0; r < Rows; ++r) {
    RectTransform* row = Element(&content->Owner(), "Row" + std::to_string(r), {0, 260});
    Rounded(row, {1.f, 0.85f, 0.4f, 1.f}, 32);
    auto* items = row->Owner().AddComponent<HorizontalLayoutGroup>();
    items->SetPadding({16, 16, 16, 16});
    items->SetSpacing(12);
    // Items start at 0 by 0, so the row has to set both their width and their height.
    items->SetControlChildWidth(true);
    items->SetControlChildHeight(true);
    ++shop.elements;
    for (int i = 0; i < ItemsPerRow; ++i) {
      RectTransform* item = Element(&row->Owner(), "Item" + std::to_string(i), {0, 0});
      Rounded(item, {1.f, 1.f, 1.f, 1.f}, 24);
      item->Owner().AddComponent<Button>();
      RectTransform* icon = Element(&item->Owner(), "Icon", {120, 120});
      icon->SetAnchoredPosition({0, 30});
      // A radius of 60 is half the icon's 120 side, which makes it a circle.
      Rounded(icon, {0.3f, 0.6f, 1.f, 1.f}, 60);
      RectTransform* price = Element(&item->Owner(), "Price", {200, 50});
      price->SetAnchoredPosition({0, -80});
      // Each label starts with its own number: row 0, item 0 reads "100 coins" and row 11, item 3
      // reads "1203 coins".
      shop.prices.push_back(Label(price, std::to_string(100 * (r + 1) + i) + " coins", 36));
      RectTransform* badge = Element(&item->Owner(), "Badge", {60, 40});
      badge->SetAnchors({1, 1}, {1, 1});
      Label(badge, "NEW", 24)->SetBold(true);
      // The item itself, its icon, its price and its badge.
      shop.elements += 4;
    }
  }
  return shop;
}

// Resetting first drops whatever an earlier benchmark left in the engine, and the fixed screen
// size gives each run the same area to lay out.
void Prepare() {
  Log::SetPrintLevel(LogLevel::Error);
  Engine::Reset();
  Input::SetScreenSize({1080, 1920});
}

void BM_InterfaceFrame200(benchmark::State& state) {
  Prepare();
  const Shop shop = BuildShop();
  InterfaceBuilder::Rebuild(); // glyphs and masks are drawn once, not per frame
  for (auto _ : state) {
    InterfaceBuilder::Rebuild();
    benchmark::DoNotOptimize(DrawList::Interface().Quads().data());
  }
  // Both counters are read before the reset below; the quad count is that of the last rebuilt
  // frame.
  state.counters["elements"] = shop.elements;
  state.counters["quads"] = static_cast<double>(DrawList::Interface().Size());
  Engine::Reset();
}
BENCHMARK(BM_InterfaceFrame200)->Unit(benchmark::kMicrosecond);

// Same shop and same rebuild as the steady run, so the difference between the two times is the
// cost of ten new texts. The first rebuild stays outside the loop here too.
void BM_InterfaceFrame200ChangingTexts(benchmark::State& state) {
  Prepare();
  const Shop shop = BuildShop();
  InterfaceBuilder::Rebuild();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // Frame 1 writes 1 to 10 and frame 2 writes 2 to 11, so each of the ten labels differs from
    // its last text on every frame. They cover rows 0 and 1 and the first two items of row 2.
    for (int i = 0; i < 10; ++i)
      shop.prices[i]->SetText(std::to_string(frame + i) + " coins");
    InterfaceBuilder::Rebuild();
    benchmark::DoNotOptimize(DrawList::Interface().Quads().data());
  }
  Engine::Reset();
}
BENCHMARK(BM_InterfaceFrame200ChangingTexts)->Unit(benchmark::kMicrosecond);

// The floor for the two runs above: no shop is built after the reset, so the rebuild has no
// elements to lay out.
void BM_InterfaceClearOnly(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    InterfaceBuilder::Rebuild();
    benchmark::DoNotOptimize(DrawList::Interface().Quads().data());
  }
  Engine::Reset();
}
BENCHMARK(BM_InterfaceClearOnly)->Unit(benchmark::kMicrosecond);

} // namespace
