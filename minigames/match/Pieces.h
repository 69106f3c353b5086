#pragma once
// The piece kinds beyond the plain piece: box, spreading jelly, aquarium,
// snail, overlay and the type changer. Bonus pieces (BonusItem) come with the
// bonuses; here they are only what the board must recognise.
#include <string>

#include "minigames/match/Item.h"

namespace Minigame_Match::Scripts::Items {

// A rocket, bomb or pinwheel. A tap or a hit sets it off once; with bonus
// neighbours a tap combines it with one of them instead.
class BonusItem : public Item {
 public:
  BonusItemTypes type = BonusItemTypes::None;
  bool doubleBonus = false;
  bool activated = false;
  std::vector<glm::vec3> childTransformsPositions, childTransformsScale;

  virtual void ActivateBonus(bool byTouch, std::function<void()> callback);
  void CheckDoubleBonus(BonusItem* secondBonus, std::function<void()> callback);
  void ActivateDoubleBonus(BonusItem* secondBonus, std::function<void()> callback);
  virtual void DoubleBonusStartAnimation(BonusItem* secondBonus, std::function<void()> callback, float time);
  virtual void AnimateBonus(glm::vec3 position, std::function<void()> callback);
  // A piece that exists, is explodable and is neither of the two.
  static std::function<bool(const Item*)> NotAnyIsBonus(const Item* first, const Item* second);
  void DestroyItemStart(bool noScore = false, float delay = 0, bool noEffect = false,
                        const std::string& effectName = {}, bool destroyAround = false) override;

  // Wraps a completion so that it runs at most once: effects report their end
  // from several moments (a row swept, all triggers done, the effect gone).
  static std::function<void()> Once(std::function<void()> callback);

 protected:
  // The shared first steps. False when the kind must not go on: already set
  // off (the callback has been called), or a combination took over.
  bool BaseActivateBonus(bool byTouch, const std::function<void()>& callback);
  void OnCreate() override;
  void OnActivate() override;

 private:
  // Set while a tap on a neighbour is handed to this pinwheel.
  bool tapCounted_ = false;
};

class Box : public Item {
 public:
  void DestroyItemStart(bool noScore = false, float delay = 0, bool noEffect = false,
                        const std::string& effectName = {}, bool destroyAround = false) override;
};

class JellySpreading : public Item {
 public:
  // Shared by every jelly, for the whole scene; cleared at each move's start.
  static bool jellyDestroyed;
  static bool jellySpreaded;

  void DestroyItemStart(bool noScore = false, float delay = 0, bool noEffect = false,
                        const std::string& effectName = {}, bool destroyAround = false) override;
  void DestroyObstacle(Item* itemDestroyed) override;
  // The spread after a move, effective once per move.
  static void SpreadAfterMove();

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  int startSub_ = 0, afterSub_ = 0;
};

class Aquarium : public Item {
 public:
  std::string fishSprite;
  std::string fishEffect;  // template of the fish that flies off
  engine::Ref<engine::Component> audioSource;

  void DestroyItemStart(bool noScore = false, float delay = 0, bool noEffect = false,
                        const std::string& effectName = {}, bool destroyAround = false) override;
  void DestroyObstacle(Item* itemDestroyed) override;
};

class Snail : public Item {
 public:
  engine::Ref<scene3d::Animator> eyeAnimator;
  int hp = 2;

  void DestroyItemStart(bool noScore = false, float delay = 0, bool noEffect = false,
                        const std::string& effectName = {}, bool destroyAround = false) override;
  void DestroyObstacle(Item* itemDestroyed) override;

 protected:
  // Two hits each time it leaves the pool: one reused with hp left over from
  // its last board would otherwise fall to a single hit.
  void OnActivate() override { hp = 2; }
};

class OverlapItem : public Item {
 public:
  engine::Ref<Item> itemUnder;
  bool fixedItem = false;
  bool canBeTouch = true;
  bool destroyWithItem = false;

  Item* ItemUnder() const;
  void ActivateItem() override;
  void DestroyItemStart(bool noScore = false, float delay = 0, bool noEffect = false,
                        const std::string& effectName = {}, bool destroyAround = false) override;
  void DestroyObstacle(Item* item) override;
};

class ItemTypeChanger : public engine::Component {
 public:
  Item* SetType(const std::string& name, bool hideInstantly);
  Item* SetRocket(bool hideInstantly) { return SetType("Rocket", hideInstantly); }
  Item* SetBomb(bool hideInstantly) { return SetType("Bomb", hideInstantly); }
  Item* SetPinwheel(bool hideInstantly) { return SetType("Pinwheel", hideInstantly); }
  Item* SetIngredient(bool hideInstantly) { return SetType("Ingredient", hideInstantly); }
  Item* SetIngredientBig(bool hideInstantly) { return SetType("IngredientBig", hideInstantly); }
  Item* SetBallItem(bool hideInstantly) { return SetType("BallItem", hideInstantly); }
  void Awake() override;

 private:
  engine::Ref<Item> item_;
};

}  // namespace Minigame_Match::Scripts::Items
