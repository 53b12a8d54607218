#pragma once
// The sound card, opened once for the process through OpenAL. When none opens (no device,
// a server without sound) the game goes on silently: sources still keep their play state.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv {

class AudioDevice {
  public:
    // Opens the device on first use.
    static AudioDevice& Get();
    // False once the process has shut the device down (static destruction).
    static bool Alive();
    bool IsOpen() const { return _context != nullptr; }
    // Changes whenever the device is closed or opened; handles of an older generation are void.
    unsigned Generation() const { return _generation; }

    // Silences the process: closes the device and keeps it closed until called with false.
    void SetSilent(bool silent);
    bool Silent() const { return _silent; }

    // A playing voice on the device; 0 when there is no device or no free voice.
    unsigned AcquireSource();
    void ReleaseSource(unsigned source, unsigned generation);
    unsigned CreateBuffer(int channels, int frequency, const int16_t* samples, size_t count);
    void DeleteBuffer(unsigned buffer, unsigned generation);
    void SetListenerGain(float gain);

    // The highest pitch handed to the device; the play state follows any pitch.
    static constexpr float kMaxDevicePitch = 100.0f;

    ~AudioDevice();

  private:
    AudioDevice();
    void Open();
    void Close();
    void* _device = nullptr;
    void* _context = nullptr;
    unsigned _generation = 1;
    bool _silent = false;
    bool _reported = false;
    std::vector<unsigned> _free;
    size_t _sourceCount = 0;
};

}  // namespace zv
