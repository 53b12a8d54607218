/*
 * Checks preference storage, whole-file writes and multi-file batches against a real folder on
 * disk. Each test declares a TempDir first and builds its paths inside it. Where a crash or a
 * failing write is needed, a forked child does the work and leaves by a signal or _exit, while the
 * parent waits for it and then inspects the files left behind. Preference tests usually open a
 * second PrefStore on the same path, because only a fresh read shows what reached the disk. The
 * damage, temporary-file and batch tests compare raw bytes, file names or file counts instead.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileBatch.h"
#include "engine/storage/PrefStore.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/StoreDamage.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

// Owns one folder for the length of a test. The tests declare it before their stores, batches and
// threads, so it is destroyed after them and removes the folder only when their files are closed.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the chosen name over the six X characters, so the template has to be a
        // writable array and not a pointer to a literal.
        char tmpl[] = "/tmp/zv-storage-XXXXXX";
        path = mkdtemp(tmpl);
    }
    // Uses the error_code overloads so that a failed clean-up does not throw out of the
    // destructor. Owner rights come back first because entries cannot be deleted from a folder
    // that its owner may not write to.
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path, ec);
    }
    // Has no trailing slash, so callers add "/name" themselves.
    std::string path;
};

// Covers two saves and one change that is not saved. A key deleted after the first save must be
// gone after reopening, and a value set after the last save must not be written by closing the
// store.
TEST(PrefStore, ValuesSurviveSaveAndReopen) {
    TempDir dir;
    const std::string file = dir.path + "/prefs.db";
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(file));
        s.SetInt("Coins", 100);
        s.SetFloat("Volume", 0.75f);
        // Non-ASCII text, so the UTF-8 bytes have to come back unchanged.
        s.SetString("Name", "Имя");
        s.SetInt("Gone", 1);
        ASSERT_TRUE(s.Save());
        // The first Save has already put this key on disk, so the second one has to remove a
        // stored row and not just forget a value in memory.
        s.DeleteKey("Gone");
        s.SetInt("Unsaved", 5);  // never saved
        // Set and deleted between two saves: nothing is stored under this key, and the Save that
        // follows must still succeed.
        s.DeleteKey("Unsaved");
        ASSERT_TRUE(s.Save());
        // The store is destroyed right after this without a Save, which is why HasKey("Pending")
        // is expected to be false below.
        s.SetInt("Pending", 9);
    }
    PrefStore s;
    ASSERT_TRUE(s.Open(file));
    EXPECT_EQ(s.GetInt("Coins"), 100);
    EXPECT_FLOAT_EQ(s.GetFloat("Volume"), 0.75f);
    EXPECT_EQ(s.GetString("Name"), "Имя");
    EXPECT_FALSE(s.HasKey("Gone"));
    EXPECT_FALSE(s.HasKey("Pending"));
    // The wrong kind reads as the default.
    EXPECT_EQ(s.GetInt("Name", -1), -1);
    // The check runs both ways: a string read as an int and an int read as a string each give the
    // caller's default, not a converted value.
    EXPECT_EQ(s.GetString("Coins", "d"), "d");
}

// SIGKILL cannot be caught, so no destructor or close runs in the child. The value can only be
// found afterwards if Save had already handed it to the file when it returned.
TEST(PrefStore, SavedValueSurvivesKillRightAfterSave) {
    TempDir dir;
    const std::string file = dir.path + "/prefs.db";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        PrefStore s;
        // The child leaves through _exit so that it never returns into the test runner and goes on
        // with the parent's remaining tests. The differing codes tell a failed Open from a failed
        // Save.
        if (!s.Open(file)) _exit(3);
        s.SetInt("Coins", 4242);
        if (!s.Save()) _exit(4);
        raise(SIGKILL);
        _exit(5);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Only death by signal counts. If Open or Save failed, the child exited with a code and the
    // test stops here.
    ASSERT_TRUE(WIFSIGNALED(status));
    PrefStore s;
    ASSERT_TRUE(s.Open(file));
    EXPECT_EQ(s.GetInt("Coins"), 4242);
}

// Rows that the store would not write itself must not stop Open, must read as the caller's default
// and must give way to a new value.
TEST(PrefStore, ForeignEntriesReadAsDefaultAndCanBeOverwritten) {
    TempDir dir;
    const std::string file = dir.path + "/prefs.db";
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(file));
        s.SetInt("Good", 1);
        ASSERT_TRUE(s.Save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Written through plain SQLite to get around the store's own checks: text where a number
    // belongs, a number above 2147483647 that does not fit a 32-bit int, and an unusual second
    // column.
    sqlite3_exec(db, "INSERT INTO prefs VALUES('Coins', 0, 'lots'), ('Huge', 0, 99999999999), ('Odd', 7, 1)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    test::LogCapture logs;
    PrefStore s;
    ASSERT_TRUE(s.Open(file));
    EXPECT_EQ(s.GetInt("Good"), 1);
    // The default is 100 and not 0, so a failed text conversion that yields 0 could not pass for
    // the fallback.
    EXPECT_EQ(s.GetInt("Coins", 100), 100);
    EXPECT_EQ(s.GetInt("Huge", 7), 7);
    EXPECT_TRUE(logs.Contains("'Coins'"));
    s.SetInt("Coins", 50);
    ASSERT_TRUE(s.Save());
    // The first store is still open here, so this also needs two stores to be able to open the
    // same file at once.
    PrefStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("Coins"), 50);
}

// Returns bare names from one folder level. They are sorted because directory_iterator gives no
// fixed order, and the callers compare the whole list.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A store of `fillers` large entries (many pages) and a few of the game's own, closed (so
// everything is in the main file).
void MakeStore(const std::string& file, int fillers) {
    PrefStore s;
    // A failing ASSERT returns from this helper only, so the calling test carries on. These macros
    // also need the function to return void.
    ASSERT_TRUE(s.Open(file));
    s.SetInt("Coins", 4321);
    s.SetString("Fated Plane HasBought", "yes");
    for (int i = 0; i < fillers; ++i) s.SetString(test::FillerKey(i), test::FillerValue(i));
    ASSERT_TRUE(s.Save());
}

// Damages the same path twice, with text and then with zeros. Each time Open has to set the bad
// file aside and give a working store, numbering the copies so that both survive.
TEST(PrefStore, EachDamagedStoreIsKeptUnderANameOfItsOwn) {
    TempDir dir;
    const std::string file = dir.path + "/prefs.db";
    const std::string first = "this is not a database at all, just some bytes that the player had";
    const std::string second(8192, '\0');  // zeros where the header should be
    for (const std::string& bytes : {first, second}) {
        // On the second pass this overwrites the good store that the first pass created, so one
        // path goes through two separate recoveries.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        test::LogCapture logs;
        PrefStore s;
        ASSERT_TRUE(s.Open(file));
        EXPECT_TRUE(logs.Contains("damaged"));
        // An empty problem text means the store is fully usable after the recovery, unlike the
        // locked store further down, which reports one.
        EXPECT_EQ(s.Problem(), "");
        s.SetInt("Coins", 3);
        EXPECT_TRUE(s.Save());
    }
    // The second damage did not replace the first copy.
    EXPECT_EQ(test::FileBytes(file + ".damaged-1"), first);
    EXPECT_EQ(test::FileBytes(file + ".damaged-2"), second);
    PrefStore s;
    ASSERT_TRUE(s.Open(file));
    // The value comes from the store made after the second damage, so that recovery left a file
    // which can be saved to and opened again.
    EXPECT_EQ(s.GetInt("Coins"), 3);
}

// Spoils one leaf page in the middle of a store with 400 filler rows. The header stays readable,
// so the damage shows only during the row scan, and rows before and after the bad page must still
// be rescued.
TEST(PrefStore, AStoreThatStopsReadingHalfwayIsDamagedAndWhatCanBeReadIsCarriedOver) {
    TempDir dir;
    const std::string file = dir.path + "/prefs.db";
    constexpr int kFillers = 400;
    MakeStore(file, kFillers);
    long pageSize = 0;
    const std::vector<long> leaves = test::StoreLeafPages(file, &pageSize);
    // An empty list means the pages could not be listed. Asking for at least 8 also leaves intact
    // leaves on both sides of the middle one.
    if (leaves.size() < 8) GTEST_SKIP() << "this SQLite has no page statistics (dbstat) to find a page to damage";
    test::SpoilPage(file, leaves[leaves.size() / 2], pageSize);
    // Taken after the damage and before Open, so the kept copy can be compared byte for byte with
    // what the store was given.
    const std::string damaged = test::FileBytes(file);

    test::LogCapture logs;
    PrefStore s;
    ASSERT_TRUE(s.Open(file));
    EXPECT_TRUE(logs.Contains("malformed")) << "the damage must show while the rows are read";
    EXPECT_EQ(test::FileBytes(file + ".damaged-1"), damaged);
    EXPECT_EQ(s.GetInt("Coins"), 4321);
    EXPECT_EQ(s.GetString("Fated Plane HasBought"), "yes");
    // Rows on both sides of the damaged page; only the page's own are lost.
    int read = 0;
    // Each comparison adds 1 when the filler came back whole, so the sum is the number of rescued
    // rows.
    for (int i = 0; i < kFillers; ++i) read += s.GetString(test::FillerKey(i)) == test::FillerValue(i);
    EXPECT_EQ(s.GetString(test::FillerKey(0)), test::FillerValue(0));
    EXPECT_EQ(s.GetString(test::FillerKey(kFillers - 1)), test::FillerValue(kFillers - 1));
    EXPECT_LT(read, kFillers);
    // Together with the check above this allows 371 to 399 rescued rows: at least one is lost with
    // the page, and at most 29.
    EXPECT_GT(read, kFillers - 30);
    // Closed first so that the next store reads the rescued rows from the file and gets nothing
    // from this object.
    s.Close();
    // Carried into the new store, on disk.
    PrefStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("Coins"), 4321);
    EXPECT_EQ(again.GetString(test::FillerKey(kFillers - 1)), test::FillerValue(kFillers - 1));
}

// With write-ahead logging the newest commit can sit in the "-wal" file alone. Recovery has to
// read it from there, and has to move the log aside together with the main file it belongs to.
TEST(PrefStore, TheWriteAheadLogGoesWithTheDamagedStoreAndItsCommitsAreCarriedOver) {
    TempDir dir;
    const std::string file = dir.path + "/prefs.db";
    MakeStore(file, 400);
    long pageSize = 0;
    const std::vector<long> leaves = test::StoreLeafPages(file, &pageSize);
    if (leaves.size() < 8) GTEST_SKIP() << "this SQLite has no page statistics (dbstat) to find a page to damage";
    // The last commit lives only in the log: its writer is killed before any checkpoint.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        PrefStore s;
        if (!s.Open(file)) _exit(3);
        s.SetInt("Coins", 9999);
        if (!s.Save()) _exit(4);
        // A normal close of the last connection would copy the log into the main file and delete
        // it. Killing the process keeps the two apart.
        raise(SIGKILL);
        _exit(5);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Makes sure the setup worked: without a log that has content, the checks below would prove
    // nothing about carrying it over.
    ASSERT_GT(std::filesystem::file_size(file + "-wal"), 0u);
    test::SpoilPage(file, leaves[leaves.size() / 2], pageSize);
    // Both files are recorded before Open, because the recovery must neither fold the log into the
    // main file nor alter either one.
    const std::string log = test::FileBytes(file + "-wal");
    const std::string damaged = test::FileBytes(file);

    PrefStore s;
    ASSERT_TRUE(s.Open(file));
    // MakeStore wrote 4321 to the main file, so 9999 can only have come from the log.
    EXPECT_EQ(s.GetInt("Coins"), 9999);
    // Kept exactly as it was: no checkpoint moved the log into the damaged file.
    EXPECT_EQ(test::FileBytes(file + ".damaged-1-wal"), log);
    EXPECT_EQ(test::FileBytes(file + ".damaged-1"), damaged);
}

TEST(PrefStore, AnEmptyFileStartsANewStoreAndAnEmptyFileWithALogIsKept) {
    TempDir dir;
    const std::string file = dir.path + "/prefs.db";
    // Creates a file of zero bytes. With no log beside it there is nothing to rescue, so it counts
    // as a new store and not as a damaged one.
    std::ofstream(file).close();
    {
        test::LogCapture logs;
        PrefStore s;
        ASSERT_TRUE(s.Open(file));
        EXPECT_TRUE(logs.Contains("empty file"));
        s.SetInt("Coins", 5);
        ASSERT_TRUE(s.Save());
    }
    // After closing, the folder holds just the store: no damaged copy was made and no SQLite side
    // file stayed behind.
    EXPECT_EQ(FilesIn(dir.path), std::vector<std::string>{"prefs.db"});
    // SQLite would drop a log beside an empty store; it holds the player's last commits.
    std::ofstream(file, std::ios::trunc).close();
    // These bytes are not a valid log. The test asks only that they are kept unchanged, not that
    // anything is read from them.
    std::ofstream(file + "-wal") << "frames of the last commits";
    PrefStore s;
    ASSERT_TRUE(s.Open(file));
    EXPECT_EQ(test::FileBytes(file + ".damaged-1-wal"), "frames of the last commits");
    // The empty main file is set aside under the same number as its log, so the pair stays
    // together.
    EXPECT_TRUE(std::filesystem::exists(file + ".damaged-1"));
}

// A lock is not damage. Open must fail without moving or changing the file, and the store then
// works from memory while Save reports failure.
TEST(PrefStore, AStoreHeldByAnotherProcessIsLeftAsItIsAndTheGameRunsInMemory) {
    TempDir dir;
    const std::string file = dir.path + "/prefs.db";
    MakeStore(file, 0);
    // The other holder is played by a plain SQLite connection inside this same process.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In exclusive locking mode SQLite keeps its file lock after COMMIT, until the connection
    // closes. The file is therefore locked although no transaction is open.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string before = test::FileBytes(file);
    {
        test::LogCapture logs;
        PrefStore s;
        EXPECT_FALSE(s.Open(file));
        EXPECT_NE(s.Problem().find("locked"), std::string::npos) << s.Problem();
        EXPECT_TRUE(logs.Contains("kept in memory only"));
        s.SetInt("Coins", 1);
        EXPECT_FALSE(s.Save());  // nothing can be stored: not a success
    }
    EXPECT_EQ(test::FileBytes(file), before);
    sqlite3_close(other);
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged-1"));
    PrefStore s;
    ASSERT_TRUE(s.Open(file));
    // Still the value from MakeStore: the 1 set while the file was locked lived in memory and went
    // away with that store.
    EXPECT_EQ(s.GetInt("Coins"), 4321);
}

TEST(PrefStore, FloatsIgnoreTheProcessLocale) {
    TempDir dir;
    const std::string file = dir.path + "/prefs.db";
    // A null locale only asks for the current setting. The answer is copied because a later
    // setlocale call may overwrite the returned text.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(file));
        s.SetFloat("F", 1.25f);
        ASSERT_TRUE(s.Save());
    }
    PrefStore s;
    ASSERT_TRUE(s.Open(file));
    EXPECT_FLOAT_EQ(s.GetFloat("F"), 1.25f);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(AtomicFile, FailedWriteLeavesThePreviousFileWhole) {
    // A full disk, as root sees it too: the file size limit makes the write fail midway.
    TempDir dir;
    const std::string file = dir.path + "/level.lvl";
    ASSERT_TRUE(AtomicFile::Write(file, std::string("old")));
    // The size limit is set in a child because it applies to the whole process and would otherwise
    // break later writes by the test runner.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default this signal ends the process when the limit is passed. Ignored, it lets the
        // write return an error that AtomicFile can report.
        signal(SIGXFSZ, SIG_IGN);
        // Files may grow to 16 bytes, so the write of 4096 bytes below cannot finish.
        struct rlimit lim{16, 16};
        setrlimit(RLIMIT_FSIZE, &lim);
        Log::SetEchoToStderr(false);
        std::string error;
        const bool ok = AtomicFile::Write(file, std::string(4096, 'x'), &error);
        // Exit code 0 means that Write failed and also filled in an error text; the parent checks
        // for exactly that.
        _exit(!ok && !error.empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(AtomicFile::Read(file), "old");
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST(AtomicFile, WriteIntoAMissingFolderFailsAndLeavesNoTemporaryFile) {
    TempDir dir;
    test::LogCapture logs;
    // The parent folder does not exist, and Write must fail instead of creating it.
    EXPECT_FALSE(AtomicFile::Write(dir.path + "/missing/x.bin", std::string("abc")));
    EXPECT_TRUE(logs.Contains("Could not write"));
    ASSERT_TRUE(AtomicFile::Write(dir.path + "/x.bin", std::string("abc")));
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(AtomicFile::Read(dir.path + "/x.bin"), "abc");
    // The file holds 3 bytes and the limit is 2, so Read gives no value at all, not the first two
    // bytes.
    EXPECT_FALSE(AtomicFile::Read(dir.path + "/x.bin", 2));  // over the size limit
}

// A process id that no process has any more.
long GonePid() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    // Until it is waited for, an ended child stays in the process table and its id still counts as
    // existing.
    waitpid(pid, nullptr, 0);
    return pid;
}

// Builds a name in the pattern the clean-up looks for: Temporary("Hill.lvl", 123, 7) gives
// "Hill.lvl.zvtmp-123-7". The owner's process id comes first, then the number of the write.
std::string Temporary(const std::string& file, long pid, int n = 0) {
    return file + ".zvtmp-" + std::to_string(pid) + "-" + std::to_string(n);
}

// Creates a small file and, for an age above 0, moves its modification time that many seconds
// back. This lets a test have a file older than a process that has only just started.
void Touch(const std::string& path, int ageSeconds = 0) {
    std::ofstream(path) << "partial";
    if (ageSeconds > 0) {
        const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(ageSeconds);
        std::filesystem::last_write_time(path, when);
    }
}

// The clean-up decides by name, folder depth, whether the owning process exists, and whether that
// process is older than the file. Each case in the table varies one of these.
TEST(AtomicFile, StartUpRemovesOnlyTemporaryFilesThatNoRunningSaveOwns) {
    TempDir dir;
    std::filesystem::create_directories(dir.path + "/CustomLevels/deeper/deepest");
    // A writer that is still running, started before its file was written.
    const pid_t alive = fork();
    if (alive == 0) {
        // Sleeps until a signal arrives, so the process id stays in use during the clean-up.
        pause();
        _exit(0);
    }
    const long gone = GonePid();
    const long self = getpid();
    struct Case {
        std::string name;
        int ageSeconds;
        bool removed;
    };
    const std::vector<Case> cases = {
        {Temporary("Hill.lvl", gone), 0, true},                         // its writer is gone
        {"CustomLevels/" + Temporary("Hill.lvl", gone, 7), 0, true},    // in a folder below
        {"CustomLevels/deeper/" + Temporary("a.rpl", gone), 0, true},   // two below
        {"CustomLevels/deeper/deepest/" + Temporary("a.rpl", gone), 0, false},  // deeper than asked
        {Temporary("Run.rpl", self, 999999), 0, true},                  // this process, no such write
        {Temporary("Run.add", alive), 0, false},                        // a save still running
        {Temporary("Old.add", alive), 3600, true},  // that process started after the file was written
        {"Hill.lvl", 0, false},
        {"notes.zvtmp", 0, false},
        {"Hill.lvl.zvtmp-12", 0, false},
        {"Hill.lvl.zvtmp-x1-2", 0, false},
        {"Hill.lvl.tmp-" + std::to_string(gone) + "-0", 0, false},  // not our mark
        {"prefs.db-wal", 0, false},
    };
    for (const Case& c : cases) Touch(dir.path + "/" + c.name, c.ageSeconds);
    test::LogCapture logs;
    // The 2 is how many folder levels below the start are searched, so files in "deeper" are
    // reached and those in "deepest" are not.
    const size_t removed = AtomicFile::RemoveStaleTemporaries(dir.path, {}, 2);
    // Must come after the clean-up: if this child had already ended, its fresh file would rightly
    // count as stale.
    kill(alive, SIGKILL);
    waitpid(alive, nullptr, 0);
    size_t expected = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(std::filesystem::exists(dir.path + "/" + c.name), !c.removed) << c.name;
        expected += c.removed;
    }
    // The returned count has to match the table, which marks five files for removal.
    EXPECT_EQ(removed, expected);
    EXPECT_TRUE(logs.Contains("interrupted"));
}

// One wanted name is the beginning of another here, ".bak" and ".bakery", so matching by the start
// of the name alone would remove one file too many.
TEST(AtomicFile, BesideAFileOnlyItsOwnTemporaryFilesAreRemoved) {
    TempDir dir;
    const long gone = GonePid();
    for (const std::string& name : {Temporary("Zorvane.bak", gone), Temporary("Zorvane.bakery", gone),
                                    Temporary("notes.txt", gone)})
        Touch(dir.path + "/" + name);
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(dir.path, "Zorvane.bak"), 1u);
    EXPECT_EQ(FilesIn(dir.path),
              (std::vector<std::string>{Temporary("Zorvane.bakery", gone), Temporary("notes.txt", gone)}));
}

// The process id cannot settle this case, because the writer and the clean-up share it. The
// clean-up has to know which writes are in progress in its own process.
TEST(AtomicFile, AWriteUnderWayInThisProcessKeepsItsTemporaryFile) {
    TempDir dir;
    const std::string file = dir.path + "/big.rpl";
    // Atomic because the writer thread sets it while the loop below reads it.
    std::atomic<bool> written{false};
    // The 32 MiB of data keep the temporary file around long enough for the other thread to notice
    // it.
    std::thread writer([&] { written = AtomicFile::Write(file, std::string(32u << 20, 'r')); });
    bool seen = false;
    size_t removedMeanwhile = 0;
    // Also stops when the write ends, so a temporary file that was missed gives a failed check and
    // not an endless loop.
    while (!seen && !written) {
        for (auto& e : std::filesystem::directory_iterator(dir.path))
            seen = seen || AtomicFile::IsTemporaryName(e.path().filename().string());
        if (seen) removedMeanwhile = AtomicFile::RemoveStaleTemporaries(dir.path);
    }
    // Joined before the checks, so the result and the file size are final when they are read.
    writer.join();
    EXPECT_TRUE(seen) << "the write ended before its temporary file was seen";
    EXPECT_EQ(removedMeanwhile, 0u);
    EXPECT_TRUE(written);
    EXPECT_EQ(std::filesystem::file_size(file), 32u << 20);
}

// ---------------------------------------------------------------- several files together

struct BatchFiles {
    // Two files that exist, one of them in a subfolder, and one that does not. A batch over them
    // has to both replace and create.
    std::string dir, a, b, fresh;
    explicit BatchFiles(const std::string& d) : dir(d), a(d + "/a.lvl"), b(d + "/sub/b.rpl"), fresh(d + "/new.add") {
        std::filesystem::create_directories(d + "/sub");
        AtomicFile::Write(a, std::string("old a"));
        AtomicFile::Write(b, std::string("old b"));
    }
    bool Stage(FileBatch& batch) {
        // Stops at the first file that cannot be staged, since && does not evaluate the rest.
        return batch.Stage(a, "new a") && batch.Stage(b, "new b") && batch.Stage(fresh, "new file");
    }
    std::vector<std::string> Contents() const {
        // A "-" stands for a missing new file, which keeps it apart from one that exists but is
        // empty.
        return {test::FileBytes(a), test::FileBytes(b), std::filesystem::exists(fresh) ? test::FileBytes(fresh) : "-"};
    }
    size_t Temporaries() const {
        size_t n = 0;
        // Searches subfolders too, because the temporary file for b may lie beside it in "sub".
        for (auto& e : std::filesystem::recursive_directory_iterator(dir))
            n += AtomicFile::IsTemporaryName(e.path().filename().string());
        return n;
    }
};

// Takes one set of files through the three ways a batch can end: dropped before Commit, undone
// after it, and kept. The first two must restore the old state, and none may leave temporary
// files.
TEST(FileBatch, AllTheFilesOrNone) {
    TempDir dir;
    BatchFiles files(dir.path);
    const std::vector<std::string> old = {"old a", "old b", "-"};
    const std::vector<std::string> fresh = {"new a", "new b", "new file"};
    {
        FileBatch dropped;  // staged, never committed
        ASSERT_TRUE(files.Stage(dropped));
        // Staging only prepares the new contents; the real files keep the old ones until Commit.
        EXPECT_EQ(files.Contents(), old);
    }
    EXPECT_EQ(files.Temporaries(), 0u);
    {
        FileBatch undone;
        ASSERT_TRUE(files.Stage(undone));
        ASSERT_TRUE(undone.Commit());
        EXPECT_EQ(files.Contents(), fresh);
        undone.Undo();
        // Undo has to delete the newly created file as well as restore the two old ones, hence the
        // "-" in the expected list.
        EXPECT_EQ(files.Contents(), old);
    }
    EXPECT_EQ(files.Temporaries(), 0u);
    {
        FileBatch kept;
        ASSERT_TRUE(files.Stage(kept));
        ASSERT_TRUE(kept.Commit());
        kept.Keep();
    }
    // Checked after the batch is destroyed: once Keep was called, its destructor must not roll
    // anything back.
    EXPECT_EQ(files.Contents(), fresh);
    EXPECT_EQ(files.Temporaries(), 0u);
}

TEST(FileBatch, AFileThatCannotBeStagedLeavesEverythingAsItWas) {
    TempDir dir;
    BatchFiles files(dir.path);
    {
        FileBatch batch;
        ASSERT_TRUE(batch.Stage(files.a, "new a"));
        // The second file has no folder to go into. The first is already staged, and leaving the
        // scope without Commit must discard it.
        EXPECT_FALSE(batch.Stage(dir.path + "/missing/c.lvl", "c"));
    }
    EXPECT_EQ(files.Contents(), (std::vector<std::string>{"old a", "old b", "-"}));
    EXPECT_EQ(files.Temporaries(), 0u);
}

TEST(FileBatch, AFolderInTheWayIsNeverMovedOrReplaced) {
    TempDir dir;
    BatchFiles files(dir.path);
    // The folder stands where the new file should go and has something inside, so moving or
    // replacing it would show.
    std::filesystem::create_directories(files.fresh + "/inside");
    {
        FileBatch batch;
        ASSERT_TRUE(batch.Stage(files.a, "new a"));
        std::string error;
        // Refused while staging, before Commit could touch any of the real files.
        EXPECT_FALSE(batch.Stage(files.fresh, "new file", &error));
        EXPECT_NE(error.find("not a file"), std::string::npos) << error;
    }
    EXPECT_TRUE(std::filesystem::is_directory(files.fresh + "/inside"));
    EXPECT_EQ(test::FileBytes(files.a), "old a");
    EXPECT_EQ(files.Temporaries(), 0u);
}

TEST(FileBatch, AFileThatHoldsTheBytesAlreadyIsLeftAsItIs) {
    TempDir dir;
    BatchFiles files(dir.path);
    // The inode number identifies the file itself. Replacing a file by renaming another over it
    // gives the path a new inode even when the bytes are equal.
    struct stat before {};
    ::stat(files.a.c_str(), &before);
    FileBatch batch;
    ASSERT_TRUE(batch.Stage(files.a, "old a"));
    ASSERT_TRUE(batch.Stage(files.b, "new b"));
    // Stage accepts a file whose contents already match but does not add it, so only b counts.
    EXPECT_EQ(batch.Size(), 1u);
    ASSERT_TRUE(batch.Commit());
    batch.Keep();
    struct stat after {};
    ::stat(files.a.c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(test::FileBytes(files.b), "new b");
}

}  // namespace
}  // namespace zv
