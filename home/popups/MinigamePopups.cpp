/*
 * Builds and drives three popups: a loading cover that closes itself once the current scene
 * changes, a panel with the battle rules, and a tutorial of swipeable pages. A template builds
 * each popup's object tree and stores references to its widgets in the component. Init then fills
 * what depends on the minigame and ends in TryToOpenPopup, which hides the object and queues it.
 * The queue later calls OpenPopup, which makes the object active again. Closing ends the popup's
 * tweens or timer, lets the base release the queue and destroys the object, so a popup serves for
 * one showing.
 */
#include "home/popups/MinigamePopups.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/Helper.h"
#include "home/shell/HomeHooks.h"
#include "home/shell/ItemView.h"
#include "home/dino/NameRules.h"
#include "home/popups/PopupBuild.h"
#include "libs/Localization/LocalizationManager.h"
#include "pet/model/ActiveDino.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/ScrollRect.h"

namespace UI::Popups {
namespace {

using ZNT::Localization::LocalizationManager;
namespace b = home::build;

// Page template, masked viewport and the carousel's item size all use this width, so exactly one
// page fills the viewport and neighbours stay clipped.
constexpr float kTutorialPageWidth = 800.0f;
constexpr float kTutorialPageHeight = 700.0f;

// The scale drops to zero at once, not when the tween starts, so the element stays invisible
// during the delay. The tween is tied to the transform, which is how KillOf can end it later.
void GrowIn(ui::RectTransform* r, float seconds, float delay) {
  if (!r) return;
  r->transform().SetLocalScale(glm::vec3(0.0f));
  tween::Scale(r->transform(), 1.0f, seconds).SetEase(tween::Ease::OutBack).SetDelay(delay);
}

void KillOf(ui::RectTransform* r) {
  if (r) tween::Kill(r->transform());
}

}  // namespace

// ---- arcade loading --------------------------------------------------------------

const char* PopupArcadeLoading::Dots(int state) {
  // Each entry is padded to three characters, so the loading text keeps the same length in all
  // states.
  static const char* kDots[] = {"   ", ".  ", ".. ", "..."};
  // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
  // then 3, then "...". A state of 5 gives 1.
  return kDots[((state % 4) + 4) % 4];
}

void PopupArcadeLoading::Init(MinigameType minigameType) {
  ui::RectTransform* own = ui::RectTransform::Of(&gameObject());
  // The box takes half the popup's own width, which depends on the screen since the root is
  // stretched. A root 1200 wide gives a box 600 wide.
  if (ui::RectTransform* box = playerBox.get(); box && own)
    box->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Horizontal, own->rect().width / 2.0f);
  // The dino's name is escaped so that markup characters in it show as text instead of styling the
  // label.
  if (ui::Text* l = playerDinoNameLabel.get()) l->text = home::EscapeMarkup(ActiveDino::dino_name());
  // The hook may be unset; the score then shows as 0.
  const auto& best = home::Hooks().playerBestScore;
  if (ui::Text* l = playerBestScoreLabel.get()) l->text = Helper::SpaceFormatInt(best ? best(minigameType) : 0);
  serachingText = LocalizationManager::GetText("minigame_searching");
  searchingID = 0;
  UpdateLoading();
  // Update compares against this scene number, so it must be stored before listening_ is switched
  // on; otherwise the next check could take the present scene for the newly loaded one.
  sceneAtInit_ = engine::Engine::Get().currentScene();
  listening_ = true;
  TryToOpenPopup();
}

// Shows the current dot state, then moves to the next, so the first call shows no dots and a full
// cycle of four states takes two seconds.
void PopupArcadeLoading::UpdateLoading() {
  if (ui::Text* l = loadingLabel.get()) l->text = serachingText + Dots(searchingID);
  searchingID = (searchingID + 1) % 4;
  // Each run schedules the next, so the loop goes on until OnSceneLoaded cancels it. The name
  // given here must match the one in CancelInvoke.
  Invoke("UpdateLoading", 0.5f, [this] { UpdateLoading(); });
}

void PopupArcadeLoading::Update() {
  if (listening_ && engine::Engine::Get().currentScene() != sceneAtInit_) OnSceneLoaded();
}

