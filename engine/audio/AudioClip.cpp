/*
 * Turns WAV bytes or ready samples into clips, uploads them to the device on demand and reads or
 * writes them as fields. Load finds the file, FromWav checks and converts it and Create builds the
 * clip; the clip or the failure is then remembered under the lower-cased path. Clips without a
 * path use a second table, filled by Write and searched by Read, from id to weak reference. Each
 * table has its own mutex.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace zv {

namespace {

uint64_t NextClipId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Reads little-endian, as WAV stores numbers, on any machine. The top byte is widened to unsigned
// first, because a byte of 128 or more shifted by 24 does not fit an int.
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Holds strong references, so a loaded clip lives until the program's statics are destroyed. A
// path in `failed` is not tried again and logs only once.
struct ClipCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<AudioClip>> loaded;
    std::map<std::string, bool> failed;
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

struct LiveClips {
    std::mutex mutex;
    std::map<uint64_t, std::weak_ptr<AudioClip>> clips;
};

LiveClips& Alive() {
    static LiveClips live;
    return live;
}

// Longest clip we accept: ten minutes of stereo at 48 kHz.
constexpr size_t kMaxSamples = size_t{48000} * 2 * 600;

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : _name(std::move(name)),
      _channels(channels == 2 ? 2 : 1),
      _frequency(frequency > 0 ? frequency : 22050),
      _samples(std::move(samples)),
      _id(NextClipId()) {
    // Drops an unfinished last frame: 5 stereo samples become 4. `_channels` is already 1 or 2
    // here, so the remainder is defined.
    _samples.resize(_samples.size() - _samples.size() % static_cast<size_t>(_channels));
}

AudioClip::~AudioClip() {
    // Cached clips die with the statics, possibly after the device, so Alive is asked before Get.
    // The generation lets the device ignore a buffer from an earlier opening.
    if (_buffer && AudioDevice::Alive()) AudioDevice::Get().DeleteBuffer(_buffer, _bufferGeneration);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<int16_t> samples) {
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(samples));
}

int AudioClip::SampleFrames() const {
    return static_cast<int>(_samples.size() / static_cast<size_t>(_channels));
}

float AudioClip::Length() const {
    return static_cast<float>(SampleFrames()) / static_cast<float>(_frequency);
}

unsigned AudioClip::DeviceBuffer() const {
    AudioDevice& d = AudioDevice::Get();
    if (!d.IsOpen()) return 0;
    // A buffer counts only for the opening it was made in; once the device has closed and
    // reopened, the numbers differ and the samples are uploaded again. A failed upload leaves 0,
    // so the next call retries.
    if (_buffer && _bufferGeneration == d.Generation()) return _buffer;
    _buffer = d.CreateBuffer(_channels, _frequency, _samples.data(), _samples.size());
    _bufferGeneration = d.Generation();
    return _buffer;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> data, std::string name,
                                              std::string* error) {
    auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
        if (error) *error = why;
        return nullptr;
    };
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
        std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
        return fail("not a WAV file");
    }
    int channels = 0, frequency = 0, bits = 0;
    bool haveFormat = false;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t pos = 12;
    // Each chunk is a 4-byte tag, a 4-byte size and a body. Format and data may come in either
    // order, so what they hold is judged together after the loop.
    while (pos + 8 <= data.size()) {
        const uint8_t* chunk = data.data() + pos;
        const size_t size = U32(chunk + 4);
        const size_t body = pos + 8;
        const size_t available = data.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) return fail("broken format chunk");
            uint16_t format = U16(chunk + 8);
            channels = U16(chunk + 10);
            frequency = static_cast<int>(U32(chunk + 12));
            bits = U16(chunk + 22);
            if (format == 0xFFFE && size >= 40) format = U16(chunk + 8 + 24);  // extensible: its sub-format
            if (format != 1) return fail("only PCM sound is supported");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = chunk + 8;
            sampleBytes = std::min(size, available);  // a truncated file keeps what it has
        }
        if (size > available) break;
        // Bodies are padded to an even length: a chunk at 12 with size 5 puts the next one at 12 +
        // 8 + 5 + 1 = 26.
        pos = body + size + (size & 1);
    }
    if (!haveFormat) return fail("no format chunk");
    if (channels != 1 && channels != 2) return fail("only mono and stereo sound is supported");
    if (bits != 8 && bits != 16) return fail("only 8 and 16-bit sound is supported");
    if (frequency < 1000 || frequency > 192000) return fail("sample rate out of range");
    if (!samples) return fail("no sound data");
    // Counts the samples of both channels together; the division drops an odd last byte of 16-bit
    // data.
    const size_t count = sampleBytes / static_cast<size_t>(bits / 8);
    if (count > kMaxSamples) return fail("sound too long");
    std::vector<int16_t> out(count);
    if (bits == 16) {
        for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>(U16(samples + 2 * i));
    } else {
        // 8-bit WAV is unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < count; ++i)
            out[i] = static_cast<int16_t>((static_cast<int>(samples[i]) - 128) << 8);
    }
    return Create(std::move(name), channels, frequency, std::move(out));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    ClipCache& c = Cache();
    const std::string key = Lower(path);
    // Held through reading and decoding, so two threads asking for the same path do not load it
    // twice.
    std::lock_guard lock(c.mutex);
    if (auto it = c.loaded.find(key); it != c.loaded.end()) return it->second;
    if (c.failed.count(key)) return nullptr;
    std::shared_ptr<AudioClip> clip;
    if (auto file = Resources::FindFile(path, {".wav"})) {
        std::ifstream in(*file, std::ios::binary);
        const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        const size_t slash = path.find_last_of('/');
        std::string error;
        clip = FromWav(data, slash == std::string::npos ? path : path.substr(slash + 1), &error);
        if (!clip) Log::Error("Sound " + *file + " cannot be played: " + error);
    } else {
        Log::Error("Sound not found: " + path);
    }
    if (!clip) {
        c.failed[key] = true;
        return nullptr;
    }
    // Keeps the first caller's spelling. A path set here is what makes Write store text instead of
    // an id.
    clip->_path = path;
    c.loaded[key] = clip;
    return clip;
}

// A path that fails to load, or an id whose clip is gone, gives null; only JSON of another form
// throws.
void FieldTraits<std::shared_ptr<AudioClip>>::Read(std::shared_ptr<AudioClip>& v, const Json& j,
                                                   FieldContext&) {
    if (j.is_null()) {
        v = nullptr;
    } else if (j.is_string()) {
        v = AudioClip::Load(j.get<std::string>());
    } else if (j.is_object() && j.contains("clip") && j["clip"].is_number_unsigned()) {
        // A clip made at run time, named by id while it lives (copies of live objects).
        std::lock_guard lock(Alive().mutex);
        auto it = Alive().clips.find(j["clip"].get<uint64_t>());
        v = it == Alive().clips.end() ? nullptr : it->second.lock();
    } else {
        throw FieldError("expected a sound path");
    }
}

Json FieldTraits<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& v, FieldContext&) {
    if (!v) return nullptr;
    if (!v->Path().empty()) return v->Path();
    std::lock_guard lock(Alive().mutex);
    // Clears entries of dead clips so the table does not keep growing. The weak reference stored
    // next does not keep the clip alive.
    std::erase_if(Alive().clips, [](const auto& e) { return e.second.expired(); });
    Alive().clips[v->Id()] = v;
    return Json{{"clip", v->Id()}};
}

}  // namespace zv
