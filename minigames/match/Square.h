#pragma once
// One cell of the board and its outline.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "minigames/match/MatchTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/scene3d/Renderer.h"

namespace Minigame_Match::Scripts::Items {
class Item;
class OverlapItem;
}  // namespace Minigame_Match::Scripts::Items

namespace Minigame_Match::Scripts::LevelHandle {

class Square : public engine::Component {
 public:
  glm::vec2 size{1, 1};
  Vector2Int pos;
  float offsetBase = 0;
  engine::Ref<scene3d::SpriteRenderer> sprite;
  engine::Ref<Items::Item> _item;
  float pivotY = 0;
  Items::BlocksTypes type = Items::BlocksTypes::Square;
  bool bottom = false;
  std::vector<std::string> outline;  // outline piece sprites: side, outer corner, inner corner
  glm::vec2 offset{0.5f, 0.5f}, offsetCorner{0.5f, 0.5f}, offsetInnerCorner{0.5f, 0.5f};
  engine::Ref<Items::OverlapItem> overlapItem;

  bool CanMoveIn() const { return type != Items::BlocksTypes::None; }
  // The world anchor: current world x, the height fixed when the cell was made.
  glm::vec2 Anchor() const;
  void Start() override;

 private:
  void BuildOutline();
};

}  // namespace Minigame_Match::Scripts::LevelHandle
