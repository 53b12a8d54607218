#pragma once
// How a curve continues before its first key and after its last, and how a clip plays
// past its end. The numbers are the ones stored data uses.

namespace zv {

enum class WrapMode {
    Default = 0,  // a clip: as Once; a curve: as ClampForever
    Once = 1,     // a clip stops at its end and rewinds to its start
    Clamp = 1,
    Loop = 2,          // starts again from the beginning
    PingPong = 4,      // runs back and forth
    ClampForever = 8,  // holds the value at the end (a clip keeps playing its last frame)
};

inline bool IsValidWrapMode(int v) {
    return v == 0 || v == 1 || v == 2 || v == 4 || v == 8;
}

}  // namespace zv
