#pragma once
// A minigame manager made for the tests: it follows the run protocol with a
// scripted list of scores, so the shared frame is exercised before any real
// minigame exists. Its panels record what the protocol asked of them.
#include <string>
#include <vector>

#include "foundation/PlayerSettings.h"
#include "minigames/framework/MinigameManagerBase.h"
#include "minigames/framework/MinigamePanels.h"
#include "platform/engine/Component.h"

namespace minigametest {

struct PanelJournal {
  std::vector<std::string> calls;  // "entry ORB", "gameplay 321", "score 10", "gameover ORB 30", ...
};

inline PanelJournal& journal() {
  static PanelJournal j;
  return j;
}

inline std::string Name(MinigameType t) { return std::to_string(static_cast<int>(t)); }

class FakeEntryPanel : public engine::Component, public Minigame::EntryPanelPort {
 public:
  void Init(MinigameType t) override { journal().calls.push_back("entry " + Name(t)); }
};

class FakeGameplayPanel : public engine::Component, public Minigame::GameplayPanelPort {
 public:
  void Init(const FirestoreDino& dino, int opponentScore) override {
    journal().calls.push_back("gameplay " + dino.dino_name + " " + std::to_string(opponentScore));
  }
  void UpdatePlayerScore(int score) override { journal().calls.push_back("score " + std::to_string(score)); }
};

class FakeGameoverPanel : public engine::Component, public Minigame::GameoverPanelPort {
 public:
  void Init(MinigameType t, int score) override {
    journal().calls.push_back("gameover " + Name(t) + " " + std::to_string(score));
  }
  void ResetValues() override { journal().calls.push_back("gameover reset"); }
};

class FakeSummaryPanel : public engine::Component, public Minigame::SummaryPanelPort {
 public:
  void Init(MinigameType t, int score) override {
    journal().calls.push_back("summary " + Name(t) + " " + std::to_string(score));
  }
  void InitBattle(MinigameType t, bool win) override {
    journal().calls.push_back("summary battle " + Name(t) + (win ? " win" : " lose"));
  }
};

// The first-play tutorial marks itself seen, as the real one does.
class FakeMinigameTutorial : public engine::Component, public Minigame::MinigameTutorialPort {
 public:
  void Init(MinigameType t) override {
    journal().calls.push_back("tutorial " + Name(t));
    PlayerSettings::ShowMinigameTutorial(t);
  }
};

class TestMinigameManager : public Minigame::MinigameManagerBase {
 public:
  std::vector<int> script;  // the score after each scoring event
  int score = 0;

  // The protocol's operations, each reached the way a scene's events would.
  void InitGame() { RunEntry(); }
  void StartGame() {
    RunStartOfPlay();
    score = 0;
    next_ = 0;
    ShowMinigameTutorial();
  }
  // One scoring event; false once the script is used up.
  bool Play() {
    if (next_ >= script.size()) return false;
    score = script[next_++];
    RunScore(score);
    return true;
  }
  // A scoring event outside the script.
  void Score(int value) {
    score = value;
    RunScore(score);
  }
  void GameOver() { RunLoss(score); }
  void RestartGame() { RunRestart(); }
  void EndGame() { RunEnd(score); }
  void ExitMinigame() { RunExit(); }

  using MinigameManagerBase::ApplyDrain;
  using MinigameManagerBase::RunBattleResult;

  void Start() override { InitGame(); }

 private:
  size_t next_ = 0;
};

}  // namespace minigametest
