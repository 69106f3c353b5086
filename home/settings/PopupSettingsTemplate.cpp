// The settings window as the scene wiring lays it out: one builder for the
// popup and small ones for the copies it makes (avatar buttons, credits lines).
#include <cctype>

#include "foundation/Helper.h"
#include "home/settings/PopupSettings.h"
#include "home/settings/SettingsCredits.h"
#include "home/settings/SettingsWidgets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiChild.h"

namespace UI::Popups {
namespace {

using ZNT::Localization::LocalizedLabel;

// The parent is dereferenced at once, so it must not be null. Apart from the template roots, which
// the engine hands in, the objects of this file are made through here.
engine::SceneObject* Child(engine::SceneObject* parent, std::string name, glm::vec2 pos, glm::vec2 size) {
  return ui::CreateUiChild(*parent, std::move(name), pos, size);
}

// Buttons with a label get a plain sliced background; the others an icon of what they open.
std::string ButtonSprite(const std::string& name) {
  // Matching is exact and case-sensitive, so renaming a button object can change its picture.
  // FacebookButton, for one, matches no case here and falls through to bttn_blue. The answer also
  // decides the layout, because AddButton slices only the blue and green plates.
  if (name == "CloseButton" || name == "CloseCredits") return "bttn_close";
  if (name == "ProfileButton") return "bttn_profile";
  if (name == "PrivacyLink") return "bttn_privacy";
  if (name == "AchievementsButton") return "bttn_achievements";
  if (name == "CreditsButton") return "bttn_credits";
  if (name == "ProfileOkButton") return "bttn_green";
  return "bttn_blue";
}

// Makes the object, its image and then its button, in that order because targetGraphic needs the
// image. Callers use the returned pointer to reach the object again, to hang a label under it or
// to store it in the popup.
ui::Button* AddButton(engine::SceneObject* parent, const char* name, glm::vec2 pos, std::function<void()> onClick) {
  engine::SceneObject* o = Child(parent, name, pos, {240, 90});
  auto* image = o->AddComponent<ui::Image>();
  image->sprite = ButtonSprite(name);
  // A labelled button's plate stretches by its nine pieces; an icon keeps its
  // shape inside the button's area rather than widening into an ellipse.
  const bool plate = image->sprite == "bttn_blue" || image->sprite == "bttn_green";
  if (plate)
    image->type = ui::Image::Type::Sliced;
  else
    image->preserveAspect = true;
  auto* button = o->AddComponent<ui::Button>();
  button->targetGraphic = image;
  button->onClick += std::move(onClick);
  return button;
}

LocalizedLabel* AddLabel(engine::SceneObject* parent, const char* id) {
  engine::SceneObject* o = Child(parent, "Label", {0, 0}, {240, 90});
  ui::Text* text = o->AddComponent<ui::Text>();
  // The label covers the button's whole 240 by 90 area, so it is taken out of hit testing and the
  // taps are left to the button's own image.
  text->raycastTarget = false;
  auto* label = o->AddComponent<LocalizedLabel>();
  label->localizationId = id;
  label->referenceSize = text->fontSize;  // a language's size factor scales this size
  return label;
}

// A two-state slider with its switch button on top.
ui::Slider* AddSwitch(engine::SceneObject* parent, const char* name, glm::vec2 pos, std::function<void(float)> fn) {
  engine::SceneObject* o = Child(parent, name, pos, {160, 70});
  auto* image = o->AddComponent<ui::Image>();
  image->sprite = "switch_background";
  image->type = ui::Image::Type::Sliced;
  auto* slider = o->AddComponent<ui::Slider>();
  slider->targetGraphic = image;
  // The switch button flips the value as |value - 1|, which only works as a toggle on whole steps:
  // 0 gives 1 and 1 gives 0, but 0.3 would become 0.7.
  slider->SetWholeNumbers(true);
  slider->onValueChanged += std::move(fn);
  // The knob has to stay below the slider in the hierarchy, because ToggleSettingsButton::Awake
  // finds its slider by walking up the parents. It has the slider's full size, so a tap anywhere
  // on the switch lands on it.
  engine::SceneObject* knob = Child(o, std::string(name) + "Switch", {0, 0}, {160, 70});
  knob->AddComponent<ui::Image>()->color = {1, 1, 1, 0};  // the switch's hit area
  auto* toggle = knob->AddComponent<UI::Settings::ToggleSettingsButton>();
  engine::SceneObject* icon = Child(knob, "Icon", {-40, 0}, {60, 60});
  auto* iconImage = icon->AddComponent<ui::Image>();
  // The picture follows from the object's name in lower case: Music gives switch_music. A new
  // switch therefore needs a sprite named the same way.
  iconImage->sprite = "switch_" + [&] {
    std::string lower(name);
    // tolower is undefined for negative values, which a plain char can hold, hence the step
    // through unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
  }();
  iconImage->raycastTarget = false;
  // Only the icon is handed over to swing; the hit area around it stays still.
  toggle->toggleIcon = ui::GetRectTransform(icon);
  return slider;
}

// Each name is checked on its own, so calling this again registers nothing twice. The three
// credits names must equal the defaults in SettingsCredits: CopyOf returns null for an unknown
// template and the line is then left out.
void RegisterLineTemplates() {
  engine::Engine& e = engine::Engine::Get();
  if (!e.HasTemplate("CreditsHeader"))
    e.RegisterTemplate("CreditsHeader", [](engine::SceneObject& root) {
      ui::GetRectTransform(&root)->SetSizeDelta({700, 90});
      root.AddComponent<ui::Text>()->fontSize = 48;
      // SettingsCredits::Build looks this child up by the name Star to hide it on the first
      // header, so the two names must change together.
      Child(&root, "Star", {-300, 0}, {60, 60})->AddComponent<ui::Image>()->sprite = "star";
    });
  if (!e.HasTemplate("CreditsPerson"))
    e.RegisterTemplate("CreditsPerson", [](engine::SceneObject& root) {
      ui::GetRectTransform(&root)->SetSizeDelta({700, 70});
      // The names come from remote configuration; with rich text off, markup characters in one are
      // shown as they are.
      root.AddComponent<ui::Text>()->richText = false;
    });
  if (!e.HasTemplate("CreditsLogo"))
    e.RegisterTemplate("CreditsLogo", [](engine::SceneObject& root) {
      ui::GetRectTransform(&root)->SetSizeDelta({400, 200});
      root.AddComponent<ui::Image>()->preserveAspect = true;
    });
  if (!e.HasTemplate("SettingsAvatarButton"))
    e.RegisterTemplate("SettingsAvatarButton", [](engine::SceneObject& root) {
      ui::GetRectTransform(&root)->SetSizeDelta({140, 140});
      auto* button = root.AddComponent<UI::Settings::AvatarButton>();
      // The button draws on its own root image, which also gives it an area to tap. AvatarButton
      // handles the click itself, so no ui::Button is added.
      button->avatarImage = root.AddComponent<ui::Image>();
      // AvatarButton::Refresh switches this whole object on and off, which is why the mark is a
      // child and not part of the avatar's image.
      engine::SceneObject* mark = Child(&root, "Selected", {50, 50}, {40, 40});
      mark->AddComponent<ui::Image>()->sprite = "icon_ok";
      button->selectedObj = mark;
    });
}

}  // namespace

// The line templates come first and have their own guards, so they are registered even when the
// popup's template already exists. The builder captures nothing from this function, so it can run
// long after the function has returned.
void RegisterPopupSettingsTemplate() {
  RegisterLineTemplates();
  engine::Engine& e = engine::Engine::Get();
  // The factory's name for it (MenuPopupController::popupSettings).
  const std::string name = "PopupSettings";
  if (e.HasTemplate(name)) return;
  e.RegisterTemplate(name, [](engine::SceneObject& root) {
    ui::GetRectTransform(&root);
    // The handlers below keep p as a raw pointer. They sit on objects under the root that owns p;
    // a handler placed outside this tree would need an engine::Ref, as the dropdown's entries use.
    auto* p = root.AddComponent<PopupSettings>();
    engine::SceneObject* top = Child(&root, "TopPanel", {0, 700}, {900, 160});
    p->topPanel = ui::GetRectTransform(top);
    p->settingsIcon = ui::GetRectTransform(Child(top, "SettingsIcon", {-300, 0}, {100, 100}));
    p->topLeaf = ui::GetRectTransform(Child(&root, "TopLeaf", {-350, 760}, {120, 120}));
    p->rightLeaf = ui::GetRectTransform(Child(&root, "RightLeaf", {420, 0}, {120, 120}));
    p->botLeaf = ui::GetRectTransform(Child(&root, "BotLeaf", {-350, -760}, {120, 120}));

    // Later siblings are drawn over earlier ones, so the profile editor and the credits, which are
    // added to the root after this panel, cover it when they are opened.
    engine::SceneObject* main = Child(&root, "MainPanel", {0, 0}, {900, 1300});
    auto* panel = main->AddComponent<ui::Image>();
    panel->sprite = "popup_panel";
    panel->type = ui::Image::Type::Sliced;
    panel->raycastTarget = false;
    p->playerAvatar = Child(main, "PlayerAvatar", {-300, 500}, {140, 140})->AddComponent<ui::Image>();
    engine::SceneObject* nameLabel = Child(main, "PlayerName", {0, 500}, {400, 90});
    p->playerName = nameLabel->AddComponent<ui::Text>();
    p->playerName->raycastTarget = false;
    AddButton(main, "ProfileButton", {300, 500}, [p] { p->ShowPlayerProfile(); });

    // The handlers hang on the sliders and not on the switch buttons. A tap changes the slider's
    // value, and that change calls the handler with the new value, 0 or 1.
    p->musicToogle = AddSwitch(main, "Music", {-200, 350}, [p](float v) { p->ToogleMusic(v); });
    p->soundToogle = AddSwitch(main, "Sound", {0, 350}, [p](float v) { p->ToogleSound(v); });
    p->vibrationToogle = AddSwitch(main, "Vibration", {200, 350}, [p](float v) { p->ToogleVibration(v); });

    engine::SceneObject* consent = Child(main, "Privacy", {-200, 220}, {90, 90});
    auto* consentImage = consent->AddComponent<ui::Image>();
    consentImage->sprite = "toggle_box";
    auto* toggle = consent->AddComponent<ui::Toggle>();
    toggle->targetGraphic = consentImage;
    toggle->onValueChanged += [p](bool on) { p->TooglePrivacyPolicy(on); };
    p->privacyPolicyToogle = toggle;
    AddButton(main, "PrivacyLink", {100, 220}, [p] { p->OpnePrivacyPolicyLink(); });

    engine::SceneObject* language = Child(main, "Language", {0, 80}, {400, 90});
    auto* field = language->AddComponent<ui::Image>();
    field->sprite = "input_field";
    field->type = ui::Image::Type::Sliced;
    auto* dropdown = language->AddComponent<UI::Settings::Dropdown>();
    // The options keep the order of Helper::Languages(), so the dropdown's value is an index into
    // that table. Sorting or filtering here would make it point at another language.
    for (const Helper::Language& l : Helper::Languages()) dropdown->options.emplace_back(l.englishName);
    engine::SceneObject* caption = Child(language, "Caption", {0, 0}, {300, 90});
    dropdown->captionText = caption->AddComponent<ui::Text>();
    dropdown->captionText->raycastTarget = false;
    // This has to follow the options and the caption: Dropdown::Apply ignores an index outside the
    // options and writes the text only into a caption that is set. The value is 0 already, so the
    // call serves to fill in the caption.
    dropdown->SetValueWithoutNotify(0);
    // It shares the object with the dropdown, so one tap reaches both: the dropdown opens or
    // closes its list while this component turns the arrow and waits for the closing.
    auto* arrowButton = language->AddComponent<UI::Settings::LanguageDropdownButton>();
    arrowButton->_dropdown = dropdown;
    auto* arrow = Child(language, "Arrow", {170, 0}, {50, 50})->AddComponent<ui::Image>();
    // The arrow lies over the field, so it leaves the tap to the language object, where both click
    // handlers are.
    arrow->raycastTarget = false;
    arrowButton->arrow = arrow;
    p->languageDropdown = dropdown;

    ui::Button* social = AddButton(main, "FacebookButton", {-200, -80}, [p] { p->LoginFacebook(); });
    p->facebookBttnLabel = AddLabel(&social->gameObject(), "settings_connect");
    p->facebookCheckmark = Child(&social->gameObject(), "Checkmark", {100, 30}, {40, 40});
    p->facebookPicture = Child(&social->gameObject(), "Picture", {-100, 0}, {70, 70})->AddComponent<ui::Image>();
    p->facebookPicture->raycastTarget = false;
    ui::Button* games = AddButton(main, "GoogleButton", {200, -80}, [p] { p->LoginGooglePlay(); });
    p->googleBttnLabel = AddLabel(&games->gameObject(), "settings_log_in");
    AddButton(main, "AchievementsButton", {200, -200}, [p] { p->ButtonAchievements(); });
    // The popup keeps the button's object, not the button component, so it can handle the entry as
    // a whole.
    p->creditsButton = &AddButton(main, "CreditsButton", {-200, -200}, [p] { p->ShowCredits(); })->gameObject();
    // Clear of the profile button below it.
    AddButton(main, "CloseButton", {380, 610}, [p] { p->BttnCloseSettings(); });

    // The profile editor, closed until the profile button opens it.
    engine::SceneObject* editor = Child(&root, "ChangeProfile", {0, 0}, {900, 1000});
    // Unlike the main panel's image, this one stays a raycast target, so taps on its bare area do
    // not reach the buttons it covers.
    auto* editorPanel = editor->AddComponent<ui::Image>();
    editorPanel->sprite = "popup_panel";
    editorPanel->type = ui::Image::Type::Sliced;
    p->playerAvatarPopup = Child(editor, "PlayerAvatar", {0, 350}, {160, 160})->AddComponent<ui::Image>();
    engine::SceneObject* nameBox = Child(editor, "NameBox", {0, 180}, {600, 100});
    // The popup gets the box around the input field; moving the box carries the field and its text
    // along.
    p->playerNamePopup = ui::GetRectTransform(nameBox);
    engine::SceneObject* inputObject = Child(nameBox, "NameInput", {0, 0}, {600, 100});
    auto* inputImage = inputObject->AddComponent<ui::Image>();
    inputImage->sprite = "input_field";
    inputImage->type = ui::Image::Type::Sliced;
    auto* input = inputObject->AddComponent<ui::InputField>();
    input->targetGraphic = inputImage;
    input->characterLimit = static_cast<int>(20);
    input->textComponent = Child(inputObject, "Text", {0, 0}, {580, 90})->AddComponent<ui::Text>();
    // What the player types is shown literally, so a tag in a name does not style it.
    input->textComponent->richText = false;
    input->textComponent->raycastTarget = false;
    p->playerNameInput = input;
    // The holder starts empty: no avatar buttons are made while the template is built.
    p->avatarListHolder = Child(editor, "AvatarList", {0, -50}, {800, 300});
    ui::Button* ok = AddButton(editor, "ProfileOkButton", {0, -380}, [p] { p->HidePlayerProfile(); });
    AddLabel(&ok->gameObject(), "dino_set_name");
    // Switched off only after its children and references are in place, so the popup merely has to
    // activate it.
    editor->SetActive(false);
    p->changeProfile = editor;

    // The credits, closed until the credits button opens them.
    engine::SceneObject* creditsObject = Child(&root, "CreditsPanel", {0, 0}, {900, 1300});
    // The component's references are still empty here. Should OnEnable run at this point, its null
    // checks let it pass without building anything; the list is filled when the panel is activated
    // later.
    auto* credits = creditsObject->AddComponent<UI::Settings::SettingsCredits>();
    engine::SceneObject* scrollObject = Child(creditsObject, "ScrollView", {0, 0}, {800, 1100});
    auto* scrollImage = scrollObject->AddComponent<ui::Image>();
    scrollImage->sprite = "popup_panel";
    scrollImage->type = ui::Image::Type::Sliced;
    auto* scroll = scrollObject->AddComponent<ui::ScrollRect>();
    // A height of 3000 in a view of 1100 leaves 1900 to scroll. At the default scrollSpeed of 0.15
    // of the range per second, the full way takes about 6.7 seconds.
    engine::SceneObject* content = Child(scrollObject, "Content", {0, 0}, {800, 3000});
    scroll->content = ui::GetRectTransform(content);
    credits->content = content;
    credits->scrollView = scroll;
    // Added after the scroll view to cover it, and before the close button so that the button
    // stays visible over the black. It reaches beyond the 900 by 1300 panel to darken its
    // surroundings too.
    credits->screenBlend = Child(creditsObject, "ScreenBlend", {0, 0}, {2000, 3000})->AddComponent<ui::Image>();
    // The fade only changes the colour's alpha and leaves the image in place, so as a raycast
    // target it would go on catching the taps and drags meant for the list.
    credits->screenBlend->raycastTarget = false;
    // The same handler as the main panel's close button; the template passes nothing that tells
    // the two apart.
    AddButton(creditsObject, "CloseCredits", {380, 580}, [p] { p->BttnCloseSettings(); });
    creditsObject->SetActive(false);
    p->creditsPanel = creditsObject;
  });
}

}  // namespace UI::Popups
