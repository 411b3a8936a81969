#include "engine/ui/ErrorScreen.h"

#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::ui {

namespace {

// Above any screen a game would stack, so nothing left over could ever cover it.
constexpr int SortingOrder = 1 << 20;

Color Rgb(int hex) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.f, static_cast<float>((hex >> 8) & 0xFF) / 255.f,
          static_cast<float>(hex & 0xFF) / 255.f, 1.f};
}

RectTransform* Place(GameObject* parent, const std::string& name, Vec2 size, float fromCentre) {
  GameObject* object = Engine::CreateObject(name);
  object->GetTransform().SetParent(&parent->GetTransform(), false);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition({0.f, fromCentre});
  return rect;
}

// Each line of the screen hangs from the top of its box, so a short message sits just under the file.
void Words(GameObject* parent, const std::string& name, const std::string& words, float size, int colour,
           bool bold, float height, float fromCentre) {
  auto* text = Place(parent, name, {960.f, height}, fromCentre)->Owner().AddComponent<Text>();
  text->SetText(words);
  text->SetFontSize(size);
  text->SetColor(Rgb(colour));
  text->SetBold(bold);
  text->SetWrap(true);
  text->SetAlignment(Alignment::UpperCenter);
  text->SetLineSpacing(1.15f);
  text->SetRaycastTarget(false);
}

// The loader's message starts with the file it read: its resource path, or for a file that could
// not be parsed its whole path on disk. The file has its own line, so the detail leaves it out.
std::string WithoutFile(const std::string& path, const std::string& reason) {
  if (reason.starts_with(path + ": "))
    return reason.substr(path.size() + 2);
  const size_t colon = reason.find(": ");
  if (colon != std::string::npos && reason.substr(0, colon).ends_with(path + ".json"))
    return reason.substr(colon + 2);
  return reason;
}

// At most `bytes` of the text, never half a UTF-8 letter.
std::string Cut(const std::string& text, size_t bytes) {
  if (text.size() <= bytes)
    return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
    --bytes;
  return text.substr(0, bytes);
}

} // namespace

ErrorScreen::Lines ErrorScreen::Describe(const std::string& path, const std::string& reason) {
  const std::string& game = AppInfo::Get().title.empty() ? AppInfo::Get().name : AppInfo::Get().title;
  Lines lines;
  lines.title = game + " cannot go on: a game file is broken";
  lines.file = path.empty() ? std::string("(a file the game did not name)") : path + ".json";
  lines.detail = WithoutFile(path, reason);
  if (lines.detail.size() > MaxDetailBytes)
    lines.detail = Cut(lines.detail, MaxDetailBytes - 3) + "...";
  lines.hint = "Reinstalling " + game +
               " puts its files back as they shipped. If you changed this file, mend it at the place named "
               "above. Close this window to quit.";
  return lines;
}

GameObject* ErrorScreen::Show(const std::string& path, const std::string& reason) {
  // A few rounds: a singleton's OnDestroy that asks for another singleton may make it again.
  for (int round = 0; round < 4 && !Engine::RootObjects().empty(); ++round)
    for (GameObject* root : Engine::RootObjects())
      Engine::DestroyImmediate(root);
  const Lines lines = Describe(path, reason);

  GameObject* screen = Engine::CreateObject("ErrorScreen");
  auto* canvas = screen->AddComponent<Canvas>();
  canvas->SetSortingOrder(SortingOrder);
  // The column's reference width always fits a narrow phone; a landscape window keeps the height's
  // larger scale, where the column's 1000 units still fit the 1080 it spans.
  canvas->SetFitWidth(true);
  GameObject* backdrop = Engine::CreateObject("Backdrop");
  backdrop->GetTransform().SetParent(&screen->GetTransform(), false);
  auto* fill = backdrop->AddComponent<RectTransform>();
  fill->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  fill->SetSizeDelta({0.f, 0.f});
  auto* dark = backdrop->AddComponent<Image>();
  dark->SetColor(Rgb(0x263238));
  dark->SetRaycastTarget(false);

  Words(backdrop, "Title", lines.title, 68.f, 0xFFFFFF, true, 200.f, 420.f);
  Words(backdrop, "File", lines.file, 56.f, 0xFFD54F, true, 110.f, 260.f);
  Words(backdrop, "Detail", lines.detail, 40.f, 0xECEFF1, false, 380.f, 0.f);
  Words(backdrop, "Hint", lines.hint, 40.f, 0xB0BEC5, false, 250.f, -335.f);
  return screen;
}

} // namespace eng::ui
