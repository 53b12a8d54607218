#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/PrefStore.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/zv-storage-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

TEST(PrefStore, ValuesSurviveSaveAndReopen) {
    TempDir dir;
    const std::string file = dir.path + "/prefs.db";
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(file));
        s.SetInt("Coins", 100);
        s.SetFloat("Volume", 0.75f);
        s.SetString("Name", "Имя");
        s.SetInt("Gone", 1);
        ASSERT_TRUE(s.Save());
        s.DeleteKey("Gone");
        s.SetInt("Unsaved", 5);  // never saved
        s.DeleteKey("Unsaved");
        ASSERT_TRUE(s.Save());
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
    EXPECT_EQ(s.GetString("Coins", "d"), "d");
}

TEST(PrefStore, SavedValueSurvivesKillRightAfterSave) {
    TempDir dir;
    const std::string file = dir.path + "/prefs.db";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        PrefStore s;
        if (!s.Open(file)) _exit(3);
        s.SetInt("Coins", 4242);
        if (!s.Save()) _exit(4);
        raise(SIGKILL);
        _exit(5);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    PrefStore s;
    ASSERT_TRUE(s.Open(file));
    EXPECT_EQ(s.GetInt("Coins"), 4242);
}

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
    sqlite3_exec(db, "INSERT INTO prefs VALUES('Coins', 0, 'lots'), ('Huge', 0, 99999999999), ('Odd', 7, 1)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    test::LogCapture logs;
    PrefStore s;
    ASSERT_TRUE(s.Open(file));
    EXPECT_EQ(s.GetInt("Good"), 1);
    EXPECT_EQ(s.GetInt("Coins", 100), 100);
    EXPECT_EQ(s.GetInt("Huge", 7), 7);
    EXPECT_TRUE(logs.Contains("'Coins'"));
    s.SetInt("Coins", 50);
    ASSERT_TRUE(s.Save());
    PrefStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("Coins"), 50);
}

TEST(PrefStore, DamagedFileIsKeptAsideAndANewStoreStarts) {
    TempDir dir;
    const std::string file = dir.path + "/prefs.db";
    std::ofstream(file) << "this is not a database at all, just some bytes that the player had";
    test::LogCapture logs;
    PrefStore s;
    ASSERT_TRUE(s.Open(file));
    s.SetInt("Coins", 3);
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(std::filesystem::exists(file + ".damaged"));
    EXPECT_TRUE(logs.Contains("damaged"));
}

TEST(PrefStore, FloatsIgnoreTheProcessLocale) {
    TempDir dir;
    const std::string file = dir.path + "/prefs.db";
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
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(AtomicFile, FailedWriteLeavesThePreviousFileWhole) {
    // A full disk, as root sees it too: the file size limit makes the write fail midway.
    TempDir dir;
    const std::string file = dir.path + "/level.lvl";
    ASSERT_TRUE(AtomicFile::Write(file, std::string("old")));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim{16, 16};
        setrlimit(RLIMIT_FSIZE, &lim);
        Log::SetEchoToStderr(false);
        std::string error;
        const bool ok = AtomicFile::Write(file, std::string(4096, 'x'), &error);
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
    EXPECT_FALSE(AtomicFile::Write(dir.path + "/missing/x.bin", std::string("abc")));
    EXPECT_TRUE(logs.Contains("Could not write"));
    ASSERT_TRUE(AtomicFile::Write(dir.path + "/x.bin", std::string("abc")));
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(AtomicFile::Read(dir.path + "/x.bin"), "abc");
    EXPECT_FALSE(AtomicFile::Read(dir.path + "/x.bin", 2));  // over the size limit
}

}  // namespace
}  // namespace zv
