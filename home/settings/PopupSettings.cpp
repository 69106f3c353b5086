/*
 * Runs the settings window: it fills the widgets from the stored settings and account, writes the
 * player's changes back, and plays the idle decoration. Opening starts the animations, refreshes
 * the widgets and activates the object; while it is enabled, account and social-login events
 * trigger further refreshes. Closing has to undo both halves, the listeners and the self-repeating
 * timers, before the object is destroyed. Answers from the sign-in service can arrive after that,
 * so those callbacks hold a handle to the popup and test it before touching a widget.
 */
#include "home/settings/PopupSettings.h"

#include "foundation/AccountManager.h"
#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "foundation/PlayerSettings.h"
#include "foundation/RemoteConfig.h"
#include "home/settings/FacebookManager.h"
#include "home/shell/HomeHooks.h"
#include "home/dino/NameRules.h"
#include "home/settings/SettingsCredits.h"
#include "libs/Localization/LocalizationManager.h"
#include "libs/Privacy/UserPrivacyData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/services/GamesService.h"
#include "platform/tween/Shortcuts.h"

namespace UI::Popups {
namespace {

using Facebook::FacebookManager;
using ZNT::Localization::ILocalizedLabel;

// Timer names shared by Invoke and CancelInvoke. Each repeating animation has its own, so a timer
// that is re-armed under one of them must also be cancelled in DoStopAnimate.
constexpr const char* kTopLeaf = "TopLeafSwing";
constexpr const char* kRightLeaf = "RightLeafSwing";
constexpr const char* kBotLeaf = "BotLeafSwing";
constexpr const char* kIconSpin = "IconSpin";

services::IGamesService& Games() { return services::GamesService::Get(); }

// A missing manager counts as logged out.
bool SocialLoggedIn() {
  FacebookManager* social = FacebookManager::Instance();
  return social && social->IsLoggedIn();
}

// The sliders serve as on/off switches at 1 and 0. Setting them without notifying keeps a refresh
// from being taken for a change by the player.
void SetSlider(ui::Slider* slider, bool on) {
  if (slider) slider->SetValueWithoutNotify(on ? 1.0f : 0.0f);
}

// Three rotations about the screen axis, kept in `sequence`.
void Swing(tween::Sequence& sequence, ui::RectTransform* leaf, const float (&angles)[3], const float (&times)[3]) {
  // Stops the previous swing first, even when the leaf is gone, so two sequences do not turn the
  // same leaf at once.
  sequence.Kill();
  if (!leaf) return;
  engine::Transform& t = leaf->transform();
  sequence = tween::NewSequence();
  for (int i = 0; i < 3; ++i) sequence.Append(tween::LocalRotate(t, {0, 0, angles[i]}, times[i]));
}

}  // namespace

void PopupSettings::Init() { TryToOpenPopup(); }

void PopupSettings::Start() {
  // Labels are found by interface but held as component handles, which become empty when a label
  // is destroyed; ChangeLanguage casts them back.
  for (ILocalizedLabel* label : gameObject().GetComponentsInChildren<ILocalizedLabel>(true))
    if (auto* component = dynamic_cast<engine::Component*>(label)) localizedLabelList.emplace_back(component);
  if (UI::Settings::Dropdown* dropdown = languageDropdown.get()) {
    // Options are compared by their short code, the same form ChangeLanguage stores. If none
    // matches, the dropdown keeps its current selection.
    const std::string stored = PlayerSettings::GetChosenLanguage();
    for (size_t i = 0; i < dropdown->options.size(); ++i)
      if (Helper::GetLanguageShort(dropdown->options[i]) == stored) {
        dropdown->SetValueWithoutNotify(static_cast<int>(i));
        break;
      }
    // After the selection above, so showing the stored language switches nothing.
    dropdown->onValueChanged += [this](int index) { ChangeLanguage(index); };
  }
  if (creditsButton) creditsButton->SetActive(RemoteConfig::credits_enabled());
}

// The listening_ flag keeps subscriptions paired: a second enable would otherwise overwrite the
// saved ids and leave the first listeners impossible to remove.
void PopupSettings::OnEnable() {
  if (listening_) return;
  listening_ = true;
  // The social events are static and outlive the popup, so the listeners capture a handle rather
  // than a bare pointer.
  engine::Ref<PopupSettings> self(this);
  auto refresh = [self] {
    if (PopupSettings* p = self.get()) p->Refresh();
  };
  loginChanged_ = FacebookManager::LoginChangedEvent.Add(refresh);
  pictureChanged_ = FacebookManager::ProfileAvatarChangedEvent.Add(refresh);
  avatarChanged_ = AccountManager::onPlayerAvatarChanged.Add([self] {
    if (PopupSettings* p = self.get()) p->RefreshAvatar();
  });
  nameChanged_ = AccountManager::onPlayerNameChanged.Add([self](const std::string& name) {
    if (PopupSettings* p = self.get()) p->RefreshPlayerName(name);
  });
  // OnDisable writes this toggle back to the store, so it must show the stored consent first;
  // otherwise closing an untouched window could change it.
  if (ui::Toggle* consent = privacyPolicyToogle.get())
    consent->SetIsOnWithoutNotify(ZNT::Privacy::UserPrivacyData::Global().AdTargeting());
}

// Runs from ClosePopup as well as from the engine. The flag makes the later call return early, so
// the consent is stored and the listeners removed once per enable.
void PopupSettings::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  if (ui::Toggle* consent = privacyPolicyToogle.get())
    ZNT::Privacy::UserPrivacyData::Global().SetAdTargeting(consent->isOn());
  FacebookManager::LoginChangedEvent.Remove(loginChanged_);
  FacebookManager::ProfileAvatarChangedEvent.Remove(pictureChanged_);
  AccountManager::onPlayerAvatarChanged.Remove(avatarChanged_);
  AccountManager::onPlayerNameChanged.Remove(nameChanged_);
}

