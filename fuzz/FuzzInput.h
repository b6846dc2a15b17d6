// Reading a fuzzer's bytes as the values a target needs, from the front.
//
//   FuzzInput in(data, size);
//   double v = in.Take<double>();   // zero once the bytes run out
//   std::string rest = in.Rest();
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace ty::fuzz {

class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    template <typename T> T Take() {
        T value{};
        const size_t n = sizeof(T) < size_ ? sizeof(T) : size_;
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }
    // Bytes up to the next `separator` (dropped), or to the end.
    std::string TakeUntil(char separator) {
        const void* at = std::memchr(data_, separator, size_);
        const size_t n = at ? static_cast<size_t>(static_cast<const uint8_t*>(at) - data_) : size_;
        std::string out(reinterpret_cast<const char*>(data_), n);
        const size_t used = at ? n + 1 : n;
        data_ += used;
        size_ -= used;
        return out;
    }
    // Every byte left.
    std::string Rest() {
        std::string out(reinterpret_cast<const char*>(data_), size_);
        size_ = 0;
        return out;
    }
    bool empty() const { return size_ == 0; }

  private:
    const uint8_t* data_;
    size_t size_;
};

// A property every input must keep; a broken one is a finding.
inline void Expect(bool holds) {
    if (!holds) __builtin_trap();
}

} // namespace ty::fuzz
