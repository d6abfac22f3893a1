#include "engine/device/HttpClient.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// A one-thread HTTP/1.1 server on 127.0.0.1 that answers every request through a handler;
// a handler returning no reply keeps the connection open without answering until the server
// stops. Connections are served one at a time, which is all the client under test needs.
class TestHttpServer {
public:
    struct Reply {
        int Status = 200;
        std::string Body;
        std::string ExtraHeaders;
    };
    using Handler = std::function<std::optional<Reply>(const std::string& target)>;

    explicit TestHttpServer(Handler handler) : _handler(std::move(handler)) {
        _listenFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(_listenFd, 8) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        socklen_t length = sizeof address;
        getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }

    ~TestHttpServer() {
        _stopping = true;
        shutdown(_listenFd, SHUT_RDWR);
        {
            std::lock_guard lock(_mutex);
            if (_clientFd >= 0) shutdown(_clientFd, SHUT_RDWR);
        }
        _thread.join();
        close(_listenFd);
    }

    std::string Url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(_port) + target;
    }

    std::vector<std::string> Targets() const {
        std::lock_guard lock(_mutex);
        return _targets;
    }

private:
    void Serve() {
        while (!_stopping) {
            const int fd = accept(_listenFd, nullptr, nullptr);
            if (fd < 0) return;
            {
                std::lock_guard lock(_mutex);
                _clientFd = fd;
            }
            Answer(fd);
            {
                std::lock_guard lock(_mutex);
                _clientFd = -1;
            }
            close(fd);
        }
    }

    void Answer(int fd) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
        // "GET <target> HTTP/1.1"
        const auto first = request.find(' ');
        const auto second = request.find(' ', first + 1);
        const std::string target = request.substr(first + 1, second - first - 1);
        {
            std::lock_guard lock(_mutex);
            _targets.push_back(target);
        }
        const std::optional<Reply> reply = _handler(target);
        if (!reply) {
            while (recv(fd, buffer, sizeof buffer, 0) > 0) {
            }  // hold the connection until the client or the server gives up
            return;
        }
        const std::string response = "HTTP/1.1 " + std::to_string(reply->Status) + " Status\r\nContent-Length: " +
                                     std::to_string(reply->Body.size()) + "\r\nConnection: close\r\n" +
                                     reply->ExtraHeaders + "\r\n" + reply->Body;
        send(fd, response.data(), response.size(), MSG_NOSIGNAL);
    }

    Handler _handler;
    int _listenFd = -1;
    int _clientFd = -1;
    uint16_t _port = 0;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::vector<std::string> _targets;
    std::thread _thread;
};

struct Outcome {
    HttpResponse Response;
    std::thread::id Thread;
};

// Starts a GET and gives a future of its outcome.
std::future<Outcome> Fetch(HttpClient& client, const std::string& url) {
    auto promise = std::make_shared<std::promise<Outcome>>();
    auto future = promise->get_future();
    client.Get(url, [promise](HttpResponse response) {
        promise->set_value(Outcome{std::move(response), std::this_thread::get_id()});
    });
    return future;
}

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

    EXPECT_THROW(client.Get(server.Url("/"), nullptr), std::invalid_argument);
}

TEST(HttpClient, StatusesFromFourHundredUpAreErrorsAndRedirectsAreFollowed) {
    TestHttpServer server([](const std::string& target) -> std::optional<TestHttpServer::Reply> {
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
    // A port held bound but not listening: connections to it are refused, and no other test
    // running in parallel can take the port and answer while this one asks.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string closedPortUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/config";

    TestHttpServer silent([](const std::string&) { return std::nullopt; });
    HttpClient client(HttpClient::Options{300ms, 300ms});
    struct Case {
        std::string url;
        const char* errorContains;
    };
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
    close(probe);
}

TEST(HttpClient, DestroyingTheClientCompletesEveryPendingRequest) {
    TestHttpServer silent([](const std::string&) { return std::nullopt; });
    std::vector<std::future<Outcome>> futures;
    {
        HttpClient client;  // 30 s time-out: only the shutdown can end the hanging request
        for (int i = 0; i < 3; ++i) futures.push_back(Fetch(client, silent.Url("/hang")));
        while (silent.Targets().empty()) std::this_thread::sleep_for(1ms);  // the first is in flight
    }
    for (auto& future : futures) {
        ASSERT_EQ(future.wait_for(0s), std::future_status::ready);
        const HttpResponse response = future.get().Response;
        EXPECT_FALSE(response.Ok);
        EXPECT_EQ(response.Error, "HttpClient shut down");
    }
}
