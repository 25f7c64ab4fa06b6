// What the X server holds for a process: its resources by type ("WINDOW", "PIXMAP", "GC",
// ...), summed over every connection the process has open, asked through the server's
// X-Resource extension (version 1.2: clients by process id, then each client's resources).
//
// Header only. libxcb is in every test process already (under Xlib and Qt); its entry
// points are looked up at run time, so the tests need no link of their own, and the Xlib
// headers, whose BOOL and Screen clash with the forms' host, stay out.
#pragma once

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <dlfcn.h>
#include <sys/types.h>
#include <sys/uio.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

struct XClientResources {
    bool known = false; // the server answered
    int connections = 0;
    std::map<std::string, long> counts;

    long Total() const {
        long total = 0;
        for (const auto& [type, count] : counts)
            total += count;
        return total;
    }
};

namespace xresources_detail {

struct Xcb {
    decltype(&xcb_connect) connect = nullptr;
    decltype(&xcb_connection_has_error) hasError = nullptr;
    decltype(&xcb_disconnect) disconnect = nullptr;
    decltype(&xcb_send_request) sendRequest = nullptr;
    decltype(&xcb_wait_for_reply) waitForReply = nullptr;
    decltype(&xcb_get_atom_name) getAtomName = nullptr;
    decltype(&xcb_get_atom_name_reply) getAtomNameReply = nullptr;
    decltype(&xcb_get_atom_name_name) atomName = nullptr;
    decltype(&xcb_get_atom_name_name_length) atomNameLength = nullptr;
    bool ready = false;
};

template <class F> void Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
}

inline const Xcb& XcbApi() {
    static const Xcb api = [] {
        Xcb xcb;
        void* library = dlopen("libxcb.so.1", RTLD_LAZY);
        if (!library)
            return xcb;
        Find(library, "xcb_connect", xcb.connect);
        Find(library, "xcb_connection_has_error", xcb.hasError);
        Find(library, "xcb_disconnect", xcb.disconnect);
        Find(library, "xcb_send_request", xcb.sendRequest);
        Find(library, "xcb_wait_for_reply", xcb.waitForReply);
        Find(library, "xcb_get_atom_name", xcb.getAtomName);
        Find(library, "xcb_get_atom_name_reply", xcb.getAtomNameReply);
        Find(library, "xcb_get_atom_name_name", xcb.atomName);
        Find(library, "xcb_get_atom_name_name_length", xcb.atomNameLength);
        xcb.ready = xcb.connect && xcb.hasError && xcb.disconnect && xcb.sendRequest &&
                    xcb.waitForReply && xcb.getAtomName && xcb.getAtomNameReply && xcb.atomName &&
                    xcb.atomNameLength;
        return xcb;
    }();
    return api;
}

inline xcb_extension_t gExtension = {"X-Resource", 0};
constexpr std::uint8_t kQueryClientResources = 2; // X_XResQueryClientResources
constexpr std::uint8_t kQueryClientIds = 4;       // X_XResQueryClientIds
constexpr std::uint32_t kPidMask = 2;             // X_XResLocalClientPIDMask

// Sends one request of the extension (its 4-byte header is filled in by xcb) and returns
// the whole reply, header and data, or an empty one.
inline std::vector<std::uint8_t> Ask(xcb_connection_t* connection, std::uint8_t minor,
                                     void* request, std::size_t size) {
    const Xcb& xcb = XcbApi();
    iovec parts[3] = {};
    parts[2].iov_base = request;
    parts[2].iov_len = size;
    const xcb_protocol_request_t protocol = {1, &gExtension, minor, 0};
    const unsigned sequence =
        xcb.sendRequest(connection, XCB_REQUEST_CHECKED, parts + 2, &protocol);
    xcb_generic_error_t* error = nullptr;
    void* reply = sequence ? xcb.waitForReply(connection, sequence, &error) : nullptr;
    std::free(error);
    if (!reply)
        return {};
    std::uint32_t length = 0; // in 4-byte units after the 32-byte header
    std::memcpy(&length, static_cast<std::uint8_t*>(reply) + 4, sizeof length);
    const auto* bytes = static_cast<std::uint8_t*>(reply);
    std::vector<std::uint8_t> whole(bytes, bytes + 32 + std::size_t(length) * 4);
    std::free(reply);
    return whole;
}

inline std::uint32_t Word(const std::vector<std::uint8_t>& data, std::size_t at) {
    std::uint32_t value = 0;
    if (at + 4 <= data.size())
        std::memcpy(&value, data.data() + at, sizeof value);
    return value;
}

// The resource bases of the clients whose process is `pid`.
inline std::vector<std::uint32_t> ClientsOf(xcb_connection_t* connection, pid_t pid) {
    struct {
        std::uint8_t major, minor;
        std::uint16_t length;
        std::uint32_t idCount, client, mask;
    } request = {0, 0, 0, 1, 0, kPidMask}; // client 0: every client
    const std::vector<std::uint8_t> reply =
        Ask(connection, kQueryClientIds, &request, sizeof request);
    std::vector<std::uint32_t> clients;
    const std::uint32_t ids = Word(reply, 8);
    std::size_t at = 32;
    for (std::uint32_t i = 0; i < ids && at + 12 <= reply.size(); ++i) {
        const std::uint32_t client = Word(reply, at);
        const std::uint32_t bytes = Word(reply, at + 8);
        at += 12;
        if (bytes >= 4 && static_cast<pid_t>(Word(reply, at)) == pid)
            clients.push_back(client);
        at += (bytes + 3) & ~3u;
    }
    return clients;
}

inline std::string AtomName(xcb_connection_t* connection, std::uint32_t atom) {
    const Xcb& xcb = XcbApi();
    xcb_get_atom_name_reply_t* reply =
        xcb.getAtomNameReply(connection, xcb.getAtomName(connection, atom), nullptr);
    if (!reply)
        return std::to_string(atom);
    std::string name(xcb.atomName(reply), static_cast<std::size_t>(xcb.atomNameLength(reply)));
    std::free(reply);
    return name;
}

} // namespace xresources_detail

// The resources that the connections of process `pid` hold on the display named by
// DISPLAY. When `pid` is this process, the asking connection is among them (it holds none).
inline XClientResources XResourcesOf(pid_t pid) {
    using namespace xresources_detail;
    XClientResources result;
    const Xcb& xcb = XcbApi();
    if (!xcb.ready)
        return result;
    xcb_connection_t* connection = xcb.connect(nullptr, nullptr);
    if (xcb.hasError(connection)) {
        xcb.disconnect(connection);
        return result;
    }
    const std::vector<std::uint32_t> clients = ClientsOf(connection, pid);
    std::map<std::uint32_t, long> byAtom;
    for (std::uint32_t client : clients) {
        struct {
            std::uint8_t major, minor;
            std::uint16_t length;
            std::uint32_t xid;
        } request = {0, 0, 0, client};
        const std::vector<std::uint8_t> reply =
            Ask(connection, kQueryClientResources, &request, sizeof request);
        const std::uint32_t types = Word(reply, 8);
        for (std::uint32_t i = 0; i < types; ++i)
            byAtom[Word(reply, 32 + i * 8)] += Word(reply, 32 + i * 8 + 4);
    }
    for (const auto& [atom, count] : byAtom)
        result.counts[AtomName(connection, atom)] += count;
    result.connections = static_cast<int>(clients.size());
    result.known = !clients.empty();
    xcb.disconnect(connection);
    return result;
}
