#pragma once
// Popups made for the tests: they open and close like the game's own and
// write what happened to a shared journal. The level-up and chest stand-ins
// do what the real ones will do to the game's state when they open: the
// level-up removes its pending level and grants chest 5, the chest popup
// opens (removes) every chest of its kind.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "home/popups/Popup.h"
#include "home/popups/PopupSetUps.h"
#include "pet/model/Dedu.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiChild.h"

namespace hometest {

struct Journal {
  std::vector<std::string> opened;  // in opening order
  int openNow = 0;
  int mostOpenAtOnce = 0;
  std::vector<std::pair<int, int>> chestsRolled;  // (chest id, amount) per opening
};

inline Journal& journal() {
  static Journal j;
  return j;
}

class TestPopup : public UI::Popups::Popup {
 public:
  std::string label = "popup";

  // A close button like the real popups', so a test closes it with a tap.
  void Awake() override {
    ui::GetRectTransform(&gameObject());
    engine::SceneObject* close = ui::CreateUiChild(gameObject(), "CloseButton", {0, 0}, {300, 150});
    auto* button = close->AddComponent<ui::Button>();
    button->targetGraphic = close->AddComponent<ui::Image>();
    engine::Ref<TestPopup> self(this);
    button->onClick.Add([self] {
      if (TestPopup* p = self.get()) p->ClosePopup();
    });
  }

  void Show(std::string name) {
    label = std::move(name);
    TryToOpenPopup();
  }
  void OpenPopup() override {
    Popup::OpenPopup();
    gameObject().SetActive(true);
    auto& j = journal();
    j.opened.push_back(label);
    j.mostOpenAtOnce = std::max(j.mostOpenAtOnce, ++j.openNow);
    counted_ = true;
  }
  void ClosePopup() override {
    Uncount();
    Popup::ClosePopup();
    engine::Destroy(&gameObject());
  }
  void OnDestroy() override {
    Uncount();
    Popup::OnDestroy();
  }

 private:
  void Uncount() {
    if (counted_) --journal().openNow;
    counted_ = false;
  }
  bool counted_ = false;
};

class TestLevelUpPopup : public TestPopup, public UI::Popups::PopupDinoLevelUpSetUp {
 public:
  void Init(Dedu* dino, int dinoLvlUp) override {
    dino_ = dino;
    level_ = dinoLvlUp;
    Show(fmt::format("level {}", dinoLvlUp));
  }
  void OpenPopup() override {
    TestPopup::OpenPopup();
    if (Dedu* d = dino_.get()) {
      auto& pending = d->data().levelUpsToShow;
      if (auto it = std::find(pending.begin(), pending.end(), level_); it != pending.end()) pending.erase(it);
    }
    EquipmentManager::AddChestWithPopup(5, 1);
  }

 private:
  engine::Ref<Dedu> dino_;
  int level_ = 0;
};

class TestChestPopup : public TestPopup, public UI::Popups::PopupOpenChestSetUp {
 public:
  void Init(int chestID, int chestAmount) override {
    chestID_ = chestID;
    Show(fmt::format("chest {} x{}", chestID, chestAmount));
  }
  void OpenPopup() override {
    TestPopup::OpenPopup();
    // Every chest of the kind owned now opens, however many were counted
    // when the popup was made.
    const int amount = EquipmentManager::GetChestAmount(chestID_);
    for (int i = 0; i < amount; ++i) EquipmentManager::RemoveChest(chestID_);
    journal().chestsRolled.emplace_back(chestID_, amount);
  }

 private:
  int chestID_ = -1;
};

inline void RegisterTestTemplates() {
  auto& e = engine::Engine::Get();
  e.RegisterTemplate("PopupDinoLevelUp", [](engine::SceneObject& root) { root.AddComponent<TestLevelUpPopup>(); });
  e.RegisterTemplate("PopupOpenChest", [](engine::SceneObject& root) { root.AddComponent<TestChestPopup>(); });
  e.RegisterTemplate("TestPopup", [](engine::SceneObject& root) { root.AddComponent<TestPopup>(); });
}

// A popup made from the plain test template under `parent`, enqueued.
inline TestPopup* ShowTestPopup(engine::SceneObject* parent, std::string name) {
  engine::SceneObject* copy = engine::Instantiate("TestPopup", parent);
  auto* popup = copy->GetComponent<TestPopup>();
  popup->Show(std::move(name));
  return popup;
}

}  // namespace hometest
