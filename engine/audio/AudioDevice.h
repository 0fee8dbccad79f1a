#pragma once
// The process-wide output device. Without one every voice is a silent no-op, so the game runs on;
// tests open a loopback device instead and read the mix back as samples.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioDevice {
 public:
  // Opens the named output device, the system default when the name is empty. Any open device
  // is closed first. Without a device this logs one error and returns false.
  static bool Open(const std::string& deviceName = {});
  // A device that mixes only when asked to, into memory. channels is 1 or 2.
  static bool OpenLoopback(int sampleRate = 44100, int channels = 2);
  // Frees every source and buffer; voices and clips stay usable and silent until the next open.
  static void Close();

  static bool IsAvailable();
  static bool IsLoopback();
  static int SampleRate();  // 0 without a device
  static int Channels();    // of the mix; 0 without a device

  // Mixes the next frames of the loopback device: interleaved, frames * Channels() values in
  // -1..1. Empty without a loopback device.
  static std::vector<float> RenderLoopback(int frames);

  // Sources (voices) and buffers alive on the open device.
  static size_t SourceCount();
  static size_t BufferCount();

 private:
  friend class AudioClip;
  friend class AudioVoice;

  // Changes on every Close, so a name kept from an earlier device is never used again.
  static uint64_t Generation();
  static unsigned CreateSource();
  static void DeleteSource(unsigned source, uint64_t generation);
  static unsigned CreateBuffer(const int16_t* pcm, size_t samples, int channels, int frequency);
  static void DeleteBuffer(unsigned buffer, uint64_t generation);
  static void ReportNoDevice(const std::string& detail);
};

}  // namespace engine
