/*
 * Turns a level's goal entries into playable goals: each type's sprite list is walked in order,
 * gathering icons until an entry with uiSprite closes the goal and takes that entry's number.
 */
#include "minigames/match/TargetSprite.h"

namespace Minigame_Match::Scripts::LevelHandle {

std::vector<TargetSprite> DeriveTargets(const Level& level) {
  std::vector<TargetSprite> out;
  for (const Target& t : level.targets) {
    if (!t.target) continue;
    const TargetScriptable& type = *t.target;
    TargetSprite g;
    for (size_t k = 0; k < type.targetSprites.size(); ++k) {
      int wanted = k < t.count.values.size() ? t.count.values[k] : 0;
      if (wanted == 0 && !type.countFromField) continue;
      const SpriteObject& entry = type.targetSprites[k];
      g.sprites.push_back(entry.icon);
      if (!entry.uiSprite) continue;
      g.count = wanted;
      g.countFromField = type.countFromField;
      // Icons without uiSprite are appended whichever side of the closing entry they stand, so the
      // list may repeat some already gathered.
      for (const SpriteObject& other : type.targetSprites)
        if (!other.uiSprite) g.sprites.push_back(other.icon);
      g.template_ = type.template_;
      out.push_back(std::move(g));
      g = TargetSprite{};
    }
  }
  return out;
}

}  // namespace Minigame_Match::Scripts::LevelHandle
