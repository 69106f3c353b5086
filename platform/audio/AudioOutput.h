#pragma once
// Sound heard through the sound device. Closed by default: headless and test
// runs only record what starts (AudioLog) and open no device. The app opens it
// together with its window; from then on every source also plays through the
// mixer. Clip "x" is the file "x.wav" (else "x.ogg") in the sounds folder,
// decoded once, at its first use or by Preload, and kept until CloseOutput.
// Main thread only; the mixer itself runs on the device's thread.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace audio {

struct OutputOptions {
  int frequency = 44100;
  int mixChannels = 32;             // sounds heard at once; a sound that finds none free is dropped
  int bufferFrames = 1024;          // device buffer: latency against the risk of gaps
  std::filesystem::path soundsDir;  // empty: "sounds" in the content folder
};

// Starts the sound device (SDL's audio part only; the window's video is its
// own). False, with one log line, when no device opens: the game stays silent.
bool OpenOutput(const OutputOptions& options = {});
// Stops every sound, frees the decoded clips and the device.
void CloseOutput();
bool IsOutputOpen();

// Sources play on a bus: effects or music. A muted bus is silent at once and
// heard again where it is when unmuted (sounds keep running); its sounds that
// start while it is muted are not recorded, as for a muted source.
enum class Bus { Effects, Music };
void SetBusMuted(Bus bus, bool muted);
bool IsBusMuted(Bus bus);

// The application went to the background: everything heard pauses, and on
// return resumes where it was; a sound the game itself paused stays paused.
void SetOutputPaused(bool paused);
bool IsOutputPaused();

// Decodes the clip now when the output is open and it is not decoded yet.
// False without a file (logged once per clip).
bool Preload(std::string_view clip);

// What the mixer plays now: for tests and diagnostics.
struct ChannelState {
  int channel = -1;
  std::string clip;
  bool looping = false;
  bool paused = false;
  int volume = 0;           // 0..128 as the mixer applies it
  int64_t mixedFrames = 0;  // frames of it mixed so far (grows past the clip's length when it loops)
  int64_t clipFrames = 0;   // the clip's length in the device's frames
};
std::vector<ChannelState> ActiveChannels();

// The sources' side of the mixer. A channel belongs to the source (owner
// token) that started it until the mixer gives it to another sound, so a
// source never touches a channel that has moved on.
namespace output {
uint64_t NewOwner();
// The channel the clip now plays on, or -1 (closed, no file, no free channel).
int Start(uint64_t owner, std::string_view clip, bool loop, int volume);
bool Owns(uint64_t owner, int channel);  // and it still plays
void Stop(uint64_t owner, int channel);
void Pause(uint64_t owner, int channel, bool paused);
void SetVolume(uint64_t owner, int channel, int volume);
// 0..1 to the mixer's 0..128.
int MixerVolume(float volume);
}  // namespace output

}  // namespace audio
