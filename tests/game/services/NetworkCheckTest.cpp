/*
 * Compares the text a page fetch returns from a local HTTP server, then drives a component that
 * shows a panel while the device is offline. A fetch that succeeds gives a fixed 80 characters and
 * one that fails gives an empty string, so the tests compare whole strings. The connectivity tests
 * boot the services, force the reachability answer through an override, and then trigger a check
 * by a resume event or a guarded call.
 */
#include "game/services/CheckNetwork.h"
#include "game/services/HarloweWebRequests.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace zorvane::test {
namespace {

using namespace zv;
using zv::test::LocalHttpServer;

struct ProbeCase {
    const char* name;
    int status;
    std::string body;
    std::string expected;
};

// The padding counts characters, not bytes, so the caller passes the count. "Привет" is 6
// characters in 12 bytes: it gets 74 NULs and the result is 86 bytes long. A count above 80 would
// turn the negative difference into a huge size.
std::string Padded(const std::string& text, int chars) {
    return text + std::string(static_cast<size_t>(80 - chars), '\0');
}

class WebProbe : public ::testing::TestWithParam<ProbeCase> {
  protected:
    // The timeout is static and outlives the fixture, so the destructor sets it to 5 seconds again
    // for whatever runs next.
    WebProbe() { HarloweWebRequests::SetTimeoutSeconds(0.5f); }
    ~WebProbe() override { HarloweWebRequests::SetTimeoutSeconds(5.0f); }
};

TEST_P(WebProbe, AnswersByStatus) {
    const ProbeCase c = GetParam();
    LocalHttpServer server(LocalHttpServer::Mode::Reply, c.status, c.body);
    const std::string result = HarloweWebRequests::GetHtmlFromUrl(server.Url("/probe"));
    EXPECT_EQ(result, c.expected);
}

// An empty 204 still yields 80 NULs, which keeps it distinct from a failure. In the last case the
// stray byte becomes U+FFFD, three bytes but one character, hence the count of 2.
INSTANTIATE_TEST_SUITE_P(
    Statuses, WebProbe,
    ::testing::Values(ProbeCase{"Ok", 200, "<html>hi</html>", Padded("<html>hi</html>", 15)},
                      ProbeCase{"NoContent", 204, "", std::string(80, '\0')},
                      ProbeCase{"NotFound", 404, "missing", ""}, ProbeCase{"ServerError", 500, "boom", ""},
                      ProbeCase{"LongBody", 200, std::string(500, 'x'), std::string(80, 'x')},
                      ProbeCase{"Cyrillic", 200, "Привет", Padded("Привет", 6)},
                      ProbeCase{"InvalidUtf8", 200, "a\xff", Padded("a\xEF\xBF\xBD", 2)}),
    [](const auto& param) { return std::string(param.param.name); });

// TEST_F supplies no parameter, so GetParam must not be called here.
TEST_F(WebProbe, FailuresGiveAnEmptyText) {
    EXPECT_EQ(HarloweWebRequests::GetHtmlFromUrl(
                  "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/"),
              "");
    EXPECT_EQ(HarloweWebRequests::GetHtmlFromUrl("not a url"), "");
    EXPECT_EQ(HarloweWebRequests::GetHtmlFromUrl("http://host.invalid/"), "");
    LocalHttpServer closing(LocalHttpServer::Mode::Close);
    EXPECT_EQ(HarloweWebRequests::GetHtmlFromUrl(closing.Url()), "");
}

TEST_F(WebProbe, AStallingServerIsCutOffByOurTimeOut) {
    LocalHttpServer server(LocalHttpServer::Mode::Stall);
    EXPECT_EQ(HarloweWebRequests::GetHtmlFromUrl(server.Url()), "");
    // One request shows that the server was reached and that the timeout led to no retry.
    EXPECT_EQ(server.Requests(), 1);
}

class NetworkCheck : public ServicesTest {};

TEST_F(NetworkCheck, PauseAndResumeShowThePanelWhileOffline) {
    Boot();
    CheckNetwork* check = CheckNetwork::instance.Get();
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->PanelShown());

    Reachability::SetOverride(false);
    engine->SendApplicationPause(false);  // a resume while offline shows it without any tap
    EXPECT_TRUE(check->PanelShown());
    EXPECT_TRUE(log.Contains("Error connection!"));
    engine->SendApplicationPause(true);
    EXPECT_TRUE(check->PanelShown());

    Reachability::SetOverride(true);
    engine->SendApplicationPause(false);  // back online: the panel goes
    EXPECT_FALSE(check->PanelShown());
    EXPECT_TRUE(log.Contains("connected!!"));
}

TEST_F(NetworkCheck, GuardedActionsStopOfflineAndShowThePanel) {
    Boot();
    CheckNetwork* check = CheckNetwork::instance.Get();
    EXPECT_TRUE(CheckNetwork::EnsureConnected());
    EXPECT_FALSE(check->PanelShown());
    Reachability::SetOverride(false);
    EXPECT_FALSE(CheckNetwork::EnsureConnected());
    EXPECT_TRUE(check->PanelShown());
    EXPECT_FALSE(check->isConnected);
    // The panel's close control.
    EXPECT_TRUE(check->GetGameObject()->GetComponent<CheckNetwork>()->CallMethod("ActiveInternet", 0));
    // The override still says offline, so closing the panel does not depend on the connection.
    EXPECT_FALSE(check->PanelShown());
}

TEST_F(NetworkCheck, OneCheckLivesAcrossBoots) {
    Boot();
    CheckNetwork* first = CheckNetwork::instance.Get();
    AddServiceObjects();
    Settle();
    EXPECT_EQ(CheckNetwork::instance.Get(), first);
    EXPECT_EQ(engine->FindObjectsOfType<CheckNetwork>().size(), 1u);
}

}  // namespace
}  // namespace zorvane::test
