// Remote notifications: the record scanner on a table of texts, the filter by app and show
// counter, the reward's range and single payment, the once-a-day rule, and the download
// against a local server (records, an error answer, a stall, a body over the limit).
#include <chrono>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/PrefStore.h"
#include "game/services/KMNotificate.h"
#include "game/services/NotificationRecords.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace zorvane::test {
namespace {

using namespace zv;
using zv::test::LocalHttpServer;
using Fields = NotificationRecords::Fields;
using Notification = KMNotificate::KMNotification;

// ------------------------------------------------------------------ the scanner

struct ScanCase {
    const char* name;
    std::string text;
    std::vector<Fields> records;
    bool error = false;
};

class Scanner : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Scanner, ReadsRecordsAsTheFileFormatSays) {
    const ScanCase& c = GetParam();
    const NotificationRecords scan = NotificationRecords::Scan(c.text);
    EXPECT_EQ(scan.records, c.records);
    EXPECT_EQ(!scan.error.empty(), c.error) << scan.error;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Scanner,
    ::testing::Values(
        ScanCase{"Empty", "", {}},
        ScanCase{"NoBraces", R"("name":"a")", {}},
        ScanCase{"JsonObjects",
                 R"([{"name": "a", "text_en": "Hi"}, {"name": "b"}])",
                 {{{"name", "a"}, {"text_en", "Hi"}}, {{"name", "b"}}}},
        ScanCase{"AdjacentRecords", R"({"a":"1"}{"b":"2"})", {{{"a", "1"}}, {{"b", "2"}}}},
        // Braces do not nest: the inner "{" starts a record of its own, both end at the first "}".
        ScanCase{"NestedBraces",
                 R"({"a":"1",{"b":"2"},"c":"3"})",
                 {{{"a", "1"}, {"b", "2"}}, {{"b", "2"}}}},
        // An unclosed record is not read; the records before it are.
        ScanCase{"UnclosedLast", R"({"a":"1"} {"b":"2")", {{{"a", "1"}}}},
        ScanCase{"UnclosedOnly", R"({"a":"1")", {}},
        // An odd count of strings leaves the last key with an empty value.
        ScanCase{"OddStrings", R"({"a":"1","b"})", {{{"a", "1"}, {"b", ""}}}},
        // A value's closing quote may lie past the "}" and the value is read whole.
        ScanCase{"BraceInValue", R"({"a":"x}y","b":"2"})", {{{"a", "x}y"}}}},
        // A quote after the "}" does not start a pair of the record.
        ScanCase{"KeyAfterBrace", R"({"a":"1"}"b":"2")", {{{"a", "1"}}}},
        ScanCase{"Cyrillic",
                 R"({"header_ru":"Привет","text_ru":"Новый уровень!"})",
                 {{{"header_ru", "Привет"}, {"text_ru", "Новый уровень!"}}}},
        // No escapes: a backslash is a character and the quote after it ends the string.
        ScanCase{"NoEscapes", R"({"a":"x\"y"})", {{{"a", "x\\"}}}},
        // The character right after a closing quote is skipped, even an opening quote.
        ScanCase{"SkippedAfterQuote", R"({"a""b"})", {{{"a", ""}}}},
        // A key that repeats stops the scan; what was read so far stays, the record in progress too.
        ScanCase{"RepeatedKey",
                 R"({"a":"1"}{"b":"2","c":"3","b":"4"}{"d":"5"})",
                 {{{"a", "1"}}, {{"b", "2"}, {"c", "3"}}},
                 true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ScannerLimits, AHostileFileIsReadInBoundedTime) {
    // Every "{" opens a record reaching to the one "}" at the end, each over the same long value.
    const std::string hostile = std::string(200000, '{') + "\"" + std::string(800000, 'x') + "\"}";
    const auto start = std::chrono::steady_clock::now();
    const NotificationRecords scan = NotificationRecords::Scan(hostile);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(scan.error.empty());
    EXPECT_LE(scan.records.size(), 4096u);
}

// ------------------------------------------------------------------ records and the filter

