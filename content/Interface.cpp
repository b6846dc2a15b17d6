/*
 * Builds the game's canvas in code and stores what the UIManager drives in its fields.
 * BuildInterface creates the canvas and the manager first, then runs the helpers in an order that
 * matters twice: later children are drawn over earlier ones, and the wordmark needs the
 * tap-to-start object that BuildStartScreen returns. Buttons reach the manager through
 * ManagerCall, which turns one of its methods into a callback. Handles that other builders need,
 * such as the money icon and the throw hint, leave in InterfaceParts.
 */
#include "content/Interface.h"

#include "content/InterfacePanels.h"
#include "content/SaveNotice.h"
#include "content/UiBuild.h"
#include "game/ui/LevelCurtain.h"
#include "game/ui/MissMark.h"
#include "game/ui/MoneyCountUp.h"
#include "game/ui/ThrowHint.h"
#include "game/ui/UIManager.h"
#include "platform/Time.h"
#include "platform/services/FeedbackPlayer.h"
#include "platform/services/PostProcessVolume.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ty::content {

namespace {

using ui::ButtonRect;
using ui::Img;
using ui::Label;
using ui::Rect;

// Points as fractions of the parent: x grows rightwards and y upwards, so y 1 is the top edge.
const Vector2 kTop{0.5f, 1.0f}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0.0f};
const Vector2 kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f};
const Vector4 kGold{1.0f, 0.8f, 0.15f, 1}, kInk{0.08f, 0.09f, 0.16f, 1};
const Vector4 kBadge{0.08f, 0.1f, 0.18f, 0.72f};

// Fades its group out once `shown` is hidden (the title's wordmark leaves with tap to start).
class FadeWithShown : public Component {
  public:
    Ref<GameObject> shown;
    Ref<CanvasGroup> group;
    // Moves alpha in a straight line over 0.3 seconds, and back up if shown returns. Unscaled time
    // keeps the speed steady in slow motion: at 60 frames a second a step is about 0.056, so 18
    // frames make a full fade. A missing shown counts as hidden.
    void LateUpdate() override {
        CanvasGroup* g = group.get();
        GameObject* s = shown.get();
        if (!g) return;
        const float step = Time::unscaledDeltaTime() / 0.3f;
        const bool on = s && s->activeInHierarchy();
        g->alpha = std::clamp(g->alpha + (on ? step : -step), 0.0f, 1.0f);
    }
};

// The game's own settings for its outbound links: harmless placeholders until release.
void LinkSettings(UIManager& m) {
    m.packageName = "com.example.tiltyard";
    m.storeBaseUrl = "https://play.example.com";
    m.facebookBaseUrl = "https://www.facebook.example";
    m.instagramBaseUrl = "https://www.instagram.example";
    m.twitterBaseUrl = "https://twitter.example";
    m.socialAccountName = "tiltyard.game";
    // Paired by index with promoVidLinks: entry 0 of both is the joust, so add, remove or reorder
    // them together.
    m.promoVids = {"promo_joust", "promo_castle", "promo_coins"};
    m.promoVidLinks = {"https://www.example.com/promo/joust",
                       "https://www.example.com/promo/castle",
                       "https://www.example.com/promo/coins"};
}

// Makes a feedback of one haptic pattern and a quarter-second flash; the caller stores the
// returned Ref in the manager.
Ref<FeedbackPlayer> Haptic(World& w, GameObject* parent, const char* name, HapticPulse pulse,
                           Vector4 flash) {
    GameObject* g = w.CreateObject(name, parent->transform());
    auto* fb = g->AddComponent<FeedbackPlayer>();
    fb->feedbacks = {pulse, ScreenFlash{flash, 0.25f}};
    return fb;
}

