/*
 * Builds a padlock panel with text beneath it and switches its look between states. onCreate makes
 * the parts and hides them, Init scales and places the panel and builds five paused animations
 * once, SetState chooses what shows, and the Play methods restart those animations. The animations
 * and SetState write the same alphas, so SetState sets afresh the ones its state shows. Fades of
 * the text go through FadeGroup, while the icons are coloured one by one.
 */
#include "presentation/RegionLockUI.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "presentation/CameraScript.h"
#include "presentation/ContentManager.h"

namespace territory {

namespace {

// The panel is laid out in units of 1/50 world unit: at a map scale of 1 the padlock is 2.6 world units
// tall, about 70 pixels on a 540-pixel-wide phone showing a third of the world, and the shake (10 units)
// and hop (20 units) of the animations read as a clear jolt rather than a shimmer.
constexpr float kMadeAtScale = 0.02f;
constexpr float kIconSize = 130;
constexpr float2 kIconPos{0, 40};
constexpr float2 kTextPos{0, -62};
constexpr float kPlateWidth = 240;
constexpr float kPlateHeight = 88;

// Both are white, so switching between them changes only the alpha and leaves the texture's own
// colours as they are.
constexpr Color kOpaque{1, 1, 1, 1};
constexpr Color kClear{1, 1, 1, 0};

// Draws the content texture `name` with its longer side `size` units across; without content books
// or that texture, a plain square of that size.
void showTexture(SpriteObject& sprite, const char* name, float size) {
    SpriteRenderer& r = sprite.renderer();
    const ContentManager* books = ContentManager::Instance();
    const auto booked = books ? books->GetTex2D(ContentID(name, "")) : nullptr;
    r.texture = booked ? booked->texture() : nullptr;
    if (r.texture && r.texture->width() > 0 && r.texture->height() > 0) {
        r.sourceRect = {};
        // Dividing the longer side by size keeps the proportions: a 260 by 200 texture at size 130
        // gives 2 pixels per unit and is drawn 130 by 100.
        r.pixelsPerUnit = static_cast<float>(std::max(r.texture->width(), r.texture->height())) / size;
    } else {
        // A texture with no width or height would give a useless scale, so it is dropped for the
        // plain square.
        r.texture = nullptr;
        r.sourceRect = {0, 0, size, size};
        r.pixelsPerUnit = 1;
    }
}

TextObject& makeText(Scene& scene, SceneObject& parent, const char* name, const char* words, float size, float y,
                     Color color) {
    TextObject& text = scene.create<TextObject>(name, &parent);
    text.renderer().text = words;
    text.renderer().size = size;
    text.setLocalPosition(float3(0, y, 0));
    text.sorting(SortID(SortingLayers::UI, 1));
    text.color(color);
    return text;
}

void setAlpha(IColorfull& part, float alpha) {
    Color c = part.color();
    c.a = alpha;
    part.color(c);
}

// The getter and setter hold a bare pointer to the node, as in the other tween helpers below, so a
// tween must be killed before its node goes; onDestroy sees to that.
Tween fadeGroup(FadeGroup* group, float alpha, float duration) {
    return Tween::to<float>([group] { return group->alpha(); }, [group](float a) { group->alpha(a); }, alpha,
                            duration);
}

Tween fadeSprite(SpriteObject* sprite, float alpha, float duration) {
    return fadeTo([sprite] { return sprite->color(); }, [sprite](Color c) { sprite->color(c); }, alpha, duration);
}

Tween grow(SceneObject* node, float scale, float duration) {
    return scaleTo([node] { return node->localScale(); }, [node](float3 s) { node->setLocalScale(s); }, scale,
                   duration);
}

// Reads the whole position back at each step and changes x alone, so a y set elsewhere in the
// meantime is kept.
Tween moveX(SceneObject* node, float x, float duration) {
    return Tween::to<float>([node] { return node->localPosition().x; },
                            [node](float v) {
                                float3 p = node->localPosition();
                                p.x = v;
                                node->setLocalPosition(p);
                            },
                            x, duration);
}

Tween moveY(SceneObject* node, float y, float duration) {
    return Tween::to<float>([node] { return node->localPosition().y; },
                            [node](float v) {
                                float3 p = node->localPosition();
                                p.y = v;
                                node->setLocalPosition(p);
                            },
                            y, duration);
}

}  // namespace

// Stores the part's colour as it is now, so a part must have its final alpha before it is added.
// The group's current alpha is applied at once, which keeps a late part in step with the others.
void FadeGroup::add(IColorfull& part) {
    parts_.push_back({&part, part.color()});
    setAlpha(part, parts_.back().opaque.a * alpha_);
}

void FadeGroup::alpha(float value) {
    alpha_ = value;
    // Multiplies the stored alpha, not the current one, so repeated fades do not wear it down: the
    // plate at 0.72 shows 0.36 at a group alpha of 0.5 and returns to 0.72 at 1.
    for (const Part& p : parts_) setAlpha(*p.part, p.opaque.a * value);
}

void RegionLockUI::onCreate() {
    Scene& s = scene();
    setLocalScale(float3(kMadeAtScale, kMadeAtScale, kMadeAtScale));
    // Kept apart from the live scale so that each Init starts from the same size instead of
    // multiplying the previous result.
    madeAtScale_ = localScale();

    lockIcon = &s.create<SpriteObject>("lockIcon", this);
    unlockIcon = &s.create<SpriteObject>("unlockIcon", lockIcon);
    completeIcon = &s.create<SpriteObject>("completeIcon", lockIcon);
    showTexture(*lockIcon, "icon_lock", kIconSize);
    showTexture(*unlockIcon, "icon_unlock", kIconSize);
    showTexture(*completeIcon, "icon_complete", kIconSize);
    lockIcon->setLocalPosition(float3(kIconPos.x, kIconPos.y, 0));
    // The icons take orders 2 to 4, above the plate at 0 and the words at 1; the open padlock and
    // the tick sort over the closed padlock they share a place with.
    lockIcon->sorting(SortID(SortingLayers::UI, 2));
    unlockIcon->sorting(SortID(SortingLayers::UI, 3));
    completeIcon->sorting(SortID(SortingLayers::UI, 4));
    iconHome_ = kIconPos;

    textContainer = &s.create<FadeGroup>("textContainer", this);
    textContainer->setLocalPosition(float3(kTextPos.x, kTextPos.y, 0));
    textPlate = &s.create<SpriteObject>("textPlate", textContainer);
    textPlate->renderer().sourceRect = {0, 0, kPlateWidth, kPlateHeight};
    textPlate->renderer().pixelsPerUnit = 1;
    textPlate->sorting(SortID(SortingLayers::UI, 0));
    textPlate->color(Color(0.07f, 0.08f, 0.12f, 0.72f));
    header = &makeText(s, *textContainer, "header", "Locked", 28, 19, Color(0.78f, 0.82f, 0.9f, 1));
    levelText = &makeText(s, *textContainer, "levelText", "Level 0", 36, -15, Color(1, 0.93f, 0.6f, 1));
    unlockedText = &makeText(s, *textContainer, "unlockedText", "Unlocked!", 36, 0, Color(0.62f, 1, 0.62f, 1));
    levelTxt = &levelText->renderer();
    // Runs after every part has its colour, because add takes that colour as the part's full look.
    for (IColorfull* part : std::initializer_list<IColorfull*>{textPlate, header, levelText, unlockedText}) {
        textContainer->add(*part);
    }

    // Comes last because it uses the icons and the text container made above.
    SetState(State::HIDDEN);
}

void RegionLockUI::onDestroy() {
    // The animations capture this panel and its nodes by pointer, so they are stopped by owner
    // before those go.
    if (tweens) tweens->killAll(this);
}

void RegionLockUI::Init(float2 pos, float mainScale, CameraScript* mainCam) {
    camera = mainCam ? mainCam : CameraScript::Instance();
    canvasScale = madeAtScale_.x;
    // With a made-at scale of 0.02, a mainScale of 2 gives 0.04.
    const float s = canvasScale * mainScale;
    setLocalScale(float3(s, s, s));
    const float3 at = position();
    setPosition(float3(pos.x, pos.y, at.z));
    // A live handle means the animations already exist, so a later Init only moves and rescales
    // the panel. They work in local units and need no rebuilding for a new scale.
    if (tweens && !textLockAnim.isAlive()) prepareAnimations();
}

void RegionLockUI::prepareAnimations() {
    const float x0 = iconHome_.x;
    const float y0 = iconHome_.y;
    FadeGroup* text = textContainer;

    Sequence textLock;
    // Pops the text in, holds it for a second and fades it out with a second pulse: 0.1 + 0.1 + 1
    // + 0.1 + 0.1 = 1.4 seconds. It ends at scale 1 and alpha 0, the look of LOCKED.
    textLock.append(fadeGroup(text, 1, 0.1f))
        .join(grow(text, 1.1f, 0.1f))
        .append(grow(text, 1, 0.1f))
        .appendInterval(1)
        .append(grow(text, 1.1f, 0.1f))
        .append(grow(text, 1, 0.1f))
        .join(fadeGroup(text, 0, 0.1f));

    Sequence iconLock;
    // Seven moves of 0.1 second shake the padlock 10 units to either side; the last returns it to
    // x0, so replays do not drift.
    for (const float x : {x0 + 10, x0 - 10, x0 + 10, x0 - 10, x0 + 10, x0 - 10, x0}) {
        iconLock.append(moveX(lockIcon, x, 0.1f));
    }

    Sequence textUnlock;
    textUnlock.append(fadeGroup(text, 1, 0.2f))
        .join(grow(text, 1.2f, 0.1f))
        .append(grow(text, 1, 0.1f))
        .append(grow(text, 1.2f, 0.1f))
        .join(fadeGroup(text, 0, 0.2f).delay(1.1f))
        .append(grow(text, 1, 0.1f));
    // Read when the animation ends, so the latest PlayeUnlockAnimation's callback is the one called.
    textUnlock.onComplete([this] {
        if (onUnlockComplete) onUnlockComplete();
    });

    Sequence iconUnlock;
    // Three hops of 20 units, from y 40 to 60 and back. The open padlock fades in over the closed
    // one during the first, and both fade out as the last one lands.
    iconUnlock.append(moveY(lockIcon, y0 + 20, 0.2f))
        .join(fadeSprite(unlockIcon, 1, 0.2f))
        .append(moveY(lockIcon, y0, 0.2f))
        .append(moveY(lockIcon, y0 + 20, 0.2f))
        .append(moveY(lockIcon, y0, 0.2f))
        .appendInterval(0.4f)
        .append(moveY(lockIcon, y0 + 20, 0.2f))
        .append(moveY(lockIcon, y0, 0.1f))
        .join(fadeSprite(lockIcon, 0, 0.1f))
        .join(fadeSprite(unlockIcon, 0, 0.1f));

    SpriteObject* tick = completeIcon;
    Sequence complete;
    complete.append(moveY(lockIcon, y0 + 20, 0.2f))
        .join(Tween::fromTo<float>([tick](float a) { setAlpha(*tick, a); }, 0, 1, 0.2f))
        .append(moveY(lockIcon, y0, 0.2f));

    for (Sequence* sequence : {&textLock, &iconLock, &textUnlock, &iconUnlock, &complete}) {
        // The owner lets onDestroy find them, keep leaves them replayable after they finish, and
        // paused holds them until a Play method restarts them.
        sequence->owner(this).keep().paused();
    }
    textLockAnim = tweens->play(textLock);
    iconLockAnim = tweens->play(iconLock);
    textUnlockAnim = tweens->play(textUnlock);
    iconUnlockAnim = tweens->play(iconUnlock);
    iconCompleteAnim = tweens->play(complete);
}

void RegionLockUI::SetState(State state, int level) {
    currentState = state;
    switch (state) {
        case State::HIDDEN:
            // Hides the open padlock and the tick too, as they are its children.
            lockIcon->setActive(false);
            textContainer->setActive(false);
            break;
        case State::LOCKED:
        case State::LOCKED_VISIBLE:
            // Set on each entry because the unlock animation leaves both padlocks at alpha 0. The
            // open one is active but clear, ready to be faded in.
            lockIcon->color(kOpaque);
            unlockIcon->color(kClear);
            lockIcon->setActive(true);
            unlockIcon->setActive(true);
            completeIcon->setActive(false);
            textContainer->setActive(true);
            // LOCKED keeps the text active but invisible until a tap fades it in; LOCKED_VISIBLE
            // shows it at once.
            textContainer->alpha(state == State::LOCKED ? 0.0f : 1.0f);
            header->setActive(true);
            levelText->setActive(true);
            unlockedText->setActive(false);
            levelTxt->text = "Level " + std::to_string(level);
            break;
        case State::COMPLETED:
            // The padlock is made clear rather than inactive, since deactivating it would hide the
            // tick beneath it.
            lockIcon->color(kClear);
            completeIcon->color(kOpaque);
            lockIcon->setActive(true);
            unlockIcon->setActive(false);
            completeIcon->setActive(true);
            textContainer->setActive(false);
            break;
    }
}

void RegionLockUI::PlayLockedHitAnimation() {
    // LOCKED_VISIBLE is left out because the animation ends by fading the text away. Checking the
    // text alone is enough, as its 1.4 seconds outlast the 0.7 of the shake.
    if (currentState != State::LOCKED || textLockAnim.isPlaying()) return;
    textLockAnim.restart();
    iconLockAnim.restart();
}

void RegionLockUI::PlayeUnlockAnimation(std::function<void()> completeCallback) {
    // Stored before the check below, so a call made during the animation replaces the callback
    // without restarting anything.
    onUnlockComplete = std::move(completeCallback);
    if (textUnlockAnim.isPlaying()) return;
    // The pack is opening now: the panel says so instead of naming the level it opens at.
    header->setActive(false);
    levelText->setActive(false);
    unlockedText->setActive(true);
    textUnlockAnim.restart();
    iconUnlockAnim.restart();
}

void RegionLockUI::PlayCompleteAnimation() {
    // Does not activate the tick, so the panel should already be in COMPLETED for it to be seen.
    if (iconCompleteAnim.isPlaying()) return;
    iconCompleteAnim.restart();
}

}  // namespace territory
