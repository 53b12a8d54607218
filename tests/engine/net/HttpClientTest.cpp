/*
 * Runs the blocking and the polled HTTP client against a small local server that replies, stalls
 * or closes the connection, then checks the reachability override and the filter for opened
 * addresses. Failures come back in the response: completed tells whether an answer arrived, and
 * IsSuccess also looks at its status. The reachability override and the address handler are
 * static, so their tests clear them at the end.
 */
#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/net/UrlOpener.h"
#include "tests/support/LocalHttpServer.h"

namespace zv {
namespace {

using test::LocalHttpServer;

// Half-second limits keep the tests against a stalling server short, and still leave time for a
// local reply.
HttpOptions Short() {
    HttpOptions o;
    o.connectTimeoutSeconds = 0.5f;
    o.totalTimeoutSeconds = 0.5f;
    return o;
}

struct StatusCase {
    int status;
    const char* body;
    bool success;
};

class HttpStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(HttpStatus, BlockingGetGivesStatusAndBody) {
    const StatusCase c = GetParam();
    LocalHttpServer server(LocalHttpServer::Mode::Reply, c.status, c.body);
    const HttpResponse r = HttpClient::Get(server.Url("/page"), Short());
    // An error status is still a completed exchange: 404 and 500 arrive with their body and fail
    // only the IsSuccess check.
    EXPECT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.IsSuccess(), c.success);
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatus,
                         ::testing::Values(StatusCase{200, "hello", true}, StatusCase{204, "", true},
                                           StatusCase{404, "missing", false}, StatusCase{500, "boom", false}),
                         [](const auto& param) { return "Status" + std::to_string(param.param.status); });

TEST(HttpClient, FailuresAreReportedNotThrown) {
    // Nothing listens on this port, so the connection itself fails, unlike the addresses below,
    // which are no usable web addresses.
    const HttpResponse refused =
        HttpClient::Get("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/", Short());
    EXPECT_FALSE(refused.completed);
    EXPECT_FALSE(refused.error.empty());

    for (const char* bad : {"file:///etc/passwd", "ftp://127.0.0.1/", "", "not a url"}) {
        const HttpResponse r = HttpClient::Get(bad, Short());
        EXPECT_FALSE(r.completed) << bad;
        EXPECT_FALSE(r.error.empty()) << bad;
    }
}

TEST(HttpClient, StallingServerEndsAtOurTimeOut) {
    LocalHttpServer server(LocalHttpServer::Mode::Stall);
    const HttpResponse r = HttpClient::Get(server.Url(), Short());
    EXPECT_FALSE(r.completed);
    // The server did receive the request, so the time ran out while waiting for the answer and not
    // while connecting.
    EXPECT_EQ(server.Requests(), 1);
}

TEST(HttpClient, ClosedConnectionIsAFailure) {
    LocalHttpServer server(LocalHttpServer::Mode::Close);
    EXPECT_FALSE(HttpClient::Get(server.Url(), Short()).completed);
}

TEST(HttpClient, BodyIsCutAtTheLimitAndStillCompletes) {
    LocalHttpServer server(LocalHttpServer::Mode::Reply, 200, std::string(10000, 'a'));
    HttpOptions o = Short();
    o.maxBodyBytes = 100;
    const HttpResponse r = HttpClient::Get(server.Url(), o);
    // Reaching the limit is not an error: the first 100 of 10000 bytes are kept, and truncated is
    // how the caller learns that the rest is missing.
    EXPECT_TRUE(r.completed) << r.error;
    EXPECT_TRUE(r.truncated);
    EXPECT_EQ(r.body, std::string(100, 'a'));
}

TEST(HttpRequest, PolledGetCompletes) {
    LocalHttpServer server(LocalHttpServer::Mode::Reply, 200, "notes");
    auto request = HttpRequest::Start(server.Url(), Short());
    // Polls without pausing until the request reports that it is done; the total time-out is what
    // ends this loop if no answer comes.
    while (!request->Poll()) {
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Response().IsSuccess());
    EXPECT_EQ(request->Response().body, "notes");
}

TEST(HttpRequest, PolledGetOfAStallingServerEndsAtOurTimeOut) {
    LocalHttpServer server(LocalHttpServer::Mode::Stall);
    auto request = HttpRequest::Start(server.Url(), Short());
    while (!request->Poll()) {
    }
    EXPECT_FALSE(request->Response().completed);
}

TEST(HttpRequest, RefusedUrlIsDoneAtOnce) {
    auto request = HttpRequest::Start("file:///etc/passwd");
    // Done before the first Poll, so a caller that checks IsDone right after Start gets the
    // failure straight away.
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Response().completed);
}

TEST(Reachability, OverrideWinsUntilCleared) {
    Reachability::SetOverride(false);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::SetOverride(true);
    EXPECT_TRUE(Reachability::IsReachable());
    // An empty optional removes the override, after which the answer comes from the network
    // interfaces again; the test compares the two calls because the machine may be offline.
    Reachability::SetOverride(std::nullopt);
    EXPECT_EQ(Reachability::IsReachable(), Reachability::InterfacesReachable());
}

TEST(UrlOpener, OnlyPlainWebAddressesArePassedOn) {
    std::vector<std::string> opened;
    UrlOpener::SetHandler([&opened](const std::string& url) { opened.push_back(url); });
    EXPECT_TRUE(UrlOpener::Open("https://store.example.com/app/zorvane"));
    // Besides other schemes, this covers an address with a space, one with a line break followed
    // by a flag, one without a host and one that starts with a dash, which a command line could
    // take for an option.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://x\n--flag",
                            "http://", "-https://x", ""}) {
        EXPECT_FALSE(UrlOpener::Open(bad)) << bad;
    }
    // The handler holds a reference to the local vector, so it must be removed before the test
    // returns.
    UrlOpener::SetHandler(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/app/zorvane"});
}

}  // namespace
}  // namespace zv
