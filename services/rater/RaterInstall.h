#pragma once
namespace rater {
// Fills the start-up's rater step and the home's rater slots.
void Install();
}  // namespace rater
