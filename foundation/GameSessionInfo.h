#pragma once
// Session counters the app rater reads. Only the session number is saved
// (in the account record); the others start at 0 in every process.
class GameSessionInfo {
 public:
  static int sessionNumber();
  // One more session; called once per launch.
  static void AddSession();

  static inline int totalGameCount = 0;
  static inline int gameBalance = 0;
  static inline int wonInARow = 0;

  static void ResetSession() {
    totalGameCount = 0;
    gameBalance = 0;
    wonInARow = 0;
  }
};
