#pragma once
// Shared static helpers: weighted and uniform random choice, number and
// time-left texts, display names, the language table and two scene-tree
// utilities. Texts go through a text source that the localisation installs
// (SetTextSource); until then a text id stands for itself.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "foundation/time/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace engine {
class SceneObject;
}

namespace IEnumerableExtensions {
// One element, chosen with probability proportional to its weight; the
// default value when the sequence is empty or the walk finds nothing.
template <class Seq, class WeightFn>
auto RandomElementByWeight(const Seq& sequence, WeightFn weightSelector)
    -> std::decay_t<decltype(*std::begin(sequence))> {
  using T = std::decay_t<decltype(*std::begin(sequence))>;
  double total = 0;
  for (const auto& e : sequence) total += static_cast<double>(weightSelector(e));
  const double r = total * static_cast<double>(engine::Random::value());
  double running = 0;
  for (const auto& e : sequence) {
    running += static_cast<double>(weightSelector(e));
    if (r <= running) return e;
  }
  return T{};
}
}  // namespace IEnumerableExtensions

class Helper {
 public:
  using TextSource = std::function<std::string(std::string_view textId)>;
  static void SetTextSource(TextSource source);
  static std::string Text(std::string_view textId);

  // Makes every later number parse and print the same on every device.
  static void SetInvariantCulture();

  // An index 0..n-1 with the weights as probabilities.
  static int GetRandomWeightedID(const std::vector<int>& weights);

  // Index of the chosen item; item i weighs weights[i]. The items must be
  // distinct and the weights at least as many as the items: otherwise an
  // error is logged and -1 (GetRandomRewardID) or the default item comes back.
  template <class T>
  static int GetRandomRewardID(const std::vector<T>& items, const std::vector<int>& weights) {
    if (!RewardArgumentsValid(items, weights)) return -1;
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) pairs.emplace_back(static_cast<int>(i), weights[i]);
    return PickKey(pairs);
  }
  template <class T>
  static T GetRandomReward(const std::vector<T>& items, const std::vector<int>& weights) {
    if (!RewardArgumentsValid(items, weights)) return T{};
    std::vector<std::pair<T, int>> pairs;
    pairs.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) pairs.emplace_back(items[i], weights[i]);
    return PickKey(pairs);
  }

  // Uniform choice; an empty list is an error (logged) and gives the default.
  template <class T>
  static T GetRandomListItem(const std::vector<T>& list) {
    if (list.empty()) {
      engine::Log::Error("[Helper] GetRandomListItem of an empty list");
      return T{};
    }
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

  // "1 234 567", "-1 200", "0" (every int, the smallest included).
  static std::string SpaceFormatInt(int value);
  // "+5", "+0", "-3".
  static std::string ToSignedInt(int value);
  static std::string TimeSpanLeftToString(TimeSpan span);
  static std::string TimeSpanLeftToStringShort(TimeSpan span);

  static std::string GetMinigameName(MinigameType type);
  static std::string GetRoomName(RoomType type);
  static std::string GetLeagueRankName(std::string_view name);

  // The game's language table: English name -> language code.
  struct Language {
    const char* englishName;
    const char* code;
  };
  static const std::vector<Language>& Languages();
  // Exact, case-sensitive; "en" for any other name.
  static std::string GetLanguageShort(std::string_view englishName);

  // The first direct child whose name contains the text, both lower-cased.
  static engine::SceneObject* FindChildWithString(const engine::SceneObject* parent, std::string_view text);
  // The object and all its descendants, depth first; nothing for none.
  static void SetLayerRecursively(engine::SceneObject* object, int layer);

 private:
  template <class T>
  static bool RewardArgumentsValid(const std::vector<T>& items, const std::vector<int>& weights) {
    if (weights.size() < items.size()) {
      engine::Log::Error("[Helper] fewer weights than rewards");
      return false;
    }
    for (size_t i = 0; i < items.size(); ++i)
      for (size_t j = i + 1; j < items.size(); ++j)
        if (items[i] == items[j]) {
          engine::Log::Error("[Helper] rewards must be distinct");
          return false;
        }
    return true;
  }
  template <class K>
  static K PickKey(const std::vector<std::pair<K, int>>& pairs) {
    auto chosen =
        IEnumerableExtensions::RandomElementByWeight(pairs, [](const std::pair<K, int>& p) { return p.second; });
    return chosen.first;
  }
};
