// A second event hub of the scene; the latest created hub is `current`.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace ty {

class GameEvents : public Component {
  public:
    static inline Ref<GameEvents> current;

    Event onExsitDominosPuzzle;
    Event onGameStarted;

    void Awake() override;
    void GameStarted() { onGameStarted.Invoke(); }
    void ExsitDominosPuzzle() { onExsitDominosPuzzle.Invoke(); }
};

} // namespace ty
