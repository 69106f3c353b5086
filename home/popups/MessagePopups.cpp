/*
 * Holds the behaviour and the templates of three small popups: a warning with OK and Cancel, a
 * closable information text and a tutorial line. An Init method fills in the texts and calls
 * TryToOpenPopup; OpenPopup then plays the grow-in tweens. ClosePopup stops the tweens, runs the
 * base close and destroys the object, in that order. The templates create the child widgets and
 * store them in the popup's fields, which the methods test before use.
 */
#include "home/popups/MessagePopups.h"

#include "foundation/GameAssets.h"
#include "foundation/tables/GameEnums.h"
#include "home/dino/NameRules.h"
#include "home/popups/PopupBuild.h"
#include "libs/Localization/LocalizationManager.h"
#include "pet/model/ActiveDino.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/tween/Shortcuts.h"

namespace UI::Popups {
namespace {

using ZNT::Localization::LocalizationManager;
namespace b = home::build;

void Show(const engine::Ref<ui::Button>& button, bool show) {
  if (ui::Button* bt = button.get()) bt->gameObject().SetActive(show);
}

// Grows a rectangle from nothing to its size.
void GrowIn(ui::RectTransform* r, float seconds, float delay = 0.0f) {
  // Accepting null lets callers pass ref.get() straight in.
  if (!r) return;
  // Set at once and not after the delay, so a delayed part stays invisible until its turn. OutBack
  // then overshoots full size a little before settling.
  r->transform().SetLocalScale(glm::vec3(0.0f));
  tween::Scale(r->transform(), 1.0f, seconds).SetEase(tween::Ease::OutBack).SetDelay(delay);
}

void KillOf(ui::RectTransform* r) {
  if (r) tween::Kill(r->transform());
}

// The default quit: at the end of this frame, so the click that asked for it
// finishes before the engine takes every object down.
void QuitAtFrameEnd() {
  engine::Engine& e = engine::Engine::Get();
  e.AddFrameHook(engine::FramePhase::FrameEnd, [] {
    // The hook runs later than the request, so it checks that the engine still exists and has not
    // quit already; a repeated run does nothing more.
    if (engine::Engine::Exists() && !engine::Engine::Get().hasQuit()) engine::Engine::Get().Quit();
  });
}

}  // namespace

// ---- warning ---------------------------------------------------------------------

void PopupTextWarn::CentreOK() {
  // The template places OK at x = 170 and Cancel at x = -170. With Cancel hidden, OK moves to x =
  // 0. Nothing moves it back, as the object is destroyed on closing.
  if (ui::Button* ok = bttnOK.get())
    if (ui::RectTransform* r = ui::RectTransform::Of(&ok->gameObject())) r->SetAnchoredPositionX(0.0f);
  Show(bttnCancel, false);
}

void PopupTextWarn::InitInfo(const std::string& textInfo) {
  CentreOK();
  if (ui::Text* label = textInfoLabel.get()) label->text = textInfo;
  TryToOpenPopup();
}

void PopupTextWarn::InitCurrency(int /*currencyAmount*/, int currencyType) {
  CentreOK();
  // The amount is not part of the text: the icon says which purse is short.
  const auto type = static_cast<CurrencyType>(currencyType);
  if (ui::Text* label = textInfoLabel.get()) {
    // Any other currency type leaves the label as it was, and the popup still opens.
    if (type == CurrencyType::SOFT)
      label->text = LocalizationManager::GetText("not_enough") + " <sprite name=\"soft_icon\">";
    else if (type == CurrencyType::HARD)
      label->text = LocalizationManager::GetText("not_enough") + " <sprite name=\"hard_icon\">";
  }
  TryToOpenPopup();
}

void PopupTextWarn::InitQuit() {
  // Makes the OK click quit the game. CentreOK is not called here, so both buttons keep their
  // places side by side.
  quit_ = true;
  if (ui::Text* label = textInfoLabel.get()) label->text = LocalizationManager::GetText("quit_game");
  Show(bttnCancel, true);
  TryToOpenPopup();
}

void PopupTextWarn::OpenPopup() {
  Popup::OpenPopup();
  gameObject().SetActive(true);
  GrowIn(mainPanel.get(), 0.3f);
  if (ui::RectTransform* leaf = leaf1.get()) {
    // From() turns the move round: the leaf starts at the given point and travels to where it
    // stands now, so its final place must be set before this line. The scale tween of GrowIn runs
    // alongside, as it changes another property.
    tween::LocalMove(leaf->transform(), {-320.0f, 150.0f, 0.0f}, 0.5f).SetEase(tween::Ease::OutBack).From();
    GrowIn(leaf, 0.5f);
  }
  GrowIn(leaf2.get(), 0.5f);
  GrowIn(infoCircle.get(), 0.5f);
  for (const engine::Ref<ui::Button>* b : {&bttnOK, &bttnCancel})
    if (ui::Button* bt = b->get()) GrowIn(ui::RectTransform::Of(&bt->gameObject()), 0.5f);
  // Pulses between full size and 0.9 without end, so it stops only when KillTweens kills it.
  if (ui::RectTransform* icon = infoCircleIcon.get())
    tween::Scale(icon->transform(), 0.9f, 1.0f).SetEase(tween::Ease::Linear).SetLoops(-1, tween::LoopType::Yoyo);
  // Only the first swing is timed here, after 0.5 to 1.5 seconds; SwingLeaf schedules the ones
  // after it.
  Invoke("SwingLeaf", engine::Random::Range(0.5f, 1.5f), [this] { SwingLeaf(); });
}

void PopupTextWarn::SwingLeaf() {
  // One swing lasts 0.5 + 1 + 1 = 2.5 seconds and the next comes after at least 3, so normally the
  // old one is over. Killing it keeps two swings from turning the same leaf if the timing slips.
  if (_sequence.IsActive()) _sequence.Kill();
  if (ui::RectTransform* leaf = leaf1.get()) {
    engine::Transform& t = leaf->transform();
    _sequence = tween::NewSequence();
    _sequence.Append(tween::LocalRotate(t, {0.0f, 0.0f, 10.0f}, 0.5f))
        .Append(tween::LocalRotate(t, {0.0f, 0.0f, -10.0f}, 1.0f))
        .Append(tween::LocalRotate(t, {0.0f, 0.0f, 0.0f}, 1.0f));
  }
  // Stands outside the leaf test, so the timer goes on even without a leaf until KillTweens
  // cancels it by this name.
  Invoke("SwingLeaf", engine::Random::Range(3.0f, 5.0f), [this] { SwingLeaf(); });
}

// Has to cover each tween that OpenPopup and SwingLeaf start; one added there and not here would
// go on working on a destroyed transform. The timer is cancelled as well, so no new swing begins.
void PopupTextWarn::KillTweens() {
  CancelInvoke("SwingLeaf");
  for (ui::RectTransform* r : {mainPanel.get(), infoCircle.get(), infoCircleIcon.get(), leaf1.get(), leaf2.get()})
    KillOf(r);
  for (const engine::Ref<ui::Button>* b : {&bttnOK, &bttnCancel})
    if (ui::Button* bt = b->get()) tween::Kill(bt->transform());
  if (_sequence.IsActive()) _sequence.Kill();
}

void PopupTextWarn::BttnOKClick() {
  // Copied first because ClosePopup hands this object over for destruction.
  const bool quit = quit_;
  ClosePopup();
  if (!quit) return;
  // When quitApplication is set it takes the place of the default quit at the end of the frame.
  if (quitApplication)
    quitApplication();
  else
    QuitAtFrameEnd();
}

void PopupTextWarn::BttnCancelClick() { ClosePopup(); }

void PopupTextWarn::ClosePopup() {
  KillTweens();
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

// ---- information -----------------------------------------------------------------

void PopupTextInfo::InitAutoRegen() {
  if (ui::Text* label = infoLabel.get()) label->text = LocalizationManager::GetText("dino_autoregen_description");
  TryToOpenPopup();
}

// The text is shown as passed in, not looked up as a localization key, so the caller supplies the
// finished wording.
void PopupTextInfo::InitMinigamePowerup(const std::string& text) {
  if (ui::Text* label = infoLabel.get()) label->text = text;
  TryToOpenPopup();
}

void PopupTextInfo::OpenPopup() {
  Popup::OpenPopup();
  // The root itself grows, carrying its children with it. Leaf and info picture start 0.1 seconds
  // later and take 0.4, so all of them finish together at 0.5.
  GrowIn(ui::RectTransform::Of(&gameObject()), 0.5f);
  GrowIn(leafObj.get(), 0.4f, 0.1f);
  GrowIn(infoObj.get(), 0.4f, 0.1f);
  // Switched on after the scales are set to zero, so the popup does not show at full size first.
  gameObject().SetActive(true);
}

void PopupTextInfo::ClosePopup() {
  // The growth of the root runs on this object's own transform, so it is killed here and not
  // through a field.
  tween::Kill(transform());
  KillOf(leafObj.get());
  KillOf(infoObj.get());
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

// ---- tutorial line ---------------------------------------------------------------

void PopupTutorialInfo::Init(const std::string& tutorialTextID) {
  // The name is escaped so that markup characters in it appear as text instead of being read as
  // tags by the label.
  if (ui::Text* title = titleLabel.get()) title->text = home::EscapeMarkup(ActiveDino::dino_name());
  if (ui::Text* label = infoLabel.get()) label->text = LocalizationManager::GetText(tutorialTextID);
  // The template builds the avatar without a picture name, so its picture comes from here, for the
  // dino active at this moment.
  if (ui::Image* avatar = avatarImage.get()) avatar->sprite = GameAssets::GetDinoAvatarSprite(ActiveDino::ID());
  TryToOpenPopup();
}

void PopupTutorialInfo::OpenPopup() {
  Popup::OpenPopup();
  GrowIn(ui::RectTransform::Of(&gameObject()), 0.5f);
  GrowIn(leafObj.get(), 0.4f, 0.1f);
  gameObject().SetActive(true);
}

// Mirrors OpenPopup: the root and the leaf are the two parts with a tween, and both are stopped
// before the object goes.
void PopupTutorialInfo::ClosePopup() {
  tween::Kill(transform());
  KillOf(leafObj.get());
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

// ---- templates -------------------------------------------------------------------

void RegisterMessagePopupTemplates() {
  // Each name is tested before it is registered, so calling this again changes nothing and a
  // template already held under that name stays. The names must match the strings
  // MenuPopupController asks for.
  engine::Engine& e = engine::Engine::Get();
  if (!e.HasTemplate("PopupTextWarn"))
    e.RegisterTemplate("PopupTextWarn", [](engine::SceneObject& root) {
      b::Place(&root, {0.0f, 0.0f}, {900.0f, 700.0f});
      auto* popup = root.AddComponent<PopupTextWarn>();
      // Text, circle and buttons are children of this panel and grow with it. The two leaves hang
      // on the root instead, so their size does not depend on the panel's tween.
      engine::SceneObject* panel = &b::Picture("MainPanel", &root, {}, {900.0f, 700.0f}, "popup_panel")->gameObject();
      popup->mainPanel = ui::RectTransform::Of(panel);
      popup->leaf1 = b::Picture("Leaf1", &root, {-380.0f, 300.0f}, {200.0f, 200.0f}, "leaf_1")->rectTransform();
      popup->leaf2 = b::Picture("Leaf2", &root, {380.0f, -300.0f}, {200.0f, 200.0f}, "leaf_2")->rectTransform();
      ui::Image* circle = b::Picture("InfoCircle", panel, {0.0f, 300.0f}, {180.0f, 180.0f}, "info_circle");
      popup->infoCircle = circle->rectTransform();
      popup->infoCircleIcon =
          b::Picture("Icon", &circle->gameObject(), {}, {120.0f, 120.0f}, "info_icon")->rectTransform();
      popup->textInfoLabel = b::Label("Text", panel, {0.0f, 40.0f}, {780.0f, 360.0f});
      popup->bttnOK = b::Button("OkButton", panel, {170.0f, -250.0f}, {280.0f, 120.0f},
                                b::On(popup, [](PopupTextWarn& p) { p.BttnOKClick(); }), "bttn_ok");
      popup->bttnCancel = b::Button("CancelButton", panel, {-170.0f, -250.0f}, {280.0f, 120.0f},
                                    b::On(popup, [](PopupTextWarn& p) { p.BttnCancelClick(); }), "bttn_cancel");
    });
  if (!e.HasTemplate("PopupTextInfo"))
    e.RegisterTemplate("PopupTextInfo", [](engine::SceneObject& root) {
      b::Place(&root, {0.0f, 0.0f}, {900.0f, 700.0f});
      auto* popup = root.AddComponent<PopupTextInfo>();
      popup->infoObj = b::Picture("InfoObj", &root, {0.0f, 300.0f}, {180.0f, 180.0f}, "info_circle")->rectTransform();
      popup->leafObj = b::Picture("LeafObj", &root, {-380.0f, 300.0f}, {200.0f, 200.0f}, "leaf_1")->rectTransform();
      popup->infoLabel = b::Label("Text", &root, {0.0f, 40.0f}, {780.0f, 360.0f});
      // Calls ClosePopup directly and is not kept in a field, since it has no tween of its own and
      // just grows with the root.
      b::Button("CloseButton", &root, {380.0f, 280.0f}, {120.0f, 120.0f},
                b::On(popup, [](PopupTextInfo& p) { p.ClosePopup(); }), "bttn_close");
    });
  if (!e.HasTemplate("PopupTutorialInfo"))
    e.RegisterTemplate("PopupTutorialInfo", [](engine::SceneObject& root) {
      b::Place(&root, {0.0f, 0.0f}, {900.0f, 600.0f});
      auto* popup = root.AddComponent<PopupTutorialInfo>();
      popup->avatarImage = b::Picture("Avatar", &root, {-300.0f, 150.0f}, {220.0f, 220.0f});
      popup->titleLabel = b::Label("Title", &root, {100.0f, 200.0f}, {600.0f, 100.0f});
      popup->infoLabel = b::Label("Text", &root, {0.0f, -50.0f}, {780.0f, 300.0f});
      popup->leafObj = b::Picture("LeafObj", &root, {380.0f, 250.0f}, {200.0f, 200.0f}, "leaf_1")->rectTransform();
      b::Button("OkButton", &root, {0.0f, -240.0f}, {280.0f, 120.0f},
                b::On(popup, [](PopupTutorialInfo& p) { p.ClosePopup(); }), "bttn_ok");
    });
}

}  // namespace UI::Popups
