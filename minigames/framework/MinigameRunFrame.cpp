/*
 * Builds the canvas and panels of a minigame scene in code, fills in the panels' references to the
 * widgets they update and connects button taps to panel methods. The small helpers build on one
 * another: Rect places a centred object, Picture puts an image on it and Bar turns that image into
 * a horizontal fill. BuildRunFramePanels creates the panel objects in drawing order, attaches
 * their components, and then runs one Build function per panel. It hides what the first phase does
 * not show and hands panel objects to the manager. BindRunFramePanels is a separate step after
 * that, joining the panels' events to a scene's actions.
 */
#include "minigames/framework/MinigameRunFrame.h"

#include <functional>

#include "economy/RewardBox.h"
#include "home/popups/LeagueRankMedal.h"
#include "minigames/framework/MinigameEntryPanel.h"
#include "minigames/framework/MinigameGameoverPanel.h"
#include "minigames/framework/MinigameGameplayPanel.h"
#include "minigames/framework/MinigameManagerBase.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Minigame {

namespace {

using engine::SceneObject;

// Both anchors lie on the parent's centre, so `position` is an offset from that centre, and since
// the anchors coincide the size delta is the size itself. A position of {0, -700} lies 700 units
// below the middle. The object draws nothing until a caller adds a graphic.
SceneObject* Rect(const char* name, SceneObject* parent, glm::vec2 position, glm::vec2 size) {
  SceneObject* o = ui::CreateUiObject(name, parent);
  ui::RectTransform* r = ui::GetRectTransform(o);
  r->SetAnchorMin({0.5f, 0.5f});
  r->SetAnchorMax({0.5f, 0.5f});
  r->SetAnchoredPosition(position);
  r->SetSizeDelta(size);
  return o;
}

// The anchors are the parent's opposite corners and the size delta of zero adds nothing to the
// span between them, so the object follows its parent's size.
SceneObject* Panel(const char* name, SceneObject* parent, bool active) {
  SceneObject* o = ui::CreateUiObject(name, parent);
  ui::RectTransform* r = ui::GetRectTransform(o);
  r->SetAnchorMin({0, 0});
  r->SetAnchorMax({1, 1});
  r->SetSizeDelta({0, 0});
  o->SetActive(active);
  return o;
}

// In the parent's top right corner, inset by `inset`.
SceneObject* TopRight(const char* name, SceneObject* parent, glm::vec2 inset, glm::vec2 size) {
  // Rect centres the anchors, so they are moved to the corner afterwards, and the pivot with them:
  // the inset then places the object's own top right corner. It is negated because the inside of
  // the parent lies left of and below that corner, so {30, 30} becomes {-30, -30}. With a centred
  // pivot a control 140 wide would reach 40 units past the edge (70 - 30).
  SceneObject* o = Rect(name, parent, {-inset.x, -inset.y}, size);
  ui::RectTransform* r = ui::GetRectTransform(o);
  r->SetAnchorMin({1, 1});
  r->SetAnchorMax({1, 1});
  r->SetPivot({1, 1});
  return o;
}

// No sprite is set and raycastTarget keeps its default; a caller whose picture must let taps
// through turns it off.
ui::Image* Picture(const char* name, SceneObject* parent, glm::vec2 position = {}, glm::vec2 size = {100, 100}) {
  return Rect(name, parent, position, size)->AddComponent<ui::Image>();
}

// A filled image keeps its rectangle and draws a share of it, so bars of the same place and size
// stay comparable: at a width of 600, a fill of 0.25 draws 150 units.
ui::Image* Bar(const char* name, SceneObject* parent, glm::vec2 position, const char* sprite,
               glm::vec2 size = {600, 40}) {
  ui::Image* image = Picture(name, parent, position, size);
  image->sprite = sprite;
  image->type = ui::Image::Type::Filled;
  image->fillMethod = ui::Image::FillMethod::Horizontal;
  image->raycastTarget = false;
  return image;
}

// The empty bar a fill runs over, so a bar reads at any fill.
void Track(SceneObject* parent, glm::vec2 position, glm::vec2 size = {600, 40}) {
  // Siblings made later are drawn on top, so a track has to be created before the bars that run
  // over it.
  ui::Image* image = Picture("Track", parent, position, size);
  image->sprite = "bar_empty";
  image->type = ui::Image::Type::Sliced;
  image->raycastTarget = false;
}

// The text takes no taps, so a label lying on a button, such as the restart cost, leaves the tap
// to the button.
ui::Text* Label(const char* name, SceneObject* parent, glm::vec2 position = {}, glm::vec2 size = {400, 60}) {
  ui::Text* text = Rect(name, parent, position, size)->AddComponent<ui::Text>();
  text->raycastTarget = false;
  return text;
}

// The image added here is both the button's face and its tap area, so `o` must not carry a graphic
// yet. The caller can fetch this image afterwards to give it a sprite.
ui::Button* AsButton(SceneObject* o, std::function<void()> onClick) {
  ui::Image* image = o->AddComponent<ui::Image>();
  auto* button = o->AddComponent<ui::Button>();
  button->targetGraphic = image;
  button->onClick.Add(std::move(onClick));
  return button;
}

// A button shows its kind by its colour and an icon, so it needs no text.
ui::Button* Button(const char* name, SceneObject* parent, glm::vec2 position, std::function<void()> onClick,
                   const char* sprite = "bttn_green", const char* icon = "icon_play") {
  ui::Button* button = AsButton(Rect(name, parent, position, {300, 120}), std::move(onClick));
  if (auto* image = button->gameObject().GetComponent<ui::Image>()) {
    image->sprite = sprite;
    image->type = ui::Image::Type::Sliced;
  }
  // A null icon leaves the face free for a label, as on the paid restart button. The picture
  // ignores taps so that one in the middle still reaches the button.
  if (icon) {
    ui::Image* picture = Picture("Icon", &button->gameObject(), {0, 6}, {90, 90});
    picture->sprite = icon;
    picture->raycastTarget = false;
  }
  return button;
}

// Covers its parent whatever the screen's height.
ui::Image* Cover(const char* name, SceneObject* parent) {
  ui::Image* image = Panel(name, parent, true)->AddComponent<ui::Image>();
  return image;
}

// The handler holds a Ref and asks it again on each tap, so a tap does nothing once the panel is
// gone. T is deduced from both arguments, so the method must be declared in the panel's own class:
// one inherited from a base would make the deduction conflict.
template <class T>
std::function<void()> On(T* panel, void (T::*method)()) {
  engine::Ref<T> ref(panel);
  return [ref, method] {
    if (T* p = ref.get()) (p->*method)();
  };
}

// The pause control, in the same corner in every phase that offers it.
ui::Button* PauseButton(SceneObject* parent, MinigamePausePanel* pause) {
  // `pause` must already be a live component, because the handler's Ref is made from it here.
  // AsButton has just added the Image, which is why the next lookup is used without a test.
  ui::Button* button =
      AsButton(TopRight("PauseButton", parent, {30, 30}, {140, 140}), On(pause, &MinigamePausePanel::OpenPausePanel));
  button->gameObject().GetComponent<ui::Image>()->sprite = "bttn_pause";
  return button;
}

// The two boxes are 500 wide and centred 270 to either side, so they span -520 to -20 and 20 to
// 520 with a gap of 40. The labels hang under their box with positions relative to it, so moving a
// box moves its contents too.
void BuildEntry(MinigameEntryPanel* p, MinigamePausePanel* pause) {
  SceneObject* root = &p->gameObject();
  p->playerBox = engine::Ref<ui::RectTransform>(ui::GetRectTransform(Rect("PlayerBox", root, {-270, 0}, {500, 800})));
  p->opponentBox =
      engine::Ref<ui::RectTransform>(ui::GetRectTransform(Rect("OpponentBox", root, {270, 0}, {500, 800})));
  SceneObject* player = &p->playerBox->gameObject();
  SceneObject* opponent = &p->opponentBox->gameObject();
  p->avatar = engine::Ref<ui::Image>(Picture("Avatar", player, {0, 300}));
  p->playerNameLabel = engine::Ref<ui::Text>(Label("PlayerName", player, {0, 200}));
  p->playerDinoNameLabel = engine::Ref<ui::Text>(Label("DinoName", player, {0, 100}));
  p->playerBestScoreLabel = engine::Ref<ui::Text>(Label("BestScore", player, {0, 0}));
  p->opponentNameLabel = engine::Ref<ui::Text>(Label("OpponentName", opponent, {0, 200}));
  p->opponentDinoNameLabel = engine::Ref<ui::Text>(Label("DinoName", opponent, {0, 100}));
  p->opponentScoreLabel = engine::Ref<ui::Text>(Label("Score", opponent, {0, 0}));
  // Starts hidden and is created between the boxes and the buttons: while shown it covers both
  // players, yet Continue and the pause control stay above it.
  SceneObject* searching = Panel("Searching", root, false);
  p->searchingPanel = engine::Ref<SceneObject>(searching);
  p->searchingBG = engine::Ref<ui::Image>(Cover("Background", searching));
  p->searchingBG->raycastTarget = false;
  ui::Image* strip = Picture("Strip", searching, {}, {1080, 160});
  strip->raycastTarget = false;
  p->searchingLabel = engine::Ref<ui::Text>(Label("Label", &strip->gameObject()));
  p->bttnContinue =
      engine::Ref<ui::Button>(Button("ContinueButton", root, {0, -700}, On(p, &MinigameEntryPanel::BttnContinueClick)));
  // Not even on the scene's first frame, before the manager starts the search.
  p->bttnContinue->interactable = false;
  // Without an opponent the run cannot start: the pause panel's exit is the
  // way out, so its control is on the entry too.
  PauseButton(root, pause);
}

void BuildGameplay(MinigameGameplayPanel* p, MinigamePausePanel* pause) {
  SceneObject* root = &p->gameObject();
  p->playerDinoAvatar = engine::Ref<ui::Image>(Picture("PlayerDino", root, {-420, 860}));
  // The opponent's side stops short of the pause control in the corner.
  p->opponentDinoAvatar = engine::Ref<ui::Image>(Picture("OpponentDino", root, {290, 860}));
  // The labels are 400 wide, so the player's runs from -450 to -50 and the opponent's from -50 to
  // 350: they meet without overlapping. On a canvas 1080 wide the pause control begins at 370 (540
  // - 30 - 140), just past the second label.
  p->playerScoreLabel = engine::Ref<ui::Text>(Label("PlayerScore", root, {-250, 860}));
  p->opponentScoreLabel = engine::Ref<ui::Text>(Label("OpponentScore", root, {150, 860}));
  Track(root, {0, 780});
  p->playerScoreProgressBar = engine::Ref<ui::Image>(Bar("ScoreBar", root, {0, 780}, "bar_green"));
  PauseButton(root, pause);
}

void BuildPause(MinigamePausePanel* p) {
  SceneObject* root = &p->gameObject();
  // Catches every tap around the buttons: the pause control must not be
  // reached while paused.
  Cover("Dim", root)->color = {0, 0, 0, 0.6f};
  // The buttons are made after the dim cover, so they lie above it and get their taps first. At
  // 120 high and 150 apart they leave gaps of 30.
  Button("ContinueButton", root, {0, 150}, On(p, &MinigamePausePanel::BttnContinueClick));
  Button("ExitButton", root, {0, 0}, On(p, &MinigamePausePanel::BttnExitClick), "bttn_cancel", "icon_exit");
  Button("TutorialButton", root, {0, -150}, On(p, &MinigamePausePanel::BttnMinigameTutorialClick), "bttn_select",
         "info_icon");
}

void BuildGameover(MinigameGameoverPanel* p) {
  SceneObject* root = &p->gameObject();
  // The stopped run stays in view, dimmed, under the results.
  Cover("Dim", root)->color = {0, 0, 0, 0.6f};
  p->playerAvatar = engine::Ref<ui::Image>(Picture("Avatar", root, {0, 700}));
  p->playerNameLabel = engine::Ref<ui::Text>(Label("PlayerName", root, {0, 600}));
  p->playerScoreLabel = engine::Ref<ui::Text>(Label("Score", root, {0, 500}));
  p->playerBestScoreLabel = engine::Ref<ui::Text>(Label("BestScore", root, {0, 430}));
  p->opponentNameLabel = engine::Ref<ui::Text>(Label("OpponentName", root, {0, 360}));
  p->opponentScoreLabel = engine::Ref<ui::Text>(Label("OpponentScore", root, {0, 290}));
  // The balances a paid restart draws on, between the restart buttons and
  // Continue (the run's own score row stays in the top corners).
  Picture("SoftIcon", root, {-280, -250}, {70, 70})->sprite = "icon_soft";
  // The balance row is centred in its gap: the restart buttons end at -160 (-100 - 60) and
  // Continue begins at -340 (-400 + 60). Moving either button row means moving these four widgets
  // as well.
  Picture("HardIcon", root, {80, -250}, {70, 70})->sprite = "icon_hard";
  p->softAmountLabel = engine::Ref<ui::Text>(Label("Soft", root, {-130, -250}, {220, 60}));
  p->hardAmountLabel = engine::Ref<ui::Text>(Label("Hard", root, {220, -250}, {220, 60}));
  // The bars below are children of this object with no offset of their own and have its size, so
  // the whole timer moves as one.
  SceneObject* timer = Rect("RestartTimer", root, {0, 150}, {600, 40});
  auto* t = timer->AddComponent<MinigameRestartTimer>();
  // The time left shows in the colour bands over the track; the two plain
  // bars keep their fills but draw nothing of their own.
  Track(timer, {});
  t->bar = engine::Ref<ui::Image>(Bar("Bar", timer, {}, ""));
  t->bar2 = engine::Ref<ui::Image>(Bar("Bar2", timer, {}, ""));
  t->bar->color.a = 0.0f;
  t->bar2->color.a = 0.0f;
  // The three bands cover the same rectangle, so what shows at a given moment depends on the fills
  // the timer gives them.
  t->greenBar = engine::Ref<ui::Image>(Bar("Green", timer, {}, "bar_green"));
  t->orangeBar = engine::Ref<ui::Image>(Bar("Orange", timer, {}, "bar_orange"));
  t->redBar = engine::Ref<ui::Image>(Bar("Red", timer, {}, "bar_red"));
  p->restartTimer = engine::Ref<MinigameRestartTimer>(t);
  ui::Button* hard =
      Button("RestartHardButton", root, {-200, -100}, On(p, &MinigameGameoverPanel::BttnRestartHardClick),
             "bttn_buy_hard", nullptr);
  p->restartHardCostLabel = engine::Ref<ui::Text>(Label("Cost", &hard->gameObject(), {}, {200, 60}));
  // The panel keeps the button's scene object, not the Button component, so the reference covers
  // the button together with its icon. The same holds for Continue below.
  p->bttnRestartAD = engine::Ref<SceneObject>(
      &Button("RestartAdButton", root, {200, -100}, On(p, &MinigameGameoverPanel::BttnRestartADClick), "bttn_ad",
              "icon_video")
           ->gameObject());
  p->bttnContinue = engine::Ref<SceneObject>(
      &Button("ContinueButton", root, {0, -400}, On(p, &MinigameGameoverPanel::BttnContinueClick))->gameObject());
}

void BuildSummary(MinigameSummaryPanel* p, MinigameDinoAvatars* avatars) {
  SceneObject* root = &p->gameObject();
  // These are the same avatars the entry panel is given, so both panels act on one pair of models.
  p->minigameAvatars = engine::Ref<MinigameDinoAvatars>(avatars);
  p->summaryBox = engine::Ref<SceneObject>(Rect("SummaryBox", root, {}, {1000, 1600}));
  SceneObject* box = p->summaryBox.get();
  // Without their art the backgrounds are plain panels; dark, so the white
  // labels on them read.
  ui::Image* winBG = Picture("WinBG", box, {}, {1000, 1600});
  winBG->color = {0.10f, 0.28f, 0.16f, 1.0f};
  ui::Image* loseBG = Picture("LoseBG", box, {}, {1000, 1600});
  loseBG->color = {0.30f, 0.11f, 0.11f, 1.0f};
  p->winBG = engine::Ref<SceneObject>(&winBG->gameObject());
  p->loseBG = engine::Ref<SceneObject>(&loseBG->gameObject());
  // The win and lose panels share one rectangle, as the two backgrounds do. All four start active
  // here; the panel's WinPresentation and LosePresentation show one side and hide the other.
  p->winPanel = engine::Ref<SceneObject>(Rect("WinPanel", box, {0, -300}, {900, 400}));
  p->losePanel = engine::Ref<SceneObject>(Rect("LosePanel", box, {0, -300}, {900, 400}));
  // A child of the win panel, so the reward disappears with it on a loss without being switched
  // itself.
  SceneObject* reward = Rect("ChestReward", p->winPanel.get(), {}, {200, 200});
  auto* rewardBox = reward->AddComponent<RewardBox>();
  rewardBox->itemImage = engine::Ref<ui::Image>(Picture("Icon", reward));
  rewardBox->amountBox = engine::Ref<SceneObject>(Rect("Amount", reward, {0, -80}, {200, 60}));
  rewardBox->amountLabel = engine::Ref<ui::Text>(Label("Label", rewardBox->amountBox.get(), {}, {200, 60}));
  p->eggRewardBox = engine::Ref<RewardBox>(rewardBox);
  // The medal spans -455 to -305 and the ELO bar starts at -300, so the medal stands just left of
  // the bar.
  SceneObject* medal = Rect("RankMedal", box, {-380, 500}, {150, 150});
  auto* rankMedal = medal->AddComponent<LeagueRankMedal>();
  rankMedal->rankBadgeIcon = engine::Ref<ui::Image>(Picture("Badge", medal));
  rankMedal->rankMedalIcon = engine::Ref<ui::Image>(Picture("Medal", medal));
  p->rankMedal = engine::Ref<LeagueRankMedal>(rankMedal);
  p->eloProgressLabel = engine::Ref<ui::Text>(Label("EloProgress", box, {0, 560}));
  Track(box, {0, 500});
  // The base, gain and loss bars share place and size, so DrawProgress can set their fills on one
  // scale.
  p->eloProgressBar = engine::Ref<ui::Image>(Bar("EloBar", box, {0, 500}, "bar_exp"));
  p->winProgressBar = engine::Ref<ui::Image>(Bar("EloGainBar", box, {0, 500}, "bar_green"));
  p->loseProgressBar = engine::Ref<ui::Image>(Bar("EloLossBar", box, {0, 500}, "bar_red"));
  SceneObject* marker = Rect("DeltaElo", box, {0, 440}, {120, 60});
  p->deltaEloObject = engine::Ref<ui::RectTransform>(ui::GetRectTransform(marker));
  p->deltaEloText = engine::Ref<ui::Text>(Label("Text", marker, {}, {120, 60}));
  // The panel shows this group on a win and hides it on a loss, and the need icons under it follow
  // whatever their own state is.
  SceneObject* stats = Rect("StatsBonuses", box, {0, 300}, {900, 100});
  p->statsBonuses = engine::Ref<SceneObject>(stats);
  // Each need that helped the run shows its icon tinted green; a tired dino's
  // energy shows red.
  auto need = [stats](const char* name, float x, const char* sprite, glm::vec4 tint) {
    ui::Image* image = Picture(name, stats, {x, 0});
    image->sprite = sprite;
    image->color = tint;
    image->raycastTarget = false;
    return engine::Ref<SceneObject>(&image->gameObject());
  };
  const glm::vec4 green{0.55f, 1.0f, 0.55f, 1.0f}, red{1.0f, 0.45f, 0.45f, 1.0f};
  // Both energy icons stand in the same place, as two looks of one need; ShowWellness switches
  // each by its own flag.
  p->energyGreenFill = need("EnergyGreen", -300, "bar_energy", green);
  p->energyRedFill = need("EnergyRed", -300, "bar_energy", red);
  p->starvationGreenFill = need("StarvationGreen", -100, "bar_starvation", green);
  p->hygieneGreenFill = need("HygieneGreen", 100, "bar_hygiene", green);
  p->moodGreenFill = need("MoodGreen", 300, "bar_mood", green);
  p->playerAvatar = engine::Ref<ui::Image>(Picture("Avatar", box, {-300, 700}));
  p->playerNameLabel = engine::Ref<ui::Text>(Label("PlayerName", box, {-300, 620}));
  p->playerScoreLabel = engine::Ref<ui::Text>(Label("PlayerScore", box, {-300, 380}));
  p->opponentNameLabel = engine::Ref<ui::Text>(Label("OpponentName", box, {300, 620}));
  p->opponentScoreLabel = engine::Ref<ui::Text>(Label("OpponentScore", box, {300, 380}));
  Button("ContinueButton", box, {-200, -700}, On(p, &MinigameSummaryPanel::BttnContinueClick));
  Button("ExitButton", box, {200, -700}, On(p, &MinigameSummaryPanel::BttnExitClick), "bttn_cancel", "icon_exit");
}

}  // namespace

