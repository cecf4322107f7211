/*
 * Checks the shared building blocks of the screens: finding named elements, input blocking, text
 * wrapping, pictures, boxes, fades and buttons. Each test builds small elements on the fixture's
 * canvas and reads them back through the lookups that other screen tests rely on. Where time
 * matters, frames are run and the state is read before and after. The picture and box functions
 * take no context and are compared by pointer, since a second request must return the same
 * texture.
 */
#include "screens/UiKit.h"

#include <gtest/gtest.h>

#include <string>

#include "ScreenTestSupport.h"
#include "engine/RenderDevice.h"

namespace territory {
namespace {

class UiKitTest : public testing::Test, public test::MenuFixture {};

TEST_F(UiKitTest, ListsOnlyNamedElementsThatAreShownAndNotFadedOut) {
    UiPanel& screen = ui::panel(ctx, "screen", nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 1000});
    ui::text(ctx, "Test.Shown", &screen, {0.5f, 0.5f}, {0, 300}, {400, 80}, "Hello", 48);
    // This text is visible and yet must be missing from the list below, whose entries here all
    // have a dotted name.
    ui::text(ctx, "decoration", &screen, {0.5f, 0.5f}, {0, 200}, {400, 80}, "Plain name", 48);
    UiPanel& hidden = ui::panel(ctx, "hiddenGroup", &screen, {0.5f, 0.5f}, {0, 0}, {400, 400});
    ui::text(ctx, "Test.UnderHidden", &hidden, {0.5f, 0.5f}, {0, 0}, {400, 80}, "x", 48);
    hidden.hide();
    UiPanel& faded = ui::panel(ctx, "fadedGroup", &screen, {0.5f, 0.5f}, {0, -200}, {400, 400});
    ui::text(ctx, "Test.UnderFaded", &faded, {0.5f, 0.5f}, {0, 0}, {400, 80}, "x", 48);
    // An alpha of 0.005 is not zero but counts as faded out, while the group at 0.5 further down
    // still counts as shown. The panel's alpha decides for the text inside it.
    faded.alpha = 0.005f;
    UiPanel& half = ui::panel(ctx, "halfGroup", &screen, {0.5f, 0.5f}, {0, -300}, {400, 100});
    ui::text(ctx, "Test.HalfFaded", &half, {0.5f, 0.5f}, {0, 0}, {400, 80}, "y", 48);
    half.alpha = 0.5f;
    ui::button(ctx, "Test.Button", &screen, {0.5f, 0.5f}, {0, 450}, {300, 100}, "Go", ui::ButtonLook::Primary, [] {});

    std::vector<std::string> names;
    for (const ui::NamedElement& e : ui::shownNamedElements(canvas)) names.push_back(e.name);
    // The order is compared too, and it is the order in which the elements were made.
    EXPECT_EQ(names, (std::vector<std::string>{"Test.Shown", "Test.HalfFaded", "Test.Button"}));
    EXPECT_EQ(shown("Test.Shown")->text, "Hello");
    // The button reports its label's text, and its label is no element of its own.
    EXPECT_EQ(shown("Test.Button")->text, "Go");
    // This lookup ignores visibility, so it finds the text under the hidden panel. It returns null
    // only where no element has the name, as in the next check.
    EXPECT_NE(ui::findNamed(canvas, "Test.UnderHidden"), nullptr);
    EXPECT_EQ(ui::findNamed(canvas, "Test.Missing"), nullptr);
}

TEST_F(UiKitTest, ReportsScreenPixelsFromTheTopLeft) {
    // 540x960 shows the 1080x1920 canvas at half size.
    ui::text(ctx, "Test.Corner", nullptr, {0, 1}, {200, -100}, {200, 100}, "c", 40);
    const ui::NamedElement* e = shown("Test.Corner");
    ASSERT_NE(e, nullptr);
    // The anchor is the top-left corner and the position is the centre. A 200 by 100 box centred
    // 200 right and 100 down covers x 100 to 300 and y 50 to 150; at half size it starts at 50, 25
    // and measures 100 by 50.
    EXPECT_FLOAT_EQ(e->rect.x, 50);
    EXPECT_FLOAT_EQ(e->rect.y, 25);
    EXPECT_FLOAT_EQ(e->rect.z, 100);
    EXPECT_FLOAT_EQ(e->rect.w, 50);
}

TEST_F(UiKitTest, AButtonIsInteractableOnlyWhenEveryPanelAboveTakesInputAndNothingCoversIt) {
    UiPanel& outer = ui::panel(ctx, "outer", nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 1000});
    UiPanel& inner = ui::panel(ctx, "inner", &outer, {0.5f, 0.5f}, {0, 0}, {1000, 1000});
    ui::button(ctx, "Test.Button", &inner, {0.5f, 0.5f}, {0, 0}, {300, 100}, "Go", ui::ButtonLook::Primary, [] {});
    EXPECT_TRUE(shown("Test.Button")->interactable);

