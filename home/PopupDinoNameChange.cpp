/*
 * Lets the player name the active dino, either as a paid rename through Init() or as a free,
 * compulsory naming through InitHatch(). Both prepare the controls first and then ask to open;
 * OpenPopup() plays the entry and starts the leaf's repeating swing. BttnApply() checks the name,
 * takes the payment for a rename and stores the name. Closing stops the timer and tweens before
 * the object is destroyed.
 */
#include "home/PopupDinoNameChange.h"

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "foundation/tables/TSV.h"
#include "home/HomeHooks.h"
#include "home/MenuPopupController.h"
#include "home/NameRules.h"
#include "pet/ActiveDino.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/tween/Shortcuts.h"

namespace UI::Popups {
namespace {

// Key shared by the timer's start and its cancel; both must use the same one or the swing would go
// on after StopAnimations().
constexpr const char* kLeafSwing = "LeafSwing";
constexpr const char* kHardIcon = "<sprite name=\"hard_icon\">";

// Used for both the label and the charge, so the price shown and the price taken come from the
// same constant.
int ChangeNameCost() { return TSV::Data().constants.change_name_cost; }

}  // namespace

void PopupDinoNameChange::ShowName() {
  if (ui::InputField* input = dinoName.get()) {
    input->characterLimit = static_cast<int>(home::kMaxNameLength);
    // Filling in the current name is not an edit by the player, so no change event is raised.
    input->SetTextWithoutNotify(ActiveDino::dino_name());
  }
}

// Paid rename: the OK button carries the price in place of its icon. Opening is requested last,
// when the controls are ready.
void PopupDinoNameChange::Init() {
  ShowName();
  if (bttnOkIcon) bttnOkIcon->SetActive(false);
  if (ui::Text* cost = changeCostLabel.get()) {
    cost->gameObject().SetActive(true);
    cost->text = fmt::format("{0} {1}", kHardIcon, ChangeNameCost());
  }
  TryToOpenPopup();
}

// Naming after a hatch: no price and no cancel button. The flag set first also makes BttnApply()
// skip the payment and BttnClose() do nothing.
void PopupDinoNameChange::InitHatch() {
  _hatchDinoMode = true;
  ShowName();
  if (popupTitle) popupTitle->Refresh("dino_set_name");
  if (bttnCancel) bttnCancel->SetActive(false);
  if (bttnOkIcon) bttnOkIcon->SetActive(true);
  if (changeCostLabel) changeCostLabel->gameObject().SetActive(false);
  // With the cancel button gone, OK moves from x = 150 to the middle.
  if (bttnOk) ui::GetRectTransform(bttnOk.get())->SetAnchoredPositionX(0.0f);
  TryToOpenPopup();
}

void PopupDinoNameChange::OpenPopup() {
  Popup::OpenPopup();
  gameObject().SetActive(true);
  // Each part comes in from where the From() call puts it now.
  if (ui::RectTransform* panel = mainPanel.get())
    tween::Scale(panel->transform(), 0.0f, 0.3f).From().SetEase(tween::Ease::OutBack);
  if (ui::RectTransform* top = topPanel.get()) tween::LocalMoveY(top->transform(), 300.0f, 0.3f).From();
  if (ui::RectTransform* leaf = leftLeaf.get()) {
    tween::LocalMove(leaf->transform(), {-220.0f, -325.0f, 0.0f}, 0.5f).From().SetEase(tween::Ease::OutBack);
    tween::Scale(leaf->transform(), 0.0f, 0.5f).From().SetEase(tween::Ease::OutBack);
  }
  // The shortest delay, 0.5 s, equals the length of the leaf's entry tweens, so the swing does not
  // cut into them.
  Invoke(kLeafSwing, engine::Random::Range(0.5f, 1.5f), [this] { LeafSwing(); });
}

// Plays one swing and schedules the next. A swing lasts 0.5 + 1 + 1 = 2.5 s and the next starts
// after 3 to 5 s, so the leaf rests upright for at least about half a second between them.
void PopupDinoNameChange::LeafSwing() {
  ui::RectTransform* leaf = leftLeaf.get();
  if (!leaf) return;
  leafSequence_.Kill();
  engine::Transform& t = leaf->transform();
  leafSequence_ = tween::NewSequence();
  leafSequence_.Append(tween::LocalRotate(t, {0, 0, 10}, 0.5f))
      .Append(tween::LocalRotate(t, {0, 0, -10}, 1.0f))
      .Append(tween::LocalRotate(t, {0, 0, 0}, 1.0f));
  Invoke(kLeafSwing, engine::Random::Range(3.0f, 5.0f), [this] { LeafSwing(); });
}

// Refusals come before any change: a disallowed name, an unchanged name or too little currency
// leaves both the balance and the dino as they were. The cleaned text, not the raw input, is
// checked, compared and stored.
void PopupDinoNameChange::BttnApply() {
  ui::InputField* input = dinoName.get();
  if (!input) return;
  const std::string text = home::CleanName(input->text());
  if (!home::IsNameAllowed(text)) {
    Shake();
    engine::Log::Error("Illegal text: " + home::OneLine(text));
    return;
  }
  if (!_hatchDinoMode) {
    // Keeping the old name would cost hard currency for nothing, so it is refused. Hatch mode
    // skips this test and lets the player accept the name already filled in.
    if (text == ActiveDino::dino_name()) {
      Shake();
      return;
    }
    ShopManager* shop = ShopManager::Instance();
    const int cost = ChangeNameCost();
    if (!shop || !shop->PurchasePossible(cost, CurrencyType::HARD)) {
      // The warning queues behind this popup, which stays open.
      if (MenuPopupController* popups = MenuPopupController::Instance())
        popups->ShowPopupNotEnoughCurrency(cost, static_cast<int>(CurrencyType::HARD));
      return;
    }
    shop->DebitBalance(cost, CurrencyType::HARD);
  }
  ActiveDino::ChangeName(text);
  home::Call(home::Hooks().refreshDinoSelection);
  ClosePopup();
}

void PopupDinoNameChange::Shake() {
  // Counted before the input field is looked up, so a refusal registers even when there is nothing
  // to shake.
  ++refused_;
  ui::InputField* input = dinoName.get();
  if (!input) return;
  ui::RectTransform* box = ui::GetRectTransform(&input->gameObject());
  // Rewinding first returns the box to its resting place. Killing a running shake alone would
  // leave it off centre, and quick repeated refusals would make it drift.
  tween::Rewind(box->transform());
  tween::Kill(box->transform());
  tween::ShakeAnchorPos(*box, 0.5f, glm::vec2(20.0f, 20.0f), 15, 0.0f, false, false);
}

void PopupDinoNameChange::StopAnimations() {
  // The timer goes first, so no new swing can begin once the sequence is killed.
  CancelInvoke(kLeafSwing);
  leafSequence_.Kill();
  if (ui::InputField* input = dinoName.get()) tween::Kill(input->transform());
  if (ui::RectTransform* leaf = leftLeaf.get()) tween::Kill(leaf->transform());
  if (ui::RectTransform* top = topPanel.get()) tween::Kill(top->transform());
  if (ui::RectTransform* panel = mainPanel.get()) tween::Kill(panel->transform());
}

void PopupDinoNameChange::BttnClose() {
  // Hatch mode has no way out but an accepted name.
  if (_hatchDinoMode) return;
  ClosePopup();
}

void PopupDinoNameChange::ClosePopup() {
  // Must come before the destroy, as the tweens still work on transforms below this object.
  StopAnimations();
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

void RegisterPopupDinoNameChangeTemplate() {
  engine::Engine& e = engine::Engine::Get();
  // The factory's name for it (MenuPopupController::popupDinoNameChange).
  const std::string name = "PopupDinoNameChange";
  // A template already registered under this name is kept, which also makes repeated calls
  // harmless.
  if (e.HasTemplate(name)) return;
  e.RegisterTemplate(name, [](engine::SceneObject& root) {
    ui::GetRectTransform(&root);
    auto* popup = root.AddComponent<PopupDinoNameChange>();
    engine::SceneObject* main = ui::CreateUiObject("MainPanel", &root);
    popup->mainPanel = ui::GetRectTransform(main);
    engine::SceneObject* top = ui::CreateUiObject("TopPanel", &root);
    popup->topPanel = ui::GetRectTransform(top);
    popup->leftLeaf = ui::GetRectTransform(ui::CreateUiObject("LeftLeaf", &root));

    engine::SceneObject* title = ui::CreateUiObject("Title", top);
    title->AddComponent<ui::Text>();
    auto* titleLabel = title->AddComponent<ZNT::Localization::LocalizedLabel>();
    titleLabel->localizationId = "dino_set_name";
    popup->popupTitle = titleLabel;

    engine::SceneObject* input = ui::CreateUiObject("NameInput", main);
    ui::GetRectTransform(input)->SetSizeDelta({600, 100});
    auto* field = input->AddComponent<ui::InputField>();
    field->textComponent = ui::CreateUiObject("Text", input)->AddComponent<ui::Text>();
    // What the player types is shown as typed, never as markup.
    field->textComponent->richText = false;
    popup->dinoName = field;

    engine::SceneObject* ok = ui::CreateUiObject("OkButton", main);
    // OK and cancel are 250 wide with positions 300 apart, which leaves a gap of 50 between them.
    ui::GetRectTransform(ok)->SetAnchoredPosition({150, -200});
    ui::GetRectTransform(ok)->SetSizeDelta({250, 100});
    auto* okImage = ok->AddComponent<ui::Image>();
    okImage->sprite = "bttn_green";
    okImage->type = ui::Image::Type::Sliced;
    ok->AddComponent<ui::Button>()->onClick += [popup] { popup->BttnApply(); };
    popup->bttnOk = ok;
    // The icon and the cost label share the OK button; Init() shows the label and InitHatch() the
    // icon.
    engine::SceneObject* icon = ui::CreateUiObject("OkIcon", ok);
    icon->AddComponent<ui::Image>()->sprite = "icon_ok";
    popup->bttnOkIcon = icon;
    popup->changeCostLabel = ui::CreateUiObject("CostLabel", ok)->AddComponent<ui::Text>();

    engine::SceneObject* cancel = ui::CreateUiObject("CancelButton", main);
    ui::GetRectTransform(cancel)->SetAnchoredPosition({-150, -200});
    ui::GetRectTransform(cancel)->SetSizeDelta({250, 100});
    auto* cancelImage = cancel->AddComponent<ui::Image>();
    cancelImage->sprite = "bttn_cancel";
    cancelImage->type = ui::Image::Type::Sliced;
    cancel->AddComponent<ui::Button>()->onClick += [popup] { popup->BttnClose(); };
    popup->bttnCancel = cancel;
  });
}

}  // namespace UI::Popups
