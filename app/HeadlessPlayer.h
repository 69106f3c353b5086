#pragma once
// The headless program has no player to answer the first launch's age
// question. `--age N` puts in a stand-in who answers it the way a player
// would: slide to N and tap the confirm button.
namespace app {
void AddHeadlessPlayer(int age);
}