    // Only the outer panel is switched off and the inner one stays on, so the button must look at
    // all panels above it and not just its parent.
    outer.interactable = false;
    EXPECT_FALSE(shown("Test.Button")->interactable);
    outer.interactable = true;

    // The backdrop is no parent of the button. It is made later and lies on top, so it blocks by
    // covering, and hiding it is enough to free the button.
    UiPanel& cover = ui::backdrop(ctx, "cover", nullptr);
    EXPECT_FALSE(shown("Test.Button")->interactable);
    cover.hide();
    EXPECT_TRUE(shown("Test.Button")->interactable);
}

TEST_F(UiKitTest, ParagraphsWrapToTheirWidthAndKeepTheirBreaks) {
    const std::vector<std::string> lines = ui::wrapLines("one two three four five six\nseven", 400, 44);
    // "seven" has its own line because of the break, so three lines or more mean that the six
    // words before it were wrapped as well.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "seven");
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_FALSE(l.empty());
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, "one two three four five six seven");
    // A word longer than the line stands on a line of its own rather than being lost.
    EXPECT_EQ(ui::wrapLines("incomprehensibilities", 100, 44), std::vector<std::string>{"incomprehensibilities"});

    ui::UiParagraph& p = ui::paragraph(ctx, "Test.Paragraph", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 300},
                                       "one two three four five six");
    EXPECT_EQ(shown("Test.Paragraph")->text, "one two three four five six");
    p.setText("short");
    EXPECT_EQ(shown("Test.Paragraph")->text, "short");
    std::size_t lineCount = 0;
    // Only active children count: line objects left from the longer text may still exist, but they
    // must not be shown.
    for (SceneObject* child : p.children()) lineCount += child->activeSelf() ? 1 : 0;
    EXPECT_EQ(lineCount, 1u);

    // Centred lines are evened out; lines set against the left fill the width and start at its edge.
    const std::string text = "greatest battle x";  // left alone, the last line is one short word
    const auto shownLines = [](ui::UiParagraph& para) {
        std::vector<const UiText*> out;
        for (SceneObject* child : para.children()) {
            if (child->activeSelf()) out.push_back(dynamic_cast<const UiText*>(child));
        }
        return out;
    };
    p.setText(text);
    // The text is copied into a string because the rebuild below changes the lines that the
    // pointers lead to.
    const std::string centredFirst = shownLines(p).front()->text;
    p.align = HorizontalAnchor::Left;
    // The alignment is a plain field, so the lines are laid out again by an explicit call.
    p.rebuild();
    const auto left = shownLines(p);
    EXPECT_EQ(left.front()->text, ui::wrapLines(text, 400, p.fontSize).front());
    // Filling the width gives "greatest battle" and then "x". Evening the lines out gives
    // "greatest" and then "battle x", so the first line is 8 characters against 15.
    EXPECT_LT(centredFirst.size(), left.front()->text.size());
    for (const UiText* line : left) EXPECT_EQ(line->horizontal, HorizontalAnchor::Left);
}

