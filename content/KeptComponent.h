// A component of one's own object, looked up again only after the world's shape changed:
// every component added or asked to be destroyed moves World::structureVersion, so while it
// stays, GetComponent would give the same answer.
//
//   KeptComponent<Animator> anim_;
//   if (Animator* a = anim_.Of(*this)) ...   // in an Update, every frame
#pragma once

#include "platform/GameObject.h"
#include "platform/World.h"

#include <cstdint>

namespace ty::content {

template <class T> class KeptComponent {
  public:
    T* Of(const Component& self) {
        const uint64_t version = self.gameObject()->world().structureVersion();
        if (version != at_) {
            found_ = self.GetComponent<T>();
            at_ = version;
        }
        return found_;
    }

  private:
    T* found_ = nullptr;
    uint64_t at_ = 0; // the version found_ was looked up at; 0: never
};

} // namespace ty::content
