/*
 * Drives the visual details of the runner scene, with each kind of component working apart from
 * the others. Fence lights, effect removal and loading dots run on Invoke timers, list entries and
 * turning props on fixed ticks, and sky, shadow and speed lines are worked out in Update. Several
 * write to state beyond their own object, such as the global fog, materials or the time scale, so
 * a change here can show elsewhere.
 */
#include "minigames/subway/SceneEffects.h"

#include <algorithm>

#include "foundation/save/GameData.h"
#include "minigames/subway/MinigameManager.h"
#include "minigames/subway/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/scene3d/WorldLook.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace Minigame_Subway {

using M = MinigameManager;

void PlaySparksSkis::PlayParticle(bool left) {
  if (scene3d::ParticleSystem* ps = (left ? parLeft : parRight).get()) {
    ps->Stop();
    ps->Play();
  }
}

// A filled listSound overrides the sound field with a random pick. The name "EatCoin" sends the
// clip down the coin path, with its climbing pitch and its limit on quick repeats.
void DestroyParticle::Start() {
  if (!listSound.empty())
    sound = listSound[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listSound.size())))];
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClipFree(sound, sound == "EatCoin");
  // Checked after the sound, so an effect that stays is still heard. Otherwise the extra time adds
  // to the particles' duration: 0.5 with a duration of 2 removes the object after 2.5 seconds.
  if (timeMore < 0.0f) return;
  float after = timeMore;
  if (auto* ps = GetComponent<scene3d::ParticleSystem>()) after += ps->duration;
  Invoke("DestroyMe", after, [this] { engine::Destroy(&gameObject()); });
}

void ChangeHeightFog::ResetValue() {
  scene3d::Fog& fog = scene3d::fog();
  fog.start = fogOrigin.x;
  fog.end = fogOrigin.y;
}

void ChangeLightFence::Start() {
  // Red has no field of its own to set: it is whatever material the renderer wears at this point,
  // so it must be read before the first change.
  if (scene3d::Renderer* r = renderer.get()) red_ = r->sharedMaterial();
  light_ = Light::red;
  Schedule();
}

// Sets itself up again after each change, which draws a new random pause every time.
void ChangeLightFence::Schedule() {
  Invoke("ChangeLight", engine::Random::Range(timeChange.x, timeChange.y), [this] {
    ChangeLight();
    Schedule();
  });
}

// Without a yellow material green goes straight to red. The state moves on even with no renderer,
// and a missing material leaves the last one showing.
void ChangeLightFence::ChangeLight() {
  switch (light_) {
    case Light::red: light_ = Light::green; break;
    case Light::green: light_ = lightYellow ? Light::yellow : Light::red; break;
    case Light::yellow: light_ = Light::red; break;
  }
  scene3d::Renderer* r = renderer.get();
  if (!r) return;
  scene3d::MaterialPtr m = light_ == Light::green ? lightGreen : (light_ == Light::yellow ? lightYellow : red_);
  if (m) r->SetSharedMaterial(m);
}

void CheckUseSkis::FixedUpdate() {
  engine::SceneObject* mesh = meshShowSkis.get();
  if (!mesh) return;
  engine::SceneObject* bone = boneControllSkis.get();
  // Children under the bone count as a board in use. With no bone set, only the stock decides.
  const bool free = !bone || bone->children().empty();
  const bool show = free && GameData::minigameData().subway_shield > 0;
  if (mesh->activeSelf() != show) mesh->SetActive(show);
}

void ShadowFixed::Update() {
  if (engine::SceneObject* world = M::Instance() ? M::Instance()->mainGame.get() : nullptr)
    if (!world->activeInHierarchy()) return;
  engine::SceneObject* point = pointRaycast.get();
  if (!point) return;
  physics::RaycastHit hit;
  // Looks up to 50 units straight down, on the allowed layers only. With nothing there the shadow
  // is hidden, not destroyed, ready for the next hit.
  if (!physics::Physics::Raycast(point->transform().position(), {0, -1, 0}, 50.0f, colliderAllow, hit)) {
    SetActiveShadow(false);
    return;
  }
  // Made at the first hit and then reused. It hangs under the game's root and not under this
  // object, which is why OnDestroy has to remove it.
  if (!shadow_ && !fakeShadow.empty() && engine::Engine::Get().HasTemplate(fakeShadow)) {
    engine::SceneObject* root = M::Instance() ? M::Instance()->mainGame.get() : nullptr;
    shadow_ = engine::Instantiate(fakeShadow, root);
  }
  if (engine::SceneObject* s = shadow_.get()) {
    // Lifted by 0.1 so that it doesn't lie in the same plane as the ground.
    s->transform().SetPosition(hit.point + glm::vec3(0.0f, 0.1f, 0.0f));
    SetActiveShadow(true);
  }
}

void ShadowFixed::OnDestroy() { RemoveShadow(); }

void ShadowFixed::RemoveShadow() {
  if (engine::SceneObject* s = shadow_.get()) engine::Destroy(s);
  shadow_ = {};
}

void ShadowFixed::SetActiveShadow(bool show) {
  if (engine::SceneObject* s = shadow_.get(); s && s->activeSelf() != show) s->SetActive(show);
}

void RotateSkyBox::Update() {
  if (M::reducedEffect > 1 || !skyMaterial) return;
  // The angle comes from the total time and not from a running sum, so skipped updates cause no
  // drift.
  skyMaterial->SetFloat("_Rotation", static_cast<float>(engine::Time::time()) * speed);
}

void RotateQuads::FixedUpdate() { transform().Rotate({0.0f, 0.0f, speedRotate * engine::Time::fixedDeltaTime()}); }

void RotateZModels::Awake() { originAngle = transform().localEulerAngles(); }

