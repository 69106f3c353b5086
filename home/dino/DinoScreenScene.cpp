/*
 * Builds the dino screen's object tree in code and hands the created objects to the components
 * that drive them. BuildDinoScreen is the entry: it makes the root, then the name, element and
 * care blocks, then the selection and progress panels, and last the tabs. Creation order matters
 * twice, because later siblings lie on top and because the selection panel looks for its carousel
 * when it wakes. Buttons do not hold their screen or panel directly but look it up or check a
 * reference at each click.
 */
#include "home/dino/DinoScreen.h"

#include <functional>
#include <string>

#include "foundation/UiBuild.h"
#include "home/shell/CareWiring.h"
#include "home/dino/DinoSelectionPanel.h"
#include "home/shell/ItemView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

using engine::SceneObject;
using UI::Screens::DinoScreen;

namespace {
// Taken from the classes that animate these objects, so the built position is the one the slide
// ends at for the care block, and the one each enable resets to for the tabs.
constexpr float kRegenToX = DinoScreen::kRegenToX;
constexpr float kTabRestX = DinoScreenModeButton::kRestX;
}  // namespace

// ---- building the screen ------------------------------------------------------------------------

namespace home {
namespace {

using uibuild::Button;
using uibuild::Label;
using uibuild::Place;

SceneObject* Stretched(const char* name, SceneObject* parent, bool active = true) {
  SceneObject* o = uibuild::Stretched(name, parent);
  o->SetActive(active);
  return o;
}

// Pictures on this screen let taps through unless asked.
ui::Image* Picture(const char* name, SceneObject* parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
                   const std::string& sprite = {}, bool catchesTaps = false) {
  ui::Image* image = uibuild::Picture(name, parent, anchor, at, size, sprite);
  // Set after the picture is built, so this choice wins over whatever the shared builder left
  // there.
  image->raycastTarget = catchesTaps;
  return image;
}

// Wraps a function on a screen as a click handler. The instance is looked up at each click, so a
// handler that outlives the screen does nothing.
template <class T, class F>
std::function<void()> On(F f) {
  return [f] {
    if (T* s = T::Instance()) f(*s);
  };
}

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};
constexpr glm::vec2 kRight{1.0f, 0.5f};
// Width of a carousel page and of a box on the growth track. The page template in
// DinoSelectionPanel.cpp writes its 300 by 300 out by hand, so change both together.
constexpr float kPage = 300.0f;

// The carousel row near the bottom of the screen, its content holding the
// two filler pages at each end.
SceneObject* BuildCarousel(SceneObject* panel, SceneObject*& row) {
  // Both objects are needed by the caller: the row goes out through the parameter because the
  // screen scales it, the content is returned because the dino pages are put into it.
  row = ui::CreateUiObject("DinoList", panel);
  ui::RectTransform* rect = ui::GetRectTransform(row);
  // Anchored to both sides with a width delta of 0, the row is as wide as the panel and one page
  // high.
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 420.0f});
  rect->SetSizeDelta({0.0f, kPage});
  row->AddComponent<ui::Image>()->color = {1.0f, 1.0f, 1.0f, 0.0f};  // catches the drags
  // Cuts off the pages that lie outside the row.
  row->AddComponent<ui::RectMask2D>();
  SceneObject* content = ui::CreateUiObject("Content", row);
  // Four pages wide for the fillers alone; the dinos' pages are added when the panel is enabled.
  ui::RectTransform* contentRect = Place(content, kCentre, {0.0f, 0.0f}, {kPage * 4, kPage});
  // Two fillers stand before and two after the dinos, so the first and the last dino can still
  // reach the centre. With three dinos the pages are filler, filler, A, B, C, filler, filler, and
  // A is page 2.
  for (int i = 0; i < 4; ++i)
    Place(ui::CreateUiObject("Filler" + std::to_string(i), content), kCentre, {}, {kPage, kPage});
  auto* scroll = row->AddComponent<ui::ScrollRect>();
  scroll->content = contentRect;
  scroll->vertical = false;
  auto* view = row->AddComponent<ItemView>();
  view->_itemSize = kPage;
  // Must match the number of fillers at each end and the + 2 that DinoSelectionPanel adds to turn
  // a dino's place in the list into a page.
  view->ignorePages = 2;
  // DinoSelectionPanel looks for this on the view's own object and lays the pages out through it
  // when it is there.
  row->AddComponent<ItemViewPages>()->view = view;
  return content;
}

