#pragma once
// Need kinds as the tables and the care screens name them. The order differs
// from the order of the needs in the saved record on purpose: it is the order
// the care screens were built in.
enum class NeedStatType : int { ENERGY = 0, HYGIENE = 1, STARVATION = 2, MOOD = 3 };
