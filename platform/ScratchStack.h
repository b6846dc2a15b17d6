// A reusable buffer for the snapshots a frame takes of lists that its hooks may change,
// shared by calls that nest: each scope takes the top of the stack and gives it back.
//
//   ScratchStack<Transform*> gStack;        // at namespace scope: its room is made before main
//   ScratchStack<Transform*>::Span kids(gStack);
//   for (Transform* t : transform_.children()) kids.push_back(t);
//   for (size_t i = 0; i < kids.size(); ++i) Visit(kids[i]);   // Visit may open its own Span
//
// Once the stack has grown to the deepest nesting, taking a snapshot allocates nothing.
#pragma once

#include <cstddef>
#include <vector>

namespace ty {

template <class T> class ScratchStack {
  public:
    explicit ScratchStack(size_t room = 64) { items_.reserve(room); }

    class Span {
      public:
        explicit Span(ScratchStack& stack) : items_(stack.items_), base_(items_.size()) {}
        ~Span() { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(base_), items_.end()); }
        Span(const Span&) = delete;
        Span& operator=(const Span&) = delete;

        void push_back(const T& value) { items_.push_back(value); }
        size_t size() const { return items_.size() - base_; }
        // By value: a nested span may move the storage.
        T operator[](size_t i) const { return items_[base_ + i]; }

      private:
        std::vector<T>& items_;
        size_t base_;
    };

  private:
    std::vector<T> items_;
};

} // namespace ty
