// Typed service slots with a null default (silent audio, in-memory store, ...).
//
//   world.services().Provide<KeyValueStore>(std::make_unique<SqliteStore>(path));
//   KeyValueStore& store = world.services().Get<KeyValueStore>();
//
// An interface I names its default implementation as `I::Default`; Get creates it on
// first use when nothing was provided.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace ty {

class Services {
  public:
    template <class I> void Provide(std::unique_ptr<I> impl) {
        slots_[typeid(I)] = std::shared_ptr<void>(std::move(impl));
    }
    template <class I> I& Get() {
        auto it = slots_.find(typeid(I));
        if (it == slots_.end()) {
            auto made = std::shared_ptr<void>(std::unique_ptr<I>(new typename I::Default()));
            it = slots_.emplace(typeid(I), std::move(made)).first;
        }
        return *static_cast<I*>(it->second.get());
    }
    template <class I> bool Has() const { return slots_.count(typeid(I)) != 0; }

  private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
};

} // namespace ty
