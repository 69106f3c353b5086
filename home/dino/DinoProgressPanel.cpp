/*
 * Fills the growth tab with the active dino's figures and a track of level boxes. RefreshProgress
 * gives the boxes their levels, hides those that would repeat a milestone, sorts the rest and
 * passes each one the dino's experience together with its neighbours' thresholds. Each box then
 * draws its own share of the way, so a stretch between two boxes is drawn partly by the one and
 * partly by the other. With no active dino the panel stays as it is.
 */
#include "home/dino/DinoProgressPanel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "foundation/GameAssets.h"
#include "foundation/tables/TSV.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"

using engine::SceneObject;

namespace {

// The span from one box of the track to the next, in bar units.
constexpr float kSpan = 720.0f;
// The way between two boxes is drawn in three parts: the first 252 units by the right bar of the
// box behind, the next 250 by the left bar of the box ahead, and from 501 to 720 by that box's own
// fill.
constexpr float kRightBar = 252.0f;
constexpr float kLeftBar = 250.0f;
constexpr float kOwnFillFrom = 501.0f;
// Takes the place of the next box's points for the last box on the track, which has no neighbour
// to the right.
constexpr int kLastBoxCeiling = 60000;

// Along gives a negative length for points below its start; here that becomes an empty bar.
void Width(const engine::Ref<ui::RectTransform>& r, float width) {
  if (ui::RectTransform* rect = r.get()) rect->SetSizeDelta({std::max(width, 0.0f), rect->sizeDelta().y});
}

float WidthOf(const engine::Ref<ui::RectTransform>& r) {
  ui::RectTransform* rect = r.get();
  return rect ? rect->sizeDelta().x : 0.0f;
}

// (points - from) / (to - from) of the span; a span of no length counts as crossed.
float Along(float points, float from, float to) {
  // With from 100 and to 300, 150 points give 0.25 * 720 = 180. The result is not limited to 0 to
  // 720, so callers clamp it.
  if (to == from) return points >= from ? kSpan : 0.0f;
  return (points - from) / (to - from) * kSpan;
}

// The value of a per-dino list of the constants row; -1 outside the list.
int Required(const std::vector<int>& list, int birthID) {
  // RefreshProgress takes a -1 for the egg level to mean that the egg box is hidden.
  if (birthID < 0 || static_cast<size_t>(birthID) >= list.size()) return -1;
  return list[static_cast<size_t>(birthID)];
}

}  // namespace

// ---- track boxes ---------------------------------------------------------------------------

void DinoLevelBox::SetLevel(int level) {
  // A level without a table row still shows its number, but holds no row and gets no claimed icon
  // here.
  const dino_level_tsv* row = TSV::Data().dino_levels.Find(level);
  _requiredLevelTSV = row ? std::optional<dino_level_tsv>(*row) : std::nullopt;
  if (ui::Text* label = levelLabel.get()) label->text = std::to_string(level);
  DinoData* data = ActiveDino::dinoData();
  if (SceneObject* claimed = claimedIcon.get()) claimed->SetActive(row && data && data->level >= row->level);
}

void DinoLevelBox::SetRewardIcon(const std::string& sprite) {
  if (ui::Image* image = rewardImage.get()) image->sprite = sprite;
}

void DinoLevelBox::SetRewardChest(int chestID) {
  if (ui::Image* image = rewardImage.get()) image->sprite = GameAssets::GetChestEggSprite(chestID);
  if (ui::Image* type = eggTypeSprite.get()) type->sprite = GameAssets::GetChestTypeSprite(chestID);
}

void DinoLevelBox::Icons(bool shown) {
  if (SceneObject* o = claimedIcon.get()) o->SetActive(shown);
  if (SceneObject* o = completedIcon.get()) o->SetActive(shown);
}

// The lowest box has no track to its left, so only its right bar is filled, and its icons show
// whatever the points are.
void DinoLevelBox::SetFirstFill(int points, int nextBoxPoints) {
  const float a = requiredLevelExp();
  Width(rightProgress, std::min(Along(static_cast<float>(points), a, static_cast<float>(nextBoxPoints)), 255.0f));
  Icons(true);
}

