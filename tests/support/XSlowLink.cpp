/*
 * Listens on a Unix socket under a display number of its own and ties clients that connect there
 * to the real server by two threads. One thread copies the requests unchanged; the other cuts the
 * answers into X messages, so that it can sleep between two of them. The constructor opens the
 * socket and starts the accepting thread. The destructor has to stop that thread first, then wake
 * and join the relays, and close their descriptors last.
 */
#include "tests/support/XSlowLink.h"

#include "tests/support/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

sockaddr_un SocketOf(int number) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Display 5 gives /tmp/.X11-unix/X5, the path where X clients look for a local display.
    std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%d", number);
    return address;
}

// A single write may take only part of the data, so the rest is sent in further rounds. After
// false, some of the bytes may already be out.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The client's requests, as they come.
void CopyRequests(int client, int server) {
    char buffer[65536];
    for (ssize_t n; (n = read(client, buffer, sizeof buffer)) > 0;)
        if (!WriteAll(server, buffer, static_cast<std::size_t>(n)))
            break;
    // Passes on the end of the requests as a half-close: the server sees the end of input, while
    // its last answers can still travel through the other thread.
    shutdown(server, SHUT_WR);
}

// The server's answers cut into whole messages (the connection's setup reply, then
// 32-byte events and errors, replies and generic events with their extra length), each
// written on its own, with a pause after a key release and one before a client message.
// The client's byte order is this machine's, and so is the server's answer to it.
void RelayAnswers(int server, int client, int pauseMs, int clientMessagePauseMs) {
    constexpr std::uint8_t kReply = 1, kKeyRelease = 3, kClientMessage = 33, kGenericEvent = 35;
    std::vector<char> pending;
    bool setUp = false;
    char buffer[65536];
    for (ssize_t n; (n = read(server, buffer, sizeof buffer)) > 0;) {
        pending.insert(pending.end(), buffer, buffer + n);
        for (;;) {
            std::size_t size = 0;
            std::uint8_t type = 0;
            if (!setUp) {
                if (pending.size() < 8)
                    break;
                std::uint16_t words = 0;
                std::memcpy(&words, pending.data() + 6, sizeof words);
                // The setup reply has an 8-byte prefix with the length of the rest at offset 6, in
                // 4-byte units: 100 words make 408 bytes.
                size = 8 + 4 * std::size_t{words};
            } else {
                if (pending.size() < 32)
                    break;
                // The top bit marks an event sent by a client, so 161 counts as 33, a client
                // message.
                type = static_cast<std::uint8_t>(pending[0]) & 0x7F;
                size = 32;
                if (type == kReply || type == kGenericEvent) {
                    std::uint32_t words = 0;
                    std::memcpy(&words, pending.data() + 4, sizeof words);
                    // A reply with 2 extra words is 32 + 8 = 40 bytes long.
                    size += 4 * std::size_t{words};
                }
            }
            // An incomplete message stays in pending until a later read brings its end.
            if (pending.size() < size)
                break;
            if (type == kClientMessage && clientMessagePauseMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(clientMessagePauseMs));
            if (!WriteAll(client, pending.data(), size))
                return;
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(size));
            setUp = true;
            // Only this thread writes to the client, so the sleep holds back everything after the
            // release, while requests go on in the other thread.
            if (type == kKeyRelease)
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
    }
    shutdown(client, SHUT_WR);
}

} // namespace

// The accepting thread uses the numbers, pauses and descriptors without the lock, because they are
// set before it starts and stay unchanged until it has been joined.
struct XSlowLink::State {
    int serverNumber = -1;
    int number = -1;
    int pauseMs = 0;
    int clientMessagePauseMs = 0;
    int listening = -1;
    int stop[2] = {-1, -1};
    std::string name;
    std::thread acceptor;
    std::mutex mutex;
    std::vector<int> sockets;
    std::vector<std::thread> relays;

    void Accept() {
        pollfd watched[2] = {{listening, POLLIN, 0}, {stop[0], POLLIN, 0}};
        for (;;) {
            if (poll(watched, 2, -1) < 0)
                continue;
            // The stop pipe is looked at before the listening socket, so a waiting connection
            // cannot delay the end.
            if (watched[1].revents)
                return;
            const int client = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_un address = SocketOf(serverNumber);
            if (server < 0 ||
                connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                if (server >= 0)
                    close(server);
                close(client);
                continue;
            }
            const std::lock_guard lock(mutex);
            sockets.push_back(client);
            sockets.push_back(server);
            // The relays get bare descriptor numbers. These stay open until the destructor has
            // joined the threads, so a number cannot be reused under a running relay.
            relays.emplace_back(CopyRequests, client, server);
            relays.emplace_back(RelayAnswers, server, client, pauseMs, clientMessagePauseMs);
        }
    }
};

XSlowLink::XSlowLink(const std::string& server, int pauseMs, int clientMessagePauseMs)
    : FState(std::make_unique<State>()) {
    State& s = *FState;
    s.pauseMs = pauseMs;
    s.clientMessagePauseMs = clientMessagePauseMs;
    if (server.size() < 2 || server[0] != ':' || pipe2(s.stop, O_CLOEXEC) != 0)
        return;
    s.serverNumber = std::atoi(server.c_str() + 1);
    for (int attempt = 0; attempt < 20 && s.name.empty(); ++attempt) {
        const int number = RandomDisplayNumber();
        const sockaddr_un address = SocketOf(number);
        const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listening < 0)
            return;
        // Binding fails when the socket path exists, so a number in use leads to another attempt.
        // The name is set only once the socket listens, which also ends the loop.
        if (bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            listen(listening, 16) == 0) {
            s.listening = listening;
            s.number = number;
            s.name = DisplayName(number);
        } else {
            close(listening);
        }
    }
    if (!s.name.empty())
        s.acceptor = std::thread([&s] { s.Accept(); });
}

XSlowLink::~XSlowLink() {
    State& s = *FState;
    if (s.acceptor.joinable()) {
        const char byte = 0;
        (void)!write(s.stop[1], &byte, 1);
        s.acceptor.join();
    }
    // Shutting down makes a read blocked in a relay return. A relay that is sleeping finishes its
    // pause first, so the join can take that long.
    for (int fd : s.sockets)
        shutdown(fd, SHUT_RDWR);
    for (std::thread& relay : s.relays)
        relay.join();
    for (int fd : s.sockets)
        close(fd);
    if (s.listening >= 0) {
        close(s.listening);
        // Closing a bound Unix socket leaves its file behind, so it is removed by name.
        unlink(SocketOf(s.number).sun_path);
    }
    for (int fd : s.stop)
        if (fd >= 0)
            close(fd);
}

const std::string& XSlowLink::Name() const {
    return FState->name;
}
