// HTTP GET against a server this test starts on 127.0.0.1: status, headers and body, time limits,
// refused addresses, and what is logged.

#include "LocalHttpServer.h"

#include "engine/core/Log.h"
#include "engine/platform/Http.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using testhttp::Answer;
using testhttp::LocalHttpServer;

// Fetches from a real server over loopback, so eng::Http::Get is tested through actual sockets. A
// test first sets what the server will do, then calls Get, which returns once the exchange has
// ended, and checks the response. Ok() tells whether a usable HTTP answer came, whatever its
// status; otherwise error holds the reason.
TEST(HttpTest, GetReturnsStatusHeadersAndBody) {
  LocalHttpServer server;
  // Three header rules in one answer: names are found in either case, the blanks around "padded"
  // are stripped, and the two Set-Thing lines become "a, b".
  server.Respond(Answer(
      200, "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\nX-Note:   padded  \r\nSet-Thing: a\r\nSet-Thing: b\r\n",
      "hello"));
  const eng::HttpResponse response = eng::Http::Get(server.Address("/path?q=1"));
  ASSERT_TRUE(response.Ok()) << response.error;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "hello");
  ASSERT_NE(response.Header("DATE"), nullptr);
  EXPECT_EQ(*response.Header("date"), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(*response.Header("x-note"), "padded");
  EXPECT_EQ(*response.Header("set-thing"), "a, b");
  EXPECT_EQ(response.Header("missing"), nullptr);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_TRUE(server.Requests()[0].starts_with("GET /path?q=1 HTTP/1.1")) << server.Requests()[0];
}

TEST(HttpTest, AnErrorStatusIsAnAnswerNotAFailure) {
  LocalHttpServer server;
  server.Respond(Answer(404, "", "no such page"));
  const eng::HttpResponse response = eng::Http::Get(server.Address());
  EXPECT_TRUE(response.Ok());
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body, "no such page");
}

TEST(HttpTest, HeadersOfAnInterimAnswerAreNotKept) {
  LocalHttpServer server;
  // Two heads arrive in one reply, and the headers gathered from the 100 must be dropped when the
  // 200 begins.
  server.Respond("HTTP/1.1 100 Continue\r\nX-Interim: yes\r\n\r\n" + Answer(200, "X-Final: yes\r\n", "done"));
  const eng::HttpResponse response = eng::Http::Get(server.Address());
  ASSERT_TRUE(response.Ok()) << response.error;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.Header("x-interim"), nullptr);
  EXPECT_NE(response.Header("x-final"), nullptr);
}

TEST(HttpTest, RedirectsAreNotFollowed) {
  LocalHttpServer server;
  // The .invalid domain is reserved and does not resolve, so following the redirect would turn the
  // 302 into an error.
  server.Respond(Answer(302, "Location: http://example.invalid/elsewhere\r\n", ""));
  const eng::HttpResponse response = eng::Http::Get(server.Address());
  EXPECT_TRUE(response.Ok());
  EXPECT_EQ(response.status, 302);
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(HttpTest, SilentServerRunsIntoTheTimeLimit) {
  LocalHttpServer server;
  server.Behave(LocalHttpServer::Behaviour::Silent);
  const auto start = std::chrono::steady_clock::now();
  const eng::HttpResponse response = eng::Http::Get(server.Address(), {.timeoutSeconds = 0.3});
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(response.Ok());
  EXPECT_EQ(response.status, 0);
  // The lower bound sits a little under 0.3 s to allow for timer rounding, the upper one leaves
  // room for a busy machine.
  EXPECT_GE(waited, 0.25);
  EXPECT_LT(waited, 3.0);
}

TEST(HttpTest, HangUpAndClosedPortAreErrors) {
  LocalHttpServer server;
  server.Behave(LocalHttpServer::Behaviour::HangUp);
  EXPECT_FALSE(eng::Http::Get(server.Address()).Ok());

  // A server that has just shut down yields a port number where, most likely, nothing listens now.
  int closedPort = 0;
  {
    LocalHttpServer gone;
    closedPort = gone.Port();
  }
  const eng::HttpResponse refused = eng::Http::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/");
  EXPECT_FALSE(refused.Ok());
  EXPECT_FALSE(refused.error.empty());
}

TEST(HttpTest, AnswerLargerThanAllowedIsAnError) {
  LocalHttpServer server;
  server.Respond(Answer(200, "", std::string(5000, 'x')));
  // 5000 bytes against a limit of 1000: the body is dropped whole, not handed over cut short.
  const eng::HttpResponse response = eng::Http::Get(server.Address(), {.maxBodyBytes = 1000});
  EXPECT_FALSE(response.Ok());
  EXPECT_TRUE(response.body.empty());
}

TEST(HttpTest, OnlyWebAddressesAreFetched) {
  for (const char* url :
       {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "not an address", ""}) {
    // The exact words are compared below, so a fetch that was tried and failed for some other
    // reason does not pass.
    const eng::HttpResponse response = eng::Http::Get(url);
    EXPECT_FALSE(response.Ok()) << url;
    EXPECT_EQ(response.error, "not an http or https address") << url;
  }
}

TEST(HttpTest, LogLinesNameTheHostButNeverThePathOrQuery) {
  LocalHttpServer server;
  eng::LogCapture log;
  eng::Http::Get(server.Address("/account?token=s3cret"));
  // Without this line an empty log would satisfy the two checks below.
  ASSERT_TRUE(log.Contains("127.0.0.1"));
  EXPECT_FALSE(log.Contains("s3cret"));
  EXPECT_FALSE(log.Contains("/account"));
}

} // namespace
