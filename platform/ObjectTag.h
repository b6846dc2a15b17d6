// A GameObject's tag: read like a string, written like one.
//
//   go->tag = "Hit";
//   if (other->tag == "Hit") ...
//   for (GameObject* g : world.Tagged("Hit")) ...   // kept by the writes
//
// A write that changes the tag tells the owner's World first, so that its lists of objects
// by tag stay exact without a look through every object.
#pragma once

#include <string>
#include <string_view>

namespace ty {

class GameObject;

namespace detail {
// Worlds that keep lists by tag: while there are none, a write is a plain string's.
inline int tagsListed = 0;
} // namespace detail

class ObjectTag {
  public:
    static constexpr std::string_view kUntagged = "Untagged"; // every object's at first
    explicit ObjectTag(GameObject& owner) : owner_(owner) {}
    ObjectTag(const ObjectTag&) = delete;
    ObjectTag& operator=(const ObjectTag& other) { return *this = std::string_view(other.value_); }
    ObjectTag& operator=(std::string_view value) {
        if (detail::tagsListed > 0 && value_ != value) Retag(value);
        value_.assign(value);
        return *this;
    }

    operator const std::string&() const { return value_; }
    const std::string& str() const { return value_; }
    friend bool operator==(const ObjectTag& a, std::string_view b) { return a.value_ == b; }

  private:
    void Retag(std::string_view value);
    GameObject& owner_;
    std::string value_{kUntagged};
};

} // namespace ty
