#pragma once
// The need rates the pet tests and the catch-up benchmark share: how long a
// need waits before it drops, how much it drops, and the caps per age.
#include "foundation/tables/TSV.h"

namespace pettest {

inline void SetNeedRates(DataTSV& t) {
  t.stat_dropoff.energy_inactivity = 600;
  t.stat_dropoff.energy_dropoff = -2;
  t.stat_dropoff.starvation_inactivity = 600;
  t.stat_dropoff.starvation_dropoff = -3;
  t.stat_dropoff.hygiene_inactivity = 900;
  t.stat_dropoff.hygiene_dropoff = -2;
  t.stat_dropoff.mood_inactivity = 600;
  t.stat_dropoff.mood_dropoff = -2;
  t.min_max_values.energy_max = {100, 150, 200};
  t.min_max_values.starvation_max = {100, 150, 200};
  t.min_max_values.hygiene_max = {100, 150, 200};
  t.min_max_values.mood_max = {100, 150, 200};
}

}  // namespace pettest
