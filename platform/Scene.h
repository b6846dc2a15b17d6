// Scene-level verbs the game calls: templates, copies, lookups, destruction, loading.
//
//   const Prefab* roadPrefab;                       // set by content
//   GameObject* block = Instantiate(*roadPrefab, road);   // keeps the template's local values
//   Destroy(block, 18.0f);
//   SceneManager::LoadScene(0);                     // takes effect after this frame
#pragma once

#include "platform/GameObject.h"

#include <functional>
#include <string>
#include <string_view>

namespace ty {

class World;

// A template: a named builder of an object tree. The copy's root is renamed "<name>(Clone)".
struct Prefab {
    std::string name;
    std::function<GameObject*(World&)> build;
};

// Builds the scene of one index (content registers them).
using SceneBuilder = std::function<void(World&)>;

GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab);
GameObject* Instantiate(const Prefab& prefab, Transform* parent);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent);

// Deferred to the end of the frame (or `seconds` of scaled time later).
void Destroy(GameObject* object, double seconds = 0);
void Destroy(Component* component, double seconds = 0);
void DontDestroyOnLoad(GameObject* object);

// An active object by name, or by "Root/Child/Grandchild" path; null when absent.
GameObject* Find(std::string_view nameOrPath);

namespace SceneManager {
void LoadScene(int index);
}

} // namespace ty
