// Object-graph files: reader throughput on a large replay-shaped graph, and the read and
// write of a custom level of 1,000 items and of a replay of 20,000 keys, in memory (graph
// and bytes) and through their files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"
#include "engine/storage/DataFolder.h"
#include "game/data/CustomLevelsManager.h"
#include "game/data/StoredGraph.h"
#include "game/replay/ReplayManager.h"

namespace {

using namespace zorvane;
using namespace zv;

// Every curve of the made-up replay names this one component type.
const serial::TypeReference kTransform{"Transform",
                                       "ZvEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};

// The content follows from the arguments alone, so each run of a benchmark gets the same graph. It
// holds curves * keysPerCurve keys, and as many events as curves.
Replay MakeReplay(int curves, int keysPerCurve) {
    Replay replay;
    for (int c = 0; c < curves; ++c) {
        // Paths repeat after 40 curves and the property goes by the parity of c: curve 41 has the
        // path and property of curve 1.
        ReplayCurve curve("Doll/Body/Part " + std::to_string(c % 40), kTransform,
                          c % 2 ? "localPosition.x" : "localEulerAngles.z", nullptr);
        curve.Keys.reserve(keysPerCurve);
        // Keys lie 1/15 s apart, so 2,500 of them end at 2499 / 15 = 166.6 s. Values wrap at 997
        // and stay within 0 to 9.96; curve 0 is flat at zero.
        for (int k = 0; k < keysPerCurve; ++k)
            curve.Keys.emplace_back(static_cast<float>(k) / 15.0f, static_cast<float>(k * c % 997) * 0.01f);
        replay.Curves().push_back(std::move(curve));
    }
    for (int e = 0; e < curves; ++e)
        replay.Events().emplace_back(static_cast<float>(e) * 0.1f, "Doll/Body/Head", "ShowDamage",
                                     std::string("12.5_1;2;0"));
    return replay;
}

CustomLevel MakeLevel(int items) {
    CustomLevel level("Bench level");
    std::vector<PlacedLevelItem> placed;
    for (int i = 0; i < items; ++i) {
        const float f = static_cast<float>(i);
        // Every third item from 0 on is a "Saw", which makes 334 of them and 666 ramps in 1,000
        // items.
        placed.push_back(
            {i % 3 ? "Ramp" : "Saw", {f, f * 0.5f, 0}, {0, 0, f}, {1, 1, 1}, i % 5, i % 2 == 0, false});
    }
    level.FillLevelItems(placed, false);
    // The name is handed back unchanged, so this call is here for the bytes.
    level.Update(level.Name(), std::vector<uint8_t>(150000, 0x5A));  // about a thumbnail's size
    return level;
}

// Takes any record whose ToGraph fills a graph and returns a handle to its node. That node has to
// become the root before the write. The graph is new in each call, so a loop around this times the
// building of the graph as well as the writing.
template <class T>
std::string Bytes(const T& record) {
    serial::Graph g;
    g.root = record.ToGraph(g).Node();
    return serial::Writer::Write(g);
}

// The bytes are made once, before the loop, so only the parsing into a graph is timed; nothing is
// decoded into a Replay.
void BM_ReaderThroughputReplayGraph(benchmark::State& state) {
    // 400 curves of 2,500 keys: a run of nearly three minutes of a busy scene.
    const std::string bytes = Bytes(MakeReplay(400, 2500));
    serial::ReadOptions options;
    // Only the address is kept here, so the set of types has to outlive the reads.
    options.allowed = &ReplayManager::ReplayTypes();
    options.rootType = std::string(Replay::kStoredName);
    options.rootLibrary = std::string(kGameLibrary);
    // The graph is otherwise unused; DoNotOptimize keeps the compiler from dropping the work.
    for (auto _ : state) benchmark::DoNotOptimize(serial::Reader::Read(bytes, options));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_ReaderThroughputReplayGraph)->Unit(benchmark::kMillisecond);

// Times the same million keys as the reader's run, but goes on to build the Replay, so the
// difference between the two is roughly the cost of decoding.
void BM_ReadAndDecodeReplayGraph(benchmark::State& state) {
    const std::string bytes = Bytes(MakeReplay(400, 2500));
    serial::ReadOptions options;
    options.allowed = &ReplayManager::ReplayTypes();
    for (auto _ : state) {
        const serial::Graph g = serial::Reader::Read(bytes, options);
        // The budget is worked out from the size of the input, and each pass starts with a new
        // decoder. The graph is declared first and so is destroyed after the decoder made from it.
        serial::Decoder d(g, serial::Decoder::BudgetFor(bytes.size()));
        benchmark::DoNotOptimize(Replay::FromGraph(d, d.Root()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadAndDecodeReplayGraph)->Unit(benchmark::kMillisecond);

void BM_WriteCustomLevel1000(benchmark::State& state) {
    const CustomLevel level = MakeLevel(1000);
    for (auto _ : state) benchmark::DoNotOptimize(Bytes(level));
}
BENCHMARK(BM_WriteCustomLevel1000)->Unit(benchmark::kMicrosecond);

void BM_ReadCustomLevel1000(benchmark::State& state) {
    const std::string bytes = Bytes(MakeLevel(1000));
    serial::ReadOptions options;
    options.allowed = &CustomLevelsManager::AllowedTypes();
    options.rootType = std::string(CustomLevel::kStoredName);
    options.rootLibrary = std::string(kGameLibrary);
    for (auto _ : state) {
        const serial::Graph g = serial::Reader::Read(bytes, options);
        serial::Decoder d(g, serial::Decoder::BudgetFor(bytes.size()));
        benchmark::DoNotOptimize(CustomLevel::FromGraph(d, d.Root()));
    }
}
BENCHMARK(BM_ReadCustomLevel1000)->Unit(benchmark::kMicrosecond);

// 20 curves of 1,000 keys give the 20,000; with fewer than 40 curves no path repeats.
void BM_WriteReplay20000Keys(benchmark::State& state) {
    const Replay replay = MakeReplay(20, 1000);
    for (auto _ : state) benchmark::DoNotOptimize(Bytes(replay));
}
BENCHMARK(BM_WriteReplay20000Keys)->Unit(benchmark::kMicrosecond);

void BM_ReadReplay20000Keys(benchmark::State& state) {
    const std::string bytes = Bytes(MakeReplay(20, 1000));
    serial::ReadOptions options;
    options.allowed = &ReplayManager::ReplayTypes();
    options.rootType = std::string(Replay::kStoredName);
    options.rootLibrary = std::string(kGameLibrary);
    for (auto _ : state) {
        const serial::Graph g = serial::Reader::Read(bytes, options);
        serial::Decoder d(g, serial::Decoder::BudgetFor(bytes.size()));
        benchmark::DoNotOptimize(Replay::FromGraph(d, d.Root()));
    }
}
BENCHMARK(BM_ReadReplay20000Keys)->Unit(benchmark::kMicrosecond);

// Through the files, with the atomic write's flush to disk (which the disk, not the code,
// mostly decides).
class DataFolderFixture {
  public:
    DataFolderFixture() {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/zv-bench-serial-XXXXXX";
        path = mkdtemp(tmpl);
        DataFolder::Set(path);
    }
    ~DataFolderFixture() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

void BM_SaveAndLoadLevelFile1000(benchmark::State& state) {
    // Has to stand before the loop and live past it: it points the storage at a fresh folder, and
    // its destructor deletes the files.
    const DataFolderFixture folder;
    const CustomLevel level = MakeLevel(1000);
    // One pass is a save and a load together, so the reported time is their sum.
    for (auto _ : state) {
        CustomLevelsManager::SaveLevel(level);
        benchmark::DoNotOptimize(CustomLevelsManager::LoadLevels());
    }
}
BENCHMARK(BM_SaveAndLoadLevelFile1000)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadReplayFile20000Keys(benchmark::State& state) {
    const DataFolderFixture folder;
    const Replay replay = MakeReplay(20, 1000);
    for (auto _ : state) {
        ReplayManager::SaveReplay("bench", &replay);
        benchmark::DoNotOptimize(ReplayManager::LoadReplay("bench"));
    }
}
BENCHMARK(BM_SaveAndLoadReplayFile20000Keys)->Unit(benchmark::kMillisecond);

}  // namespace

// Stands outside the unnamed namespace because it defines main, which must be global.
BENCHMARK_MAIN();