// Listening is switched off first, so a further Update on this object cannot close it a second
// time.
void PopupArcadeLoading::OnSceneLoaded() {
  listening_ = false;
  CancelInvoke("UpdateLoading");
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

void PopupArcadeLoading::OpenPopup() {
  Popup::OpenPopup();
  gameObject().SetActive(true);
}

// ---- battle info -----------------------------------------------------------------

void PopupBattleInfo::Init() { TryToOpenPopup(); }

// The scales are set to zero before the object becomes active, so it is not shown at full size
// first. Leaf and info panel start 0.1 seconds late and take 0.4, ending together with the root's
// 0.5.
void PopupBattleInfo::OpenPopup() {
  Popup::OpenPopup();
  GrowIn(ui::RectTransform::Of(&gameObject()), 0.5f, 0.0f);
  GrowIn(leafObj.get(), 0.4f, 0.1f);
  GrowIn(infoObj.get(), 0.4f, 0.1f);
  gameObject().SetActive(true);
}

void PopupBattleInfo::ClosePopup() {
  tween::Kill(transform());
  KillOf(leafObj.get());
  KillOf(infoObj.get());
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

// ---- minigame tutorial -----------------------------------------------------------

glm::vec2 PopupMinigameTutorial::PictureSize(glm::vec2 native) {
  // The limits apply to each side separately, so the proportions can change: 1700 x 340 becomes
  // 675 x 200, where the width alone is capped.
  return {std::min(native.x / 1.7f, 675.0f), std::min(native.y / 1.7f, 320.0f)};
}

void PopupMinigameTutorial::Init(const std::string& translationsID, const std::vector<std::string>& spriteList,
                                 int tutorialSteps) {
  ItemView* view = _itemView.get();
  // The id is negative while unsubscribed, so a repeated Init does not add a second listener.
  if (view && pageChangeId_ < 0) {
    // The callback holds a reference that can turn null, not a bare pointer, so an event after the
    // popup is gone does nothing.
    engine::Ref<PopupMinigameTutorial> self(this);
    pageChangeId_ = view->onPageChange.Add([self] {
      if (PopupMinigameTutorial* p = self.get()) p->PageChanged();
    });
  }
  _tutorialSteps = tutorialSteps;
  _currentStep = 0;
  engine::Engine& e = engine::Engine::Get();
  // The template already holds one page and one marker, so only the remainder is added: three
  // steps add two of each. With one step or fewer the single page stays.
  if (tutorialSteps >= 2)
    for (int i = 0; i < tutorialSteps - 1; ++i) {
      if (engine::SceneObject* holder = tutorialStepHolder.get()) e.Instantiate(tutorialStepTemplate, holder);
      if (engine::SceneObject* holder = pageHolder.get()) e.Instantiate(pageTemplate, holder);
    }
  // This has to follow the instantiation above, because the layout counts the active pages and
  // sizes the content from them: three pages make it 2400 wide.
  if (view) b::LayOutCarousel(*view, kTutorialPageHeight);
  if (engine::SceneObject* holder = pageHolder.get()) {
    // The markers stand in a row under the pages.
    const float n = static_cast<float>(holder->childCount());
    // Markers stand 60 apart and centred: three of them land at -60, 0 and 60.
    float i = 0.0f;
    for (engine::SceneObject* marker : holder->children())
      b::Place(marker, {(i++ - (n - 1.0f) / 2.0f) * 60.0f, 0.0f}, {40.0f, 40.0f});
  }
  RefreshPagination();
  if (engine::SceneObject* holder = tutorialStepHolder.get()) {
    int p = 0;
    for (engine::SceneObject* page : holder->children()) {
      // Text keys count from 1 while pages count from 0, so an id of "x" gives the first page
      // "tutorial_x_1".
      if (auto* text = page->GetComponentInChildren<ui::Text>(true))
        text->text = LocalizationManager::GetText(fmt::format("tutorial_{0}_{1}", translationsID, p + 1));
      // With fewer sprites than pages, the later pages keep the picture their template gave them.
      if (p < static_cast<int>(spriteList.size()))
        if (auto* picture = page->GetComponentInChildren<ui::Image>(true)) {
          picture->sprite = spriteList[static_cast<size_t>(p)];
          ui::RectTransform* r = picture->rectTransform();
          std::optional<glm::vec2> native;
          if (spriteNativeSize) native = spriteNativeSize(picture->sprite);
          if (r) r->SetSizeDelta(PictureSize(native ? *native : r->sizeDelta()));
        }
      ++p;
    }
  }
  TryToOpenPopup();
}

// Marks the current step and hides the arrow that would lead past either end; with a single step
// both arrows are hidden. Markers are matched to steps by their order in the holder.
void PopupMinigameTutorial::RefreshPagination() {
  if (engine::SceneObject* holder = pageHolder.get()) {
    int p = 0;
    for (engine::SceneObject* marker : holder->children()) {
      if (!marker->children().empty()) marker->children().front()->SetActive(p == _currentStep);
      ++p;
    }
  }
  if (ui::Button* prev = bttnPreviousStep.get()) prev->gameObject().SetActive(_currentStep > 0);
  if (ui::Button* next = bttnNextStep.get()) next->gameObject().SetActive(_currentStep < _tutorialSteps - 1);
}

// Leftover scroll movement and a running tween on the content are stopped before the page is set,
// as they would otherwise keep moving the content against it.
void PopupMinigameTutorial::GoTo(int step) {
  _currentStep = step;
  if (ItemView* view = _itemView.get()) {
    if (ui::ScrollRect* scroll = view->_scrollRect.get()) scroll->StopMovement();
    if (ui::RectTransform* content = view->_content.get()) tween::Kill(*content);
    view->SetPage(step);
  }
  RefreshPagination();
}

void PopupMinigameTutorial::BttnNextStepClick() {
  if (_currentStep >= _tutorialSteps - 1) return;
  GoTo(_currentStep + 1);
}

void PopupMinigameTutorial::BttnPreviousStepClick() {
  if (_currentStep <= 0) return;
  GoTo(_currentStep - 1);
}

// Here the carousel decides: after a swipe the step is read back from it, whereas GoTo pushes the
// step into it. Both ways end in the same refresh.
void PopupMinigameTutorial::PageChanged() {
  if (ItemView* view = _itemView.get()) _currentStep = view->currentPage();
  RefreshPagination();
}

void PopupMinigameTutorial::OpenPopup() {
  Popup::OpenPopup();
  gameObject().SetActive(true);
}

void PopupMinigameTutorial::ClosePopup() {
  tween::Kill(transform());
  KillOf(infoObj.get());
  KillOf(leafObj.get());
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

// Runs also when the popup is destroyed without closing. It takes the listener off a carousel that
// still exists, and the base call lets the queue drop a popup it still holds.
void PopupMinigameTutorial::OnDestroy() {
  if (ItemView* view = _itemView.get(); view && pageChangeId_ >= 0) view->onPageChange.Remove(pageChangeId_);
  pageChangeId_ = -1;
  Popup::OnDestroy();
}

// ---- templates -------------------------------------------------------------------

void RegisterMinigamePopupTemplates() {
  engine::Engine& e = engine::Engine::Get();
  if (!e.HasTemplate("PopupArcadeLoading"))
    e.RegisterTemplate("PopupArcadeLoading", [](engine::SceneObject& root) {
      b::Stretch(&root);
      auto* popup = root.AddComponent<PopupArcadeLoading>();
      root.AddComponent<ui::Image>()->color = {0.0f, 0.0f, 0.0f, 0.8f};
      popup->loadingLabel = b::Label("Loading", &root, {0.0f, -400.0f}, {800.0f, 120.0f});
      ui::RectTransform* box = b::Rect("PlayerBox", &root, {0.0f, 100.0f}, {540.0f, 500.0f});
      popup->playerBox = box;
      popup->playerNameLabel = b::Label("PlayerName", &box->gameObject(), {0.0f, 180.0f}, {500.0f, 90.0f});
      popup->playerDinoNameLabel = b::Label("DinoName", &box->gameObject(), {0.0f, 60.0f}, {500.0f, 90.0f});
      popup->playerBestScoreLabel = b::Label("BestScore", &box->gameObject(), {0.0f, -60.0f}, {500.0f, 90.0f});
    });
  if (!e.HasTemplate("PopupBattleInfo"))
    e.RegisterTemplate("PopupBattleInfo", [](engine::SceneObject& root) {
      b::Place(&root, {0.0f, 0.0f}, {900.0f, 1200.0f});
      auto* popup = root.AddComponent<PopupBattleInfo>();
      ui::Image* info = b::Picture("InfoObj", &root, {0.0f, 0.0f}, {800.0f, 1000.0f}, "battle_rules");
      info->type = ui::Image::Type::Sliced;
      popup->infoObj = info->rectTransform();
      // The rules as text on the panel, so they follow the language.
      using ZNT::Localization::LocalizationManager;
      b::Picture("Swords", &info->gameObject(), {0.0f, 380.0f}, {160.0f, 160.0f}, "battle_rules_icon");
      ui::Text* title = b::Label("Title", &info->gameObject(), {0.0f, 250.0f}, {700.0f, 100.0f});
      title->text = LocalizationManager::GetText("battle_rules_title");
      title->fontSize = 60.0f;
      ui::Text* rules = b::Label("Rules", &info->gameObject(), {0.0f, -130.0f}, {700.0f, 640.0f});
      rules->text = LocalizationManager::GetText("battle_rules_text");
      rules->fontSize = 42.0f;
      rules->wordWrapping = true;
      popup->leafObj = b::Picture("LeafObj", &root, {-400.0f, 550.0f}, {200.0f, 200.0f}, "leaf_1")->rectTransform();
      b::Button("CloseButton", &root, {400.0f, 560.0f}, {120.0f, 120.0f},
                b::On(popup, [](PopupBattleInfo& p) { p.ClosePopup(); }), "bttn_close");
    });
  if (!e.HasTemplate("MinigameTutorialStep"))
    e.RegisterTemplate("MinigameTutorialStep", [](engine::SceneObject& root) {
      b::Place(&root, {0.0f, 0.0f}, {kTutorialPageWidth, kTutorialPageHeight});
      // This size is 1.7 times 675 x 320, so when no native size is known PictureSize turns it
      // into exactly its upper limits.
      b::Picture("Picture", &root, {0.0f, 120.0f}, {1147.5f, 544.0f});
      b::Label("Text", &root, {0.0f, -230.0f}, {760.0f, 200.0f});
    });
  if (!e.HasTemplate("MinigameTutorialPage"))
    e.RegisterTemplate("MinigameTutorialPage", [](engine::SceneObject& root) {
      b::Place(&root, {0.0f, 0.0f}, {40.0f, 40.0f});
      root.AddComponent<ui::Image>()->sprite = "page_marker";
      // The highlight must stay the marker's first child, since RefreshPagination toggles
      // whichever child comes first.
      b::Picture("Highlight", &root, {}, {40.0f, 40.0f}, "page_marker_on");
    });
  if (!e.HasTemplate("PopupMinigameTutorial"))
    e.RegisterTemplate("PopupMinigameTutorial", [](engine::SceneObject& root) {
      b::Place(&root, {0.0f, 0.0f}, {900.0f, 1100.0f});
      auto* popup = root.AddComponent<PopupMinigameTutorial>();
      // The card the pages lie on, so the stopped run behind does not show
      // through the text.
      ui::Image* card = b::Picture("Panel", &root, {0.0f, 20.0f}, {900.0f, 1000.0f}, "popup_panel");
      card->type = ui::Image::Type::Sliced;
      card->raycastTarget = false;
      popup->infoObj = b::Picture("InfoObj", &root, {0.0f, 500.0f}, {180.0f, 180.0f}, "info_circle")->rectTransform();
      popup->leafObj = b::Picture("LeafObj", &root, {-400.0f, 500.0f}, {200.0f, 200.0f}, "leaf_1")->rectTransform();
      engine::SceneObject* list = ui::CreateUiObject("Steps", &root);
      b::Place(list, {0.0f, 50.0f}, {kTutorialPageWidth, kTutorialPageHeight});
      list->AddComponent<ui::Image>()->color = {1.0f, 1.0f, 1.0f, 0.0f};  // catches the swipes
      list->AddComponent<ui::RectMask2D>();
      engine::SceneObject* content = ui::CreateUiObject("Content", list);
      ui::RectTransform* contentRect = b::Place(content, {}, {kTutorialPageWidth, kTutorialPageHeight});
      // The first page is made here and Init adds the others, so the two must agree on this count
      // of one; the marker below follows the same rule.
      engine::Engine::Get().Instantiate(popup->tutorialStepTemplate, content);
      auto* scroll = list->AddComponent<ui::ScrollRect>();
      scroll->content = contentRect;
      scroll->vertical = false;
      auto* view = list->AddComponent<ItemView>();
      view->_itemSize = kTutorialPageWidth;
      view->ignorePages = 0;
      popup->_itemView = view;
      popup->tutorialStepHolder = content;
      engine::SceneObject* markers = ui::CreateUiObject("Pages", &root);
      b::Place(markers, {0.0f, -360.0f}, {400.0f, 60.0f});
      engine::Engine::Get().Instantiate(popup->pageTemplate, markers);
      popup->pageHolder = markers;
      popup->bttnPreviousStep =
          b::Button("PreviousButton", &root, {-380.0f, -360.0f}, {120.0f, 120.0f},
                    b::On(popup, [](PopupMinigameTutorial& p) { p.BttnPreviousStepClick(); }), "bttn_previous");
      popup->bttnNextStep =
          b::Button("NextButton", &root, {380.0f, -360.0f}, {120.0f, 120.0f},
                    b::On(popup, [](PopupMinigameTutorial& p) { p.BttnNextStepClick(); }), "bttn_next");
      b::Button("CloseButton", &root, {400.0f, 500.0f}, {120.0f, 120.0f},
                b::On(popup, [](PopupMinigameTutorial& p) { p.ClosePopup(); }), "bttn_close");
    });
}

}  // namespace UI::Popups
