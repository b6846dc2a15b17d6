/*
 * Builds three panels from nested rectangles, labels and buttons, and gives the manager references
 * to the parts it works with. Each builder starts with a full-canvas root that is switched off
 * before its contents are added, then fills a rounded box using fixed offsets from the box's
 * centre. Presses go the other way: every button's action is a UIManager method passed through the
 * caller's wrapper. SwitchTint keeps working after building, taking its colour from the switch's
 * sprite each frame.
 */
#include "content/InterfacePanels.h"

#include "content/Assets.h"
#include "content/Tuning.h"
#include "content/UiBuild.h"
#include "platform/anim/Animator.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace ty::content {

namespace {

using ui::ButtonRect;
using ui::Img;
using ui::Label;
using ui::Rect;

const Vector2 kCentre{0.5f, 0.5f};
const Vector4 kClear{1, 1, 1, 0};

// Tints a switch background by the sprite the game gives it (on: green, off: purple).
class SwitchTint : public Component {
  public:
    // Runs after the frame's Update calls, so a sprite swapped in one of them is tinted in the
    // same frame. Any sprite other than toggleOn gives purple.
    void LateUpdate() override {
        if (auto* img = GetComponent<Image>())
            img->color = img->sprite == "toggleOn" ? ui::kGreen : ui::kPurple;
    }
};

// The multipliers on the dial's bands, upright along each band's middle (the dial's hub
// sits a tenth of its side above its bottom edge; see the wheel sprite).
void BandLabels(World& w, GameObject* wheel) {
    // The angles are written out to fit the wheel sprite, not worked out from the tuning's
    // rotation limits, so a new sprite needs new angles here.
    struct Band {
        const char* text;
        float degrees; // counter-clockwise from straight up, as the pointer turns
    } bands[] = {{"×2", 22.75f}, {"×3", 12.0f}, {"×5", 0.25f}, {"×3", -11.35f}, {"×2", -22.35f}};
    // The wheel is 660 square about 0, so its bottom edge is at -330 and the hub, 66 above that,
    // at -264.
    const float hubY = -264.0f, radius = 470.0f;
    for (const Band& b : bands) {
        const float a = b.degrees * 3.14159265f / 180.0f;
        // Positive angles lean left, hence the negated sine: 22.75 degrees puts the label near
        // (-182, 169). Two bands read ×2 and two ×3, so these object names are not unique.
        Text* label = Label(w, std::string("Band") + b.text, wheel, b.text, 54, ui::kWhite,
                            {-radius * std::sin(a), hubY + radius * std::cos(a)}, {110, 66});
        label->transform()->SetLocalEulerAngles({0, 0, b.degrees});
    }
}

// The claim of the multiplied amount: the word, a coin and the amount that follows the
// pointer (its label's parent is the control, which pulses).
void ClaimControl(World& w, GameObject* box, UIManager& m, const ManagerCall& call) {
    GameObject* claim = ButtonRect(w, "AddWheelScore", box, kCentre, {0, -410}, {660, 170},
                                   ui::kGreen, "", call(&UIManager::AddWheelScore));
    Label(w, "ClaimLabel", claim, "CLAIM", 66, ui::kWhite, {-175, 0}, {260, 120});
    // Raycasts are off so that a press on the coin reaches the claim button behind it instead of
    // stopping at the picture.
    Img(Rect(w, "ClaimCoin", claim, kCentre, {-10, 0}, {90, 90}), "coin", ui::kWhite)
        ->raycastTarget = false;
    m.multipliedStageMoney =
        Label(w, "multipliedStageMoney", claim, "0", 72, ui::kWhite, {160, 0}, {280, 140});
    ButtonRect(w, "AddWheelScoreWithoutAds", box, kCentre, {0, -580}, {460, 130}, ui::kPurple,
               "TAKE ×1", call(&UIManager::AddWheelScoreWithoutAds));
}

} // namespace