void BuildTopBar(World& w, GameObject* canvas, UIManager& m, InterfaceParts& parts) {
    // A full-size holder for the stars, so one object switches all three; the level text and the
    // money sit on the canvas itself.
    GameObject* all = ui::Fill(w, "AllStartsUI", canvas);
    m.AllStartsUI = all;
    m.currentLevelText =
        Label(w, "currentLevelText", canvas, "Level 1", 70, ui::kWhite, {0, -100}, {600, 110});
    // Held to the top edge like the bar around it: from the centre it fell onto the wordmark
    // on screens taller than 9:16.
    auto* levelRect = m.currentLevelText->GetComponent<RectTransform>();
    levelRect->SetAnchors(kTop);
    GameObject* holder = Rect(w, "moneyHolder", canvas, kTopRight, {-30, -40}, {340, 100});
    Img(holder, "rounded", ui::kShade);
    m.moneyHolder = holder;
    GameObject* icon = Rect(w, "MoneyIcon", holder, {0.0f, 0.5f}, {10, 0}, {80, 80});
    Img(icon, "coin", ui::kGold);
    parts.moneyIcon = icon->transform();
    m.money = Label(w, "money", holder, "0", 60, ui::kWhite, {40, 0}, {240, 90});
    // Laid exactly over the money label, with the same place and size. It starts transparent so
    // that the two texts do not show through each other.
    Text* count = Label(w, "moneyCountUp", holder, "", 60, ui::kWhite, {40, 0}, {240, 90});
    count->color.a = 0.0f;
    auto* countUp = count->gameObject()->AddComponent<MoneyCountUp>();
    countUp->label = count;
    countUp->money = m.money;
    countUp->coins = icon->transform();
    m.moneyCountUp = countUp;
    for (int i = 0; i < 3; ++i) {
        // Centres at -90, 0 and 90 with stars 70 wide leave gaps of 20.
        GameObject* star = Rect(w, "levelStar" + std::to_string(i + 1), all, kTop,
                                {-90.0f + 90.0f * static_cast<float>(i), -170}, {70, 70});
        // The choice below yields the member itself, not a copy, so the image lands in the
        // manager's field for this star.
        Image* img = Img(star, "star", ui::kGold);
        (i == 0 ? m.levelStar1 : i == 1 ? m.levelStar2 : m.levelStar3) = img;
    }
}

// The game's name in its own font over a shield and crossed lances, and a line beneath.
void BuildWordmark(World& w, GameObject* canvas, GameObject* tapToStart) {
    GameObject* mark = Rect(w, "Wordmark", canvas, kTop, {0, -250}, {1000, 330});
    auto* group = mark->AddComponent<CanvasGroup>();
    auto* fade = mark->AddComponent<FadeWithShown>();
    fade->shown = tapToStart;
    fade->group = group;
    GameObject* emblem = Rect(w, "Emblem", mark, kTop, {0, 0}, {300, 120});
    // Turned 35 degrees either way, the lances make a cross; the shield is added after them and so
    // covers the crossing.
    for (float turn : {35.0f, -35.0f}) {
        GameObject* lance = Rect(w, "Lance", emblem, kCentre, {}, {40, 170});
        Img(lance, "lance", kGold)->raycastTarget = false;
        lance->transform()->SetLocalEulerAngles({0, 0, turn});
    }
    Img(Rect(w, "EmblemShield", emblem, kCentre, {}, {90, 104}), "shield", ui::kWhite)
        ->raycastTarget = false;
    // Added before the title, so the dark copy lies beneath it, 7 to the right and 9 down.
    Label(w, "WordmarkShadow", mark, "TILTYARD", 170, kInk, {7, -19}, {1000, 190});
    Label(w, "WordmarkTitle", mark, "TILTYARD", 170, kGold, {0, -10}, {1000, 190});
    Label(w, "Tagline", mark, "JOUST • THROW • WIN", 50, ui::kWhite, {0, -120}, {900, 64});
}

// Sized so that at the top of its pulse (x1.5) it stays below the knight.
GameObject* BuildStartScreen(World& w, GameObject* canvas, UIManager& m, const ManagerCall& call) {
    GameObject* tap = Rect(w, "tapToStart", canvas, kBottom, {0, 200}, {520, 150});
    // Scaling works about the pivot, so from the centre the button grows evenly to all sides: at
    // x1.5 its 520 by 150 becomes 780 by 225.
    tap->GetComponent<RectTransform>()->SetPivot(kCentre);
    m.tapToStart = tap;
    ButtonRect(w, "TapToStartClicked", tap, kCentre, {}, {520, 150}, ui::kBlue, "TAP TO START",
               call(&UIManager::TapToStartClicked));
    BuildSaveNotice(w, tap);
    // A dark disc under the gear and the star keeps them clear on a pale sky.
    GameObject* settings = Rect(w, "Settings", canvas, kTopLeft, {24, -30}, {140, 140});
    m.Settings = settings;
    // The button is the disc; the gear on it takes no raycast, so a press on the icon still
    // reaches the disc.
    GameObject* gear = ButtonRect(w, "ShowSettingsMenu", settings, kCentre, {}, {140, 140}, kBadge,
                                  "", call(&UIManager::ShowSettingsMenu), "circle");
    Img(Rect(w, "Gear", gear, kCentre, {}, {104, 104}), "gear", ui::kWhite)->raycastTarget = false;
    GameObject* rate = Rect(w, "rateButton", canvas, kTopLeft, {24, -190}, {140, 140});
    m.rateButton = rate;
    GameObject* star = ButtonRect(w, "openRateURL", rate, kCentre, {}, {140, 140}, kBadge, "",
                                  call(&UIManager::openRateURL), "circle");
    Img(Rect(w, "Star", star, kCentre, {}, {100, 100}), "star", ui::kWhite)->raycastTarget = false;
    // BuildWordmark ties its fade to this object.
    return tap;
}

