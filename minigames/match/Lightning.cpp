/*
 * Draws a short-lived bolt: SetLight stores the two ends, starts the endless Flicker routine and
 * schedules the object's destruction, which is what ends the flicker.
 */
#include "minigames/match/Lightning.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PerlinNoise.h"
#include "platform/engine/Random.h"

namespace Minigame_Match::Scripts::Effects {

void Lightning::SetLight(glm::vec2 position1, glm::vec2 position2) {
  pos1 = position1;
  pos2 = position2;
  if (!line) line = GetComponent<scene3d::SimpleLineRenderer>();
  StartRoutine(Flicker());
  engine::SceneObject* self = &gameObject();
  Invoke("Lightning.Destroy", 0.5f, [self] { engine::Destroy(self); });
}

engine::Routine Lightning::Flicker() {
  while (true) {
    co_await engine::EndOfFrame{};
    std::vector<glm::vec2> points(10);
    std::vector<glm::vec3> linePoints(10);
    for (int i = 0; i < 10; ++i) {
      // Points are spaced by tenths of the way: from (0, 0) to (10, 0), point 3 lies at x = 3. The
      // noise then moves y alone, up or down by a random factor between -1 and 1.
      points[i] = pos1 + (pos2 - pos1) * (static_cast<float>(i) / 10.0f);
      if (perlin)
        points[i].y += engine::PerlinNoise(engine::Random::Range(0.0f, 10.0f), engine::Random::Range(0.0f, 10.0f)) *
                       engine::Random::Range(-1.0f, 1.0f);
      linePoints[i] = glm::vec3(points[i], 0);
    }
    posList = points;
    if (line) {
      line->SetPositionCount(10);
      line->SetPositions(linePoints);
    }
  }
}

}  // namespace Minigame_Match::Scripts::Effects
