/*
 * Loads whole files as bytes, by resource path or by disk path, and replaces files on disk in one
 * step. A resource path is first resolved to a disk file and then read like any other, so both
 * routes report failure as an empty optional, while an empty file gives an empty vector.
 */
#include "engine/render/AssetFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/resources/Resources.h"

namespace zv {

std::optional<std::vector<uint8_t>> AssetFiles::Read(const std::string& path,
                                                     const std::vector<std::string>& extensions,
                                                     std::string* found) {
    auto file = Resources::FindFile(path, extensions);
    if (!file) return std::nullopt;
    if (found) {
        // Cuts the root and one separator: with root "assets", "assets/ui/a.png" becomes
        // "ui/a.png".
        const std::string& root = Resources::Root();
        *found = file->size() > root.size() + 1 ? file->substr(root.size() + 1) : *file;
    }
    return ReadFile(*file);
}

std::optional<std::vector<uint8_t>> AssetFiles::ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

bool AssetFiles::WriteFileAtomically(const std::string& file, const std::vector<uint8_t>& data) {
    const std::string tmp = file + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < data.size()) {
        // A write may take fewer bytes than asked, so the next one resumes at `done`.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    // The rename comes last, after the sync, so a failure up to here leaves the old file
    // untouched.
    if (::close(fd) != 0 || !synced || std::rename(tmp.c_str(), file.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::string AssetFiles::Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, hence the unsigned cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Starts at 1, so 0 marks a material that was given no id.
uint64_t NextAssetId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace zv
