#pragma once
// Sequence helpers of the match board. Random picks draw from the engine's one
// random source, so a seeded run repeats.
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

namespace Minigame_Match::Scripts::Utils::LinqUtils {

// Applies the action to a copy of the sequence, so the action may change the
// sequence it was given; returns that sequence.
template <class Seq, class F>
Seq& ForEachY(Seq& seq, F&& action) {
  std::vector<typename Seq::value_type> copy(seq.begin(), seq.end());
  for (auto& e : copy) action(e);
  return seq;
}

template <class T>
std::vector<T*> WhereNotNull(const std::vector<T*>& seq) {
  std::vector<T*> out;
  for (T* e : seq)
    if (e) out.push_back(e);
  return out;
}

template <class Seq>
bool InsideBounds(const Seq& seq, long index) {
  return index >= 0 && static_cast<size_t>(index) < std::size(seq);
}

// The sequence in a random order.
template <class T>
std::vector<T> Randomize(std::vector<T> source) {
  for (size_t i = source.size(); i > 1; --i) std::swap(source[i - 1], source[engine::Random::Range(0, int(i))]);
  return source;
}

// One element, every one equally likely. An empty sequence is an error.
template <class T>
const T& NextRandom(const std::vector<T>& source) {
  if (source.empty()) throw std::out_of_range("NextRandom of an empty sequence");
  return source[engine::Random::Range(0, static_cast<int>(source.size()))];
}

}  // namespace Minigame_Match::Scripts::Utils::LinqUtils
