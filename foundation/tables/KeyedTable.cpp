/*
 * Fills the integer index: keys from 0 up to kDenseLimit go into a vector, others into a hash map.
 */
#include "foundation/tables/KeyedTable.h"

void IdIndex::Clear() {
  dense_.clear();
  sparse_.clear();
}

void IdIndex::Add(int key, uint32_t position) {
  if (key >= 0 && key < kDenseLimit) {
    auto k = static_cast<size_t>(key);
    if (k >= dense_.size()) dense_.resize(k + 1, -1);
    if (dense_[k] < 0) dense_[k] = static_cast<int32_t>(position);
    return;
  }
  sparse_.emplace(key, static_cast<int32_t>(position));
}
