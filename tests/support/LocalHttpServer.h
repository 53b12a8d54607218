/*
 * Serves connections one after another from a background thread on a loopback port. The
 * constructor reads the port back before it starts the thread, so Port and Url can be used as soon
 * as it returns. Run waits on the listening socket and a stop pipe together. The destructor writes
 * to that pipe, joins the thread and only then closes the descriptors the thread was using. The
 * request counter is atomic because a test may read it while the thread runs.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of the network code: it answers every request
// with one fixed reply, or stalls (keeps the connection open without answering), or closes
// the connection at once. Header-only; one thread, stopped cleanly by the destructor.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace zv::test {

class LocalHttpServer {
  public:
    enum class Mode { Reply, Stall, Close };

    LocalHttpServer(Mode mode, int status = 200, std::string body = {})
        : _mode(mode), _status(status), _body(std::move(body)) {
        _listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 makes the kernel pick a free port, so tests running side by side do not collide;
        // getsockname below reads back the chosen one.
        addr.sin_port = 0;
        ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_listen, 8);
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        if (::pipe(_stopPipe) != 0) _stopPipe[0] = _stopPipe[1] = -1;
        _thread = std::thread([this] { Run(); });
    }
    ~LocalHttpServer() {
        // One byte is enough: the thread never reads it, so the pipe stays readable and wakes both
        // a wait in ReadHead and the next poll in Run.
        const char c = 'x';
        [[maybe_unused]] auto n = ::write(_stopPipe[1], &c, 1);
        _thread.join();
        // The thread has ended by now, so its list of stalled clients can be used without a lock.
        for (int fd : _clients) ::close(fd);
        ::close(_listen);
        ::close(_stopPipe[0]);
        ::close(_stopPipe[1]);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    int Requests() const { return _requests; }

    // A port on 127.0.0.1 where nothing listens (bound, then released).
    static int ClosedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

  private:
    static const char* Reason(int status) {
        switch (status) {
            case 200:
                return "OK";
            case 204:
                return "No Content";
            case 404:
                return "Not Found";
            case 500:
                return "Internal Server Error";
            default:
                return "Status";
        }
    }
    void Run() {
        for (;;) {
            pollfd fds[2] = {{_listen, POLLIN, 0}, {_stopPipe[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) continue;
            // Stop is tested before the listener, so queued connections cannot hold up the end.
            if (fds[1].revents) return;
            if (!(fds[0].revents & POLLIN)) continue;
            const int client = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            // Counted on accept, before anything is read, so connections in Close and Stall mode
            // count too.
            ++_requests;
            if (_mode == Mode::Close) {
                ::close(client);
                continue;
            }
            ReadHead(client);
            if (_mode == Mode::Stall) {
                _clients.push_back(client);  // never answered; closed by the destructor
                continue;
            }
            std::string reply = "HTTP/1.1 " + std::to_string(_status) + " " + Reason(_status) + "\r\n";
            // A 204 reply has no body in HTTP, so the length and the body are both left out even
            // when _body is set.
            if (_status != 204) reply += "Content-Length: " + std::to_string(_body.size()) + "\r\n";
            reply += "Connection: close\r\n\r\n";
            if (_status != 204) reply += _body;
            const char* p = reply.data();
            size_t left = reply.size();
            while (left > 0) {
                // send may take only part of the reply, so p and left move on by n. MSG_NOSIGNAL
                // makes a client that has gone away an error return instead of a SIGPIPE that
                // would end the test program.
                const ssize_t n = ::send(client, p, left, MSG_NOSIGNAL);
                if (n <= 0) break;
                p += n;
                left -= static_cast<size_t>(n);
            }
            ::close(client);
        }
    }
    // Reads until the blank line that ends the request head (or the peer stops).
    void ReadHead(int client) {
        std::string head;
        char buf[1024];
        // The whole head is searched again after each read, as the blank line may arrive split
        // over two of them. The size limit ends a head that has no blank line.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            pollfd fds[2] = {{client, POLLIN, 0}, {_stopPipe[0], POLLIN, 0}};
            // The two seconds apply to each wait, not to the whole head. After an early return Run
            // still goes on to stall or reply.
            if (::poll(fds, 2, 2000) <= 0 || fds[1].revents) return;
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) return;
            head.append(buf, static_cast<size_t>(n));
        }
    }

    Mode _mode;
    int _status;
    std::string _body;
    int _listen = -1;
    int _port = 0;
    int _stopPipe[2] = {-1, -1};
    std::atomic<int> _requests{0};
    std::vector<int> _clients;
    std::thread _thread;
};

}  // namespace zv::test
