// make_sounds [folder]: synthesises every sound clip of the game into the folder
// (resources/Sounds by default), as 16-bit mono WAV files at 22050 Hz.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/sounds/Recipes.h"
#include "tools/sounds/WavFile.h"

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "resources/Sounds";
    // With an error code the call reports failure here instead of throwing; a folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "make_sounds: cannot make the folder %s: %s\n", folder.c_str(),
                     ec.message().c_str());
        return 1;
    }
    size_t bytes = 0;
    int failed = 0;
    for (const auto* list : {&sounds::EffectRecipes(), &sounds::MusicRecipes()}) {
        for (const sounds::Recipe& r : *list) {
            const sounds::Buffer b = r.make();
            const std::string file = folder + "/" + r.name + ".wav";
            // A failed clip is reported and counted, but the others are still made; the exit code
            // then tells the caller.
            if (!sounds::WriteWav(file, b)) {
                std::fprintf(stderr, "make_sounds: cannot write %s\n", file.c_str());
                ++failed;
                continue;
            }
            // Header plus two bytes a sample, matching WriteWav: 165375 samples make 330794 bytes.
            // Failed clips are left out of the total.
            bytes += 44 + b.size() * 2;
            std::printf("%-14s %6.2f s\n", r.name.c_str(), static_cast<double>(b.size()) / sounds::kRate);
        }
    }
    std::printf("%zu KB in all\n", bytes / 1024);
    return failed == 0 ? 0 : 1;
}
