/*
 * Edits the active dino's name in one of two modes that share a layout and a confirm path. Init
 * sets up the paid rename and InitHatch the free first naming, which differ in the visible button
 * parts and in _hatchDinoMode. BttnApply cleans and checks the text, charges for a rename, stores
 * the name and closes. A swinging leaf reschedules itself while the popup is open, so ClosePopup
 * stops the timer and tweens before destroying the object.
 */
#include "home/popups/PopupDinoNameChange.h"

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "foundation/tables/TSV.h"
#include "home/shell/HomeHooks.h"
#include "home/popups/MenuPopupController.h"
#include "home/dino/NameRules.h"
#include "home/popups/PopupBuild.h"
#include "pet/model/ActiveDino.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/tween/Shortcuts.h"

namespace UI::Popups {
namespace {

constexpr const char* kLeafSwing = "LeafSwing";
// A rich-text sprite tag, which puts the currency icon inside the cost label's own text.
constexpr const char* kHardIcon = "<sprite name=\"hard_icon\">";

// Both the label and the charge read the cost here, so the price shown and the price taken come
// from the same constant.
int ChangeNameCost() { return TSV::Data().constants.change_name_cost; }

}  // namespace

// Prefills the field with the current name without raising its change event. Confirming that text
// untouched is accepted in hatch mode but refused for a rename.
void PopupDinoNameChange::ShowName() {
  if (ui::InputField* input = dinoName.get()) {
    input->characterLimit = static_cast<int>(home::kMaxNameLength);
    input->SetTextWithoutNotify(ActiveDino::dino_name());
  }
}

void PopupDinoNameChange::Init() {
  ShowName();
  if (bttnOkIcon) bttnOkIcon->SetActive(false);
  if (ui::Text* cost = changeCostLabel.get()) {
    cost->gameObject().SetActive(true);
    cost->text = fmt::format("{0} {1}", kHardIcon, ChangeNameCost());
  }
  TryToOpenPopup();
}

// _hatchDinoMode makes BttnApply skip the charge and the unchanged-name check, and makes BttnClose
// do nothing.
void PopupDinoNameChange::InitHatch() {
  _hatchDinoMode = true;
  ShowName();
  if (popupTitle) popupTitle->Refresh("dino_set_name");
  if (bttnCancel) bttnCancel->SetActive(false);
  if (bttnOkIcon) bttnOkIcon->SetActive(true);
  if (changeCostLabel) changeCostLabel->gameObject().SetActive(false);
  // With the cancel button hidden, OK moves from its template x of 150 to the middle of the panel.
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
  // The leaf's entrance takes 0.5 seconds, so even the shortest delay doesn't start a swing before
  // it is due to end.
  Invoke(kLeafSwing, engine::Random::Range(0.5f, 1.5f), [this] { LeafSwing(); });
}

// Each run plays one swing and books the next. A swing lasts 0.5 + 1.0 + 1.0 = 2.5 seconds and the
// next starts 3 to 5 seconds after this one began, leaving a rest of 0.5 to 2.5 seconds. A missing
// leaf ends the chain, as nothing more is booked.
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

void PopupDinoNameChange::BttnApply() {
  ui::InputField* input = dinoName.get();
  if (!input) return;
  // From here on only the cleaned text is checked, compared and stored, never the raw input.
  const std::string text = home::CleanName(input->text());
  // Checked before any payment, so a refused name costs nothing.
  if (!home::IsNameAllowed(text)) {
    Shake();
    // OneLine keeps the refused text from spreading over several log lines.
    engine::Log::Error("Illegal text: " + home::OneLine(text));
    return;
  }
  if (!_hatchDinoMode) {
    // Confirming the current name is refused, so the player can't pay for no change.
    if (text == ActiveDino::dino_name()) {
      Shake();
      return;
    }
    ShopManager* shop = ShopManager::Instance();
    const int cost = ChangeNameCost();
    // A missing shop is handled like too low a balance: no charge, no rename, and the warning if
    // there is a controller to show it.
    if (!shop || !shop->PurchasePossible(cost, CurrencyType::HARD)) {
      // The warning queues behind this popup, which stays open.
      if (MenuPopupController* popups = MenuPopupController::Instance())
        popups->ShowPopupNotEnoughCurrency(cost, static_cast<int>(CurrencyType::HARD));
      return;
    }
    // The last check has passed by now; nothing after this line refuses the name, so the fee is
    // not taken for a rename that is then turned down.
    shop->DebitBalance(cost, CurrencyType::HARD);
  }
  ActiveDino::ChangeName(text);
  home::Call(home::Hooks().refreshDinoSelection);
  ClosePopup();
}

// Counts the refusal first, so refusedCount() goes up even when there is no field to shake.
void PopupDinoNameChange::Shake() {
  ++refused_;
  ui::InputField* input = dinoName.get();
  if (!input) return;
  ui::RectTransform* box = ui::GetRectTransform(&input->gameObject());
  // A second refusal within the half second would start from a displaced box and let it drift.
  // Rewinding puts it back at its start, and must come before Kill, which leaves no tween to
  // rewind.
  tween::Rewind(box->transform());
  tween::Kill(box->transform());
  tween::ShakeAnchorPos(*box, 0.5f, glm::vec2(20.0f, 20.0f), 15, 0.0f, false, false);
}

void PopupDinoNameChange::StopAnimations() {
  // The pending timer goes as well as the tweens, or LeafSwing would start a new sequence
  // afterwards.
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
  StopAnimations();
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

void RegisterPopupDinoNameChangeTemplate() {
  engine::Engine& e = engine::Engine::Get();
  // The factory's name for it (MenuPopupController::popupDinoNameChange).
  const std::string name = "PopupDinoNameChange";
  if (e.HasTemplate(name)) return;
  e.RegisterTemplate(name, [](engine::SceneObject& root) {
    namespace b = home::build;
    b::Place(&root, {}, {900.0f, 800.0f});
    auto* popup = root.AddComponent<PopupDinoNameChange>();
    ui::Image* main = b::Picture("MainPanel", &root, {0.0f, -50.0f}, {900.0f, 600.0f}, "popup_panel");
    popup->mainPanel = main->rectTransform();
    // The title sits on its own plate above the panel, clear of the field.
    ui::Image* top = b::Picture("TopPanel", &root, {0.0f, 330.0f}, {640.0f, 150.0f}, "popup_title");
    popup->topPanel = top->rectTransform();
    popup->leftLeaf = b::Picture("LeftLeaf", &root, {-390.0f, 260.0f}, {180.0f, 180.0f}, "leaf_1")->rectTransform();

    ui::Text* titleText = b::Label("Title", &top->gameObject(), {}, {600.0f, 120.0f});
    titleText->fontSize = 56.0f;
    auto* titleLabel = titleText->gameObject().AddComponent<ZNT::Localization::LocalizedLabel>();
    titleLabel->localizationId = "dino_set_name";
    titleLabel->referenceSize = titleText->fontSize;  // a language's size factor scales this size
    popup->popupTitle = titleLabel;

    // The field's own picture takes the tap that focuses it.
    ui::Image* input = b::Picture("NameInput", &main->gameObject(), {0.0f, 60.0f}, {700.0f, 130.0f}, "input_field");
    input->raycastTarget = true;
    auto* field = input->gameObject().AddComponent<ui::InputField>();
    field->targetGraphic = input;
    ui::Text* typed = b::Label("Text", &input->gameObject(), {}, {660.0f, 110.0f});
    typed->fontSize = 56.0f;
    typed->wordWrapping = false;
    // What the player types is shown as typed, never as markup.
    typed->richText = false;
    field->textComponent = typed;
    popup->dinoName = field;

    ui::Button* ok = b::Button("OkButton", &main->gameObject(), {150.0f, -170.0f}, {250.0f, 110.0f},
                               b::On(popup, [](PopupDinoNameChange& p) { p.BttnApply(); }), "bttn_ok");
    popup->bttnOk = &ok->gameObject();
    popup->bttnOkIcon = &b::Picture("OkIcon", &ok->gameObject(), {}, {90.0f, 90.0f}, "icon_ok")->gameObject();
    // The cost label and the OK icon share the centre of the button, so Init and InitHatch each
    // show one and hide the other.
    ui::Text* cost = b::Label("CostLabel", &ok->gameObject(), {}, {230.0f, 90.0f});
    cost->fontSize = 48.0f;
    cost->wordWrapping = false;
    popup->changeCostLabel = cost;

    ui::Button* cancel = b::Button("CancelButton", &main->gameObject(), {-150.0f, -170.0f}, {250.0f, 110.0f},
                                   b::On(popup, [](PopupDinoNameChange& p) { p.BttnClose(); }), "bttn_cancel");
    popup->bttnCancel = &cancel->gameObject();
  });
}

}  // namespace UI::Popups