TEST_F(UiKitTest, EveryPictureTheScreensUseIsPaintedOnceAndUnknownOnesAreNull) {
    for (const char* name : {"coin", "close", "gear", "play", "shop", "rays", "star", "skull", "flag", "gift",
                             "gift_top", "lock", "check"}) {
        SCOPED_TRACE(name);
        const Texture* t = ui::picture(name);
        ASSERT_NE(t, nullptr);
        EXPECT_GT(t->width(), 0);
        // The same pointer on the second request shows that the picture was kept and not painted
        // again.
        EXPECT_EQ(ui::picture(name), t);
    }
    EXPECT_EQ(ui::picture("no such picture"), nullptr);
    // A picture is registered as a function that paints it; the width of 4 read back below comes
    // from the image this one returns.
    ui::registerPicture("test_dot", [] { return Image(4, 4); });
    ASSERT_NE(ui::picture("test_dot"), nullptr);
    EXPECT_EQ(ui::picture("test_dot")->width(), 4);
}

TEST_F(UiKitTest, BoxesAreCachedByTheirLook) {
    const Texture* a = ui::roundedBox(200, 100, 20, ui::colors::parchment, ui::colors::border, 4, true);
    EXPECT_EQ(ui::roundedBox(200, 100, 20, ui::colors::parchment, ui::colors::border, 4, true), a);
    // Only the fill colour differs from the first box, and that must be enough to give another
    // texture. Leaving it out of the cache key would show boxes in the wrong colour.
    EXPECT_NE(ui::roundedBox(200, 100, 20, ui::colors::paper, ui::colors::border, 4, true), a);
    // This look has no face at all, so callers must be ready for null.
    EXPECT_EQ(ui::buttonFace(200, 100, ui::ButtonLook::Ghost), nullptr);
}

TEST_F(UiKitTest, ANewFadeReplacesTheOneRunning) {
    UiPanel& p = ui::panel(ctx, "faded", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    ui::fade(ctx, p, 0, 1.0f);
    run(0.5f);
    // The fade from 1 to 0 takes 1 s, so half a second leaves about 0.5. The tolerance covers the
    // size of a frame step.
    EXPECT_NEAR(p.alpha, 0.5f, 0.05f);
    ui::fade(ctx, p, 1, 0.2f);
    run(0.25f);
    EXPECT_FLOAT_EQ(p.alpha, 1.0f);
    // This wait runs past the moment when the first fade would have ended. Had it still been
    // alive, it would have pulled the alpha back down to 0.
    run(1.0f);
    EXPECT_FLOAT_EQ(p.alpha, 1.0f);
}

TEST_F(UiKitTest, AButtonPressPlaysTheClickAndRunsItsActionOnceTheEffectEnds) {
    int presses = 0;
    ui::Button b = ui::button(ctx, "Test.Button", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 100}, "Go",
                              ui::ButtonLook::Primary, [&] { ++presses; });
    loop.runFrame();
    ASSERT_TRUE(tap("Test.Button"));
    EXPECT_EQ(audio.played, std::vector<SoundType>{SoundType::Click});
    // The click is heard at once but the action waits for the press effect, so code that taps a
    // button must run frames before it looks for the result.
    EXPECT_EQ(presses, 0);
    run(0.25f);
    EXPECT_EQ(presses, 1);
    EXPECT_FLOAT_EQ(b.button->localScale().x, 1.0f);
}

TEST_F(UiKitTest, ALongLabelIsSetSmallerAndAShortOneGetsItsSizeBack) {
    ui::Button b = ui::button(ctx, "Test.Button", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 120}, "OK",
                              ui::ButtonLook::Primary, [] {});
    const float full = b.label->fontSize;
    ui::setLabel(b, "A very long label indeed");
    EXPECT_LT(b.label->fontSize, full);
    // The size must be worked out from the button's full size and not from the last one used, or a
    // label once made small could never grow back.
    ui::setLabel(b, "OK");
    EXPECT_FLOAT_EQ(b.label->fontSize, full);
}

}  // namespace
}  // namespace territory
