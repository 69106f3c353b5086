// The battle as a player meets it, at the portrait window's two sizes: the
// entry's Continue, two own adult dinos and one borrowed from the lending bot
// dragged into the team slots, Start, every challenge answered with the
// finger (the ring tapped when it is worth about 0.8, four of five swipe
// points, the attack button, each block swiped the right way), enemies
// tapped on their models, then the summary's Continue back home. A forfeit
// tapped in slow motion is a loss at normal speed; after "Not found" the
// pause panel's exit leaves. Each tap goes to an object lying on screen that
// is the top hit where the finger lands. At the small size the run is drawn
// offscreen, and each screen it meets (team selection, turns, challenges,
// summary) is drawn with real pictures only; with PET_SHOTS_DIR set those
// frames are written there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <set>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/GameApp.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "home/popups/MinigamePopups.h"
#include "minigames/battle/BattleAnimationController.h"
#include "minigames/battle/BattleController.h"
#include "minigames/battle/BattleDino.h"
#include "minigames/battle/BattleDinoUI.h"
#include "minigames/battle/BattleMinigameManager.h"
#include "minigames/battle/DinoSelectionPanel.h"
#include "minigames/battle/MinigameAttackButton.h"
#include "minigames/battle/MinigameAttackShrink.h"
#include "minigames/battle/MinigameAttackSwipe.h"
#include "minigames/battle/MinigameBlock.h"
#include "minigames/battle/MinigameBonus.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/LeagueRules.h"
#include "minigames/framework/MinigameEntryPanel.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "platform/display/Display.h"
#include "platform/display/Pictures.h"
#include "platform/engine/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/Reach.h"
#include "tests/scenario/Walk.h"

namespace {

using namespace Minigame_Battle;

constexpr const char* kEntry = "MinigameCanvas/EntryPanel/";
constexpr const char* kSelection = "BattleCanvas/DinoSelection/";
constexpr const char* kSummaryContinue = "MinigameCanvas/SummaryPanel/SummaryBox/ContinueButton";

bool InHome() { return engine::Engine::Get().activeScene().name == "MainMenu" && DinoManager::Instance(); }
bool InBattle() { return engine::Engine::Get().activeScene().name == "MinigameBattle" && MinigameManager::Instance(); }

FirestoreDino RecordDino(int id, int level) {
  FirestoreDino d;
  d.dino_id = id;
  d.dino_name = "Bot" + std::to_string(id);
  d.dino_level = level;
  d.dino_gearscore = 50;
  return d;
}

std::string Name(const engine::SceneObject* o) { return o ? o->name() : std::string("nothing"); }

std::string PathOf(const engine::SceneObject* o) {
  std::string path;
  for (; o; o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
  return path;
}

using scenario::Reachable;

class BattleByTaps : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  engine::LogCapture log;
  harness::GameHarness h;
  std::vector<Dedu*> own;
  std::vector<float> expBefore;
  std::set<std::string> looked;

  void SetUp() override {
    walk::totals() = {};
    h.PutTutorialsBehind();
    if (GetParam() == glm::ivec2(540, 960)) {
      h.Configure();
      ASSERT_TRUE(app::GameApp::OpenDisplay(540, 960, false));
    }
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(InHome, 30, "MainMenu"));
    ASSERT_TRUE(h.RunUntilReal([] { return ServerTime::HasFirstReading(); }, 30, "the server clock"));
    ASSERT_TRUE(h.RunUntilReal([] { return LeagueManager::Instance() && LeagueManager::Instance()->IsInitialized; },
                               60, "the leagues"));
    ui::Screen::SetSize(GetParam().x, GetParam().y);
    // Two own dinos grown up; the rest of the game's dinos are not adults.
    std::vector<Dedu*> dinos = DinoManager::Instance()->dinoList();
    ASSERT_GE(dinos.size(), 2u);
    for (size_t i = 0; i < dinos.size(); ++i) {
      DinoData* data = DinoManager::Instance()->GetDinoData(dinos[i]->ID());
      if (i < 2) {
        data->dinoAge = DinoAge::ADULT;
        own.push_back(dinos[i]);
        expBefore.push_back(dinos[i]->experience());
      } else if (data->dinoAge == DinoAge::ADULT) {
        data->dinoAge = DinoAge::TEEN;
      }
    }
  }

  void TearDown() override {
    engine::Time::SetTimeScale(1);
    std::printf("[walk] %dx%d battle: %d screens, %d selectables and scroll views checked\n", GetParam().x,
                GetParam().y, walk::totals().screens, walk::totals().checked);
    ui::Screen::SetSize(1080, 1920);
  }