// A paused mobile app can be ended without a quit call, so the settings are saved here too.
void PopupSettings::OnApplicationPause(bool paused) {
  if (paused) PlayerSettings::Save();
}

void PopupSettings::OnApplicationQuit() { PlayerSettings::Save(); }

// The entry tweens and widget values are set up before the object is activated.
void PopupSettings::OpenPopup() {
  Popup::OpenPopup();
  DoAnimate();
  Refresh();
  gameObject().SetActive(true);
}

// ---- refreshers -----------------------------------------------------------------

void PopupSettings::Refresh() {
  RefreshPlayerName(AccountManager::playerName());
  if (ui::InputField* input = playerNameInput.get()) input->SetTextWithoutNotify(AccountManager::playerName());
  RefreshFacebookBttnText();
  RefreshGoogleBttnText();
  SetSlider(musicToogle.get(), PlayerSettings::IsMusicEnabled());
  SetSlider(soundToogle.get(), PlayerSettings::IsSoundEnabled());
  SetSlider(vibrationToogle.get(), PlayerSettings::IsVibrationEnabled());
  if (ui::Toggle* consent = privacyPolicyToogle.get())
    consent->SetIsOnWithoutNotify(ZNT::Privacy::UserPrivacyData::Global().AdTargeting());
  if (facebookCheckmark) facebookCheckmark->SetActive(false);
  if (ui::Image* picture = facebookPicture.get()) {
    FacebookManager* social = FacebookManager::Instance();
    // When the player is logged in but the picture is not cached, this call starts loading it and
    // returns nothing. The picture event then runs Refresh again, which finds the sprite.
    picture->sprite = social ? social->GetUserProfilePicture().value_or("") : "";
    // Logged out there is no profile picture: nothing shows, not a blank square.
    picture->SetEnabled(!picture->sprite.empty());
  }
  RefreshAvatar();
}

// The label gets the name with markup escaped, so tags typed into a name are not interpreted.
// Refresh gives the input field the raw name, so that editing does not pick up the escapes.
void PopupSettings::RefreshPlayerName(const std::string& name) {
  if (ui::Text* label = playerName.get()) label->text = home::EscapeMarkup(name);
}