void BuildLostPanel(World& w, GameObject* canvas, UIManager& m, const ManagerCall& call) {
    GameObject* lost = ui::Fill(w, "gameOverLostPanel", canvas);
    Img(lost, "", ui::kShade);
    lost->SetActive(false);
    m.gameOverLostPanel = lost;
    GameObject* box = Rect(w, "LostBox", lost, kCentre, {0, 100}, {860, 780});
    Img(box, "rounded", ui::kPanel);
    Label(w, "LostTitle", box, "YOU FELL!", 110, ui::kRed, {0, 260}, {800, 150});
    Label(w, "LostHint", box, "Tap fast when the joust begins", 54, ui::kWhite, {0, 120},
          {780, 130});
    ButtonRect(w, "Retry", box, kCentre, {0, -80}, {560, 170}, ui::kGreen, "RETRY",
               call(&UIManager::Retry));
    ButtonRect(w, "GoToMainMenu", box, kCentre, {0, -275}, {460, 140}, ui::kPurple, "MENU",
               call(&UIManager::GoToMainMenu));
}

void BuildWonPanel(World& w, GameObject* canvas, UIManager& m, const ManagerCall& call) {
    GameObject* won = ui::Fill(w, "gameOverWonPanel", canvas);
    Img(won, "", ui::kShade);
    won->SetActive(false);
    m.gameOverWonPanel = won;
    GameObject* box = Rect(w, "WonBox", won, kCentre, {0, 40}, {940, 1380});
    Img(box, "rounded", ui::kPanel);
    Label(w, "WonTitle", box, "VICTORY!", 120, ui::kGold, {0, 580}, {800, 140});
    GameObject* wheel = Rect(w, "luckWheel", box, kCentre, {0, 110}, {660, 660});
    Img(wheel, "wheel", ui::kWhite);
    m.luckWheel = wheel->GetComponent<RectTransform>();
    BandLabels(w, wheel);
    GameObject* pointer = Rect(w, "luckWheelController", wheel, {0.5f, 0.0f}, {0, 66}, {56, 360});
    // With pivot and anchor both at the bottom middle, the pointer swings about its foot. Its
    // offset of 66 is the hub that BandLabels puts at -264, so the two must move together.
    pointer->GetComponent<RectTransform>()->SetPivot({0.5f, 0.0f});
    Img(pointer, "pointer", ui::kWhite);
    pointer->AddComponent<Animator>()->controller = assets::WheelPointerController();
    m.luckWheelController = pointer->GetComponent<RectTransform>();
    m.luckWheelArrowAnimator = pointer->GetComponent<Animator>();
    m.minWheelRotation = tuning::kWheelMin;
    m.maxWheelRotation = tuning::kWheelMax;
    m.WheelSpeed = tuning::kWheelSpeed;
    ButtonRect(w, "LuckWheelClikced", wheel, kCentre, {0, 0}, {660, 660}, kClear, "",
               call(&UIManager::LuckWheelClikced), "");
    // The rows under the wheel are packed closely: the wheel ends at -220, this label spans -225
    // to -315, the claim -325 to -495 and the plain take -515 to -645.
    m.stageMoney = Label(w, "stageMoney", box, "0", 64, ui::kWhite, {0, -270}, {600, 90});
    ClaimControl(w, box, m, call);
}

