#include "content/Interface.h"

#include "content/Assets.h"
#include "content/Tuning.h"
#include "content/UiBuild.h"
#include "game/ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/services/FeedbackPlayer.h"
#include "platform/services/PostProcessVolume.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ty::content {

namespace {

using ui::ButtonRect;
using ui::Img;
using ui::Label;
using ui::Rect;

// Tints a switch background by the sprite the game gives it (on: green, off: purple).
class SwitchTint : public Component {
  public:
    void LateUpdate() override {
        if (auto* img = GetComponent<Image>())
            img->color = img->sprite == "toggleOn" ? ui::kGreen : ui::kPurple;
    }
};

const Vector2 kTop{0.5f, 1.0f}, kCentre{0.5f, 0.5f};
const Vector2 kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f};

// The game's own settings for its outbound links: harmless placeholders until release.
void LinkSettings(UIManager& m) {
    m.packageName = "com.example.tiltyard";
    m.storeBaseUrl = "https://play.example.com";
    m.facebookBaseUrl = "https://www.facebook.example";
    m.instagramBaseUrl = "https://www.instagram.example";
    m.twitterBaseUrl = "https://twitter.example";
    m.socialAccountName = "tiltyard.game";
    m.promoVids = {"promo_joust", "promo_castle", "promo_coins"};
    m.promoVidLinks = {"https://www.example.com/promo/joust",
                       "https://www.example.com/promo/castle",
                       "https://www.example.com/promo/coins"};
}

Ref<FeedbackPlayer> Haptic(World& w, GameObject* parent, const char* name, HapticPulse pulse,
                           Vector4 flash) {
    GameObject* g = w.CreateObject(name, parent->transform());
    auto* fb = g->AddComponent<FeedbackPlayer>();
    fb->feedbacks = {pulse, ScreenFlash{flash, 0.25f}};
    return fb;
}

void BuildTopBar(World& w, GameObject* canvas, UIManager& m, InterfaceParts& parts) {
    GameObject* all = ui::Fill(w, "AllStartsUI", canvas);
    m.AllStartsUI = all;
    m.currentLevelText =
        Label(w, "currentLevelText", canvas, "Level 1", 70, ui::kWhite, {0, 860}, {600, 110});
    GameObject* holder = Rect(w, "moneyHolder", canvas, kTopRight, {-30, -40}, {330, 100});
    Img(holder, "rounded", ui::kShade);
    m.moneyHolder = holder;
    GameObject* icon = Rect(w, "MoneyIcon", holder, {0.0f, 0.5f}, {10, 0}, {80, 80});
    Img(icon, "coin", ui::kGold);
    parts.moneyIcon = icon->transform();
    m.money = Label(w, "money", holder, "0", 60, ui::kWhite, {40, 0}, {230, 90});
    for (int i = 0; i < 3; ++i) {
        GameObject* star = Rect(w, "levelStar" + std::to_string(i + 1), all, kTop,
                                {-90.0f + 90.0f * static_cast<float>(i), -170}, {70, 70});
        Image* img = Img(star, "star", ui::kGold);
        (i == 0 ? m.levelStar1 : i == 1 ? m.levelStar2 : m.levelStar3) = img;
    }
}

} // namespace