void PopupSettings::RefreshFacebookBttnText() {
  if (auto* label = facebookBttnLabel.get()) label->Refresh(SocialLoggedIn() ? "settings_log_out" : "settings_connect");
}

void PopupSettings::RefreshGoogleBttnText() {
  if (auto* label = googleBttnLabel.get())
    label->Refresh(Games().IsAuthenticated() ? "settings_log_out" : "settings_log_in");
}

void PopupSettings::RefreshAvatar() {
  const std::string sprite = AccountManager::GetPlayerAvatarSprite();
  if (ui::Image* image = playerAvatar.get()) image->sprite = sprite;
  if (ui::Image* image = playerAvatarPopup.get()) image->sprite = sprite;
}

// ---- switches -------------------------------------------------------------------

void PopupSettings::ToogleMusic(float value) { PlayerSettings::SetMusicEnabled(value > 0.5f); }
// Reads back what SetSlider shows: above 0.5 is on, and exactly 0.5 is off.
void PopupSettings::ToogleSound(float value) { PlayerSettings::SetSoundEnabled(value > 0.5f); }
void PopupSettings::ToogleVibration(float value) { PlayerSettings::SetVibrationEnabled(value > 0.5f); }

void PopupSettings::TooglePrivacyPolicy(bool on) { ZNT::Privacy::UserPrivacyData::Global().SetAdTargeting(on); }

void PopupSettings::ChangeLanguage(int index) {
  UI::Settings::Dropdown* dropdown = languageDropdown.get();
  // An index outside the option list is ignored, leaving both the stored language and the labels
  // as they were.
  if (!dropdown || index < 0 || index >= static_cast<int>(dropdown->options.size())) return;
  const std::string code = Helper::GetLanguageShort(dropdown->options[static_cast<size_t>(index)]);
  PlayerSettings::SetChosenLanguage(code);
  ZNT::Localization::LocalizationManager::SwitchTo(code);
  // The manager reaches the active labels only; the popup's inactive parts
  // (the profile editor, the credits) are refreshed here too.
  for (const engine::Ref<engine::Component>& ref : localizedLabelList)
    if (auto* label = dynamic_cast<ILocalizedLabel*>(ref.get())) label->Refresh(false);
}

// ---- social and games service ----------------------------------------------------

void PopupSettings::LoginFacebook() {
  // Does nothing until the social client is initialised. The button text is not touched here: the
  // manager raises its login event after a logout or a processed login, and that runs Refresh.
  FacebookManager* social = FacebookManager::Instance();
  if (!social || !social->IsInitialized()) return;
  if (social->IsLoggedIn())
    social->Logout();
  else
    social->Login();
}

void PopupSettings::LoginGooglePlay() {
  if (Games().IsAuthenticated()) {
    // Signing out also clears the start-up prompt flag; a successful sign-in below sets it again.
    PlayerSettings::CanPromptGPGSAtStart(false);
    Games().SignOut();
    // OnEnable subscribes to no event of the games service, so its button text is refreshed by
    // hand after each change.
    RefreshGoogleBttnText();
    return;
  }
  engine::Ref<PopupSettings> self(this);
  // The flag and the achievements update do not depend on the window, so they run even if it has
  // closed meanwhile; only the button text needs the popup. Any status but success changes
  // nothing.
  Games().Authenticate(services::SignInInteractivity::CanPromptAlways, [self](services::SignInStatus status) {
    if (status != services::SignInStatus::Success) return;
    PlayerSettings::CanPromptGPGSAtStart(true);
    home::Call(home::Hooks().updateGPGSAchievements);
    if (PopupSettings* p = self.get()) p->RefreshGoogleBttnText();
  });
}

