/*
 * Shows two start-up style popups, a notice that a newer app version exists and a question asking
 * for a rating, and registers the templates both are built from. Each Init fills the labels and
 * then hands over to TryToOpenPopup, while the button callbacks wired in the templates lead to
 * BttnUrlClick, RateAction or ClosePopup. The notice takes its texts and address from a JSON
 * string and is destroyed without opening when that string is unusable. The rating popup takes its
 * amounts and follow-up actions from the home hooks, which may be unset, and pays through
 * ShopManager. Both ClosePopup overrides run the base close first and then destroy the object.
 */
#include "home/popups/PopupNewAppVersion.h"

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "foundation/StartupHooks.h"
#include "home/shell/HomeHooks.h"
#include "home/popups/PopupBuild.h"
#include "libs/Localization/LocalizationManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/services/Application.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Selectable.h"

namespace UI::Popups {
namespace {

namespace b = home::build;

// An unset deviceLanguage hook counts as not Polish, so Init falls back to the "_en" texts.
bool IsPolishDevice() {
  auto& hooks = foundation::Startup();
  return hooks.deviceLanguage && hooks.deviceLanguage() == "Polish";
}

// The string member `key`, or false (and *missing names it) when it is
// absent or not a string.
bool ReadString(const nlohmann::json& body, const std::string& key, std::string& out, std::string* missing) {
  // The type test comes before get, because nlohmann's get throws on a value of another type. out
  // is written only on success, and missing only on failure.
  auto it = body.find(key);
  if (it == body.end() || !it->is_string()) {
    *missing = key;
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// Follows the same contract as ReadString. Only a JSON true or false passes: the number 1 or the
// string "true" is refused and reported through missing.
bool ReadBool(const nlohmann::json& body, const std::string& key, bool& out, std::string* missing) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_boolean()) {
    *missing = key;
    return false;
  }
  out = it->get<bool>();
  return true;
}

// Scales an object up from nothing; a null r is skipped. The scale is set to zero at once rather
// than when the tween begins, so the object stays invisible during its delay. OutBack overshoots
// full size briefly before settling at 1.
void GrowIn(ui::RectTransform* r, float seconds, float delay) {
  if (!r) return;
  r->transform().SetLocalScale(glm::vec3(0.0f));
  tween::Scale(r->transform(), 1.0f, seconds).SetEase(tween::Ease::OutBack).SetDelay(delay);
}

}  // namespace

// ---- new version -----------------------------------------------------------------

bool PopupNewAppVersion::IsAllowedUrl(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  // An address that is just the scheme, 8 characters, is refused because nothing follows it. The
  // upper bound is inclusive: 2048 bytes pass and 2049 do not. This length test also keeps the
  // loop below from reading past the end of url.
  if (url.size() <= kScheme.size() || url.size() > kMaxUrlLength) return false;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  for (char c : url) {
    // Without the cast, bytes of 0x80 and above could be negative where char is signed and would
    // be taken for control characters. With it, only 0x00 to 0x1f and 0x7f are refused.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

// Lengths are counted on UTF-8 text, not in bytes, so accented letters are not split. The ellipsis
// takes one place of the limit: with maxLength 24, a text of 24 is returned whole, while one of 25
// becomes its first 23 plus the ellipsis. maxLength must be at least 1, since 1 is subtracted from
// an unsigned value.
std::string PopupNewAppVersion::CutToShow(std::string_view text, size_t maxLength) {
  if (ui::Utf8Length(text) <= maxLength) return std::string(text);
  return ui::TruncateUtf8(text, maxLength - 1) + "\u2026";
}

void PopupNewAppVersion::Init(const std::string& jsonConfig) {
  // The suffix is added to the three text keys only, so a Polish device reads
  // "popup_info_text_pl". The flags and the address are shared by both languages, and there is no
  // fallback from one language to the other.
  const std::string suffix = IsPolishDevice() ? "_pl" : "_en";
  auto parsed = jsonrec::ParseValue(jsonConfig);
  std::string missing;
  bool show = false, canClose = false;
  std::string bubble, info, button, url;
  // The chain stops at its first failure, so missing names the first unusable member. It stays
  // empty only when parsing failed or the value is no object, which is how the warning below picks
  // its wording. Reading into locals means no label changes until all six members are valid.
  const bool ok = parsed && parsed->is_object() && ReadBool(*parsed, "show_popup", show, &missing) &&
                  ReadBool(*parsed, "can_close_popup", canClose, &missing) &&
                  ReadString(*parsed, "popup_url", url, &missing) &&
                  ReadString(*parsed, "popup_bubble_text" + suffix, bubble, &missing) &&
                  ReadString(*parsed, "popup_info_text" + suffix, info, &missing) &&
                  ReadString(*parsed, "popup_button_text" + suffix, button, &missing);
  if (!ok) {
    engine::Log::Warning(missing.empty()
                             ? std::string("[PopupNewAppVersion] The new-version file is not a JSON object")
                             : fmt::format("[PopupNewAppVersion] The new-version file has no usable \"{0}\"", missing));
    engine::Destroy(&gameObject());
    return;
  }
  if (ui::Text* l = bubbleLabel.get()) l->text = CutToShow(bubble, kMaxBubbleLength);
  if (ui::Text* l = infoLabel.get()) l->text = CutToShow(info, kMaxInfoLength);
  if (ui::Text* l = buttonLabel.get()) l->text = CutToShow(button, kMaxButtonLength);
  // Stored as it came. BttnUrlClick tests it on each tap, so a refused address does not keep the
  // notice from showing.
  _popupUrl = url;
  if (!show) {
    engine::Destroy(&gameObject());
    return;
  }
  // When closing is not allowed, hiding this button leaves only the download button in the
  // template's layout.
  if (engine::SceneObject* close = closeBttn.get()) close->SetActive(canClose);
  TryToOpenPopup();
}

void PopupNewAppVersion::OpenPopup() {
  Popup::OpenPopup();
  gameObject().SetActive(true);
}

void PopupNewAppVersion::BttnUrlClick() {
  if (!IsAllowedUrl(_popupUrl)) {
    // The address itself stays out of the log: it may be huge or hold
    // control characters.
    engine::Log::Warning(fmt::format(
        "[PopupNewAppVersion] The download address is not an https address of at most {0} characters: nothing "
        "is opened",
        kMaxUrlLength));
    return;
  }
  services::Application::OpenURL(_popupUrl);
}

void PopupNewAppVersion::ClosePopup() {
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

// ---- rating ----------------------------------------------------------------------

namespace {
// An unset hook pays 0; calling an empty std::function would throw std::bad_function_call.
int Reward(const std::function<int()>& slot) { return slot ? slot() : 0; }
}  // namespace

void RaterPopup::Init() {
  auto& hooks = home::Hooks();
  if (ui::Text* l = softLabel.get()) l->text = std::to_string(Reward(hooks.raterRewardSoft));
  if (ui::Text* l = hardLabel.get()) l->text = std::to_string(Reward(hooks.raterRewardHard));
  TryToOpenPopup();
}

// The root grows from 0 to 0.5 s, the title from 0.1 to 0.6 s and the leaf from 0.1 to 0.5 s.
// GrowIn zeroes the scales before SetActive, so the popup does not appear at full size first.
void RaterPopup::OpenPopup() {
  Popup::OpenPopup();
  GrowIn(ui::RectTransform::Of(&gameObject()), 0.5f, 0.0f);
  GrowIn(titleObj.get(), 0.5f, 0.1f);
  GrowIn(leafObj.get(), 0.4f, 0.1f);
  gameObject().SetActive(true);
}

// Asks the hooks for the amounts again instead of reading the labels. Without a shop nothing is
// credited, and amounts of zero or less are skipped. Currencies are credited independently, so
// soft 50 and hard 0 makes one call.
void RaterPopup::AddReward() {
  auto& hooks = home::Hooks();
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return;
  const int soft = Reward(hooks.raterRewardSoft);
  const int hard = Reward(hooks.raterRewardHard);
  if (soft > 0) shop->CreditBalance(soft, CurrencyType::SOFT);
  if (hard > 0) shop->CreditBalance(hard, CurrencyType::HARD);
}

// i is the button's index in the template's choices array. Only 2 pays, and it does so before
// raterHighAction runs. An unknown value runs no hook but still closes the popup.
void RaterPopup::RateAction(int i) {
  auto& hooks = home::Hooks();
  switch (i) {
    case 2:
      AddReward();
      home::Call(hooks.raterHighAction);
      break;
    case 1: home::Call(hooks.raterLowAction); break;
    case 0: home::Call(hooks.raterNoAction); break;
    default: break;
  }
  ClosePopup();
}

void RaterPopup::ClosePopup() {
  // Stops the tweens started by OpenPopup, which may still be running on these three transforms,
  // before the object that owns them is destroyed.
  tween::Kill(transform());
  for (ui::RectTransform* r : {titleObj.get(), leafObj.get()})
    if (r) tween::Kill(r->transform());
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

// ---- templates -------------------------------------------------------------------

void RegisterNewVersionAndRaterTemplates() {
  engine::Engine& e = engine::Engine::Get();
  // A template already registered under the name is kept, so calling this function again changes
  // nothing.
  if (!e.HasTemplate("PopupNewAppVersion"))
    e.RegisterTemplate("PopupNewAppVersion", [](engine::SceneObject& root) {
      b::Place(&root, {0.0f, 0.0f}, {900.0f, 900.0f});
      auto* popup = root.AddComponent<PopupNewAppVersion>();
      popup->bubbleLabel = b::Label("Bubble", &root, {0.0f, 330.0f}, {700.0f, 150.0f});
      popup->infoLabel = b::Label("Info", &root, {0.0f, 60.0f}, {780.0f, 320.0f});
      ui::Button* download = b::Button("DownloadButton", &root, {0.0f, -300.0f}, {360.0f, 130.0f},
                                       b::On(popup, [](PopupNewAppVersion& p) { p.BttnUrlClick(); }), "bttn_ok");
      popup->downloadBttn = &download->gameObject();
      popup->buttonLabel = b::Label("Label", &download->gameObject(), {}, {340.0f, 110.0f});
      popup->closeBttn = &b::Button("CloseButton", &root, {400.0f, 400.0f}, {120.0f, 120.0f},
                                    b::On(popup, [](PopupNewAppVersion& p) { p.ClosePopup(); }), "bttn_close")
                              ->gameObject();
    });
  if (!e.HasTemplate("RaterPopup"))
    e.RegisterTemplate("RaterPopup", [](engine::SceneObject& root) {
      using ZNT::Localization::LocalizationManager;
      b::Place(&root, {0.0f, 0.0f}, {900.0f, 900.0f});
      auto* popup = root.AddComponent<RaterPopup>();
      ui::Image* panel = b::Picture("Background", &root, {0.0f, 40.0f}, {900.0f, 820.0f}, "popup_background");
      panel->type = ui::Image::Type::Sliced;
      popup->titleObj = b::Picture("Title", &root, {0.0f, 420.0f}, {220.0f, 220.0f}, "rate_title")->rectTransform();
      popup->leafObj = b::Picture("LeafObj", &root, {-400.0f, 380.0f}, {200.0f, 200.0f}, "leaf_1")->rectTransform();
      ui::Text* question = b::Label("Question", &root, {0.0f, 170.0f}, {780.0f, 200.0f});
      question->text = LocalizationManager::GetText("rater_question");
      question->fontSize = 52.0f;
      question->wordWrapping = true;
      // What a high rating pays, each amount beside its currency.
      b::Picture("SoftIcon", &root, {-260.0f, 0.0f}, {100.0f, 100.0f}, "icon_soft");
      popup->softLabel = b::Label("Soft", &root, {-110.0f, 0.0f}, {180.0f, 100.0f});
      b::Picture("HardIcon", &root, {90.0f, 0.0f}, {100.0f, 100.0f}, "icon_hard");
      popup->hardLabel = b::Label("Hard", &root, {240.0f, 0.0f}, {180.0f, 100.0f});
      for (ui::Text* amount : {popup->softLabel.get(), popup->hardLabel.get()}) amount->fontSize = 60.0f;
      struct Choice {
        const char* name;
        const char* sprite;
        const char* text;
      };
      // The order is the contract with RateAction: index 0 is later, 1 low, 2 high. Moving an
      // entry changes which button pays the reward.
      const Choice choices[] = {{"LaterButton", "bttn_unselect", "rater_later"},
                                {"LowButton", "bttn_select", "rater_low"},
                                {"HighButton", "bttn_rate", "rater_high"}};
      // Places the centres at x -280, 0 and 280; at a width of 260 that leaves gaps of 20. The
      // callback captures i by value because the tap comes long after the loop has ended.
      for (int i = 0; i < 3; ++i) {
        ui::Button* button =
            b::Button(choices[i].name, &root, {-280.0f + 280.0f * static_cast<float>(i), -250.0f}, {260.0f, 140.0f},
                      b::On(popup, [i](RaterPopup& p) { p.RateAction(i); }), choices[i].sprite);
        ui::Text* label = b::Label("Label", &button->gameObject(), {0.0f, 4.0f}, {240.0f, 120.0f});
        label->text = LocalizationManager::GetText(choices[i].text);
        label->fontSize = 44.0f;
      }
    });
}

}  // namespace UI::Popups
