#pragma once
// A one-thread HTTP/1.1 server on 127.0.0.1 for tests of code that fetches over the web.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tests {

// Answers every GET through a handler; a handler returning no reply keeps the connection open
// without answering until the client or the server gives up. Connections are served one at a time.
class LocalHttpServer {
public:
    struct Reply {
        int Status = 200;
        std::string Body;
        std::string ExtraHeaders;
    };
    using Handler = std::function<std::optional<Reply>(const std::string& target)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& target) const;
    // The request targets in the order they arrived.
    std::vector<std::string> Targets() const;

private:
    void Serve();
    void Answer(int fd);

    Handler _handler;
    int _listenFd = -1;
    int _clientFd = -1;
    std::uint16_t _port = 0;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::vector<std::string> _targets;
    std::thread _thread;
};

// A port held bound but not listening while the object lives: connections to it are refused, and
// no other process (a parallel test run with a server of its own) can take it and answer.
class RefusedPort {
public:
    RefusedPort();
    ~RefusedPort();
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    std::string Url(const std::string& target) const;

private:
    int _fd = -1;
    std::uint16_t _port = 0;
};

} // namespace tests