void BuildHatchControls(DinoSelectionPanel* panel, SceneObject* root) {
  // Turns a method of the panel into a click handler that finds the panel at the time of the
  // click.
  auto self = [](void (DinoSelectionPanel::*op)()) {
    return [op] {
      if (DinoSelectionPanel* p = DinoSelectionPanel::Instance()) (p->*op)();
    };
  };
  SceneObject* info = ui::CreateUiObject("HatchInfo", root);
  Place(info, kBottom, {0.0f, 750.0f}, {1000.0f, 200.0f});
  // The hatch button overlaps the timer and the skip button: it covers x -180 to 180, the timer
  // -400 to 0 and the hard-currency skip 50 to 250. That works because RefreshEgg shows either the
  // button or the running countdown.
  SceneObject* hatch = Button("BttnHatch", info, kCentre, {0.0f, 0.0f}, {360.0f, 140.0f},
                              self(&DinoSelectionPanel::BttnHatchClick), "bttn_hatch");
  panel->bttnHatch = hatch;
  panel->bttnHatchLabel = Label("Label", hatch, kCentre, {}, {340.0f, 120.0f});
  SceneObject* timer = ui::CreateUiObject("HatchTimer", info);
  Place(timer, kCentre, {-200.0f, 0.0f}, {400.0f, 140.0f});
  panel->hatchTimer = timer;
  panel->hatchTimerText = Label("Text", timer, kCentre, {0.0f, 30.0f}, {380.0f, 70.0f});
  ui::Image* bar = Picture("ProgressBar", timer, kCentre, {0.0f, -40.0f}, {380.0f, 30.0f}, "bar_hatch");
  // The bar grows by its fill amount, from 0 at the start of a hatch to 1 at its end, and not by
  // its width.
  bar->type = ui::Image::Type::Filled;
  bar->fillAmount = 0.0f;
  panel->hatchProgressBar = bar;
  SceneObject* hard = Button("BttnHatchSkipHard", info, kCentre, {150.0f, 0.0f}, {200.0f, 140.0f},
                             self(&DinoSelectionPanel::BttnHatchHardClick), "bttn_hard");
  panel->bttnHatchSkipHard = hard;
  panel->dinoHatchSkipHardLabel = Label("Label", hard, kCentre, {}, {180.0f, 120.0f});
  panel->bttnHatchSkipAD = Button("BttnHatchSkipAD", info, kCentre, {380.0f, 0.0f}, {200.0f, 140.0f},
                                  self(&DinoSelectionPanel::BttnHatchADClick), "bttn_ad");
  panel->hatchInfo = info;
  // A child of the panel and not of HatchInfo, because a locked egg shows it while HatchInfo is
  // hidden.
  panel->hatchLockedObj =
      &Picture("HatchLocked", root, kBottom, {0.0f, 750.0f}, {200.0f, 200.0f}, "icon_lock")->gameObject();
}

SceneObject* BuildSelectionPanel(SceneObject* screen, DinoScreen* dino) {
  SceneObject* root = Stretched("SelectionPanel", screen);
  SceneObject* row = nullptr;
  SceneObject* content = BuildCarousel(root, row);
  // Added after the carousel, so the carousel has woken when the panel finds it.
  auto* panel = root->AddComponent<DinoSelectionPanel>();
  // The panel gets the content, where it adds pages; the screen gets the row below, which it
  // scales on opening.
  panel->dinoListObject = content;
  BuildHatchControls(panel, root);
  dino->dinoListObj = row;
  return root;
}

DinoLevelBox* Box(const char* name, SceneObject* track, bool withEggType) {
  SceneObject* o = ui::CreateUiObject(name, track);
  // Placed by its left edge, as the track lays its boxes out.
  Place(o, {0.0f, 0.5f}, {}, {kPage, 400.0f})->SetPivot({0.0f, 0.5f});
  auto* box = o->AddComponent<DinoLevelBox>();
  // Made first so that it lies behind the rest of the box.
  box->background = &Picture("Background", o, kCentre, {}, {kPage, 400.0f}, "track_background")->gameObject();
  ui::Image* own = Picture("BoxProgress", o, kCentre, {0.0f, 0.0f}, {220.0f, 220.0f}, "track_box");
  // Filled by amount and not by width, unlike the two bars beside it.
  own->type = ui::Image::Type::Filled;
  own->fillAmount = 0.0f;
  box->boxProgress = own;
  // Both bars are built 0 wide and 20 high; their width is what shows the progress.
  box->leftProgress = Picture("LeftProgress", o, kLeft, {0.0f, 0.0f}, {0.0f, 20.0f}, "track_bar")->rectTransform();
  box->rightProgress = Picture("RightProgress", o, kRight, {0.0f, 0.0f}, {0.0f, 20.0f}, "track_bar")->rectTransform();
  box->rewardImage = Picture("Reward", o, kCentre, {0.0f, 40.0f}, {160.0f, 160.0f});
  // Left unset on the four milestone boxes, so code that uses it has to check it.
  if (withEggType) box->eggTypeSprite = Picture("EggType", o, kCentre, {60.0f, 100.0f}, {60.0f, 60.0f});
  box->levelLabel = Label("Level", o, kCentre, {0.0f, -120.0f}, {200.0f, 60.0f});
  box->claimedIcon = &Picture("Claimed", o, kCentre, {80.0f, -80.0f}, {60.0f, 60.0f}, "icon_claimed")->gameObject();
  box->completedIcon =
      &Picture("Completed", o, kCentre, {-80.0f, -80.0f}, {60.0f, 60.0f}, "icon_completed")->gameObject();
  // Comes last, once every part of the box has been assigned.
  box->ResetFill();
  return box;
}

