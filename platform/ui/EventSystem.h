// The UI's selected object: the control pressed last.
//
//   GameObject* clicked = EventSystem::currentSelectedGameObject();
//   if (clicked) clicked->transform()->parent()->gameObject()->SetActive(false);
//
// Every press replaces it: with the button it went to, or with nothing when it hit no
// button (or a greyed-out one). It reads null once the object is destroyed.
#pragma once

namespace ty {

class GameObject;

class EventSystem {
  public:
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* object);
};

} // namespace ty