class NotificationsTest : public ServicesTest {
  protected:
    NotificationsTest() {
        KMNotificate::ResetForTests();
        KMNotificate::Init("Zorvane", std::chrono::hours(24), false);
        KMNotificate::SetClock([this] { return now; });
    }
    ~NotificationsTest() override { KMNotificate::ResetForTests(); }

    static std::vector<std::string> Names(const std::vector<Notification>& list) {
        std::vector<std::string> out;
        for (const Notification& n : list) out.push_back(n.Item("name").value_or("(none)"));
        return out;
    }

    std::time_t now = 1700000000;
};

TEST_F(NotificationsTest, AppNamesPickTheRecordsForThisApp) {
    const auto list = KMNotificate::Parse(R"(
        {"name":"mine","appName":"Zorvane"}
        {"name":"other","appName":"Elsewhere"}
        {"name":"not-mine","appName":"-Zorvane"}
        {"name":"not-other","appName":"-Elsewhere"}
        {"name":"any","appName":""}
        {"name":"unset"})");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"mine", "not-other", "any", "unset"}));
}

TEST_F(NotificationsTest, ShowsLeftCountDownAndAnAcceptedRecordIsGoneForGood) {
    struct Case {
        const char* shows;
        int counter;
    };
    // "shows" of 0, absent or not a number give one show; a negative one none at all.
    const Case cases[] = {{R"("shows":"3")", 3}, {R"("shows":"0")", 1},  {"", 1},
                          {R"("shows":"many")", 1}, {R"("shows":"-2")", -2}, {R"("shows":" 7 ")", 7}};
    int i = 0;
    for (const Case& c : cases) {
        const std::string name = "r" + std::to_string(i++);
        const std::string text = "{\"name\":\"" + name + "\"" + (*c.shows ? std::string(",") + c.shows : "") + "}";
        SCOPED_TRACE(text);
        const auto list = KMNotificate::Parse(text);
        EXPECT_EQ(PlayerPrefs::GetInt("KMNotification " + name), c.counter);
        EXPECT_EQ(list.size(), c.counter > 0 ? 1u : 0u);
    }

    auto list = KMNotificate::Parse(R"({"name":"twice","shows":"2"})");
    ASSERT_EQ(list.size(), 1u);
    list[0].SetShown();
    EXPECT_EQ(KMNotificate::Parse(R"({"name":"twice","shows":"2"})").size(), 1u);
    list[0].SetShown();
    EXPECT_TRUE(KMNotificate::Parse(R"({"name":"twice","shows":"2"})").empty());

    // An existing counter is kept even when the file's "shows" changed.
    list = KMNotificate::Parse(R"({"name":"accept","shows":"5"})");
    ASSERT_EQ(list.size(), 1u);
    list[0].SetCompleted();
    EXPECT_TRUE(KMNotificate::Parse(R"({"name":"accept","shows":"50"})").empty());
}

TEST_F(NotificationsTest, ARecordWithoutANameIsNeverUsedUp) {
    auto list = KMNotificate::Parse(R"({"text_en":"Hello","shows":"1"})");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].CounterKey().empty());
    list[0].SetShown();
    list[0].SetCompleted();
    EXPECT_EQ(KMNotificate::Parse(R"({"text_en":"Hello","shows":"1"})").size(), 1u);
}

TEST_F(NotificationsTest, ARewardIsWithinItsRangeAndPaidOncePerRecord) {
    struct Case {
        const char* reward;
        int coins;
    };
    const Case cases[] = {{"250", 250}, {"15000", 15000}, {"99999999", 15000}, {"-40", 0},
                          {"lots", 0},  {"", 0},          {"99999999999", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        Notification n(Fields{{"reward", c.reward}});
        EXPECT_EQ(n.Reward(), c.coins);
    }
    // Named and unnamed records alike pay their reward the first time only.
    for (const char* text : {R"({"name":"gift","reward":"500"})", R"({"text_en":"Gift","reward":"500"})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(KMNotificate::Parse(text)[0].ClaimReward(), 500);
        EXPECT_EQ(KMNotificate::Parse(text)[0].ClaimReward(), 0);
    }
    // Another record's text is another record.
    EXPECT_EQ(KMNotificate::Parse(R"({"text_en":"Gift 2","reward":"500"})")[0].ClaimReward(), 500);
}

TEST_F(NotificationsTest, WholeNumbersAreReadLikeTheMenuReadsThem) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"12", 12},       {" -3 ", -3},     {"+4", 4},  {"", std::nullopt}, {"1.5", std::nullopt},
        {"0x10", std::nullopt}, {"2147483648", std::nullopt}, {"-2147483648", INT32_MIN}, {"7a", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        int value = -99;
        EXPECT_EQ(KMNotificate::TryParseInt(text, value), expected.has_value());
        if (expected) {
            EXPECT_EQ(value, *expected);
        }
    }
}

