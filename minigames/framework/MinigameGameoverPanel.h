#pragma once
// A lost run's second chance: a paid restart whose price rises with each
// use in the run, a limited number of ad-funded restarts, and a countdown
// on real time that ends the run when it runs out (as Continue does).
#include <functional>

#include "foundation/tables/GameEnums.h"
#include "minigames/framework/MinigamePanels.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace Minigame {

// What the countdown bar shows at a fill (percent of the time left).
struct RestartBarLook {
  bool green = false, orange = false, red = false;
  float greenAlpha = 1, orangeAlpha = 1, redAlpha = 1;
  float bar = 0, bar2 = 0;
};
RestartBarLook RestartBarLookFor(float fill);

class MinigameRestartTimer : public engine::Component {
 public:
  engine::Ref<ui::Image> greenBar, orangeBar, redBar;
  engine::Ref<ui::Image> bar, bar2;

  float fillValue = 100.0f;
  float _duration = 0.0f;
  float _timeLeft = 0.0f;
  bool flag_is_paused = false;
  std::function<void()> _callback;

  float timeLeft() const { return _timeLeft; }
  bool running() const { return routine_.IsRunning(); }

  void StartTimer(float seconds, std::function<void()> callback);
  void Pause() { flag_is_paused = true; }
  void Resume() { flag_is_paused = false; }
  void Stop();

 private:
  engine::Routine Countdown();
  void Draw();
  engine::RoutineHandle routine_;
};

class MinigameGameoverPanel : public engine::Component, public GameoverPanelPort {
 public:
  engine::Ref<MinigameRestartTimer> restartTimer;
  engine::Ref<engine::SceneObject> bttnContinue;
  engine::Ref<ui::Text> restartHardCostLabel;
  engine::Ref<engine::SceneObject> bttnRestartAD;
  engine::Ref<ui::Text> playerScoreLabel, playerBestScoreLabel, playerNameLabel;
  engine::Ref<ui::Text> opponentScoreLabel, opponentNameLabel;
  engine::Ref<ui::Text> softAmountLabel, hardAmountLabel;
  engine::Ref<ui::Image> playerAvatar;
  engine::Event<> continueAction;
  engine::Event<> restartAction;

  int _restartHardCost = 0;
  int _restartHardCounter = 0;
  int _restartADCounter = 0;
  MinigameType minigameType = MinigameType::NONE;

  void Awake() override;
  void OnEnable() override;

  void Init(MinigameType type, int score) override;
  void ResetValues() override;
  void BttnContinueClick();
  void BttnRestartHardClick();
  void BttnRestartADClick();

  // Whether Continue takes a tap now.
  bool continueClickable() const;

 private:
  void Restart();
  bool AdRestartPossible() const;
};

}  // namespace Minigame