void DinoLevelBox::SetFill(int points, int previousBoxPoints, int nextBoxPoints) {
  const float a = requiredLevelExp();
  const float p = static_cast<float>(points);
  const bool reached = _requiredLevelTSV ? a <= p : points >= 0;
  if (reached) {
    Width(leftProgress, kLeftBar);
    if (ui::Image* own = boxProgress.get()) own->fillAmount = 1.0f;
    // Covers just the start of the way to the next box; that box draws the rest in its own SetFill
    // from the same points.
    Width(rightProgress, std::min(Along(p, a, static_cast<float>(nextBoxPoints)), kRightBar));
    Icons(true);
    return;
  }
  // The box is still ahead. At 180 points between 100 and 200 the way is 0.8 * 720 = 576: the left
  // bar is full at 250 and the own fill is (576 - 501) / 219, about 0.34. At 130 points it is 216,
  // which the previous box's right bar still covers, so nothing is drawn here.
  const float along = Along(p, static_cast<float>(previousBoxPoints), a);
  if (along < kRightBar) return;
  Width(leftProgress, std::min(along - kRightBar, kLeftBar));
  if (ui::Image* own = boxProgress.get())
    own->fillAmount = std::clamp((along - kOwnFillFrom) / (kSpan - kOwnFillFrom), 0.0f, 1.0f);
}

// SetFill leaves a box that is far ahead untouched and never turns icons off, so this has to run
// before each new fill or old progress would remain.
void DinoLevelBox::ResetFill() {
  if (ui::Image* own = boxProgress.get()) own->fillAmount = 0.0f;
  Width(rightProgress, 0.0f);
  Width(leftProgress, 0.0f);
  Icons(false);
}

float DinoLevelBox::leftWidth() const { return WidthOf(leftProgress); }
float DinoLevelBox::rightWidth() const { return WidthOf(rightProgress); }
float DinoLevelBox::ownFill() const {
  ui::Image* own = boxProgress.get();
  return own ? own->fillAmount : 0.0f;
}

// ---- growth tab ------------------------------------------------------------------------------

std::string DinoProgressPanel::FormatDecimals(float value, int decimals) {
  // Drops trailing zeros and a leading zero: with two decimals 12.5 gives "12.5", 3 gives "3", 0.5
  // gives ".5" and -0.25 gives "-.25". Zero and values that are not finite give an empty string.
  if (!std::isfinite(value)) return "";
  std::string text = fmt::format("{:.{}f}", static_cast<double>(value), decimals);
  // Zeros are cut only behind a decimal point; with 0 decimals 100 has to stay "100".
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  const bool negative = !text.empty() && text.front() == '-';
  std::string digits = negative ? text.substr(1) : text;
  if (digits == "0") return "";
  if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);
  return negative ? "-" + digits : digits;
}

void DinoProgressPanel::OnEnable() {
  Dedu* dino = ActiveDino::dino();
  if (!dino) return;
  const DinoType type = dino->dinoType();
  if (DinoLevelBox* b = childBox.get()) b->SetRewardIcon(GameAssets::GetDinoBodySprite(type, 0));
  if (DinoLevelBox* b = teenBox.get()) b->SetRewardIcon(GameAssets::GetDinoBodySprite(type, 1));
  if (DinoLevelBox* b = adultBox.get()) b->SetRewardIcon(GameAssets::GetDinoBodySprite(type, 2));
  const auto& levels = TSV::Data().dino_levels;
  // A level without a row, or with a negative chest_id, leaves the box's picture as it was.
  if (const dino_level_tsv* row = levels.Find(dino->level()); row && row->chest_id >= 0)
    if (DinoLevelBox* b = currentLevelBox.get()) b->SetRewardChest(row->chest_id);
  if (const dino_level_tsv* row = levels.Find(dino->level() + 1); row && row->chest_id >= 0)
    if (DinoLevelBox* b = nextLevelBox.get()) b->SetRewardChest(row->chest_id);
  RefreshInfo();
  RefreshProgress();
}

void DinoProgressPanel::RefreshInfo() {
  Dedu* dino = ActiveDino::dino();
  if (!dino) return;
  if (ui::Text* t = dinoWeightText.get()) t->text = FormatDecimals(ActiveDino::dino_weight(), 2) + " kg";
  if (ui::Text* t = dinoHeightText.get()) t->text = FormatDecimals(ActiveDino::dino_height(), 1) + " cm";
  if (ui::Text* t = dinoBirthText.get()) t->text = dino->GetDinoBirthString();
  if (ui::Text* t = dinoAgeText.get()) t->text = dino->GetDinoAgeString();
}