  // Set-up: the battle scene as the arcade tile loads it.
  void EnterBattle() {
    SceneManagerHelper::LoadMinigameBattle();
    ASSERT_TRUE(h.RunUntil(InBattle, 600, "the battle scene"));
    engine::Random::InitState(20261230);
    EXPECT_FALSE(ContinueClickable()) << "not before an opponent is found";
    h.Step();
    EXPECT_FALSE(ContinueClickable());
  }

  bool ContinueClickable() const {
    engine::SceneObject* o = ui::FindByPath(std::string(kEntry) + "ContinueButton");
    auto* b = o ? o->GetComponent<ui::Button>() : nullptr;
    return b && b->interactable;
  }

  void Tap(const std::string& path) { ASSERT_TRUE(h.Tap(path)); }

  // Draws the screen the first time the run meets it: nothing on it may be
  // a placeholder.
  void Look(const std::string& screen) {
    if (!display::Display::isOpen() || !looked.insert(screen).second) return;
    display::Display::DrawNow();
    if (const char* dir = std::getenv("PET_SHOTS_DIR"))
      display::Display::SaveScreenshot(fmt::format("{}/battle-{}.png", dir, screen));
    const std::set<std::string>& missing = display::Display::pictures()->drawnPlaceholders();
    EXPECT_TRUE(missing.empty()) << screen << " draws placeholders: " << fmt::format("{}", fmt::join(missing, " "));
  }

  void DragCard(const std::string& card, int slot) {
    ASSERT_TRUE(h.Drop(std::string(kSelection) + card, std::string(kSelection) + "Slot" + std::to_string(slot)));
  }

  // The entry finds a bot; the run's opponent is then set to one with three
  // weak dinos (set-up, before Continue), so the battle ends in a win.
  // The walk's check of one of the run's screens: every selectable of its
  // layer is reached by a finger.
  void ExpectLayer(const std::string& screen, const std::vector<std::string>& roots,
                   const std::vector<walk::Exempt>& exempt = {}) {
    EXPECT_TRUE(walk::CheckLayer(screen, roots, exempt).empty()) << screen << " has unreachable objects (listed above)";
  }

  void FindOpponentAndContinue() {
    ASSERT_TRUE(h.RunUntilReal([&] { return ContinueClickable(); }, 30, "an opponent found"));
    ASSERT_TRUE(LeagueManager::Instance()->opponent);
    auto bot = std::make_shared<FirestoreUser>();
    bot->user_id = "bot_opponent";
    bot->user_nick = "Opponent";
    for (int id : {0, 1, 2}) bot->dino_list.push_back(RecordDino(id, 1));
    LeagueManager::Instance()->opponent = bot;
    h.StepSeconds(0.6);  // the searching overlay fades
    ExpectLayer("battle entry, opponent found", {"MinigameCanvas/EntryPanel"});
    Tap(std::string(kEntry) + "ContinueButton");
  }

  static float TabX(const char* tab) {
    engine::SceneObject* o = ui::FindByPath(std::string(kSelection) + "Buttons/" + tab);
    return o ? o->GetComponent<ui::RectTransform>()->anchoredPosition().x : 1e9f;
  }

  void InfoPopupOpensAndCloses() {
    Tap(std::string(kSelection) + "InfoButton");
    h.StepSeconds(1.0);
    auto* popup = engine::FindObjectOfType<UI::Popups::PopupBattleInfo>();
    ASSERT_NE(popup, nullptr) << "the information popup";
    engine::SceneObject* close = popup->gameObject().GetChild(2);
    ASSERT_TRUE(close && close->name() == "CloseButton");
    Tap(PathOf(close));
    h.StepSeconds(1.0);
    EXPECT_EQ(engine::FindObjectOfType<UI::Popups::PopupBattleInfo>(), nullptr);
  }

