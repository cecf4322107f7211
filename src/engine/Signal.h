// A multicast callback: listeners connect and disconnect; raising it calls each one in connection
// order, synchronously, on the caller's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace territory {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    // Identifies one connection, for disconnecting it.
    using Connection = std::uint64_t;

    // Adds a listener; it is called on every raise until disconnected.
    Connection connect(Listener listener) {
        listeners_.push_back({++lastConnection_, std::move(listener)});
        return lastConnection_;
    }
    // Removes a listener; unknown connections are ignored.
    void disconnect(Connection connection) {
        std::erase_if(listeners_, [connection](const Entry& e) { return e.connection == connection; });
    }
    // Calls every listener connected when the raise begins (a listener may connect or disconnect others).
    void operator()(Args... args) const {
        const std::vector<Entry> current = listeners_;
        for (const Entry& e : current) e.listener(args...);
    }
    // How many listeners are connected.
    std::size_t size() const { return listeners_.size(); }
    // Drops every listener.
    void clear() { listeners_.clear(); }

private:
    struct Entry {
        Connection connection;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    Connection lastConnection_ = 0;
};

}  // namespace territory
