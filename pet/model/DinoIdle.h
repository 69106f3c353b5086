#pragma once
// The need simulation of one dino: timed drops of each need, automatic care
// every minute, the catch-up of whole intervals when the simulation starts or
// resumes, and the minigame drain once per real second.
#include <optional>

#include "foundation/time/DateTime.h"
#include "foundation/time/TimerData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

struct stat_dropoff_tsv;
struct auto_regen_tsv;
struct DinoData;
class Dedu;

class DinoIdle : public engine::Component {
 public:
  // Binds the model and the decay row, then ResumeIdle.
  void Init();
  // Catch-up and rescheduling. Before the game clock has its first reading
  // nothing is counted or stamped: the catch-up runs once the reading is there.
  void ResumeIdle();

  void RestartEnergyDrop();
  void RestartStarvationDrop();
  void RestartHygieneDrop();
  void RestartMoodDrop();
  void StopMoodDrop();
  void RestartAutoRegen();

  void StartMinigameIdle();
  void StopMinigameIdle();
  // Cancels every scheduled call and stops every routine of the component.
  void StopIdle();

  DinoData& _dinoData() const;
  // The auto-care row in force: list position 1 while auto-care is on, else 0.
  const auto_regen_tsv* autoRegenTSV() const;
  int autoRegenPosition() const { return _autoRegenPosition; }
  bool flag_minigame_idle_active = false;
  // Whether a catch-up waits for the game clock's first reading.
  bool IsWaitingForClock() const;

  // Scheduled calls.
  void OnEnergyDrop();
  void OnStarvationDrop();
  void OnHygieneDrop();
  void OnMoodDrop();
  void AutoRegen();

  // One need's columns, record fields and scheduled call.
  struct NeedSlot;

 private:
  void SelectAutoRegenRow();
  void CatchUpNeed(const NeedSlot& slot, DateTime now);
  void RestartDrop(const NeedSlot& slot);
  void OnDrop(const NeedSlot& slot);
  std::optional<DateTime> TimedStepNow();
  void Schedule(const NeedSlot& slot, double seconds);
  void ScheduleAutoRegen(double seconds);
  // One auto-care gain for each need below the cap, up to the cap.
  void AutoCare(float gain);
  engine::Routine WaitForClock();
  engine::Routine OnMinigameIdle();

  const stat_dropoff_tsv& dropTSV() const;
  float autoRegenCap() const;
  float autoRegenPerMinute() const;

  engine::Ref<Dedu> _dino;
  int _autoRegenPosition = 0;
  bool waitingForClock_ = false;
};