// One brain scale's frame: a badge with a lance (what a throw spends) above the bar, and
// below it a label saying whose it is.
GameObject* Meter(World& w, GameObject* canvas, const char* name, float side, const char* labelName,
                  const char* label, Vector4 colour) {
    // side is the horizontal anchor and also picks the inset's sign: 0 puts the meter 40 in from
    // the left edge, 1 puts it 40 in from the right.
    GameObject* meter =
        Rect(w, name, canvas, {side, 0.5f}, {side == 0 ? 40.0f : -40.0f, 100}, {100, 460});
    meter->SetActive(false);
    // The frame reaches 230 above its centre and the badge starts at 245, leaving 15 between; the
    // label's top at -237 leaves 7 below.
    GameObject* badge = Rect(w, "Badge", meter, kCentre, {0, 300}, {110, 110});
    Img(badge, "circle", kBadge)->raycastTarget = false;
    GameObject* lance = Rect(w, "Lance", badge, kCentre, {}, {44, 92});
    Img(lance, "lance", colour)->raycastTarget = false;
    lance->transform()->SetLocalEulerAngles({0, 0, -30});
    Label(w, labelName, meter, label, 52, ui::kWhite, {0, -270}, {190, 66});
    return meter;
}

void BuildMeters(World& w, GameObject* canvas, UIManager& m) {
    GameObject* brain = Meter(w, canvas, "BrainScaleGO", 0.0f, "BrainLabel", "YOU", ui::kBlue);
    m.BrainScaleGO = brain;
    // The player's bar has a holder of its own inside the meter; the rival's frame carries the
    // background itself.
    GameObject* holder = Rect(w, "playerScaleHolder", brain, kCentre, {}, {100, 460});
    m.playerScaleHolder = holder;
    Img(holder, "rounded", ui::kShade);
    GameObject* fill = Rect(w, "BrainScale", holder, kCentre, {}, {70, 430});
    Image* bar = Img(fill, "rounded", ui::kBlue);
    bar->filled = true;
    bar->fillMethod = Image::FillMethod::Vertical;
    // Fills 258 of the bar's 430; the rival's 0.3 below fills 129.
    bar->SetFillAmount(0.6f);
    m.BrainScale = bar;

    GameObject* opp =
        Meter(w, canvas, "OpponentBrainScaleGO", 1.0f, "OpponentLabel", "RIVAL", ui::kRed);
    m.OpponentBrainScaleGO = opp;
    Img(opp, "rounded", ui::kShade);
    GameObject* oppFill = Rect(w, "OpponentBrainScale", opp, kCentre, {}, {70, 430});
    Image* oppBar = Img(oppFill, "rounded", ui::kRed);
    oppBar->filled = true;
    oppBar->fillMethod = Image::FillMethod::Vertical;
    oppBar->SetFillAmount(0.3f);
    m.OpponentBrainScale = oppBar;
}

void BuildDuel(World& w, GameObject* canvas, UIManager& m) {
    GameObject* progress = Rect(w, "progressHolder", canvas, kCentre, {0, 420}, {820, 110});
    progress->SetActive(false);
    m.progressHolder = progress;
    Img(progress, "rounded", ui::kShade);
    GameObject* meter = Rect(w, "progressImage", progress, kCentre, {}, {780, 80});
    Image* meterImg = Img(meter, "rounded", ui::kGold);
    meterImg->filled = true;
    meterImg->fillMethod = Image::FillMethod::Horizontal;
    m.progressImage = meterImg;
    // Anchored by fraction, the mark keeps its place at 0.8 of the holder's width however wide
    // that is: 656 of 820 here.
    GameObject* mark = Rect(w, "WinMark", progress, {0.8f, 0.5f}, {0, 0}, {8, 110});
    Img(mark, "", ui::kWhite);
    m.streakText =
        Label(w, "streakText", canvas, "TAP TAP TAP!", 90, ui::kGold, {0, 560}, {900, 130});
    m.streakText->gameObject()->SetActive(false);
    // A child of progressHolder, so it shows only when both are active; the streak text, the hand
    // and the turbo sign hang from the canvas and are switched on their own.
    GameObject* streakIcon = Rect(w, "streakIcon", progress, kCentre, {0, 150}, {90, 90});
    Img(streakIcon, "star", ui::kGold);
    streakIcon->SetActive(false);
    m.streakIcon = streakIcon;
    GameObject* hand = Rect(w, "handIcon", canvas, kCentre, {120, -200}, {180, 180});
    Img(hand, "hand", ui::kWhite);
    hand->SetActive(false);
    m.handIcon = hand;
    GameObject* turbo = Rect(w, "Turbo", canvas, kCentre, {0, 250}, {360, 120});
    Img(turbo, "rounded", ui::kRed);
    Label(w, "TurboLabel", turbo, "TURBO!", 70, ui::kWhite, {}, {340, 110});
    turbo->SetActive(false);
    m.Turbo = turbo;

    // The hit pulse's vignette.
    GameObject* volume = w.CreateObject("globalVolume");
    volume->AddComponent<PostProcessVolume>()->vignetteColor = {0.8f, 0.0f, 0.0f};
    m.globalVolume = volume;
}