// Makes the info texts and the track, and gives the panel its boxes both by name and as a list.
SceneObject* BuildProgressPanel(SceneObject* screen) {
  SceneObject* root = Stretched("ProgressPanel", screen);
  auto* panel = root->AddComponent<DinoProgressPanel>();
  SceneObject* info = ui::CreateUiObject("Info", root);
  Place(info, kTop, {0.0f, -500.0f}, {900.0f, 200.0f});
  panel->dinoWeightText = Label("Weight", info, kCentre, {-300.0f, 40.0f}, {280.0f, 60.0f});
  panel->dinoHeightText = Label("Height", info, kCentre, {0.0f, 40.0f}, {280.0f, 60.0f});
  panel->dinoAgeText = Label("Age", info, kCentre, {300.0f, 40.0f}, {280.0f, 60.0f});
  panel->dinoBirthText = Label("Birth", info, kCentre, {0.0f, -40.0f}, {600.0f, 60.0f});
  SceneObject* track = ui::CreateUiObject("Track", root);
  ui::RectTransform* trackRect = ui::GetRectTransform(track);
  trackRect->SetAnchorMin({0.0f, 0.0f});
  trackRect->SetAnchorMax({1.0f, 0.0f});
  trackRect->SetAnchoredPosition({0.0f, 500.0f});
  trackRect->SetSizeDelta({0.0f, 400.0f});
  // The content is wider than the screen, and this hides what lies outside the track.
  track->AddComponent<ui::RectMask2D>();
  // Seven pages wide, 7 x 300 = 2100: the start page and the six boxes. Another box needs another
  // page here.
  SceneObject* content = ui::CreateUiObject("Content", track);
  // The content and its pages are placed by their left edges: anchored x 0
  // shows the track from its start, -offset scrolls the reached part in.
  panel->trackContent = Place(content, kLeft, {}, {kPage * 7, 400.0f});
  panel->trackContent->SetPivot({0.0f, 0.5f});
  // An empty page that holds a place in the content ahead of the boxes.
  Place(ui::CreateUiObject("TrackStart", content), {0.0f, 0.5f}, {}, {kPage, 400.0f})->SetPivot({0.0f, 0.5f});
  panel->childBox = Box("ChildBox", content, false);
  panel->teenBox = Box("TeenBox", content, false);
  panel->adultBox = Box("AdultBox", content, false);
  panel->eggBox = Box("EggBox", content, false);
  panel->currentLevelBox = Box("CurrentLevelBox", content, true);
  panel->nextLevelBox = Box("NextLevelBox", content, true);
  // In the same order as the boxes were created above.
  panel->levelBoxList = {panel->childBox, panel->teenBox,         panel->adultBox,
                         panel->eggBox,   panel->currentLevelBox, panel->nextLevelBox};
  // Starts hidden; OpenDinoProgressPanel shows it when its tab is chosen.
  root->SetActive(false);
  return root;
}

DinoScreenModeButton* Tab(const char* name, SceneObject* parent, float y, DinoScreenMode mode) {
  // The tab itself catches taps, being the button's target, while its two child pictures let them
  // through. It is 220 wide, so measured from its centre it lies just outside the right edge at x
  // 115, shows 190 when selected at -80 and 140 when not selected at -30.
  ui::Image* image = Picture(name, parent, kRight, {kTabRestX, y}, {220.0f, 180.0f}, "bttn_tab", true);
  SceneObject* o = &image->gameObject();
  auto* tab = o->AddComponent<DinoScreenModeButton>();
  tab->screenMode = mode;
  ui::Image* selected = Picture("Selected", o, kCentre, {}, {220.0f, 180.0f}, "bttn_tab_selected");
  // Transparent and switched off, which is the state Unselected leaves it in.
  selected->color.a = 0.0f;
  selected->gameObject().SetActive(false);
  tab->selectedSprite = selected;
  tab->selectedIcon = Picture("Icon", o, kCentre, {}, {120.0f, 120.0f},
                              mode == DinoScreenMode::DINO_SELECTION ? "icon_tab_dinos" : "icon_tab_progress");
  auto* button = o->AddComponent<ui::Button>();
  button->targetGraphic = image;
  // Held as a reference, so a click that arrives after the tab is gone does nothing.
  engine::Ref<DinoScreenModeButton> ref(tab);
  button->onClick.Add([ref] {
    if (DinoScreenModeButton* t = ref.get()) t->BttnModeClicked();
  });
  return tab;
}

}  // namespace

