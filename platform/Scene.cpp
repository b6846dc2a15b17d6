/*
 * Forwards the game's scene calls to the current World, so callers need not carry a reference to
 * it. Nothing is stored here, and the World that is current at the moment of the call is the one
 * affected.
 */
#include "platform/Scene.h"

#include "platform/World.h"

namespace ty {

GameObject* CreateGameObject(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}
GameObject* Instantiate(const Prefab& prefab) {
    // With nullopt for both, no position or rotation is imposed by the caller.
    return World::Current().Instantiate(prefab, nullptr, false, std::nullopt, std::nullopt);
}
GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    // The flag is true in the overloads that take a parent, even if that parent is null, so
    // passing null differs from leaving it out.
    return World::Current().Instantiate(prefab, parent, true, std::nullopt, std::nullopt);
}
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation) {
    return World::Current().Instantiate(prefab, nullptr, false, position, rotation);
}
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return World::Current().Instantiate(prefab, parent, true, position, rotation);
}
void Destroy(GameObject* object, double seconds) { World::Current().Destroy(object, seconds); }
void Destroy(Component* component, double seconds) { World::Current().Destroy(component, seconds); }
void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }
GameObject* Find(std::string_view nameOrPath) { return World::Current().Find(nameOrPath); }
void SceneManager::LoadScene(int index) { World::Current().LoadScene(index); }

} // namespace ty