void DinoProgressPanel::RefreshProgress() {
  Dedu* dino = ActiveDino::dino();
  if (!dino) return;
  const auto& constants = TSV::Data().constants;
  const int L = dino->level();
  const int birth = dino->data().birthID;
  const int T = Required(constants.teen_dino_level_required, birth);
  const int A = Required(constants.adult_dino_level_required, birth);
  const int E = Required(constants.egg_dino_level_required, birth);

  // Brings back boxes hidden by an earlier refresh, since the dino's level may have changed since
  // then.
  for (const auto& b : levelBoxList)
    if (DinoLevelBox* box = b.get()) box->gameObject().SetActive(true);
  if (DinoLevelBox* egg = eggBox.get()) egg->gameObject().SetActive(E >= 0);

  struct Set {
    engine::Ref<DinoLevelBox>* box;
    int level;
  };
  for (const Set& s : {Set{&childBox, 1}, Set{&teenBox, T}, Set{&adultBox, A}, Set{&eggBox, E},
                       Set{&currentLevelBox, L}, Set{&nextLevelBox, L + 1}})
    if (DinoLevelBox* box = s.box->get()) box->SetLevel(s.level);
  // A milestone box stands for its level.
  if (DinoLevelBox* current = currentLevelBox.get(); current && (L == 1 || L == T || L == A || L == E))
    current->gameObject().SetActive(false);
  // With the teen level at 5, a dino at 4 has its next level on the teen box already, so the
  // separate box goes.
  if (DinoLevelBox* next = nextLevelBox.get(); next && (L + 1 == T || L + 1 == A || L + 1 == E))
    next->gameObject().SetActive(false);

  std::vector<DinoLevelBox*> boxes;
  for (const auto& b : levelBoxList)
    if (DinoLevelBox* box = b.get()) boxes.push_back(box);
  std::vector<DinoLevelBox*> descending = boxes;
  std::stable_sort(descending.begin(), descending.end(),
                   [](DinoLevelBox* x, DinoLevelBox* y) { return x->requiredLevel() > y->requiredLevel(); });
  // Each box put at index 1 pushes the earlier ones to the right, so working from the highest
  // level down leaves them ascending: 10, then 5, then 1 end up as 1, 5, 10.
  for (DinoLevelBox* box : descending) box->gameObject().SetSiblingIndex(1);

  std::vector<DinoLevelBox*> ascending = boxes;
  std::stable_sort(ascending.begin(), ascending.end(),
                   [](DinoLevelBox* x, DinoLevelBox* y) { return x->requiredLevel() < y->requiredLevel(); });
  std::vector<DinoLevelBox*> active;
  for (DinoLevelBox* box : ascending)
    if (box->gameObject().activeSelf()) active.push_back(box);
  // Counted over the visible boxes, so the backgrounds keep alternating when a box between them is
  // hidden.
  for (size_t i = 0; i < active.size(); ++i)
    if (SceneObject* back = active[i]->background.get()) back->SetActive(i % 2 == 0);

  for (DinoLevelBox* box : active) box->ResetFill();
  const int points = static_cast<int>(dino->experience());
  auto exp = [&](size_t i) { return static_cast<int>(active[i]->requiredLevelExp()); };
  for (size_t i = 0; i < active.size(); ++i) {
    if (i == 0)
      active[i]->SetFirstFill(points, active.size() > 1 ? exp(1) : kLastBoxCeiling);
    else if (i + 1 < active.size())
      active[i]->SetFill(points, exp(i - 1), exp(i + 1));
    else
      active[i]->SetFill(points, exp(i - 1), kLastBoxCeiling);
  }

  // The boxes stand in a row in their sibling order; the track scrolls to
  // bring the reached part in.
  ui::RectTransform* content = trackContent.get();
  if (!content) return;
  float width = 300.0f;
  if (DinoLevelBox* child = childBox.get())
    if (ui::RectTransform* r = ui::RectTransform::Of(&child->gameObject())) width = r->sizeDelta().x;
  float x = 0.0f;
  for (SceneObject* o : content->gameObject().children()) {
    // A hidden box takes no room, so the row closes up without a gap.
    if (!o->activeSelf()) continue;
    if (ui::RectTransform* r = ui::RectTransform::Of(o)) r->SetAnchoredPosition({x, 0.0f});
    x += width;
  }
  // Adds one box width for each stop already passed. With teen 5, adult 10, egg 15 and a width of
  // 300, a dino at level 7 has passed the first box and the teen box, so the content moves to
  // -600; at level 5 only the first counts, giving -300.
  float offset = 0.0f;
  if (L >= 2) offset += width;
  for (int milestone : {T, A, E})
    if (milestone < L) offset += width;
  content->SetAnchoredPosition({-offset, content->anchoredPosition().y});
}