void BuildSettingsPanel(World& w, GameObject* canvas, UIManager& m, const ManagerCall& call) {
    GameObject* settings = ui::Fill(w, "settingsPanel", canvas);
    Img(settings, "", ui::kShade);
    settings->SetActive(false);
    m.settingsPanel = settings;
    GameObject* box = Rect(w, "SettingsBox", settings, kCentre, {0, 60}, {900, 1400});
    Img(box, "rounded", ui::kPanel);
    Label(w, "SettingsTitle", box, "SETTINGS", 90, ui::kWhite, {0, 590}, {700, 130});
    // Holds pointers to the manager's own fields, so one loop can fill different references for
    // each switch.
    struct SwitchSpec {
        const char* click;
        const char* background;
        const char* knob;
        const char* caption;
        void (UIManager::*op)();
        Ref<Image>* image;
        Ref<RectTransform>* knobRef;
    } switches[] = {
        {"SoundSettingClicked", "SoundButton", "soundKnob", "SOUND",
         &UIManager::SoundSettingClicked, &m.SoundButton, &m.soundKnob},
        {"MusicSettingClicked", "MusicButton", "MusicKnob", "MUSIC",
         &UIManager::MusicSettingClicked, &m.MusicButton, &m.MusicKnob},
        {"VibrationSettingClicked", "VibrationButton", "VibrationKnob", "VIBRATION",
         &UIManager::VibrationSettingClicked, &m.VibrationButton, &m.VibrationKnob},
    };
    // Rows fall at 410, 260 and 110. The last press area ends at 42 and the links begin at 25, so
    // a fourth row would land on them.
    float y = 410;
    for (const SwitchSpec& s : switches) {
        Label(w, std::string(s.caption) + "Label", box, s.caption, 58, ui::kWhite, {-180, y},
              {420, 90});
        // The press area is larger than the switch it shows, for a thumb.
        GameObject* click =
            ButtonRect(w, s.click, box, kCentre, {220, y}, {230, 136}, kClear, "", call(s.op), "");
        GameObject* bg = Rect(w, s.background, click, kCentre, {}, {160, 88});
        *s.image = Img(bg, "toggleOn", ui::kGreen);
        bg->AddComponent<SwitchTint>();
        // Starts right of the middle, to go with the toggleOn sprite. Raycasts are off below so a
        // press on the knob reaches the press area behind.
        GameObject* knob = Rect(w, s.knob, bg, kCentre, {26, 0}, {72, 72});
        Img(knob, "circle", ui::kWhite)->raycastTarget = false;
        *s.knobRef = knob->GetComponent<RectTransform>();
        y -= 150;
    }
    // This name must match the one SwitchTint compares with and the sprite each switch starts
    // with, or a switch that is on would turn purple.
    m.greenImage = "toggleOn";
    m.purpleImage = "toggleOff";
    struct Social {
        const char* name;
        const char* icon;
        Vector4 colour;
        float x;
        void (UIManager::*op)();
    } socials[] = {
        {"FacebookSettingClicked",
         "facebook",
         {0.23f, 0.35f, 0.62f, 1},
         -230,
         &UIManager::FacebookSettingClicked},
        {"InstagramSettingClicked",
         "instagram",
         {0.78f, 0.22f, 0.52f, 1},
         0,
         &UIManager::InstagramSettingClicked},
        {"TwitterSettingClicked",
         "twitter",
         {0.11f, 0.6f, 0.93f, 1},
         230,
         &UIManager::TwitterSettingClicked},
    };
    for (const Social& s : socials) {
        GameObject* b = ButtonRect(w, s.name, box, kCentre, {s.x, -50}, {150, 150}, s.colour, "",
                                   call(s.op), "circle");
        Img(Rect(w, "Icon", b, kCentre, {}, {96, 96}), s.icon, ui::kWhite)->raycastTarget = false;
    }
    GameObject* video = Rect(w, "videoPlayer", box, kCentre, {0, -310}, {640, 300});
    m.videoPlayer = video->AddComponent<VideoPlayer>();
    // Covers the video at its full 640 by 300 size, so a press anywhere on the picture counts.
    ButtonRect(w, "openCurrentPromoURL", video, kCentre, {}, {640, 300}, kClear, "",
               call(&UIManager::openCurrentPromoURL), "");
    ButtonRect(w, "Share", box, kCentre, {-170, -575}, {300, 140}, ui::kGreen, "SHARE",
               call(&UIManager::Share));
    ButtonRect(w, "HideSettingsPanel", box, kCentre, {170, -575}, {300, 140}, ui::kRed, "CLOSE",
               call(&UIManager::HideSettingsPanel));
}

} // namespace ty::content
