/*
 * Holds the popups' texts and looks, and paints the two pictures that only they use.
 * authoredPopups builds a new list on each call and sets only what differs from PopupSO's
 * defaults. Its icon fields are names, and "bell" and "film" get their painters in
 * registerPopupPictures, which PopupManager calls before it creates its views.
 */
#include "screens/PopupContent.h"


#include "presentation/ContentArt.h"
#include "screens/UiKitArt.h"

namespace territory {

namespace {

using ArtKit::Canvas;
using ArtKit::Frame;
using ArtKit::Sdf;

using ui::outlined;

// A bell with a slash: notifications that are switched off.
Image paintBell() {
    // Here y grows downwards: the knob on top sits at -0.72, the rim at 0.38 and the clapper at
    // 0.62.
    Canvas canvas(128, 128);
    const Sdf dome = ArtKit::blendUnite(ArtKit::ellipse({0, -0.12f}, 0.46f, 0.56f),
                                        ArtKit::box({0, 0.38f}, 0.66f, 0.1f, 0.08f), 0.18f);
    outlined(canvas, ArtKit::unite(dome, ArtKit::circle({0, -0.72f}, 0.1f)), {0.99f, 0.78f, 0.2f});
    outlined(canvas, ArtKit::circle({0, 0.62f}, 0.14f), {0.99f, 0.78f, 0.2f});
    const Sdf slash = ArtKit::capsule({-0.72f, -0.72f}, {0.72f, 0.72f}, 0.09f);
    // The same slash, 0.07 thicker and white, goes down first. What the red one leaves uncovered
    // is a rim that parts it from the yellow bell.
    ArtKit::fill(canvas, Frame{}, ArtKit::grown(slash, 0.07f), {1, 1, 1});
    ArtKit::fill(canvas, Frame{}, slash, {0.87f, 0.29f, 0.24f});
    return canvas.toImage();
}

// A strip of film: a video to watch.
Image paintFilm() {
    Canvas canvas(128, 128);
    outlined(canvas, ArtKit::box({0, 0}, 0.8f, 0.56f, 0.12f), {0.30f, 0.32f, 0.40f});
    for (int i = 0; i < 5; ++i) {
        // Gives -0.6, -0.3, 0, 0.3 and 0.6, so the holes are spread evenly about the centre, one
        // row above and one below.
        const float x = -0.6f + 0.3f * static_cast<float>(i);
        ArtKit::fill(canvas, Frame{}, ArtKit::box({x, -0.42f}, 0.07f, 0.06f, 0.02f), {1, 1, 1}, 0.85f);
        ArtKit::fill(canvas, Frame{}, ArtKit::box({x, 0.42f}, 0.07f, 0.06f, 0.02f), {1, 1, 1}, 0.85f);
    }
    // The triangle reaches from -0.16 to 0.26, further right than left, because its centre of mass
    // is then at -0.02, close to the middle of the strip.
    ArtKit::fill(canvas, Frame{}, ArtKit::grown(ArtKit::polygon({{-0.16f, -0.24f}, {0.26f, 0}, {-0.16f, 0.24f}}), 0.04f),
                 {1, 1, 1});
    return canvas.toImage();
}

}  // namespace

std::vector<PopupSO> authoredPopups() {
    using ui::ButtonLook;
    std::vector<PopupSO> popups;

    PopupSO exit;
    exit.popupType = PopupType::ExitBattle;
    exit.title = "Leave the battle?";
    // One text for the battles and the tutorial: both end with nothing paid (the tutorial then lets the
    // player on, a battle keeps its level), so it promises nothing about the level.
    exit.description = "If you leave now, the battle ends and no coins are paid.";
    exit.mainButtonText = "Continue";
    exit.rightButtonText = "Leave";
    // The default is true, so the popups that offer a right button clear it.
    exit.mainButtonOnly = false;
    exit.icon = "flag";
    exit.mainButtonColor = ButtonLook::Primary;
    exit.rightButtonColor = ButtonLook::Danger;
    popups.push_back(exit);

    PopupSO noMoney;
    noMoney.popupType = PopupType::NoMoney;
    noMoney.title = "Not enough coins";
    noMoney.description = "Win battles to earn more coins.";
    noMoney.mainButtonText = "OK";
    noMoney.icon = "coin";
    popups.push_back(noMoney);

    PopupSO noMoneyAds;
    noMoneyAds.popupType = PopupType::NoMoneyWithAds;
    noMoneyAds.title = "Not enough coins";
    noMoneyAds.description = "Watch a short video to get this boost for free.";
    noMoneyAds.mainButtonText = "OK";
    noMoneyAds.rightButtonText = "Watch video";
    noMoneyAds.mainButtonOnly = false;
    noMoneyAds.icon = "coin";
    noMoneyAds.rightButtonTextIcon = "play";
    // Here the offer is on the right button, so the main one gives up its default Primary look and
    // the gold goes to the video.
    noMoneyAds.mainButtonColor = ButtonLook::Secondary;
    noMoneyAds.rightButtonColor = ButtonLook::Gold;
    popups.push_back(noMoneyAds);

    PopupSO videoFail;
    videoFail.popupType = PopupType::VideoRewardFail;
    videoFail.title = "No video right now";
    videoFail.description = "There is no video to watch at the moment. Please try again later.";
    videoFail.mainButtonText = "OK";
    videoFail.icon = "film";
    popups.push_back(videoFail);

    // PopupManager also falls back on this entry when its own data has no notification; without it
    // that view would be built from an empty description.
    PopupSO notification;
    notification.popupType = PopupType::Notification;
    notification.title = "Notifications are off";
    notification.description = "Notifications are turned off in your device settings. Turn them on there to hear "
                               "from us.";
    notification.mainButtonText = "Open settings";
    notification.icon = "bell";
    notification.mainButtonTextIcon = "gear";
    popups.push_back(notification);

    return popups;
}

void registerPopupPictures() {
    // Each PopupManager calls this from its constructor, and the flag lets only the first call
    // register the painters.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ui::registerPicture("bell", paintBell);
    ui::registerPicture("film", paintFilm);
}

}  // namespace territory