InterfaceParts BuildInterface(World& w) {
    InterfaceParts parts;
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    auto* m = canvas->AddComponent<UIManager>();
    parts.manager = m;
    Ref<UIManager> mgr = m;
    auto call = [mgr](void (UIManager::*op)()) {
        return [mgr, op] {
            if (UIManager* u = mgr.get()) (u->*op)();
        };
    };
    LinkSettings(*m);
    BuildTopBar(w, canvas, *m, parts);

    // The start screen.
    GameObject* tap = Rect(w, "tapToStart", canvas, kCentre, {0, -420}, {700, 200});
    m->tapToStart = tap;
    ButtonRect(w, "TapToStartClicked", tap, kCentre, {}, {700, 200}, ui::kBlue, "TAP TO START",
               call(&UIManager::TapToStartClicked));
    GameObject* settingsButton = Rect(w, "Settings", canvas, kTopLeft, {30, -40}, {110, 110});
    m->Settings = settingsButton;
    ButtonRect(w, "ShowSettingsMenu", settingsButton, kCentre, {}, {110, 110}, ui::kWhite, "",
               call(&UIManager::ShowSettingsMenu), "gear");
    GameObject* rate = Rect(w, "rateButton", canvas, kTopLeft, {30, -170}, {110, 110});
    m->rateButton = rate;
    ButtonRect(w, "openRateURL", rate, kCentre, {}, {110, 110}, ui::kGold, "",
               call(&UIManager::openRateURL), "star");

    // The brain scales: the player's on the left, the opponent's on the right.
    GameObject* brain = Rect(w, "BrainScaleGO", canvas, {0.0f, 0.5f}, {40, 100}, {100, 460});
    brain->SetActive(false);
    m->BrainScaleGO = brain;
    GameObject* holder = Rect(w, "playerScaleHolder", brain, kCentre, {}, {100, 460});
    m->playerScaleHolder = holder;
    Img(holder, "rounded", ui::kShade);
    GameObject* fill = Rect(w, "BrainScale", holder, kCentre, {}, {70, 430});
    Image* bar = Img(fill, "rounded", ui::kBlue);
    bar->filled = true;
    bar->fillMethod = Image::FillMethod::Vertical;
    bar->SetFillAmount(0.6f);
    m->BrainScale = bar;
    Label(w, "BrainLabel", brain, "YOU", 40, ui::kWhite, {0, -265}, {160, 60});
    GameObject* opp = Rect(w, "OpponentBrainScaleGO", canvas, {1.0f, 0.5f}, {-40, 100}, {100, 460});
    opp->SetActive(false);
    m->OpponentBrainScaleGO = opp;
    Img(opp, "rounded", ui::kShade);
    GameObject* oppFill = Rect(w, "OpponentBrainScale", opp, kCentre, {}, {70, 430});
    Image* oppBar = Img(oppFill, "rounded", ui::kRed);
    oppBar->filled = true;
    oppBar->fillMethod = Image::FillMethod::Vertical;
    oppBar->SetFillAmount(0.3f);
    m->OpponentBrainScale = oppBar;
    Label(w, "OpponentLabel", opp, "RIVAL", 40, ui::kWhite, {0, -265}, {180, 60});

    // The joust's tap meter with its streak display and hand hint.
    GameObject* progress = Rect(w, "progressHolder", canvas, kCentre, {0, 420}, {820, 110});
    progress->SetActive(false);
    m->progressHolder = progress;
    Img(progress, "rounded", ui::kShade);
    GameObject* meter = Rect(w, "progressImage", progress, kCentre, {}, {780, 80});
    Image* meterImg = Img(meter, "rounded", ui::kGold);
    meterImg->filled = true;
    meterImg->fillMethod = Image::FillMethod::Horizontal;
    m->progressImage = meterImg;
    GameObject* mark = Rect(w, "WinMark", progress, {0.8f, 0.5f}, {0, 0}, {8, 110});
    Img(mark, "", ui::kWhite);
    m->streakText =
        Label(w, "streakText", canvas, "TAP TAP TAP!", 90, ui::kGold, {0, 560}, {900, 130});
    m->streakText->gameObject()->SetActive(false);
    GameObject* streakIcon = Rect(w, "streakIcon", progress, kCentre, {0, 150}, {90, 90});
    Img(streakIcon, "star", ui::kGold);
    streakIcon->SetActive(false);
    m->streakIcon = streakIcon;
    GameObject* hand = Rect(w, "handIcon", canvas, kCentre, {120, -200}, {180, 180});
    Img(hand, "hand", ui::kWhite);
    hand->SetActive(false);
    m->handIcon = hand;
    GameObject* turbo = Rect(w, "Turbo", canvas, kCentre, {0, 250}, {360, 120});
    Img(turbo, "rounded", ui::kRed);
    Label(w, "TurboLabel", turbo, "TURBO!", 70);
    turbo->SetActive(false);
    m->Turbo = turbo;

    // The hit pulse's vignette.
    GameObject* volume = w.CreateObject("globalVolume");
    volume->AddComponent<PostProcessVolume>()->vignetteColor = {0.8f, 0.0f, 0.0f};
    m->globalVolume = volume;

    // The lost panel.
    GameObject* lost = ui::Fill(w, "gameOverLostPanel", canvas);
    Img(lost, "", ui::kShade);
    lost->SetActive(false);
    m->gameOverLostPanel = lost;
    GameObject* lostBox = Rect(w, "LostBox", lost, kCentre, {0, 100}, {860, 760});
    Img(lostBox, "rounded", ui::kPanel);
    Label(w, "LostTitle", lostBox, "YOU FELL!", 110, ui::kRed, {0, 250}, {800, 150});
    Label(w, "LostHint", lostBox, "Tap fast when the joust begins", 46, ui::kWhite, {0, 120},
          {800, 80});
    ButtonRect(w, "Retry", lostBox, kCentre, {0, -80}, {560, 170}, ui::kGreen, "RETRY",
               call(&UIManager::Retry));
    ButtonRect(w, "GoToMainMenu", lostBox, kCentre, {0, -270}, {460, 120}, ui::kPurple, "MENU",
               call(&UIManager::GoToMainMenu));

    // The won panel with the luck wheel.
    GameObject* won = ui::Fill(w, "gameOverWonPanel", canvas);
    Img(won, "", ui::kShade);
    won->SetActive(false);
    m->gameOverWonPanel = won;
    GameObject* wonBox = Rect(w, "WonBox", won, kCentre, {0, 60}, {940, 1300});
    Img(wonBox, "rounded", ui::kPanel);
    Label(w, "WonTitle", wonBox, "VICTORY!", 120, ui::kGold, {0, 560}, {800, 140});
    GameObject* wheel = Rect(w, "luckWheel", wonBox, kCentre, {0, 90}, {660, 660});
    Img(wheel, "wheel", ui::kWhite);
    m->luckWheel = wheel->GetComponent<RectTransform>();
    GameObject* pointer = Rect(w, "luckWheelController", wheel, {0.5f, 0.0f}, {0, 66}, {56, 360});
    pointer->GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
    Img(pointer, "pointer", ui::kWhite);
    pointer->AddComponent<Animator>()->controller = assets::WheelPointerController();
    m->luckWheelController = pointer->GetComponent<RectTransform>();
    m->luckWheelArrowAnimator = pointer->GetComponent<Animator>();
    m->minWheelRotation = tuning::kWheelMin;
    m->maxWheelRotation = tuning::kWheelMax;
    m->WheelSpeed = tuning::kWheelSpeed;
    GameObject* stop = ButtonRect(w, "LuckWheelClikced", wheel, kCentre, {0, 0}, {660, 660},
                                  {1, 1, 1, 0.0f}, "", call(&UIManager::LuckWheelClikced), "");
    (void)stop;
    m->stageMoney = Label(w, "stageMoney", wonBox, "0", 64, ui::kWhite, {0, -290}, {600, 90});
    GameObject* claim = ButtonRect(w, "AddWheelScore", wonBox, kCentre, {0, -420}, {620, 150},
                                   ui::kGreen, "", call(&UIManager::AddWheelScore));
    m->multipliedStageMoney =
        Label(w, "multipliedStageMoney", claim, "0", 70, ui::kWhite, {0, 0}, {600, 140});
    ButtonRect(w, "AddWheelScoreWithoutAds", wonBox, kCentre, {0, -570}, {420, 90}, ui::kPurple,
               "NO, THANKS", call(&UIManager::AddWheelScoreWithoutAds));

    // The settings panel: the three switches, links and the promotional video.
    GameObject* settings = ui::Fill(w, "settingsPanel", canvas);
    Img(settings, "", ui::kShade);
    settings->SetActive(false);
    m->settingsPanel = settings;
    GameObject* box = Rect(w, "SettingsBox", settings, kCentre, {0, 60}, {900, 1400});
    Img(box, "rounded", ui::kPanel);
    Label(w, "SettingsTitle", box, "SETTINGS", 90, ui::kWhite, {0, 590}, {700, 130});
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
         &UIManager::SoundSettingClicked, &m->SoundButton, &m->soundKnob},
        {"MusicSettingClicked", "MusicButton", "MusicKnob", "MUSIC",
         &UIManager::MusicSettingClicked, &m->MusicButton, &m->MusicKnob},
        {"VibrationSettingClicked", "VibrationButton", "VibrationKnob", "VIBRATION",
         &UIManager::VibrationSettingClicked, &m->VibrationButton, &m->VibrationKnob},
    };
    float y = 400;
    for (const SwitchSpec& s : switches) {
        Label(w, std::string(s.caption) + "Label", box, s.caption, 56, ui::kWhite, {-180, y},
              {420, 90});
        GameObject* click = ButtonRect(w, s.click, box, kCentre, {220, y}, {150, 80}, {1, 1, 1, 0},
                                       "", call(s.op), "");
        GameObject* bg = Rect(w, s.background, click, kCentre, {}, {150, 80});
        *s.image = Img(bg, "toggleOn", ui::kGreen);
        bg->AddComponent<SwitchTint>();
        GameObject* knob = Rect(w, s.knob, bg, kCentre, {26, 0}, {66, 66});
        Img(knob, "rounded", ui::kWhite)->raycastTarget = false;
        *s.knobRef = knob->GetComponent<RectTransform>();
        y -= 140;
    }
    m->greenImage = "toggleOn";
    m->purpleImage = "toggleOff";
    ButtonRect(w, "FacebookSettingClicked", box, kCentre, {-240, -60}, {200, 110}, ui::kBlue, "f",
               call(&UIManager::FacebookSettingClicked));
    ButtonRect(w, "InstagramSettingClicked", box, kCentre, {0, -60}, {200, 110}, ui::kPurple, "ig",
               call(&UIManager::InstagramSettingClicked));
    ButtonRect(w, "TwitterSettingClicked", box, kCentre, {240, -60}, {200, 110}, ui::kBlue, "tw",
               call(&UIManager::TwitterSettingClicked));
    GameObject* video = Rect(w, "videoPlayer", box, kCentre, {0, -300}, {640, 300});
    m->videoPlayer = video->AddComponent<VideoPlayer>();
    ButtonRect(w, "openCurrentPromoURL", video, kCentre, {}, {640, 300}, {1, 1, 1, 0}, "",
               call(&UIManager::openCurrentPromoURL), "");
    ButtonRect(w, "Share", box, kCentre, {-170, -560}, {300, 120}, ui::kGreen, "SHARE",
               call(&UIManager::Share));
    ButtonRect(w, "HideSettingsPanel", box, kCentre, {170, -560}, {300, 120}, ui::kRed, "CLOSE",
               call(&UIManager::HideSettingsPanel));

    // Told apart by feel alone: success two light taps, failure three heavy knocks (a hit,
    // in the scene, is one sharp one).
    m->successHapticsFeedback =
        Haptic(w, canvas, "successHapticsFeedback",
               {.strength = 0.6f, .duration = 0.04f, .count = 2, .gap = 0.07f}, {1, 1, 1, 0.25f});
    m->failureHapticsFeedback = Haptic(
        w, canvas, "failureHapticsFeedback",
        {.strength = 1.0f, .duration = 0.12f, .count = 3, .gap = 0.09f}, {1, 0.2f, 0.2f, 0.35f});
    return parts;
}

const Prefab& UiCoinPrefab() {
    static const Prefab p{"UiCoin", [](World& w) {
                              GameObject* coin = Rect(w, "UiCoin", nullptr, kCentre, {}, {70, 70});
                              Img(coin, "coin", ui::kGold)->raycastTarget = false;
                              return coin;
                          }};
    return p;
}

} // namespace ty::content
