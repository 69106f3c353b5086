/*
 * Fills the credits list from remote configuration whenever the panel is enabled, then scrolls it
 * down on its own. OnEnable starts a fade from black, rebuilds the lines from templates and puts
 * the view back at the top. Update then lowers the position frame by frame, but waits while the
 * list still has vertical speed. Hide leaves the deactivation to a routine, and the next
 * activation starts over.
 */
#include "home/settings/SettingsCredits.h"

#include "foundation/RemoteConfig.h"
#include "foundation/tables/TSV.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/tween/Shortcuts.h"

namespace UI::Settings {
namespace {

// The picture of a logo, by its row in the logos table. The name comes from
// remote configuration, so it only ever selects a row: it never becomes a
// picture name of its own.
std::string LogoSprite(const std::string& name) {
  for (const logos_tsv& row : TSV::Data().logos)
    if (row.name == name) return row.file;
  // A name without a row gives an empty sprite name; the logo's line is still created.
  return {};
}

engine::SceneObject* CopyOf(const std::string& templ, engine::SceneObject* parent) {
  engine::Engine& e = engine::Engine::Get();
  return e.HasTemplate(templ) ? e.Instantiate(templ, parent) : nullptr;
}

}  // namespace

void SettingsCredits::OnEnable() {
  if (ui::Image* blend = screenBlend.get()) {
    blend->gameObject().SetActive(true);
    blend->color = {0, 0, 0, 1};
    tween::Fade(*blend, 0.0f, 1.0f).SetEase(tween::Ease::Linear);
  }
  Build();
  if (ui::ScrollRect* scroll = scrollView.get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void SettingsCredits::Build() {
  engine::SceneObject* parent = content.get();
  if (!parent) return;
  // The children are copied first because destroying one changes the list being walked. Immediate
  // destruction clears the old lines before new ones join the same parent.
  for (engine::SceneObject* child : std::vector<engine::SceneObject*>(parent->children()))
    engine::DestroyImmediate(child);
  bool firstHeader = true;
  for (const CreditsElement& element : RemoteConfig::credits_content().elements) {
    // An element yields one line at most: if both person and header are filled, only the person is
    // shown.
    if (!element.person.empty()) {
      engine::SceneObject* line = CopyOf(personElement, parent);
      if (!line) continue;
      if (auto* text = line->GetComponentInChildren<ui::Text>(true)) text->text = element.person;
    } else if (!element.header.empty()) {
      engine::SceneObject* line = CopyOf(headerElement, parent);
      if (!line) continue;
      if (auto* text = line->GetComponentInChildren<ui::Text>(true)) text->text = element.header;
      if (firstHeader)
        for (auto* image : line->GetComponentsInChildren<ui::Image>(true))
          if (image->gameObject().name() == "Star") image->gameObject().SetActive(false);
      // Reached only once a header line exists, so a failed copy does not use up the first header.
      firstHeader = false;
    } else if (!element.logo.empty()) {
      engine::SceneObject* line = CopyOf(logoElement, parent);
      if (!line) continue;
      if (auto* image = line->GetComponentInChildren<ui::Image>(true)) image->sprite = LogoSprite(element.logo);
    }
  }
}

void SettingsCredits::Update() {
  ui::ScrollRect* scroll = scrollView.get();
  if (!scroll || scroll->velocity().y != 0.0f) return;
  const float at = scroll->verticalNormalizedPosition();
  if (at <= 0.0f) return;
  // Position 1 is the top and 0 the bottom. With a frame of 0.02 s the step is 0.15 * 0.02 =
  // 0.003, and the clamp stops the last step at 0.
  scroll->SetVerticalNormalizedPosition(std::max(0.0f, at - scrollSpeed * engine::Time::deltaTime()));
}

// Frame-stepped, so it also closes while the game is halted (time scale 0).
void SettingsCredits::Hide() { StartRoutine("Hide", HideNextFrame()); }

engine::Routine SettingsCredits::HideNextFrame() {
  co_await engine::NextFrame{};
  gameObject().SetActive(false);
}

}  // namespace UI::Settings
