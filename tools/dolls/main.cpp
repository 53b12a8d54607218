// make_dolls [resources folder]: writes every character template of the catalogue (keeping
// the price each has) and its icon, the start poses without a vehicle and the physics test
// level.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/dolls/Characters.h"
#include "tools/dolls/DollTemplate.h"
#include "tools/dolls/Poses.h"
#include "tools/dolls/TestLevel.h"

namespace {

namespace fs = std::filesystem;

// The price the catalogue gives the character now (a first run reads the bare price entries).
int ExistingPrice(const fs::path& file, int fallback) {
    // A missing file, broken JSON and components without a whole-number _price all end in the
    // fallback.
    std::ifstream in(file);
    if (!in) return fallback;
    // The false turns parse exceptions off, so bad text comes back as a discarded value, which the
    // next line tests.
    const nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
    if (tree.is_discarded() || !tree.contains("components")) return fallback;
    for (const auto& c : tree["components"]) {
        if (c.contains("_price") && c["_price"].is_number_integer()) return c["_price"].get<int>();
    }
    return fallback;
}

bool Write(const fs::path& file, const nlohmann::ordered_json& json) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // The text goes to a neighbour of the target and is renamed over it only after the checks
    // below, so a write that fails there leaves the old template, and the price in it, untouched.
    const fs::path temp = file.string() + ".tmp";
    {
        // The inner scope closes the stream, which flushes it, before the file is renamed.
        std::ofstream out(temp);
        if (!out) return false;
        out << json.dump(1) << "\n";
        if (!out) return false;
    }
    fs::rename(temp, file, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root = argc > 1 ? argv[1] : "resources";
    int failed = 0;
    for (const dolls::Look& look : dolls::Looks()) {
        const fs::path file = root / "DollsNew" / (look.name + ".json");
        // Read before Write replaces this same file, or the price would be lost; a new character
        // gets 1000.
        const int price = ExistingPrice(file, 1000);
        const dolls::Skeleton skeleton = dolls::MakeSkeleton(look.variant, look.heavy);
        if (!Write(file, dolls::MakeDollTemplate(look, skeleton, price))) {
            std::fprintf(stderr, "make_dolls: cannot write %s\n", file.c_str());
            ++failed;
            // A template that fails also skips its icon; the run goes on with the next look and
            // the exit code reports the failure.
            continue;
        }
        if (!Write(root / "DollIconsNew" / (look.name + ".json"), dolls::MakeDollIcon(look, skeleton))) {
            std::fprintf(stderr, "make_dolls: cannot write the icon of %s\n", look.name.c_str());
            ++failed;
        }
        std::printf("%-16s variant %d  price %7d  mass %.2f\n", look.name.c_str(), look.variant, price,
                    static_cast<double>(skeleton.TotalMass()));
    }
    const dolls::Skeleton standard = dolls::MakeSkeleton(0);
    for (const dolls::PoseFile& pose : dolls::MakeNoVehiclePoses(standard)) {
        const fs::path file = root / "Poses" / "NoVehicle" / (pose.name + ".json");
        if (!Write(file, pose.json)) ++failed;
    }
    if (!Write(root / "TestLevels" / "Slope.json", dolls::MakeSlopeLevel())) ++failed;
    return failed == 0 ? 0 : 1;
}
