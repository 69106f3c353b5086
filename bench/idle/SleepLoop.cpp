// The executable's 60 fps loop with nothing in its frames: the clock reads
// and the pause of app/Main.cpp's loop, and no frame. What its main thread
// costs a frame is the floor under the game's own figure on this machine
// (the wake-up after each pause), so scripts/idle-cost.sh measures the two
// side by side.
//   idle_sleep_loop [--seconds S]   (default 16)
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
  double seconds = 16.0;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::strtod(argv[i + 1], nullptr);
  const auto start = std::chrono::steady_clock::now();
  const auto budget = std::chrono::duration<double>(1.0 / 60);
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
    const auto frameStart = std::chrono::steady_clock::now();
    const auto spent = std::chrono::steady_clock::now() - frameStart;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  return 0;
}
