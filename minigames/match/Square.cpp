/*
 * Positions a cell's sprite and frames the cell with child sprites wherever it borders a gap.
 * Start does both once, reading the neighbours' types through Field, so the board's squares and
 * their types must be in place before it runs; a later change of type does not redraw the outline.
 */
#include "minigames/match/Square.h"

#include "minigames/match/Field.h"
#include "platform/engine/SceneObject.h"

namespace Minigame_Match::Scripts::LevelHandle {

glm::vec2 Square::Anchor() const { return {transform().position().x, pivotY}; }

void Square::Start() {
  BuildOutline();
  if (!sprite) sprite = GetComponent<scene3d::SpriteRenderer>();
  if (sprite) {
    glm::vec2 a = Anchor();
    sprite->transform().SetPosition({a.x, a.y, 0});
    sprite->SetEnabled(type != Items::BlocksTypes::None);
  }
}

void Square::BuildOutline() {
  // The pieces below index outline 0 to 2, so a shorter list draws nothing.
  if (type == Items::BlocksTypes::None || outline.size() < 3) return;
  Field* f = Field::Instance.get();
  if (!f) return;
  // A null square counts as a gap, which also closes the outline along the board's edge.
  auto empty = [&](int dx, int dy) {
    Square* n = f->GetSquare(pos.x + dx, pos.y + dy);
    return !n || n->type == Items::BlocksTypes::None;
  };
  auto place = [&](const char* name, const std::string& spriteId, glm::vec2 at) {
    engine::SceneObject* o = engine::SceneObject::Create(name, &gameObject());
    auto* r = o->AddComponent<scene3d::SpriteRenderer>();
    r->sprite = spriteId;
    r->sortingOrder = -1;
    o->transform().SetLocalPosition({at.x, at.y, 0});
  };
  // Rows count downward while local y points up: the neighbour at dy = -1 is the top, and with the
  // default size and offset its piece sits at (0, 0.5).
  bool left = empty(-1, 0), right = empty(1, 0), top = empty(0, -1), bottomSide = empty(0, 1);
  if (left) place("Left", outline[0], {-offset.x * size.x, 0});
  if (right) place("Right", outline[0], {offset.x * size.x, 0});
  if (top) place("Top", outline[0], {0, offset.y * size.y});
  if (bottomSide) place("Bottom", outline[0], {0, -offset.y * size.y});
  glm::vec2 oc = offsetCorner * size, ic = offsetInnerCorner * size;
  // An outer corner needs both adjoining sides open.
  if (left && top) place("LeftTop", outline[1], {-oc.x, oc.y});
  if (right && top) place("RightTop", outline[1], {oc.x, oc.y});
  if (left && bottomSide) place("LeftBottom", outline[1], {-oc.x, -oc.y});
  if (right && bottomSide) place("RightBottom", outline[1], {oc.x, -oc.y});
  // An inner corner: both sides lead on, the diagonal does not.
  if (!left && !top && empty(-1, -1)) place("InnerLeftTop", outline[2], {-ic.x, ic.y});
  if (!right && !top && empty(1, -1)) place("InnerRightTop", outline[2], {ic.x, ic.y});
  if (!left && !bottomSide && empty(-1, 1)) place("InnerLeftBottom", outline[2], {-ic.x, -ic.y});
  if (!right && !bottomSide && empty(1, 1)) place("InnerRightBottom", outline[2], {ic.x, -ic.y});
}

}  // namespace Minigame_Match::Scripts::LevelHandle
