#pragma once
// The runner scene's small components for looks: particle players, the fog
// reset, fence lights, the spare board, the blob shadow, turning sky and
// props, the loading text, a countdown label, the win and lose background
// and a list entry that opens and closes.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/ParticleSystem.h"
#include "platform/scene3d/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollRect.h"

namespace Minigame_Subway {

// Sparks at one side of the board (animation events say which).
class PlaySparksSkis : public engine::Component {
 public:
  engine::Ref<scene3d::ParticleSystem> parLeft, parRight;
  void PlayParticle(bool left);
};

// A one-off effect: its sound when it starts, gone once its particles ran.
class DestroyParticle : public engine::Component {
 public:
  std::vector<std::string> listSound;
  std::string sound;
  float timeMore = 0.0f;  // negative: it stays
  void Start() override;
};

// On the main camera: the fog as the run begins.
class ChangeHeightFog : public engine::Component {
 public:
  glm::vec2 fogOrigin{70.0f, 130.0f};
  void ResetValue();
};

// A traffic light on a fence: red, green, (yellow,) red again at random pauses.
class ChangeLightFence : public engine::Component {
 public:
  enum class Light { red, green, yellow };
  engine::Ref<scene3d::Renderer> renderer;
  scene3d::MaterialPtr lightGreen, lightYellow;
  glm::vec2 timeChange{5.0f, 10.0f};
  void Start() override;
  // The next light now (the pause calls it).
  void ChangeLight();
  Light light() const { return light_; }

 private:
  void Schedule();
  scene3d::MaterialPtr red_;
  Light light_ = Light::red;
};

// A spare hoverboard on the hero's back while there is one in stock and
// none is in use.
class CheckUseSkis : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> meshShowSkis, boneControllSkis;
  void FixedUpdate() override;
};

// A blob shadow on whatever is under the hero.
class ShadowFixed : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> pointRaycast;
  int colliderAllow = 0;
  std::string fakeShadow;  // template
  void Update() override;
  void OnDestroy() override;
  void RemoveShadow();
  void SetActiveShadow(bool show);
  engine::SceneObject* shadow() const { return shadow_.get(); }

 private:
  engine::Ref<engine::SceneObject> shadow_;
};

class RotateSkyBox : public engine::Component {
 public:
  scene3d::MaterialPtr skyMaterial;
  float speed = 1.0f;
  void Update() override;
};

class RotateQuads : public engine::Component {
 public:
  float speedRotate = 100.0f;
  void FixedUpdate() override;
};

class RotateZModels : public engine::Component {
 public:
  float speedRotate = 100.0f;
  void Awake() override;
  void StartRotate() { rotating_ = true; }
  void StopRotate();
  void FixedUpdate() override;

 private:
  glm::vec3 originAngle{0.0f};
  bool rotating_ = false;
};

// Turns the speed lines so that they fill screens of other shapes.
class RotateParticleSpeed : public engine::Component {
 public:
  void Update() override;
  static float AngleFor(float width, float height);
};

class DisableMe : public engine::Component {
 public:
  void DisableObjects() { gameObject().SetActive(false); }
};

class TextLoading : public engine::Component {
 public:
  engine::Ref<ui::Text> text;
  std::string originText = "Loading";
  void CallStart();
  int dots() const { return dots_; }

 private:
  void UpdateText();
  int dots_ = 0;
};

class UpdateCountTime : public engine::Component {
 public:
  engine::Ref<ui::Text> text;
  engine::Ref<engine::SceneObject> parentMe;
  int timeBegin = 3;
  void Start() override;
  void UpdateValueCount();

 private:
  void Show();
  int count_ = 3;
};

class ColorBGWinLose : public engine::Component {
 public:
  scene3d::MaterialPtr matBackground, matGlow;
  glm::vec4 winBackground{1.0f}, winGlow{1.0f}, loseBackground{1.0f}, loseGlow{1.0f};
  void SetColor(bool win);
};

// An entry of a scroll list that opens to show more and closes again, one
// open at a time.
class ButtonDownItem : public engine::Component {
 public:
  engine::Ref<ui::ScrollRect> scrollView;
  engine::Ref<engine::SceneObject> listItems, objParent;
  engine::Ref<ui::LayoutElement> layoutElement;
  int timeRun = 10;
  float minHeightItem = 80.0f, maxHeightItem = 160.0f;
  float pointWorld = -1.0f;

  void Start() override;
  void FixedUpdate() override;
  void ButtonDown();
  void ButtonUp();
  void ButtonClick();
  bool isOpen() const { return open_; }
  bool running() const { return running_; }

 private:
  void Begin(bool open);
  bool open_ = false, running_ = false, opening_ = false;
  int step_ = 0;
  float elasticity_ = 0.1f, deceleration_ = 0.135f;
  bool captured_ = false;
};

}  // namespace Minigame_Subway
