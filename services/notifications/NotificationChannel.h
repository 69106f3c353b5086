#pragma once
// A channel a notification is posted on, as the system lists it in the
// game's notification settings.
#include <optional>
#include <string>

namespace ZNT::Notifications::Internal {

// The Android channel importance scale.
enum class ChannelImportance : int { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

class NotificationChannel {
 public:
  std::string Id;
  ChannelImportance Importance = ChannelImportance::Default;
  std::string DisplayName;
  std::string Description;
  bool SoundEnabled = false;
  std::optional<std::string> CustomSoundName;  // none: the system sound
  bool VibrationEnabled = false;

  // The system plays no sound on a channel of low importance, whatever its
  // sound setting says.
  bool DoesImportanceAllowSounds() const { return Importance > ChannelImportance::Low; }
};

}  // namespace ZNT::Notifications::Internal