  // Two own cards and a borrowed one into the slots, then Start.
  void PickTeamAndStart() {
    DinoSelectionPanel* panel = MinigameManager::Instance()->dinoSelectionPanel.get();
    h.StepSeconds(1.0);  // the tabs slide in
    // The battle information opens over the selection and closes again: at
    // the small size once the popups' canvas scales with the screen (without
    // its scaler the popup is twice too large there).
    engine::SceneObject* popups = ui::FindByPath("PopupsCanvas");
    ASSERT_NE(popups, nullptr);
    if (GetParam().x == 1080 || popups->GetComponent<ui::CanvasScaler>()) InfoPopupOpensAndCloses();
    h.StepSeconds(0.1);
    EXPECT_TRUE(Reachable(std::string(kSelection) + "Buttons/TabOwn"));
    Look("team-own");
    // The selected tab rests further in from the edge than the other.
    EXPECT_NEAR(TabX("TabOwn"), -80.0f, 0.5f);
    EXPECT_NEAR(TabX("TabBorrow"), -30.0f, 0.5f);
    EXPECT_FALSE(Reachable(std::string(kSelection) + "StartButton")) << "covered until the team is full";
    ExpectLayer("team selection, own dinos", {"BattleCanvas/DinoSelection"},
                {{"StartButton", "Start waits until the team is full"}});
    // Each own card lies apart from the others.
    const ui::Rect first = panel->normalDinoList[0]->GetComponent<ui::RectTransform>()->screenRect();
    const ui::Rect second = panel->normalDinoList[1]->GetComponent<ui::RectTransform>()->screenRect();
    EXPECT_TRUE(first.xMax() <= second.x || second.xMax() <= first.x || first.yMax() <= second.y ||
                second.yMax() <= first.y);
    DragCard("OwnList/Own0", 0);
    DragCard("OwnList/Own1", 1);
    EXPECT_FALSE(panel->bttnStartBattle->interactable);
    Tap(std::string(kSelection) + "Buttons/TabBorrow");
    h.StepSeconds(0.4);
    EXPECT_FALSE(ui::FindByPath(std::string(kSelection) + "OwnList"));
    EXPECT_NEAR(TabX("TabOwn"), -30.0f, 0.5f);
    EXPECT_NEAR(TabX("TabBorrow"), -80.0f, 0.5f);
    EXPECT_EQ(panel->GetSelectedDino(0), own[0]) << "placed cards stay in their slots";
    Look("team-borrow");
    ExpectLayer("team selection, borrowed dinos", {"BattleCanvas/DinoSelection"},
                {{"StartButton", "Start waits until the team is full"}});
    DragCard("BorrowList/Borrow0", 2);
    ASSERT_TRUE(panel->bttnStartBattle->interactable);
    EXPECT_EQ(panel->GetSelectedDino(1), own[1]);
    ASSERT_NE(panel->GetBorrowedDino(2), nullptr);
    Look("team-full");
    Tap(std::string(kSelection) + "StartButton");
    ASSERT_NE(MinigameManager::Instance()->battleDinos.get(), nullptr);
  }

  // Where the camera shows a world point, in the UI's screen pixels.
  static glm::vec2 OnScreen(glm::vec3 world) {
    glm::vec3 v = scene3d::Camera::main()->WorldToViewportPoint(world);
    return glm::vec2(v) * ui::Screen::size();
  }

