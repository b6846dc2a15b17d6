// Builders of small game scenes for tests (additive: add builders, keep existing ones).
//
//   world.RegisterScene(0, [](World& w) { BuildUiScene(w); });
//   world.LoadSceneNow(0);
//   StepFrames(1);                                   // every Start has run
//   UIManager* ui = GameController::Instance->uIManager.get();
//
// BuildUiScene makes a canvas with every element UIManager references, a GameController
// wired to it, the wallet (ScoreManager) and the sound manager with its audio source. The
// singletons take their instances as the game's own Awake does; a reloaded scene's wallet
// and sound manager copies are left for the game to remove.
#pragma once

#include "game/audio/SoundManager.h"
#include "game/flow/GameController.h"
#include "game/flow/ScoreManager.h"
#include "game/rider/CharacterControl.h"
#include "game/ui/UIManager.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/FeedbackPlayer.h"
#include "platform/services/PostProcessVolume.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace ty::test {

struct UiSceneOptions {
    bool withPlayer = false; // a "Player" object with a CharacterControl
    // The course belongs to GameController; with this set its StartGame does nothing.
    bool runAlreadyStarted = true;
    float brainScale = 0.5f, opponentBrainScale = 0.5f;
    float minWheelRotation = -30, maxWheelRotation = 30, WheelSpeed = 60;
    std::vector<std::string> promoVids{"promo_joust", "promo_wheel", "promo_lance"};
    std::vector<std::string> promoVidLinks{"https://promo.example/a", "https://promo.example/b",
                                           "https://promo.example/c"};
};

namespace detail {

inline RectTransform* UiElement(World& w, const std::string& name, Transform* parent,
                                Vector2 size = {200, 100}) {
    auto* rt = w.CreateObject(name, parent)->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
}
inline Image* UiImage(World& w, const std::string& name, Transform* parent, float fill = 1) {
    auto* img = UiElement(w, name, parent)->gameObject()->AddComponent<Image>();
    img->filled = true;
    img->SetFillAmount(fill);
    return img;
}
inline Text* UiText(World& w, const std::string& name, Transform* parent, std::string text) {
    auto* label = UiElement(w, name, parent)->gameObject()->AddComponent<Text>();
    label->text = std::move(text);
    return label;
}
inline FeedbackPlayer* Haptics(World& w, const std::string& name) {
    auto* fx = w.CreateObject(name)->AddComponent<FeedbackPlayer>();
    fx->feedbacks = {HapticPulse{.strength = 1, .duration = 0.1f}};
    return fx;
}
inline std::shared_ptr<const AnimatorController> WheelArrowController() {
    static auto controller = std::make_shared<AnimatorController>(AnimatorController{
        .parameters = {AnimatorParameter::Bool("isClicked")},
        .states = {{.name = "Idle"}},
    });
    return controller;
}

} // namespace detail

