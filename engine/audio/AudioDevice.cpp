/*
 * Keeps one OpenAL device and context for the process, with lists of the sources and buffers made
 * on it. Open and OpenLoopback first release what was there, then build a device and its context;
 * if either step fails, no device is left. Sources and buffers are handed out as plain numbers
 * together with a generation, which Release raises, so deletions that arrive after a device has
 * gone are ignored. A loopback device produces sound only when RenderLoopback asks for it.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
// The loopback device is an extension of the desktop's OpenAL; the browser's has none, and there
// OpenLoopback says so.
#if __has_include(<AL/alext.h>)
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#define ENGINE_AUDIO_LOOPBACK 1
#endif
#include <fmt/format.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct DeviceState {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  bool floatMix = false;
  int sampleRate = 0;
  int channels = 0;
  // Starts at 1, so a holder whose generation is still 0 matches no device.
  uint64_t generation = 1;
  // Keeps repeated failures down to one log line; a successful open or a Close clears it.
  bool failureReported = false;
  std::vector<ALuint> sources;
  std::vector<ALuint> buffers;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

// On failure it also closes the device, so callers only report and return. Device and context are
// thus either both set or both null once an open has finished.
bool MakeContext(DeviceState& s, const ALCint* attributes) {
  s.context = alcCreateContext(s.device, attributes);
  if (s.context && alcMakeContextCurrent(s.context)) return true;
  if (s.context) alcDestroyContext(s.context);
  s.context = nullptr;
  alcCloseDevice(s.device);
  s.device = nullptr;
  return false;
}

// The order matters. Sources go before buffers, because OpenAL refuses to delete a buffer still
// attached to a source, and both need the context current. The context is then detached before it
// is destroyed, and the device closes last. Without a device nothing happens, so closing twice
// raises the generation once.
void Release(DeviceState& s) {
  if (!s.device) return;
  if (!s.sources.empty()) {
    alSourceStopv(static_cast<ALsizei>(s.sources.size()), s.sources.data());
    alDeleteSources(static_cast<ALsizei>(s.sources.size()), s.sources.data());
  }
  if (!s.buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(s.buffers.size()), s.buffers.data());
  s.sources.clear();
  s.buffers.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(s.context);
  alcCloseDevice(s.device);
  s.context = nullptr;
  s.device = nullptr;
  s.loopback = false;
  s.sampleRate = 0;
  s.channels = 0;
  ++s.generation;
}

void Erase(std::vector<ALuint>& names, ALuint name) {
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
}

}  // namespace

bool AudioDevice::Open(const std::string& deviceName) {
  DeviceState& s = State();
  Release(s);
  // Null asks OpenAL for the default device.
  s.device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!s.device) {
    ReportNoDevice(deviceName.empty() ? std::string() : fmt::format(" '{}'", deviceName));
    return false;
  }
  if (!MakeContext(s, nullptr)) {
    ReportNoDevice(" (no context)");
    return false;
  }
  // No rate was requested, so the one the device chose is read back.
  alcGetIntegerv(s.device, ALC_FREQUENCY, 1, &s.sampleRate);
  s.channels = 2;
  s.failureReported = false;
  return true;
}

bool AudioDevice::OpenLoopback(int sampleRate, int channels) {
  DeviceState& s = State();
  // Comes before the checks, so a refused call also leaves no device open.
  Release(s);
  if (channels != 1 && channels != 2) {
    Log::Error(fmt::format("Audio: a loopback device mixes 1 or 2 channels, not {}", channels));
    return false;
  }
#if !defined(ENGINE_AUDIO_LOOPBACK)
  (void)sampleRate;
  ReportNoDevice(" (no loopback support)");
  return false;
#else
  // The null device asks about the library itself, as no device is open yet.
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    ReportNoDevice(" (no loopback support)");
    return false;
  }
  s.device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!s.device) {
    ReportNoDevice(" (loopback)");
    return false;
  }
  const ALCint layout = channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
  // Float output is preferred; otherwise the device mixes 16-bit samples and RenderLoopback
  // converts them.
  s.floatMix = alcIsRenderFormatSupportedSOFT(s.device, sampleRate, layout, ALC_FLOAT_SOFT);
  const ALCint type = s.floatMix ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT;
  // Key and value pairs ended by a 0. HRTF is turned off so that headphone filtering does not
  // alter the mix.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, layout, ALC_FORMAT_TYPE_SOFT, type,
                               ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
  if (!MakeContext(s, attributes)) {
    ReportNoDevice(fmt::format(" (loopback at {} Hz)", sampleRate));
    return false;
  }
  s.loopback = true;
  s.sampleRate = sampleRate;
  s.channels = channels;
  s.failureReported = false;
  return true;
#endif
}

void AudioDevice::Close() {
  DeviceState& s = State();
  Release(s);
  s.failureReported = false;
}

bool AudioDevice::IsAvailable() { return State().context != nullptr; }
bool AudioDevice::IsLoopback() { return State().loopback; }
int AudioDevice::SampleRate() { return State().sampleRate; }
int AudioDevice::Channels() { return State().channels; }

std::vector<float> AudioDevice::RenderLoopback(int frames) {
  DeviceState& s = State();
  if (!s.loopback || frames <= 0) return {};
#if !defined(ENGINE_AUDIO_LOOPBACK)
  return {};
#else
  // Values, not frames: 100 stereo frames need 200. The render calls below take the frame count.
  const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(s.channels);
  std::vector<float> mix(count);
  if (s.floatMix) {
    alcRenderSamplesSOFT(s.device, mix.data(), frames);
    return mix;
  }
  std::vector<ALshort> pcm(count);
  alcRenderSamplesSOFT(s.device, pcm.data(), frames);
  // Dividing by 32768 keeps the result within -1..1: -32768 becomes exactly -1 and 32767 just
  // under 1.
  std::transform(pcm.begin(), pcm.end(), mix.begin(), [](ALshort v) { return v / 32768.0f; });
  return mix;
#endif
}

uint64_t AudioDevice::Generation() { return State().generation; }

size_t AudioDevice::SourceCount() { return State().sources.size(); }
size_t AudioDevice::BufferCount() { return State().buffers.size(); }

unsigned AudioDevice::CreateSource() {
  DeviceState& s = State();
  if (!s.context) return 0;
  // OpenAL holds an error until it is read, so an old one is cleared here; otherwise it would be
  // taken for a failure of the next call.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  // A flat game: every source sits on the listener, unattenuated.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  s.sources.push_back(source);
  return source;
}

void AudioDevice::DeleteSource(unsigned source, uint64_t generation) {
  DeviceState& s = State();
  // A new device may hand out the same numbers again. A source made in generation 1 and deleted in
  // generation 2 stops here instead of removing the new device's source of that number.
  if (source == 0 || generation != s.generation || !s.context) return;
  alSourceStop(source);
  alDeleteSources(1, &source);
  Erase(s.sources, source);
}

unsigned AudioDevice::CreateBuffer(const int16_t* pcm, size_t samples, int channels, int frequency) {
  DeviceState& s = State();
  if (!s.context) return 0;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  const ALenum format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  // The size is in bytes: 200 samples are 400 bytes.
  alBufferData(buffer, format, pcm, static_cast<ALsizei>(samples * sizeof(int16_t)), frequency);
  if (alGetError() != AL_NO_ERROR) {
    // The buffer is not in the list yet, so Release would not find it; it has to be deleted here.
    alDeleteBuffers(1, &buffer);
    Log::Error(fmt::format("Audio: the device refused a clip of {} channels at {} Hz", channels, frequency));
    return 0;
  }
  s.buffers.push_back(buffer);
  return buffer;
}

void AudioDevice::DeleteBuffer(unsigned buffer, uint64_t generation) {
  DeviceState& s = State();
  if (buffer == 0 || generation != s.generation || !s.context) return;
  alDeleteBuffers(1, &buffer);
  Erase(s.buffers, buffer);
}

void AudioDevice::ReportNoDevice(const std::string& detail) {
  DeviceState& s = State();
  if (s.failureReported) return;
  s.failureReported = true;
  Log::Error(fmt::format("Audio: no output device{}; the game runs silent", detail));
}

}  // namespace engine
