// A broadcast without arguments: handlers run in the order they subscribed.
//
//   Event onGameStarted;
//   onGameStarted.Subscribe([this] { GameStarted(); });
//   onGameStarted.Invoke();
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace ty {

class Event {
  public:
    using Handler = std::function<void()>;
    // Returns a token for Unsubscribe.
    size_t Subscribe(Handler h) {
        handlers_.push_back({nextToken_, std::move(h)});
        return nextToken_++;
    }
    void Unsubscribe(size_t token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->token == token) {
                handlers_.erase(it);
                return;
            }
    }
    // Copies first: a handler may subscribe more handlers.
    void Invoke() const {
        auto snapshot = handlers_;
        for (auto& e : snapshot)
            e.handler();
    }
    size_t subscriberCount() const { return handlers_.size(); }

  private:
    struct Entry {
        size_t token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    size_t nextToken_ = 1;
};

} // namespace ty
