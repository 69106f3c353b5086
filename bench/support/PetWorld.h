#pragma once
// The pets' model without the rest of the game: an engine on stepped clocks,
// tables with a number of dinos, and the pets' clock held at a fixed instant.
#include <functional>
#include <memory>

#include "bench/support/QuietEngine.h"
#include "foundation/tables/TSV.h"
#include "pet/model/PetClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/pet/PetTables.h"

namespace benchsupport {

// `dinoCount` dino rows (ids from 0) and one level; `eachDino` and `more` add
// what the benchmark needs before the indices are built.
inline std::shared_ptr<DataTSV> DinoTables(int dinoCount, const std::function<void(dino_tsv&)>& eachDino = {},
                                           const std::function<void(DataTSV&)>& more = {}) {
  auto t = std::make_shared<DataTSV>();
  pettest::SetNeedRates(*t);
  if (more) more(*t);
  for (int id = 0; id < dinoCount; ++id) {
    dino_tsv d;
    d.dino_id = id;
    if (eachDino) eachDino(d);
    t->dinos.push_back(d);
  }
  t->dino_levels.push_back({1, 0, 100, 0, 0, -1});
  t->BuildIndices();
  return t;
}

// Creates the engine quietly, installs `tables` and stops the pets' clock at
// a fixed noon; returns that instant.
inline DateTime StartPetWorld(std::shared_ptr<DataTSV> tables) {
  StartQuietEngine();
  TSV::SetData(std::move(tables));
  const DateTime now = DateTime::FromCivil(2025, 6, 1, 12, 0, 0);
  pet::SetClock([now] { return now; });
  return now;
}

}  // namespace benchsupport