void RotateZModels::StopRotate() {
  rotating_ = false;
  transform().SetLocalEulerAngles(originAngle);
}

void RotateZModels::FixedUpdate() {
  if (rotating_) transform().Rotate({0.0f, 0.0f, speedRotate * engine::Time::fixedDeltaTime()});
}

// Roughly -135 + 25 * width / height, kept within -135 and -110. A 1080 by 1920 screen gives about
// -120.9; from a square screen on, the upper limit of -110 holds. The height check avoids a
// division by zero.
float RotateParticleSpeed::AngleFor(float width, float height) {
  if (height <= 0.0f) return -120.0f;
  const float y = -120.0f - 15.0f + 15.0f * (width / height) * 1.6666666f;
  return std::clamp(y, -135.0f, -110.0f);
}

void RotateParticleSpeed::Update() {
  glm::vec3 e = transform().localEulerAngles();
  e.y = AngleFor(float(ui::Screen::width()), float(ui::Screen::height()));
  transform().SetLocalEulerAngles(e);
}

void TextLoading::CallStart() {
  // Without this a second call would leave two timers adding dots. The count then runs 1, 2, 3, 0.
  CancelInvoke("UpdateText");
  dots_ = 0;
  InvokeRepeating("UpdateText", 0.25f, 1.0f, [this] { UpdateText(); });
}

void TextLoading::UpdateText() {
  dots_ = (dots_ + 1) % 4;
  if (ui::Text* t = text.get()) t->SetText(originText + std::string(static_cast<size_t>(dots_), '.'));
}

void UpdateCountTime::Start() {
  count_ = timeBegin;
  Show();
}

void UpdateCountTime::Show() {
  if (ui::Text* t = text.get()) t->SetText(std::to_string(count_));
}

// Each call counts one down. From 3 the third call shows 0, sets the time scale to 1 whatever it
// was before, hides the parent and removes this object.
void UpdateCountTime::UpdateValueCount() {
  --count_;
  Show();
  if (count_ > 0) return;
  engine::Time::SetTimeScale(1.0f);
  if (engine::SceneObject* p = parentMe.get()) p->SetActive(false);
  engine::Destroy(&gameObject());
}

void ColorBGWinLose::SetColor(bool win) {
  if (matBackground) matBackground->SetMainColor(win ? winBackground : loseBackground);
  if (matGlow) matGlow->SetMainColor(win ? winGlow : loseGlow);
}

// --- the opening list entry ---

void ButtonDownItem::Start() {
  // The scroll view's own values, taken once: an entry opening while
  // another still opens would otherwise keep the zeros as "its" values.
  if (ui::ScrollRect* s = scrollView.get()) {
    elasticity_ = s->elasticity;
    deceleration_ = s->decelerationRate;
    captured_ = true;
  }
}

void ButtonDownItem::ButtonDown() {
  if (running_) return;
  Begin(true);
}

void ButtonDownItem::ButtonUp() {
  if (running_) return;
  Begin(false);
}

void ButtonDownItem::ButtonClick() {
  if (running_) return;
  Begin(!open_);
}

// Only prepares the slide; FixedUpdate carries it out. While an entry opens, the scroll view's
// elasticity and deceleration are zero, so it doesn't spring or glide against the changing height.
void ButtonDownItem::Begin(bool open) {
  if (open) {
    if (ui::ScrollRect* s = scrollView.get()) {
      if (!captured_) {
        elasticity_ = s->elasticity;
        deceleration_ = s->decelerationRate;
        captured_ = true;
      }
      s->elasticity = 0.0f;
      s->decelerationRate = 0.0f;
    }
    // Closes the open entries first. This relies on each entry holding its button at
    // AllElements/ButDown.
    if (engine::SceneObject* list = listItems.get())
      for (engine::SceneObject* entry : list->children()) {
        engine::SceneObject* all = entry->Find("AllElements");
        engine::SceneObject* but = all ? all->Find("ButDown") : nullptr;
        auto* other = but ? but->GetComponent<ButtonDownItem>() : nullptr;
        if (other && other != this && other->open_) other->ButtonUp();
      }
  }
  opening_ = open;
  running_ = true;
  step_ = 0;
}

void ButtonDownItem::FixedUpdate() {
  if (!running_) return;
  const int steps = std::max(1, timeRun);
  // Heights go in equal steps: from 80 to 160 in 10 ticks, the third tick goes from 96 to 104. The
  // last tick uses the target itself, so no rounding is left over.
  ++step_;
  const float from = opening_ ? minHeightItem : maxHeightItem, to = opening_ ? maxHeightItem : minHeightItem;
  const float before = from + (to - from) * float(step_ - 1) / float(steps);
  const float now = step_ >= steps ? to : from + (to - from) * float(step_) / float(steps);
  if (ui::LayoutElement* l = layoutElement.get()) l->SetPreferredHeight(now);
  // Brings the pointer to a scale of 800 units for the screen's height. Below pointWorld, the
  // parent shifts by as much as the entry grew in this tick, or back by as much as it shrank.
  const float pointerY = ui::Input::mousePosition().y * 800.0f / float(std::max(1, ui::Screen::height()));
  if (pointerY < pointWorld)
    if (engine::SceneObject* parent = objParent.get())
      if (auto* rt = parent->GetComponent<ui::RectTransform>())
        rt->SetAnchoredPositionY(rt->anchoredPosition().y + (now - before));
  if (step_ < steps) return;
  running_ = false;
  open_ = opening_;
  // Closing never zeroed the scroll values, so only opening puts them back.
  if (opening_)
    if (ui::ScrollRect* s = scrollView.get()) {
      s->elasticity = elasticity_;
      s->decelerationRate = deceleration_;
    }
}

}  // namespace Minigame_Subway