RunFramePanels BuildRunFramePanels(MinigameManagerBase& manager) {
  RunFramePanels out;
  SceneObject* canvas = ui::CreateUiObject("MinigameCanvas", nullptr);
  canvas->AddComponent<ui::Canvas>();
  canvas->AddComponent<ui::CanvasScaler>();
  out.canvas = canvas;

  // The 3D models stand in the world, apart from the canvas.
  SceneObject* models = SceneObject::Create("MinigameDinoAvatars");
  out.avatars = models->AddComponent<MinigameDinoAvatars>();
  out.avatars->playerAvatar = engine::Ref<SceneObject>(SceneObject::Create("PlayerAvatar", models));
  out.avatars->opponentAvatar = engine::Ref<SceneObject>(SceneObject::Create("OpponentAvatar", models));
  out.avatars->HideAvatars();

  // The order below is the drawing order: later panels lie on top.
  SceneObject* gameplay = Panel("GameplayPanel", canvas, true);
  SceneObject* entry = Panel("EntryPanel", canvas, true);
  SceneObject* gameover = Panel("GameoverPanel", canvas, true);
  SceneObject* summary = Panel("SummaryPanel", canvas, true);
  SceneObject* pause = Panel("PausePanel", canvas, true);
  // Every component exists before the first Build function runs: the entry and gameplay panels
  // need the pause component for their pause controls, and the summary needs the avatars.
  out.entry = entry->AddComponent<MinigameEntryPanel>();
  out.entry->minigameAvatars = engine::Ref<MinigameDinoAvatars>(out.avatars);
  out.gameplay = gameplay->AddComponent<MinigameGameplayPanel>();
  out.pause = pause->AddComponent<MinigamePausePanel>();
  // The type is read from the manager here, so the manager must know it before the panels are
  // built.
  out.pause->minigameType = manager.minigameType();
  out.gameover = gameover->AddComponent<MinigameGameoverPanel>();
  out.summary = summary->AddComponent<MinigameSummaryPanel>();
  BuildEntry(out.entry, out.pause);
  BuildGameplay(out.gameplay, out.pause);
  BuildPause(out.pause);
  BuildGameover(out.gameover);
  BuildSummary(out.summary, out.avatars);
  // The panels are hidden after they are complete. The entry stays active because it is the first
  // phase, although it is not the topmost panel.
  for (SceneObject* hidden : {gameplay, gameover, summary, pause}) hidden->SetActive(false);

  // The manager gets four of the panels as scene objects. The pause panel is not among them: the
  // pause controls open it, and a scene reaches it through the returned struct.
  manager.minigameEntryPanel = engine::Ref<SceneObject>(entry);
  manager.minigameGameplayPanel = engine::Ref<SceneObject>(gameplay);
  manager.minigameGameoverPanel = engine::Ref<SceneObject>(gameover);
  manager.minigameSummaryPanel = engine::Ref<SceneObject>(summary);
  return out;
}

// Missing panels are skipped, and so are empty actions, since calling an empty std::function
// throws. Each += adds a handler, so this is meant to run once for a set of panels; a second call
// would run the actions twice.
void BindRunFramePanels(const RunFramePanels& panels, const RunFrameActions& actions) {
  if (panels.entry && actions.start) panels.entry->continueEvent += actions.start;
  if (panels.gameover) {
    if (actions.restart) panels.gameover->restartAction += actions.restart;
    if (actions.end) panels.gameover->continueAction += actions.end;
  }
  if (actions.leave) {
    if (panels.summary) {
      panels.summary->exitEvent += actions.leave;
      panels.summary->continueEvent += actions.leave;
    }
    if (panels.pause) panels.pause->exitMinigameEvent += actions.leave;
  }
}

}  // namespace Minigame
