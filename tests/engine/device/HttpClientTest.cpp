/*
 * Runs HttpClient against small local servers and checks what its callbacks receive. Fetch turns a
 * callback into a future, and Wait bounds how long a test blocks on it. A server handler returns a
 * reply, or nullopt to leave the request hanging, which the time-out and shutdown tests rely on.
 * Together the tests cover delivery and order, status handling, transport failures and what
 * happens to pending requests when the client is destroyed.
 */
#include "engine/device/HttpClient.hpp"
#include "tests/support/LocalHttpServer.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using engine::device::HttpClient;
using engine::device::HttpResponse;

namespace {

using TestHttpServer = tests::LocalHttpServer;

// Carries the id of the thread that ran the callback, so a test can tell it from its own.
struct Outcome {
    HttpResponse Response;
    std::thread::id Thread;
};

// Starts a GET and gives a future of its outcome.
std::future<Outcome> Fetch(HttpClient& client, const std::string& url) {
    // A std::promise can only be moved, so holding it in a shared_ptr keeps the callback copyable.
    // It also keeps the promise alive after Fetch has returned.
    auto promise = std::make_shared<std::promise<Outcome>>();
    auto future = promise->get_future();
    client.Get(url, [promise](HttpResponse response) {
        promise->set_value(Outcome{std::move(response), std::this_thread::get_id()});
    });
    return future;
}

// A completion that never comes fails the test after 10 s where a plain get would block for good.
// get empties the future, so each one can be waited for once.
Outcome Wait(std::future<Outcome>& future) {
    if (future.wait_for(10s) != std::future_status::ready) throw std::runtime_error("no completion within 10 s");
    return future.get();
}

} // namespace

TEST(HttpClient, GetDeliversTheBodyOnTheWorkerThreadInRequestOrder) {
    TestHttpServer server([](const std::string& target) {
        return TestHttpServer::Reply{200, "body of " + target, {}};
    });
    HttpClient client;
    auto first = Fetch(client, server.Url("/remote/config.json?v=1"));
    auto second = Fetch(client, server.Url("/second"));

    const Outcome one = Wait(first);
    const Outcome two = Wait(second);
    EXPECT_TRUE(one.Response.Ok) << one.Response.Error;
    EXPECT_EQ(one.Response.Status, 200);
    EXPECT_EQ(one.Response.Body, "body of /remote/config.json?v=1");
    EXPECT_TRUE(one.Response.Error.empty());
    EXPECT_EQ(two.Response.Body, "body of /second");
    EXPECT_NE(one.Thread, std::this_thread::get_id());
    EXPECT_EQ(server.Targets(), (std::vector<std::string>{"/remote/config.json?v=1", "/second"}));

    // A missing callback is refused in the call itself, on the caller's thread.
    EXPECT_THROW(client.Get(server.Url("/"), nullptr), std::invalid_argument);
}

TEST(HttpClient, StatusesFromFourHundredUpAreErrorsAndRedirectsAreFollowed) {
    TestHttpServer server([](const std::string& target) -> std::optional<TestHttpServer::Reply> {
        // The third field holds raw header lines, so it brings its own line ending.
        if (target == "/moved") return TestHttpServer::Reply{302, "", "Location: /final\r\n"};
        if (target == "/final") return TestHttpServer::Reply{200, "arrived", {}};
        if (target == "/missing") return TestHttpServer::Reply{404, "not here", {}};
        if (target == "/broken") return TestHttpServer::Reply{500, "", {}};
        return TestHttpServer::Reply{399, "odd but fine", {}};
    });
    struct Case {
        const char* target;
        bool ok;
        long status;
        const char* error;
        const char* body;
    };
    // 399 is the last status that counts as success. An error status still delivers its body, and
    // a followed redirect reports the final 200, not the 302.
    const Case cases[] = {
        {"/moved", true, 200, "", "arrived"},
        {"/missing", false, 404, "HTTP 404", "not here"},
        {"/broken", false, 500, "HTTP 500", ""},
        {"/other", true, 399, "", "odd but fine"},
    };
    HttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        auto future = Fetch(client, server.Url(c.target));
        const HttpResponse response = Wait(future).Response;
        EXPECT_EQ(response.Ok, c.ok);
        EXPECT_EQ(response.Status, c.status);
        EXPECT_EQ(response.Error, c.error);
        EXPECT_EQ(response.Body, c.body);
    }
}

TEST(HttpClient, TransportFailuresCarryCurlsErrorText) {
    const tests::RefusedPort refused;
    const std::string closedPortUrl = refused.Url("/config");

    TestHttpServer silent([](const std::string&) { return std::nullopt; });
    // Short limits let the silent server's case end well inside the 10 s of Wait; the default 30 s
    // would not.
    HttpClient client(HttpClient::Options{300ms, 300ms});
    struct Case {
        std::string url;
        const char* errorContains;
    };
    // Each row fails for a different reason: connecting, waiting, the protocol and the URL's form.
    // None gets an HTTP reply, so Status stays 0. The texts are only parts of libcurl's messages.
    const Case cases[] = {
        {closedPortUrl, "Couldn't connect to server"},
        {silent.Url("/never"), "timed out"},
        {"ftp://127.0.0.1/file", "Protocol \"ftp\""},
        {"not a url at all", "bad/illegal format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto future = Fetch(client, c.url);
        const HttpResponse response = Wait(future).Response;
        EXPECT_FALSE(response.Ok);
        EXPECT_EQ(response.Status, 0);
        EXPECT_NE(response.Error.find(c.errorContains), std::string::npos) << response.Error;
    }
}

TEST(HttpClient, DestroyingTheClientCompletesEveryPendingRequest) {
    TestHttpServer silent([](const std::string&) { return std::nullopt; });
    // The futures are declared outside the block so that they outlive the client and can be read
    // after its destructor.
    std::vector<std::future<Outcome>> futures;
    {
        HttpClient client; // 30 s time-out: only the shutdown can end the hanging request
        // With one request in flight and two behind it, the shutdown has to end a running transfer
        // as well as waiting ones.
        for (int i = 0; i < 3; ++i) futures.push_back(Fetch(client, silent.Url("/hang")));
        while (silent.Targets().empty()) std::this_thread::sleep_for(1ms); // the first is in flight
    }
    for (auto& future : futures) {
        // The zero wait allows no grace time: the destructor must have run the callbacks before it
        // returned.
        ASSERT_EQ(future.wait_for(0s), std::future_status::ready);
        const HttpResponse response = future.get().Response;
        EXPECT_FALSE(response.Ok);
        EXPECT_EQ(response.Error, "HttpClient shut down");
    }
}