DinoScreen* BuildDinoScreen(SceneObject* screens) {
  SceneObject* o = Stretched("Dino", screens);
  auto* screen = o->AddComponent<DinoScreen>();
  screen->panelType = UI::Screens::ScreenType::DINO;

  // Where the model stands on screen: a rect without a picture, so a tap
  // there passes on to the model's handle (scripts and tests tap it by name).
  Place(ui::CreateUiObject("ModelTapArea", o), kCentre, {0.0f, 0.0f}, {400.0f, 400.0f});

  // The blocks over the model first, the panels after, so the carousel and
  // the hatch controls lie on top where they meet.
  SceneObject* name = ui::CreateUiObject("DinoName", o);
  Place(name, kTop, {0.0f, -330.0f}, {700.0f, 120.0f});
  // Kept in a local because the panel that writes the dino's name into it is only built further
  // down.
  ui::Text* nameText = Label("Name", name, kCentre, {-40.0f, 0.0f}, {560.0f, 100.0f});
  Button("RenameButton", name, kRight, {-40.0f, 0.0f}, {90.0f, 90.0f},
         On<DinoScreen>([](DinoScreen& s) { s.ShowPopupChangeDinoName(); }), "bttn_rename");
  screen->dinoNameObj = name;

  SceneObject* element = ui::CreateUiObject("DinoElement", o);
  Place(element, {1.0f, 1.0f}, {-120.0f, -330.0f}, {140.0f, 140.0f});
  screen->dinoElementImage = Picture("Element", element, kCentre, {}, {120.0f, 120.0f});
  screen->dinoElementObj = element;

  SceneObject* regen = ui::CreateUiObject("DinoRegen", o);
  // Below the need bars on the left.
  Place(regen, kLeft, {kRegenToX, -150.0f}, {240.0f, 360.0f});
  Button("ToggleButton", regen, kCentre, {0.0f, 60.0f}, {180.0f, 180.0f},
         On<DinoScreen>([](DinoScreen& s) { s.BttnToogleAutoregen(); }), "bttn_autoregen");
  screen->autoregenActiveIcon =
      &Picture("ActiveIcon", regen, kCentre, {60.0f, 120.0f}, {70.0f, 70.0f}, "icon_autoregen_on")->gameObject();
  SceneObject* buy = Button("BttnBuyAutoregen", regen, kCentre, {0.0f, -110.0f}, {220.0f, 110.0f},
                            On<DinoScreen>([](DinoScreen& s) { s.BttnBuyAutoregen(); }), "bttn_buy");
  // The screen keeps this holder and searches it for a text to write the price into, so the first
  // text found below it must be the price label.
  SceneObject* cost = ui::CreateUiObject("Cost", buy);
  Place(cost, kCentre, {}, {200.0f, 100.0f});
  Label("Label", cost, kCentre, {}, {200.0f, 100.0f});
  screen->bttnBuyAutoregen = buy;
  screen->autoregenCost = cost;
  Button("InfoButton", regen, kCentre, {90.0f, 150.0f}, {60.0f, 60.0f},
         On<DinoScreen>([](DinoScreen& s) { s.ShowPopupAutoRegenInfo(); }), "bttn_info");
  screen->dinoRegenObj = regen;

  SceneObject* selection = BuildSelectionPanel(o, screen);
  // Links the name label over the model to the selection panel, which fills it in whenever it
  // refreshes a dino past the egg.
  if (auto* panel = selection->GetComponent<DinoSelectionPanel>()) panel->dinoNameText = nameText;
  screen->dinoSelectonPanel = selection;
  screen->dinoProgressPanel = BuildProgressPanel(o);

  // Built after both panels so that the tabs lie over them. The screen hides this whole group
  // while the active dino is an egg.
  SceneObject* buttons = Stretched("Buttons", o);
  // The order of these two calls sets the stagger of the slide-in: the selection tab moves first,
  // the progress tab 0.1 s later.
  Tab("SelectionTab", buttons, 200.0f, DinoScreenMode::DINO_SELECTION);
  Tab("ProgressTab", buttons, 0.0f, DinoScreenMode::DONO_PROGRESS);
  screen->bttnsObj = buttons;
  return screen;
}

}  // namespace home