// The user-interface scene; usable as a scene builder (every reload builds it anew).
inline void BuildUiScene(World& w, const UiSceneOptions& o = {}) {
    using namespace detail;
    w.BeginBuild();
    Transform* canvas = w.CreateObject("Canvas")->transform();
    canvas->gameObject()->AddComponent<Canvas>();

    GameObject* uiObject = w.CreateObject("UIManager");
    auto* ui = uiObject->AddComponent<UIManager>();
    ui->packageName = "com.example.tiltyard";
    ui->storeBaseUrl = "https://play.example.com";
    ui->facebookBaseUrl = "https://www.facebook.example";
    ui->instagramBaseUrl = "https://www.instagram.example";
    ui->twitterBaseUrl = "https://twitter.example";
    ui->socialAccountName = "tiltyardgames";
    ui->successHapticsFeedback = Haptics(w, "SuccessHaptics");
    ui->failureHapticsFeedback = Haptics(w, "FailureHaptics");

    ui->gamePlayPanel = UiElement(w, "GamePlayPanel", canvas)->gameObject();
    ui->Settings = UiElement(w, "Settings", canvas)->gameObject();
    ui->tapToStart = UiElement(w, "TapToStart", canvas)->gameObject();
    ui->rateButton = UiElement(w, "RateButton", canvas)->gameObject();
    Transform* holder = UiElement(w, "ProgressHolder", canvas)->transform();
    ui->progressHolder = holder->gameObject();
    ui->progressImage = UiImage(w, "ProgressImage", holder, 0);
    ui->streakText = UiText(w, "StreakText", canvas, "Perfect!");
    ui->streakIcon = UiImage(w, "StreakIcon", canvas)->gameObject();
    ui->handIcon = UiImage(w, "HandIcon", canvas)->gameObject();
    ui->currentLevelText = UiText(w, "CurrentLevelText", canvas, "Level");
    ui->AllStartsUI = UiElement(w, "AllStartsUI", canvas)->gameObject();

    Transform* brain = UiElement(w, "BrainScaleGO", canvas)->transform();
    ui->BrainScaleGO = brain->gameObject();
    Transform* scaleHolder = UiElement(w, "PlayerScaleHolder", brain)->transform();
    ui->playerScaleHolder = scaleHolder->gameObject();
    ui->BrainScale = UiImage(w, "BrainScale", scaleHolder, o.brainScale);
    Transform* opponentBrain = UiElement(w, "OpponentBrainScaleGO", canvas)->transform();
    ui->OpponentBrainScaleGO = opponentBrain->gameObject();
    ui->OpponentBrainScale = UiImage(w, "OpponentBrainScale", opponentBrain, o.opponentBrainScale);
    ui->Turbo = UiElement(w, "Turbo", canvas)->gameObject();
    ui->Turbo->SetActive(false);
    GameObject* volume = w.CreateObject("GlobalVolume");
    volume->AddComponent<PostProcessVolume>();
    ui->globalVolume = volume;

    ui->gameOverLostPanel = UiElement(w, "GameOverLostPanel", canvas)->gameObject();
    Transform* won = UiElement(w, "GameOverWonPanel", canvas)->transform();
    ui->gameOverWonPanel = won->gameObject();
    Transform* claim = UiElement(w, "ClaimMultiplied", won)->transform();
    ui->multipliedStageMoney = UiText(w, "MultipliedStageMoney", claim, "0");
    ui->luckWheel = UiElement(w, "LuckWheel", won);
    ui->luckWheelController = UiElement(w, "LuckWheelController", ui->luckWheel->transform());
    auto* arrow = ui->luckWheelController->gameObject()->AddComponent<Animator>();
    arrow->controller = WheelArrowController();
    ui->luckWheelArrowAnimator = arrow;
    ui->minWheelRotation = o.minWheelRotation;
    ui->maxWheelRotation = o.maxWheelRotation;
    ui->WheelSpeed = o.WheelSpeed;
    ui->gameOverWonPanel->SetActive(false);

    Transform* settings = UiElement(w, "SettingsPanel", canvas)->transform();
    ui->settingsPanel = settings->gameObject();
    ui->SoundButton = UiImage(w, "SoundButton", settings);
    ui->soundKnob = UiElement(w, "SoundKnob", ui->SoundButton->transform());
    ui->MusicButton = UiImage(w, "MusicButton", settings);
    ui->MusicKnob = UiElement(w, "MusicKnob", ui->MusicButton->transform());
    ui->VibrationButton = UiImage(w, "VibrationButton", settings);
    ui->VibrationKnob = UiElement(w, "VibrationKnob", ui->VibrationButton->transform());
    ui->greenImage = "switch_green";
    ui->purpleImage = "switch_purple";
    ui->settingsPanel->SetActive(false);

    ui->promoVids = o.promoVids;
    ui->promoVidLinks = o.promoVidLinks;
    ui->videoPlayer = UiElement(w, "PromoVideo", canvas)->gameObject()->AddComponent<VideoPlayer>();

    Transform* moneyHolder = UiElement(w, "MoneyHolder", canvas)->transform();
    ui->moneyHolder = moneyHolder->gameObject();
    ui->money = UiText(w, "Money", moneyHolder, "0");
    ui->stageMoney = UiText(w, "StageMoney", canvas, "0");

    auto* game = w.CreateObject("GameController")->AddComponent<GameController>();
    game->uIManager = ui;
    game->isGameStarted = o.runAlreadyStarted;
    ui->gameController = game;

    w.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
    GameObject* sound = w.CreateObject("SoundManager");
    sound->AddComponent<AudioSource>();
    sound->AddComponent<SoundManager>();

    if (o.withPlayer) w.CreateObject("Player")->AddComponent<CharacterControl>();
    w.EndBuild();
}

} // namespace ty::test
