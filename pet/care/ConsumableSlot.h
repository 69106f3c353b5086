#pragma once
// What a food slot and a bath slot do alike: the stock label's pop-in, the
// price shown, and the carousel order. Each slot passes in its own columns.
#include <string>

#include "platform/ui/Graphic.h"

namespace pet {

// The stock label pops in a little after the slot before it.
void ShowAmountLabel(ui::Text* label, int siblingIndex);
void ResetAmountLabel(ui::Text* label);

// Price in hard currency when there is one, else in soft.
std::string CostText(int hard, int soft);
std::string CostIcon(int hard);

// Negative when the first slot stands before the second: stocked first, then
// the larger effect, then the lower id.
int CompareSlots(bool firstStocked, bool secondStocked, float firstEffect, float secondEffect, int firstId,
                 int secondId);

}  // namespace pet
