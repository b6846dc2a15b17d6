// A renderer's value that decides what is drawn (its mesh, its material slots, whether it is
// visible): read like the value, replaced whole. A write marks its renderer (and, through
// the renderer's transform, the subtrees above it: see MeshRenderer::DrawnChangedSince), so a
// draw list that keeps still renderers from frame to frame finds the ones written.
//
//   r->materials = {red, red};               // a write: marks r
//   auto slots = r->materials;  slots[0] = gray;  r->materials = slots;   // marks r once
//   if (r->visible) ...                      // a read: marks nothing
//
// Anything that could write in place (a non-const [], begin or end) counts as a write. A
// copy belongs to no renderer: writing it marks nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace ty {

class MeshRenderer;
void DrawnValueWritten(MeshRenderer& owner); // MeshRenderer.cpp

template <class T> class DrawnValue {
  public:
    explicit DrawnValue(MeshRenderer* owner, T value = T{})
        : owner_(owner), value_(std::move(value)) {}
    DrawnValue(const DrawnValue& other) : value_(other.value_) {}
    DrawnValue& operator=(const DrawnValue& other) { return *this = other.value_; }
    DrawnValue& operator=(T value) {
        value_ = std::move(value);
        Written();
        return *this;
    }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    // A name reads as a string_view too (one conversion, where a std::string would be two).
    operator std::string_view() const requires std::is_same_v<T, std::string> { return value_; }
    friend bool operator==(const DrawnValue& a, const T& b) { return a.value_ == b; }

    // A list's reads and in-place writes.
    size_t size() const { return value_.size(); }
    bool empty() const { return value_.empty(); }
    decltype(auto) front() const { return value_.front(); }
    decltype(auto) back() const { return value_.back(); }
    decltype(auto) operator[](size_t i) const { return value_[i]; }
    decltype(auto) operator[](size_t i) {
        Written();
        return value_[i];
    }
    auto begin() const { return value_.begin(); }
    auto end() const { return value_.end(); }
    auto begin() {
        Written();
        return value_.begin();
    }
    auto end() {
        Written();
        return value_.end();
    }

  private:
    void Written() {
        if (owner_) DrawnValueWritten(*owner_);
    }
    MeshRenderer* owner_ = nullptr;
    T value_;
};

} // namespace ty
