/*
 * Plays decoded clips on SDL_mixer channels and keeps, per channel, a record of who started the
 * sound. All state sits in one static object reached through O(). OpenOutput must succeed before
 * anything plays; Start then decodes the clip, takes a free channel and fills its slot, and later
 * calls check owner and channel against that slot before they touch the mixer. The application's
 * pause and a source's own pause are kept apart, so ending one does not undo the other. Bus mutes
 * and the owner counter outlast CloseOutput.
 */
#include "platform/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <set>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

namespace audio {

namespace {

// The record for the mixer channel of the same index. It stays filled after a sound ends by
// itself, until Stop clears it or Start overwrites it.
struct Slot {
  uint64_t owner = 0;  // 0: nobody's
  std::string clip;
  bool loop = false;
  bool gamePaused = false;  // paused by its source, not by the application
  int volume = -1;
  int64_t clipFrames = 0;
};

// The chunk belongs to the clips map and is freed in CloseOutput.
struct Clip {
  Mix_Chunk* chunk = nullptr;
  int64_t frames = 0;
};

struct Out {
  bool open = false;
  bool appPaused = false;
  bool busMuted[2] = {false, false};
  std::filesystem::path dir;
  // 16-bit stereo takes 2 * 2 = 4 bytes; OpenOutput replaces this with what the device really
  // uses.
  int bytesPerFrame = 4;
  int frequency = 44100;
  std::map<std::string, Clip, std::less<>> clips;
  std::set<std::string, std::less<>> missing;  // reported once each
  std::vector<Slot> slots;
  // Written on the device's thread while it mixes, read here.
  std::unique_ptr<std::atomic<int64_t>[]> mixed;
  // Starts at 1 because owner 0 marks a slot as nobody's.
  uint64_t nextOwner = 1;
};
Out& O() {
  static Out o;
  return o;
}

// Counts what the mixer takes from a channel; the bytes pass unchanged.
void SDLCALL CountMixed(int, void*, int len, void* counter) {
  // A block of 4096 bytes at 4 bytes per frame adds 1024. Relaxed order is enough, as no other
  // data is published through the counter.
  static_cast<std::atomic<int64_t>*>(counter)->fetch_add(len / O().bytesPerFrame, std::memory_order_relaxed);
}

// Clip ids come from content: only plain file names, nothing that leaves the folder.
bool PlainName(std::string_view clip) {
  // Refusing a leading dot rules out "..", and the character list below has no slash or backslash,
  // so a clip id cannot name another folder.
  if (clip.empty() || clip.front() == '.') return false;
  return std::all_of(clip.begin(), clip.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

// The set also serves as a memory of failures: Decoded gives up at once on a clip listed here,
// without looking at the disk again until CloseOutput clears it.
void ReportOnce(std::string_view clip, std::string_view why) {
  Out& o = O();
  if (o.missing.contains(clip)) return;
  o.missing.emplace(clip);
  engine::Log::Warning(fmt::format("Sound clip \"{}\" {}; it plays nothing", clip, why));
}

// Returns a pointer into the map. Map nodes do not move when others are added, so it stays good
// until CloseOutput. Null means the clip cannot play.
const Clip* Decoded(std::string_view clip) {
  Out& o = O();
  if (auto it = o.clips.find(clip); it != o.clips.end()) return &it->second;
  if (o.missing.contains(clip)) return nullptr;
  if (!PlainName(clip)) {
    ReportOnce(clip, "is not a plain file name");
    return nullptr;
  }
  std::filesystem::path file;
  for (const char* ext : {".wav", ".ogg"}) {
    std::filesystem::path p = o.dir / (std::string(clip) + ext);
    // The error code overload keeps a file system error from throwing; such a path just counts as
    // no file.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) {
      file = std::move(p);
      break;
    }
  }
  if (file.empty()) {
    ReportOnce(clip, "has no file");
    return nullptr;
  }
  // The file is closed here: the mixer's loader leaks it when it gives up on one.
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!chunk) {
    ReportOnce(clip, fmt::format("cannot be read ({})", Mix_GetError()));
    return nullptr;
  }
  // The loader has already converted the samples to the device's format, so alen counts device
  // bytes: 176400 bytes at 4 per frame are 44100 frames, one second at 44100 Hz.
  Clip c{chunk, static_cast<int64_t>(chunk->alen) / o.bytesPerFrame};
  // The sources time themselves by the clip's true length from now on.
  AudioClips::Register(std::string(clip), static_cast<float>(c.frames) / static_cast<float>(o.frequency));
  return &o.clips.emplace(std::string(clip), c).first->second;
}

// Tells only that the slot still carries this owner, not that the sound still runs; Owns adds
// that. The range check must come before the slot is read, since callers pass -1 for no channel.
bool Valid(uint64_t owner, int channel) {
  Out& o = O();
  return o.open && owner != 0 && channel >= 0 && channel < static_cast<int>(o.slots.size()) &&
         o.slots[channel].owner == owner;
}

}  // namespace

// Calling it while open changes nothing and ignores the new options. A failure undoes the steps
// already taken, so a later call can try again.
bool OpenOutput(const OutputOptions& options) {
  Out& o = O();
  if (o.open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    engine::Log::Warning(fmt::format("Sound output unavailable: {}", SDL_GetError()));
    return false;
  }
  Mix_Init(MIX_INIT_OGG);  // without it only WAV files play
  if (Mix_OpenAudioDevice(options.frequency, AUDIO_S16SYS, 2, options.bufferFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) < 0) {
    engine::Log::Warning(fmt::format("Sound output unavailable: {}", Mix_GetError()));
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The flags above let the device choose another rate or channel count, so the real values are
  // asked for. Frame sizes and clip lengths depend on them.
  int freq = options.frequency, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&freq, &format, &channels);
  o.frequency = freq;
  o.bytesPerFrame = std::max(1, SDL_AUDIO_BITSIZE(format) / 8 * channels);
  // At least one, since asking the mixer for zero channels would free them all. The count it
  // returns sizes both per-channel arrays.
  int n = Mix_AllocateChannels(std::max(1, options.mixChannels));
  o.slots.assign(n, Slot{});
  o.mixed = std::make_unique<std::atomic<int64_t>[]>(n);
  o.dir = options.soundsDir.empty() ? storage::Resources::Root() / "sounds" : options.soundsDir;
  o.open = true;
  o.appPaused = false;
  return true;
}

// The order matters: sounds halt before their chunks are freed, and the counters go only after the
// device is closed, because its thread writes to them while it mixes.
void CloseOutput() {
  Out& o = O();
  if (!o.open) return;
  Mix_HaltChannel(-1);
  for (auto& [id, c] : o.clips) Mix_FreeChunk(c.chunk);
  o.clips.clear();
  o.missing.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  o.slots.clear();
  o.mixed.reset();
  o.open = false;
  o.appPaused = false;
}

bool IsOutputOpen() { return O().open; }

// Only sets a flag. Sources read it when they work out their volume, so a sound already playing
// follows at its source's next Update.
void SetBusMuted(Bus bus, bool muted) { O().busMuted[static_cast<int>(bus)] = muted; }
bool IsBusMuted(Bus bus) { return O().busMuted[static_cast<int>(bus)]; }

void SetOutputPaused(bool paused) {
  Out& o = O();
  if (!o.open || o.appPaused == paused) return;
  o.appPaused = paused;
  if (paused) {
    Mix_Pause(-1);
    return;
  }
  // Resumes channel by channel rather than all at once, to leave out those whose source paused
  // them.
  for (int ch = 0; ch < static_cast<int>(o.slots.size()); ++ch)
    if (!o.slots[ch].gamePaused) Mix_Resume(ch);
}

bool IsOutputPaused() { return O().appPaused; }

bool Preload(std::string_view clip) { return O().open && Decoded(clip) != nullptr; }

std::vector<ChannelState> ActiveChannels() {
  Out& o = O();
  std::vector<ChannelState> out;
  if (!o.open) return out;
  for (int ch = 0; ch < static_cast<int>(o.slots.size()); ++ch) {
    // A paused channel still counts as playing to the mixer, so it is listed too, with its paused
    // flag set.
    if (!Mix_Playing(ch)) continue;
    const Slot& s = o.slots[ch];
    out.push_back({ch, s.clip, s.loop, Mix_Paused(ch) != 0, Mix_Volume(ch, -1),
                   o.mixed[ch].load(std::memory_order_relaxed), s.clipFrames});
  }
  return out;
}

namespace output {

uint64_t NewOwner() { return O().nextOwner++; }

int Start(uint64_t owner, std::string_view clip, bool loop, int volume) {
  Out& o = O();
  if (!o.open || owner == 0) return -1;
  const Clip* c = Decoded(clip);
  if (!c) return -1;
  // Takes any free channel; with none free the new sound is dropped and nothing playing is cut
  // off.
  int ch = Mix_GroupAvailable(-1);
  if (ch < 0 || ch >= static_cast<int>(o.slots.size())) return -1;
  // A free channel has no effects left (the mixer drops them when a sound
  // ends), so the counter goes on before the sound starts and misses nothing.
  o.mixed[ch].store(0, std::memory_order_relaxed);
  Mix_RegisterEffect(ch, CountMixed, nullptr, &o.mixed[ch]);
  Mix_Volume(ch, volume);
  // The mixer's loop count is the number of repeats: -1 repeats without end, 0 plays once.
  if (Mix_PlayChannel(ch, c->chunk, loop ? -1 : 0) < 0) {
    Mix_UnregisterAllEffects(ch);
    return -1;
  }
  // A sound started in the background waits. Its gamePaused stays false, so SetOutputPaused(false)
  // sets it going.
  if (o.appPaused) Mix_Pause(ch);
  // From here the channel's former owner fails the Valid check and can no longer reach it.
  o.slots[ch] = Slot{owner, std::string(clip), loop, false, volume, c->frames};
  return ch;
}

bool Owns(uint64_t owner, int channel) { return Valid(owner, channel) && Mix_Playing(channel); }

void Stop(uint64_t owner, int channel) {
  if (!Valid(owner, channel)) return;
  Mix_HaltChannel(channel);
  O().slots[channel] = Slot{};
}

void Pause(uint64_t owner, int channel, bool paused) {
  if (!Owns(owner, channel)) return;
  Slot& s = O().slots[channel];
  // Noted even while the application is paused: an UnPause then only clears the flag, and the
  // sound resumes when the application returns.
  s.gamePaused = paused;
  if (paused)
    Mix_Pause(channel);
  else if (!O().appPaused)
    Mix_Resume(channel);
}

void SetVolume(uint64_t owner, int channel, int volume) {
  if (!Valid(owner, channel)) return;
  Slot& s = O().slots[channel];
  // Sources call this every frame they update, so an unchanged volume does not go to the mixer.
  if (s.volume == volume) return;
  s.volume = volume;
  Mix_Volume(channel, volume);
}

// Adding 0.5 rounds to the nearest step: 0.7 * 128 = 89.6 becomes 90.
int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace output

}  // namespace audio