  // Taps the enemy at its model's head: the top hit there is the enemy.
  void TapEnemy(BattleDino& enemy) {
    glm::vec2 at = OnScreen(enemy.avatar->transform().position() + glm::vec3(0, 1.6f, 0));
    const glm::vec2 screen = ui::Screen::size();
    ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < screen.x && at.y < screen.y) << "enemy off screen";
    auto hits = ui::EventSystem::RaycastAll(at);
    ASSERT_FALSE(hits.empty());
    ASSERT_EQ(hits.front().gameObject.get(), &enemy.gameObject()) << "covered by " << Name(hits.front().gameObject.get());
    ui::Input::Tap(at);
  }

  // One frame of the player's finger.
  void Play() {
    BattleController* c = BattleController::Instance();
    BattleAnimationController* a = BattleAnimationController::Instance();
    if (engine::SceneObject* labels = ui::FindByPath("BattleCanvas/InfoLabel"))
      for (size_t i = 0; i < labels->childCount(); ++i)
        if (labels->GetChild(i)->activeInHierarchy()) Look(labels->GetChild(i)->name());
    if (MinigameAttackShrink* s = a->minigameAttackShrink.get(); s && s->gameObject().activeInHierarchy()) {
      engine::SceneObject* ring = s->ring();
      Look("shrink");
      if (ring && MinigameAttackShrink::ScoreForScale(ring->transform().localScale().x) >= 0.75f)
        Tap("BattleCanvas/AttackShrink/PatternRing/Tap");
      else
        h.Step();
      return;
    }
    if (MinigameAttackSwipe* s = a->minigameAttackSwipe.get(); s && s->gameObject().activeInHierarchy()) {
      // Four of the five points in one stroke, then the time runs out.
      engine::SceneObject* pattern = s->selectedPattern.get();
      Look("swipe");
      if (pattern && s->collectedPoints == 0 && pattern->childCount() >= 4) {
        std::vector<glm::vec2> points;
        for (size_t i = 0; i < 4; ++i) points.push_back(*ui::ScreenCenter(pattern->GetChild(i)));
        ui::Input::PointerDown(points[0]);
        h.Step();
        for (size_t i = 1; i < points.size(); ++i) {
          ui::Input::PointerMove(points[i]);
          h.Step();
        }
        ui::Input::PointerUp(points.back());
      }
      h.Step();
      return;
    }
    if (MinigameAttackButton* b = a->attackBulletTime.get(); b && b->IsShown()) {
      Look("attack");
      Tap("BattleCanvas/AttackButton");
      return;
    }
    if (MinigameBlock* b = a->blockBulletTime.get(); b && b->IsShown()) {
      Look("block");
      const glm::vec2 way[4] = {{-200, 0}, {200, 0}, {0, 200}, {0, -200}};
      const glm::vec2 centre = ui::Screen::size() * 0.5f;
      ui::Input::PointerDown(centre);
      h.Step();
      ui::Input::PointerUp(centre + way[static_cast<int>(b->blockDirection)] * (ui::Screen::size().x / 1080.0f));
      h.Step();
      return;
    }
    MinigameBonus* bonus = a->minigameBonus.get();
    if (bonus && bonus->IsShown()) Look("bonus");
    if (c->battleState == BattleState::PLAYER_TURN && !a->IsAttacking && !(bonus && bonus->IsShown()) &&
        !c->enemyDinoList.empty()) {
      Look("turn");
      TapEnemy(*c->enemyDinoList.front());
    }
    h.Step();
  }

  // Plays until the predicate holds; false after the limit.
  bool PlayUntil(const std::function<bool()>& done, int maxFrames, const char* what) {
    for (int f = 0; f < maxFrames; ++f) {
      if (done()) return true;
      Play();
      if (::testing::Test::HasFatalFailure()) return false;
    }
    ADD_FAILURE() << "no " << what << " after " << maxFrames << " frames";
    return false;
  }
};