TEST_F(NotificationsTest, TheStoredTimeReadsBack) {
    const std::string text = KMNotificate::FormatLocalTime(now);
    EXPECT_EQ(KMNotificate::ParseLocalTime(text), now) << text;
    for (const char* bad : {"", "yesterday", "13/01/2024 10:00:00", "01/01/2024 10:00:00 PM", "1/2/3"})
        EXPECT_FALSE(KMNotificate::ParseLocalTime(bad).has_value()) << bad;
}

// ------------------------------------------------------------------ loading

// Runs one load as a sequence and waits (in frames that let real time pass) for its end.
class Loader : public Component {
    ZV_COMPONENT(Loader, Component)
  public:
    bool done = false;
    int calls = 0;
    float timeout = 30.0f;
    Sequence Run() {
        co_await KMNotificate::Load(timeout, [this](const std::vector<Notification>&) { ++calls; });
        done = true;
    }
};
ZV_REGISTER(Loader) {}

class NotificationLoad : public NotificationsTest {
  protected:
    Loader* Start(float timeout = 30.0f) {
        auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
        loader->timeout = timeout;
        loader->StartSequence(loader->Run());
        return loader;
    }
    // Frames of 1/60 s until the load ends; the server answers in real time meanwhile.
    void Finish(Loader* loader) {
        for (int i = 0; i < 6000 && !loader->done; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(loader->done);
        EXPECT_FALSE(KMNotificate::IsLoading());
    }
    void Serve(const LocalHttpServer& server) {
        // The endpoint with a trailing slash: the file's path is joined without a double one.
        KMNotificate::SetEndpointOverride(server.Url("/"));
    }
};

const char* const kFile = R"([
  {"name":"welcome","text_en":"Welcome!","reward":"300"},
  {"name":"elsewhere","appName":"Other","text_en":"Not for us"}
])";

TEST_F(NotificationLoad, AGoodAnswerIsReadCachedAndTimed) {
    LocalHttpServer server(LocalHttpServer::Mode::Reply, 200, kFile);
    Serve(server);
    EXPECT_EQ(KMNotificate::PublicLink(), server.Url("/Kelmora%20Notifications/Notifications.txt"));
    Loader* loader = Start();
    EXPECT_TRUE(KMNotificate::IsLoading());
    Finish(loader);
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(loader->calls, 1);
    EXPECT_EQ(Names(KMNotificate::Notifications()), std::vector<std::string>{"welcome"});
    EXPECT_EQ(PlayerPrefs::GetString(KMNotificate::kCacheKey), kFile);
    EXPECT_EQ(KMNotificate::ParseLocalTime(PlayerPrefs::GetString(KMNotificate::kLastLoadKey)), now);

    // Within a day the cached text is read and nothing is asked of the server.
    now += 23 * 3600;
    loader = Start();
    Finish(loader);
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(loader->calls, 1);
    EXPECT_EQ(Names(KMNotificate::Notifications()), std::vector<std::string>{"welcome"});

    // A day later it is fetched again.
    now += 3600;
    Finish(Start());
    EXPECT_EQ(server.Requests(), 2);
}