void PopupSettings::ButtonAchievements() {
  if (Games().IsAuthenticated()) {
    Games().ShowAchievementsUI();
    return;
  }
  engine::Ref<PopupSettings> self(this);
  Games().Authenticate(services::SignInInteractivity::CanPromptAlways, [self](services::SignInStatus) {
    PlayerSettings::CanPromptGPGSAtStart(true);
    Games().ShowAchievementsUI();
    if (PopupSettings* p = self.get()) p->RefreshGoogleBttnText();
  });
}

// ---- profile editor ----------------------------------------------------------------

void PopupSettings::ShowPlayerProfile() {
  if (changeProfile) changeProfile->SetActive(true);
  engine::SceneObject* holder = avatarListHolder.get();
  if (!holder) return;
  // Walks a copy of the child list, because destroying a child alters the original. Immediate
  // destruction clears the old buttons before new ones join the holder, so reopening the editor
  // does not double them.
  for (engine::SceneObject* child : std::vector<engine::SceneObject*>(holder->children()))
    engine::DestroyImmediate(child);
  engine::Engine& e = engine::Engine::Get();
  // Without the template the editor still opens, with an empty avatar list.
  if (!e.HasTemplate(avatarTemplate)) return;
  auto make = [&]() -> UI::Settings::AvatarButton* {
    engine::SceneObject* copy = e.Instantiate(avatarTemplate, holder);
    return copy ? copy->GetComponent<UI::Settings::AvatarButton>() : nullptr;
  };
  const auto& avatars = GameAssets::gameAssets().playerAvatarSpriteList;
  for (size_t i = 0; i < avatars.size(); ++i)
    if (auto* button = make()) button->InitLocal(avatars[i], static_cast<int>(i));
  // The social picture is offered last, after the local avatars, and only while the player is
  // logged in.
  FacebookManager* social = FacebookManager::Instance();
  if (social && social->IsInitialized() && social->IsLoggedIn())
    if (auto* button = make()) button->InitFacebook();
}

// Leaving the editor is what commits the name. A refused name is not stored: the editor stays open
// and the name box shakes. A missing input field is treated as empty text.
void PopupSettings::HidePlayerProfile() {
  ui::InputField* input = playerNameInput.get();
  const std::string text = home::CleanName(input ? input->text() : std::string());
  if (home::IsNameAllowed(text)) {
    AccountManager::ChangePlayerName(text);
    RefreshPlayerName(text);
    if (changeProfile) changeProfile->SetActive(false);
    return;
  }
  ShakeNameBox();
  engine::Log::Warning("Illegal text: " + home::OneLine(text));
}

void PopupSettings::ShakeNameBox() {
  ui::RectTransform* box = playerNamePopup.get();
  if (!box) return;
  // Rewinding before killing puts the box back where the running shake began. Killing alone would
  // leave it off-centre, and repeated refusals would make it drift.
  tween::Rewind(box->transform());
  tween::Kill(box->transform());
  tween::ShakeAnchorPos(*box, 0.5f, glm::vec2(10.0f, 10.0f), 15, 0.0f, false, false);
}

// ---- credits and closing ------------------------------------------------------------

bool PopupSettings::CreditsOpen() const { return creditsPanel && creditsPanel->activeSelf(); }

void PopupSettings::ShowCredits() {
  if (creditsPanel) creditsPanel->SetActive(true);
}

// With the credits open, the first press closes only them; the next one saves and closes the
// window.
void PopupSettings::BttnCloseSettings() {
  if (CreditsOpen()) {
    if (auto* credits = creditsPanel->GetComponent<UI::Settings::SettingsCredits>())
      credits->Hide();
    else
      creditsPanel->SetActive(false);
    return;
  }
  PlayerSettings::Save();
  ClosePopup();
}