INSTANTIATE_TEST_SUITE_P(PortraitSizes, BattleByTaps, ::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(540, 960)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

// The scene's summary closes a won battle: the ELO moves by the last
// increment of the player's rule (a clear win) with the entry's wellness
// bonus, the own dinos' experience is given once, and Continue leads home.
TEST_P(BattleByTaps, AWholeBattleIsStartedFoughtAndLeftByTaps) {
  const MinigameLeagueData& league = GameData::leagueData().battleLeague;
  const int eloBefore = league.ELO;
  int lastIncrement = 0;
  for (const rank_elo_gain& rule : LeagueManager::Instance()->_leagueConfig.leagueConfig.rank_elo_gain)
    if (std::find(rule.rank_id.begin(), rule.rank_id.end(), league.rank) != rule.rank_id.end()) {
      lastIncrement = rule.elo_increment.back();
      break;
    }
  ASSERT_GT(lastIncrement, 0);
  EnterBattle();
  FindOpponentAndContinue();
  PickTeamAndStart();
  BattleController* c = BattleController::Instance();
  ASSERT_EQ(c->playerDinoList.size(), 3u);
  ASSERT_EQ(c->enemyDinoList.size(), 3u);
  // The health bars stand in the world over their units and take no tap.
  for (const engine::Ref<BattleDino>& unit : c->dinoList) {
    BattleDinoUI* bar = unit->UI.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetComponent<ui::Canvas>()->renderMode(), ui::RenderMode::WorldSpace);
  }
  for (const ui::RaycastResult& hit : ui::EventSystem::RaycastAll(ui::Screen::size() * 0.5f))
    EXPECT_EQ(hit.gameObject->GetComponentInParent<BattleDinoUI>(), nullptr) << Name(hit.gameObject.get());
  EXPECT_TRUE(Reachable("BattleCanvas/Gameplay/Forfeit"));
  ExpectLayer("battle", {"BattleCanvas/Gameplay"});

  bool sawSlowMotion = false;
  engine::SceneObject* summary = MinigameManager::Instance()->minigameSummaryPanel.get();
  ASSERT_NE(summary, nullptr);
  ASSERT_TRUE(PlayUntil(
      [&] {
        sawSlowMotion = sawSlowMotion || engine::Time::timeScale() < 0.5f;
        return summary->activeInHierarchy();
      },
      60 * 60 * 20, "summary"));
  EXPECT_TRUE(sawSlowMotion);
  EXPECT_EQ(c->battleState, BattleState::WON);
  auto* panel = summary->GetComponent<Minigame::MinigameSummaryPanel>();
  EXPECT_TRUE(panel->won());
  Minigame::MinigameEntryPanel* entry = Minigame::MinigameEntryPanel::Instance.get();
  ASSERT_NE(entry, nullptr);
  const int expected = LeagueRules::ApplyBonus(lastIncrement, entry->StoredEloBonus());
  EXPECT_EQ(panel->eloChange(), expected);
  EXPECT_EQ(league.ELO, eloBefore + expected);
  const int win = TSV::Data().constants.minigame_win_exp_add;
  h.StepSeconds(4.0);  // the ELO bar has counted and the save is written
  EXPECT_EQ(MinigameManager::Instance()->battleDinos.get(), nullptr) << "the arena is gone";
  for (size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(own[i]->experience(), expBefore[i] + static_cast<float>(win));
  EXPECT_TRUE(Reachable("MinigameCanvas/SummaryPanel/SummaryBox/ExitButton"));
  Look("summary");
  ExpectLayer("battle summary", {"MinigameCanvas/SummaryPanel"});
  Tap(kSummaryContinue);
  ASSERT_TRUE(h.RunUntil(InHome, 600, "back home"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  for (size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(own[i]->experience(), expBefore[i] + static_cast<float>(win));
}

TEST_P(BattleByTaps, AForfeitTappedInSlowMotionIsALossAtNormalSpeed) {
  EnterBattle();
  FindOpponentAndContinue();
  PickTeamAndStart();
  // Play until an attack's slow motion waits for the player, then forfeit.
  BattleController* c = BattleController::Instance();
  ASSERT_TRUE(PlayUntil([&] { return c->IsBulletTime; }, 60 * 60, "slow motion"));
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), c->bulletTimeSpeed);
  Tap("BattleCanvas/Gameplay/Forfeit");
  auto* panel = MinigameManager::Instance()->minigameSummaryPanel->GetComponent<Minigame::MinigameSummaryPanel>();
  ASSERT_TRUE(panel->gameObject().activeInHierarchy());
  EXPECT_FALSE(panel->won());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the summary opens at normal speed";
  EXPECT_FALSE(BattleAnimationController::Instance()->IsAttacking);
  const int defeat = TSV::Data().constants.minigame_defeat_exp_add;
  for (size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(own[i]->experience(), expBefore[i] + static_cast<float>(defeat));
  h.StepSeconds(2.0);
  EXPECT_EQ(MinigameManager::Instance()->battleDinos.get(), nullptr);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  Tap(kSummaryContinue);
  ASSERT_TRUE(h.RunUntil(InHome, 600, "back home"));
}

// No bot stands in an ELO window this far up: the search ends in "Not
// found", Continue never becomes clickable, and the pause panel's exit,
// reached from the entry, leads home.
TEST_P(BattleByTaps, AfterNotFoundThePausePanelsExitLeaves) {
  // The first start-up creates the player's own record with what the save
  // holds then; raised before that, the record itself would stand in the
  // window and be found.
  ASSERT_TRUE(h.RunUntilReal([&] { return log.ContainsSubstring("User created"); }, 30, "the own record"));
  GameData::leagueData().battleLeague.ELO = 900000;
  EnterBattle();
  const std::string label = std::string(kEntry) + "Searching/Strip/Label";
  ASSERT_TRUE(h.RunUntilReal(
      [&] {
        engine::SceneObject* o = ui::FindByPath(label);
        return o && o->GetComponent<ui::Text>()->text == "Not found";
      },
      30, "Not found"));
  h.StepSeconds(2.0);
  EXPECT_FALSE(ContinueClickable());
  ExpectLayer("battle entry, not found", {"MinigameCanvas/EntryPanel"});
  Tap(std::string(kEntry) + "PauseButton");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(Reachable(std::string(kEntry) + "PauseButton")) << "not reached again while paused";
  EXPECT_TRUE(Reachable("MinigameCanvas/PausePanel/ContinueButton"));
  ExpectLayer("pause panel", {"MinigameCanvas/PausePanel"});
  Tap("MinigameCanvas/PausePanel/ExitButton");
  ASSERT_TRUE(h.RunUntil(InHome, 600, "back home"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
