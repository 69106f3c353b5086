#pragma once
// Owns the live models of all owned dinos and decides which one is active.
// It builds each dino's model and simulation and wires them: the model raises
// what concerns more than itself (an egg to unlock, a hatch to count), and the
// list, which knows every dino, answers.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Manager.h"
#include "foundation/records/DinoData.h"
#include "pet/model/ActiveDino.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Dedu;
class DinoIdle;

class DinoManager : public Manager<DinoManager> {
 public:
  int _activeDinoID = -1;
  // The one shared facade object.
  std::shared_ptr<ActiveDino> activeDino = std::make_shared<ActiveDino>();
  static inline engine::Event<> onActiveDinoChanged;
  bool flag_resume_idle_after_application_pause = false;
  bool DebugDinos = true;

  // Start-up step of the dinos (after the inventory): builds the models.
  void Init() override;
  // Start-up step of the active dino.
  void InitActiveHero();
  void ChangeActiveHero(int dinoID);

  int activeDinoID() const { return _activeDinoID; }
  // A new list of all models, in save-record order.
  std::vector<Dedu*> dinoList() const;
  Dedu* GetDino(int dinoID) const;
  std::string GetDinoName(int dinoID) const;
  DinoData* GetDinoData(int dinoID) const;
  bool DinoExists(int dinoID) const;
  static bool IsAnyDinoAdult();

  // The dino the start chooses for a stored selection: the stored one when it
  // exists, else the first hatched dino, else the first egg; -1 with no dinos.
  int StartDinoID(int stored) const;

  void OnAwake() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  static constexpr const char* kResumeAfterClock = "ResumeAfterClockAdvanced";
  // How long after a resume a late time reading is waited for, and how far
  // past the frames' own time it must move the clock to count.
  static constexpr double kFollowClockSeconds = 15.0;
  static constexpr double kClockJumpSeconds = 2.0;
  void Wire(Dedu& model, DinoIdle& simulation);
  // One remaining egg, chosen at random, may hatch; none left: nothing.
  void UnlockRandomEgg();
  // The dinos other than this one that are no longer eggs.
  int HatchedBefore(const Dedu& dino) const;
  void ResumeAllIdle();
  engine::Routine ResumeAfterClockAdvanced();

  std::vector<int> order_;
  std::map<int, engine::Ref<Dedu>> _dinos;
};