TEST_F(NotificationLoad, FailedAnswersAreNotCachedAsTheDaysText) {
    struct Case {
        const char* name;
        LocalHttpServer::Mode mode;
        int status;
        std::string body;
        float timeout;
    };
    const Case cases[] = {
        {"not found", LocalHttpServer::Mode::Reply, 404, R"({"text_en":"error page"})", 30.0f},
        {"server error", LocalHttpServer::Mode::Reply, 500, R"({"text_en":"oops"})", 30.0f},
        {"stall", LocalHttpServer::Mode::Stall, 200, "", 2.0f},
        {"closed", LocalHttpServer::Mode::Close, 200, "", 30.0f},
        {"over 1 MiB", LocalHttpServer::Mode::Reply, 200,
         R"({"text_en":"big"})" + std::string(KMNotificate::kMaxBytes, ' '), 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetString(KMNotificate::kCacheKey, R"({"name":"old","text_en":"Cached"})");
        PlayerPrefs::DeleteKey(KMNotificate::kLastLoadKey);
        LocalHttpServer server(c.mode, c.status, c.body);
        Serve(server);
        KMNotificate::Init("Zorvane", std::chrono::hours(24), false);
        Loader* loader = Start(c.timeout);
        Finish(loader);
        EXPECT_EQ(server.Requests(), 1);
        EXPECT_EQ(loader->calls, 0);
        EXPECT_TRUE(KMNotificate::Notifications().empty());
        EXPECT_EQ(PlayerPrefs::GetString(KMNotificate::kCacheKey), R"({"name":"old","text_en":"Cached"})");
        EXPECT_FALSE(PlayerPrefs::HasKey(KMNotificate::kLastLoadKey));
        Object::Destroy(loader->GetGameObject());
        Frames(1);
    }
}

TEST_F(NotificationLoad, AFileOfExactlyTheLimitIsRead) {
    std::string body = R"({"name":"edge","text_en":"Edge"})";
    body += std::string(KMNotificate::kMaxBytes - body.size(), ' ');
    LocalHttpServer server(LocalHttpServer::Mode::Reply, 200, body);
    Serve(server);
    Finish(Start());
    EXPECT_EQ(Names(KMNotificate::Notifications()), std::vector<std::string>{"edge"});
}

TEST_F(NotificationLoad, WithoutAnEndpointNothingIsAsked) {
    zv::test::LogCapture log;
    Finish(Start());
    EXPECT_TRUE(KMNotificate::Notifications().empty());
    EXPECT_TRUE(log.Contains("No notification endpoint is configured"));
    EXPECT_FALSE(PlayerPrefs::HasKey(KMNotificate::kLastLoadKey));

    // sdk.json's "notificationsEndpoint" is the setting when the command line gives none.
    SdkSettings settings = FastSettings();
    settings.keys = {{"notificationsEndpoint", "https://news.example.org/"}};
    SdkServices::Get().SetSettings(settings);
    EXPECT_EQ(KMNotificate::Endpoint(), "https://news.example.org");
    KMNotificate::SetEndpointOverride("http://127.0.0.1:9");
    EXPECT_EQ(KMNotificate::Endpoint(), "http://127.0.0.1:9");
}

TEST_F(NotificationLoad, AnUnreadableOrFutureLastLoadFetchesAgain) {
    LocalHttpServer server(LocalHttpServer::Mode::Reply, 200, kFile);
    Serve(server);
    for (const std::string& last : {std::string("not a time"), KMNotificate::FormatLocalTime(now + 86400 * 30)}) {
        SCOPED_TRACE(last);
        PlayerPrefs::SetString(KMNotificate::kLastLoadKey, last);
        const int before = server.Requests();
        Finish(Start());
        EXPECT_EQ(server.Requests(), before + 1);
    }
}

TEST_F(NotificationLoad, ALoadNeedsInitAndRunsOneAtATime) {
    zv::test::LogCapture log;
    KMNotificate::ResetForTests();
    Finish(Start());
    EXPECT_TRUE(log.Contains("KMNotificate is not inited!"));

    LocalHttpServer server(LocalHttpServer::Mode::Stall);
    KMNotificate::Init("Zorvane", std::chrono::hours(24), false);
    Serve(server);
    Loader* first = Start(0.5f);
    Loader* second = Start();
    EXPECT_TRUE(second->done);
    EXPECT_TRUE(log.Contains("KMNotificate is already loading!"));
    // A load whose sequence is stopped lets the next one run.
    first->StopAllSequences();
    EXPECT_FALSE(KMNotificate::IsLoading());
}

}  // namespace
}  // namespace zorvane::test
