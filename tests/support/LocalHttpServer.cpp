/*
 * Runs a small HTTP server on a loopback port for tests, and can also hold a port that is bound
 * without listening. The constructor binds and listens before it starts the thread, which then
 * accepts a connection, records its target, asks the handler for a reply, sends it and closes. The
 * mutex guards the client descriptor and the target list, which the serving thread shares with the
 * test's thread.
 */
#include "tests/support/LocalHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tests {
namespace {

// A socket bound to a free loopback port; the port is returned through `port`.
int BindLoopback(std::uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("cannot make a socket");
    sockaddr_in address{};
    // The port field stays 0 from the initialisation above, which asks the system to pick a free
    // port; getsockname below reads back the one chosen.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        throw std::runtime_error("cannot bind a port on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

std::string LoopbackUrl(std::uint16_t port, const std::string& target) {
    return "http://127.0.0.1:" + std::to_string(port) + target;
}

} // namespace

LocalHttpServer::LocalHttpServer(Handler handler) : _handler(std::move(handler)) {
    _listenFd = BindLoopback(_port);
    if (listen(_listenFd, 8) != 0) {
        // A destructor does not run for an object whose constructor throws, so the socket has to
        // be closed here.
        close(_listenFd);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    _thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    _stopping = true;
    // Shutting a socket down ends blocking calls on it but keeps its descriptor reserved. The
    // listening descriptor is closed only after the join, when the thread can no longer use it.
    shutdown(_listenFd, SHUT_RDWR);
    {
        std::lock_guard lock(_mutex);
        if (_clientFd >= 0) shutdown(_clientFd, SHUT_RDWR);
    }
    _thread.join();
    close(_listenFd);
}

std::string LocalHttpServer::Url(const std::string& target) const {
    return LoopbackUrl(_port, target);
}

std::vector<std::string> LocalHttpServer::Targets() const {
    std::lock_guard lock(_mutex);
    return _targets;
}

void LocalHttpServer::Serve() {
    while (!_stopping) {
        const int fd = accept(_listenFd, nullptr, nullptr);
        if (fd < 0) return;
        {
            std::lock_guard lock(_mutex);
            _clientFd = fd;
        }
        Answer(fd);
        {
            // Cleared before the close, so the destructor cannot shut down a descriptor number
            // that the system has already given to something else.
            std::lock_guard lock(_mutex);
            _clientFd = -1;
        }
        close(fd);
    }
}

void LocalHttpServer::Answer(int fd) {
    std::string request;
    char buffer[4096];
    // The header may arrive in several pieces, so they are gathered until the blank line. A client
    // that leaves earlier gets no reply and its target is not recorded.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
    }
    // "GET <target> HTTP/1.1"
    const auto first = request.find(' ');
    const auto second = request.find(' ', first + 1);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from position 4:
    // "/a".
    const std::string target = request.substr(first + 1, second - first - 1);
    {
        std::lock_guard lock(_mutex);
        _targets.push_back(target);
    }
    // Called on the server's thread with the mutex released, so a handler may itself call
    // Targets(), which already includes this request.
    const std::optional<Reply> reply = _handler(target);
    if (!reply) {
        while (recv(fd, buffer, sizeof buffer, 0) > 0) {} // hold the connection until the client or the server gives up
        return;
    }
    // ExtraHeaders is followed directly by the blank line's break, so each header in it must end
    // with its own "\r\n".
    const std::string response = "HTTP/1.1 " + std::to_string(reply->Status) +
                                 " Status\r\nContent-Length: " + std::to_string(reply->Body.size()) +
                                 "\r\nConnection: close\r\n" + reply->ExtraHeaders + "\r\n" + reply->Body;
    send(fd, response.data(), response.size(), MSG_NOSIGNAL);
}

RefusedPort::RefusedPort() {
    _fd = BindLoopback(_port);
}

RefusedPort::~RefusedPort() {
    close(_fd);
}

std::string RefusedPort::Url(const std::string& target) const {
    return LoopbackUrl(_port, target);
}

} // namespace tests
