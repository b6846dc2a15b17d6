// One JSON line per change a player would see: a label's text, a UI object shown or hidden.
//
//   {"t":12.5,"object":"money","text":"1,234 "}
//   {"t":3.0,"object":"gameOverLostPanel","active":true}
#pragma once

#include <cstdio>
#include <string>

namespace ty {

class World;

class UiTrace {
  public:
    // Opens the file; nothing is traced when `path` is empty. False when it cannot write.
    bool Open(const std::string& path);
    // Hooks the world's UI (after Open, before the first frame).
    void Attach(World& world);
    ~UiTrace();

  private:
    void Line(const std::string& object, const std::string& field);
    World* world_ = nullptr;
    std::FILE* file_ = nullptr;
};

} // namespace ty
