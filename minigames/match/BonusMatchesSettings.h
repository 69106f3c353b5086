#pragma once
// Which group size makes which bonus ("Settings/BonusMatchesSettings"). The
// table is checked when it is loaded: every size from 1 to 144 (a full
// 12 x 12 board) must be covered, the no-bonus entry (bonusNum 0) must exist
// and every bonusNum must lie in 0 .. entries - 1. A fault is logged once; a
// size or entry it leaves undefined reads as no bonus.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Minigame_Match::Scripts::Scriptables {

struct BonusMatch {
  int minMatches = 0;
  int maxMatches = 0;
  int bonusNum = 0;
  std::string template_;
};

struct BonusMatchesSettings {
  std::vector<BonusMatch> BonusMatches;

  // The bonus number of a group of this size: that of the first entry whose
  // range holds it; 0 when no entry does or the entry's number is out of range.
  int BonusNumFor(int groupSize) const;
  // maxMatches of the first no-bonus entry, if there is one.
  std::optional<int> NoBonusMaxMatches() const;
  // The first entry with this bonus number.
  const BonusMatch* EntryFor(int bonusNum) const;
};

inline constexpr int kLargestGroup = 144;

// The first configuration fault of the table, empty when there is none.
std::string CheckBonusMatches(const BonusMatchesSettings& settings);
// Reads JSON text; a fault is logged once (naming `file`) and the table is
// kept as read. None only when the text is not a table at all.
std::shared_ptr<const BonusMatchesSettings> ReadBonusMatches(std::string_view text, std::string_view file);
// "Settings/BonusMatchesSettings"; an empty table (logged) when it is missing.
std::shared_ptr<const BonusMatchesSettings> LoadBonusMatches();

}  // namespace Minigame_Match::Scripts::Scriptables
