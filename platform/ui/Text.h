// A text label of one or more lines ('\n'), centred vertically in its rectangle.
//
//   auto* label = go->AddComponent<Text>();
//   label->fontSize = 64;                     // reference units
//   label->alignment = Text::TextAlign::Center;
//   label->SetText("Level 12");               // tells UISystem::onTextChanged
//
// Write through SetText so the UI trace sees the change; `text` is readable directly.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <string>

namespace ty {

class Text : public Component {
  public:
    enum class TextAlign { Left, Center, Right };

    std::string text;
    float fontSize = 48.0f; // line height in reference units
    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlign alignment = TextAlign::Center;
    bool raycastTarget = true; // takes pointer presses (a label inside a button passes them on)

    // Sets the text; when it differs from the current one, UISystem::onTextChanged hears it.
    void SetText(std::string value);
};

} // namespace ty