// The first level's pointer at what to tap, and the mark of a tap that met nothing: both
// shown by their images' alpha only, and neither takes a press.
void BuildRunMarks(World& w, GameObject* canvas, InterfaceParts& parts) {
    GameObject* hand = Rect(w, "throwHint", canvas, kCentre, {}, {170, 170});
    // Unlike the duel's hand, this object stays active and hides by alpha 0, which leaves
    // ThrowHint running while nothing is seen. Its raycast is off because even an unseen image
    // could take a tap meant for the game.
    Image* handImage = Img(hand, "hand", ui::kWhite);
    handImage->raycastTarget = false;
    handImage->color.a = 0.0f;
    auto* hint = hand->AddComponent<ThrowHint>();
    hint->hand = handImage;
    // The player is not known here; WireThrowMarks fills it in when both exist.
    parts.throwHint = hint;
    GameObject* miss = Rect(w, "missMark", canvas, kCentre, {}, {110, 110});
    Image* missImage = Img(miss, "miss", ui::kWhite);
    missImage->raycastTarget = false;
    missImage->color.a = 0.0f;
    auto* mark = miss->AddComponent<MissMark>();
    mark->mark = missImage;
    parts.missMark = mark;
}

// Over everything, so that it is drawn last: the curtain every level opens from.
void BuildCurtain(World& w, GameObject* canvas, UIManager& m) {
    GameObject* curtain = ui::Fill(w, "levelCurtain", canvas);
    // Even while it covers the screen, the backdrop lets presses through to what lies beneath.
    Img(curtain, "", {0.16f, 0.3f, 0.55f, 1})->raycastTarget = false;
    Label(w, "CurtainTitle", curtain, "TILTYARD", 184, kGold);
    auto* c = curtain->AddComponent<LevelCurtain>();
    // One group over backdrop and title, so a single alpha fades both.
    c->group = curtain->AddComponent<CanvasGroup>();
    m.levelCurtain = c;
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
    // Turns a UIManager method into a plain callback. The callback keeps a Ref and the method
    // pointer by value, so it may outlive this function, and a press after the manager is gone
    // does nothing.
    ManagerCall call = [mgr](void (UIManager::*op)()) -> std::function<void()> {
        return [mgr, op] {
            if (UIManager* u = mgr.get()) (u->*op)();
        };
    };
    LinkSettings(*m);
    BuildTopBar(w, canvas, *m, parts);
    GameObject* tap = BuildStartScreen(w, canvas, *m, call);
    BuildWordmark(w, canvas, tap);
    BuildMeters(w, canvas, *m);
    BuildDuel(w, canvas, *m);
    BuildRunMarks(w, canvas, parts);
    // The result and settings panels come after the HUD, so they open over it.
    BuildLostPanel(w, canvas, *m, call);
    BuildWonPanel(w, canvas, *m, call);
    BuildSettingsPanel(w, canvas, *m, call);
    // Told apart by feel alone: success two light taps, failure three heavy knocks (a hit,
    // in the scene, is one sharp one).
    m->successHapticsFeedback =
        Haptic(w, canvas, "successHapticsFeedback",
               {.strength = 0.6f, .duration = 0.04f, .count = 2, .gap = 0.07f}, {1, 1, 1, 0.25f});
    // Three pulses of 0.12 with gaps of 0.09 last 0.54 seconds, against 0.15 for success (2 x 0.04
    // + 0.07).
    m->failureHapticsFeedback = Haptic(
        w, canvas, "failureHapticsFeedback",
        {.strength = 1.0f, .duration = 0.12f, .count = 3, .gap = 0.09f}, {1, 0.2f, 0.2f, 0.35f});
    BuildCurtain(w, canvas, *m);
    return parts;
}

// The coin has no parent here, so a copy has to be put under a canvas to be drawn. It takes no
// raycast, so a coin in flight does not catch a press meant for a button.
const Prefab& UiCoinPrefab() {
    static const Prefab p{"UiCoin", [](World& w) {
                              GameObject* coin = Rect(w, "UiCoin", nullptr, kCentre, {}, {70, 70});
                              Img(coin, "coin", ui::kGold)->raycastTarget = false;
                              return coin;
                          }};
    return p;
}

} // namespace ty::content
