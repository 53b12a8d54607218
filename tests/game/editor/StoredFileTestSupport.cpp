/*
 * Gives tests a temporary data folder, raw file access, a generated PNG and child processes with a
 * capped file size. The folder object swaps the process-wide data path while it lives and puts the
 * old one back at its end, so nested ones must end in reverse order. Reading a stored graph goes
 * through the plain byte reader.
 */
#include "tests/game/editor/StoredFileTestSupport.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/serial/Reader.h"
#include "engine/storage/DataFolder.h"

namespace zorvane::test {

TempDataFolder::TempDataFolder() : _previous(zv::DataFolder::Path()) {
    char tmpl[] = "/tmp/zv-stored-XXXXXX";
    _path = mkdtemp(tmpl);
    zv::DataFolder::Set(_path);
}

TempDataFolder::~TempDataFolder() {
    zv::DataFolder::Set(_previous);
    // The error code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

std::vector<uint8_t> ThumbnailPng() {
    const int w = 480, h = 360;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = static_cast<uint8_t>((x ^ y) & 0xFF);
        }
    }
    std::vector<uint8_t> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            const auto* bytes = static_cast<const uint8_t*>(data);
            // The writer may hand over the data in pieces, so each one is appended in order.
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, w, h, 3, pixels.data(), w * 3);
    return png;
}

int RunWithFileSizeLimit(size_t maxFileBytes, int (*body)()) {
    const pid_t pid = fork();
    if (pid == 0) {
        // By default this signal kills the process. Ignored, a write past the limit fails with an
        // error that body can observe.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim {
            maxFileBytes, maxFileBytes
        };
        setrlimit(RLIMIT_FSIZE, &lim);
        zv::Log::SetEchoToStderr(false);
        // Leaves without running exit handlers or flushing stdio buffers inherited from the
        // parent.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by signal 11 gives 111, so body should return codes below 100 to stay
    // distinguishable.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

zv::serial::Graph ReadRaw(const std::string& path) {
    return zv::serial::Reader::Read(ReadBytes(path), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace zorvane::test
