#pragma once
// A sound in memory: 16-bit samples, mono or stereo, at their own rate. Loaded from WAV
// files (PCM, 8 or 16 bits, mono or stereo) by resource path.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace zv {

class AudioClip {
  public:
    // `samples` interleaved by channel.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<int16_t> samples);
    // From the bytes of a WAV file; nullptr with `error` set when it is not one we can play.
    static std::shared_ptr<AudioClip> FromWav(std::span<const uint8_t> data, std::string name,
                                              std::string* error = nullptr);
    // By resource path ("Sounds/Hit1"), cached by path without case; nullptr (and a log line)
    // when missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Sample frames (one sample per channel each).
    int SampleFrames() const;
    // Seconds at pitch 1.
    float Length() const;
    const std::vector<int16_t>& Samples() const { return _samples; }
    uint64_t Id() const { return _id; }

    AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The device's copy (0 without a device); made on first use.
    unsigned DeviceBuffer() const;

  private:
    std::string _name, _path;
    int _channels, _frequency;
    std::vector<int16_t> _samples;
    uint64_t _id;
    mutable unsigned _buffer = 0;
    mutable unsigned _bufferGeneration = 0;
};

// In templates a clip is a resource path.
template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
    static void Read(std::shared_ptr<AudioClip>& v, const Json& j, FieldContext&);
    static Json Write(const std::shared_ptr<AudioClip>& v, FieldContext&);
};

}  // namespace zv
