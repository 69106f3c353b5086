#pragma once
// The headless program has no player to answer the first launch's age
// question. `--age N` puts in a stand-in who answers it the way a player
// would: slide to N and tap the confirm button. An age the slider cannot
// show is answered with the slider's nearest end. The stand-in leaves once
// the gate is answered or the home scene is reached.
namespace app {
void AddHeadlessPlayer(int age);
}
