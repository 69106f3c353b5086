#pragma once

namespace Tutorial {

// Registers the three tutorial templates the asset registry names and
// answers the home's questions about a running main tutorial.
void Install();

}  // namespace Tutorial