void PopupSettings::ClosePopup() {
  // Other callers are held back as well: while the credits are showing, the window stays open.
  if (CreditsOpen()) return;
  // Listeners and timers go before the object does, so no event or pending swing reaches a window
  // that is being torn down.
  OnDisable();
  DoStopAnimate();
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

// ---- decoration ----------------------------------------------------------------------

void PopupSettings::DoAnimate() {
  // From() makes the given value the start and the laid-out position the end, so the parts slide
  // in to where the template placed them.
  if (ui::RectTransform* r = topPanel.get()) tween::AnchorPosY(*r, 220.0f, 0.7f).From();
  if (ui::RectTransform* r = topLeaf.get()) tween::AnchorPosY(*r, 160.0f, 0.7f).From();
  if (ui::RectTransform* r = rightLeaf.get()) tween::AnchorPosX(*r, 120.0f, 0.7f).From();
  if (ui::RectTransform* r = botLeaf.get()) tween::AnchorPosY(*r, -115.0f, 0.7f).From();
  for (ui::RectTransform* leaf : {topLeaf.get(), rightLeaf.get(), botLeaf.get()})
    if (leaf) tween::Scale(leaf->transform(), 0.0f, 1.0f).From().SetEase(tween::Ease::OutBack);
  // Each leaf draws its own first delay of 0.5 to 2 seconds, so they do not sway in step.
  Invoke(kTopLeaf, engine::Random::Range(0.5f, 2.0f), [this] { SwingTopLeaf(); });
  Invoke(kRightLeaf, engine::Random::Range(0.5f, 2.0f), [this] { SwingRightLeaf(); });
  Invoke(kBotLeaf, engine::Random::Range(0.5f, 2.0f), [this] { SwingBotLeaf(); });
  SpinIcon();
}

void PopupSettings::SwingTopLeaf() {
  // The three turns last 0.5 + 1 + 1 = 2.5 seconds, and the next swing comes after 3 to 5, so one
  // ends before another begins. This leaf rests at -6 degrees, the other two at 0.
  Swing(_topLeafSequence, topLeaf.get(), {-2.0f, -11.0f, -6.0f}, {0.5f, 1.0f, 1.0f});
  Invoke(kTopLeaf, engine::Random::Range(3.0f, 5.0f), [this] { SwingTopLeaf(); });
}

void PopupSettings::SwingRightLeaf() {
  Swing(_rightLeafSequence, rightLeaf.get(), {3.8f, -3.8f, 0.0f}, {0.3f, 0.6f, 0.4f});
  Invoke(kRightLeaf, engine::Random::Range(3.0f, 5.0f), [this] { SwingRightLeaf(); });
}

void PopupSettings::SwingBotLeaf() {
  Swing(_botLeafSequence, botLeaf.get(), {-4.0f, 10.0f, 0.0f}, {0.5f, 0.6f, 0.7f});
  Invoke(kBotLeaf, engine::Random::Range(3.0f, 5.0f), [this] { SwingBotLeaf(); });
}

void PopupSettings::SpinIcon() {
  // The turn is relative and allowed past 360 degrees; as a plain target angle, 360 would equal 0
  // and the icon would not move.
  if (ui::RectTransform* icon = settingsIcon.get())
    tween::LocalRotate(icon->transform(), {0, 0, 360.0f}, 3.0f, tween::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(tween::Ease::InOutBack);
  // The delay counts from the start of the 3-second spin, so 8 to 10 seconds leave a rest of 5 to
  // 7.
  Invoke(kIconSpin, 3.0f + engine::Random::Range(5.0f, 7.0f), [this] { SpinIcon(); });
}

void PopupSettings::DoStopAnimate() {
  // The swings and the spin re-arm themselves, so killing the tweens alone would let the next
  // timer start new ones.
  for (const char* name : {kTopLeaf, kRightLeaf, kBotLeaf, kIconSpin}) CancelInvoke(name);
  // Covers the tweens made directly on these parts, including the icon's spin and the name box's
  // shake; the leaf swings are held in sequences and are killed separately below.
  for (ui::RectTransform* r :
       {topPanel.get(), topLeaf.get(), rightLeaf.get(), botLeaf.get(), settingsIcon.get(), playerNamePopup.get()})
    if (r) tween::Kill(r->transform());
  _topLeafSequence.Kill();
  _rightLeafSequence.Kill();
  _botLeafSequence.Kill();
}

}  // namespace UI::Popups
