// Characters and things as figures: the default casts' faces and tokens, the skins the user can own,
// the unit skins, and a heraldic emblem composed from a hash for any name without a figure.
#include <cmath>
#include <string_view>
#include <vector>

#include "presentation/ContentArt.h"

namespace territory::ArtKit {
namespace {

// Draws faces, helmets, tokens and unit symbols as Figure values, with two ways in:
// characterFigure looks a subject up in a table and runs the function beside it, and emblemFor
// composes an emblem from a 32-bit hash. The drawing functions layer their shapes from back to
// front, so moving a part call changes what is hidden. Where a detail must follow a curved edge,
// the outline is often kept in a variable and the detail intersected with it. characterFigure does
// not fall back to emblemFor by itself; that choice belongs to the caller.
constexpr float kPi = 3.14159265f;

// The animals' drawings have a helper just like this one. Each sits in the unnamed namespace of
// its own source, so the two do not clash, and a change to one leaves the other as it is.
void eyes(Figure& f, float x, float y, float r) {
    f.mark(mirrored(circle({x, y}, r)), 0.1f);
    f.mark(mirrored(circle({x - r * 0.35f, y - r * 0.35f}, r * 0.35f)), 1.0f);
}

// A great helm seen from the front: flat-topped dome, eye slit, breathing holes and a plume.
Figure greatHelm() {
    Figure f;
    // A fan of plume feathers sweeping back from the crown.
    for (const float turn : {1.25f, 0.8f, 0.35f}) {
        // The feather centres lie on a circle of radius 0.24 round (0, -0.5), with turn measured
        // from straight up: 1.25 gives about (0.23, -0.58) and 0.35 about (0.08, -0.73).
        const P tip{0.24f * std::sin(turn), -0.5f - 0.24f * std::cos(turn)};
        // Turning each feather about its own centre leans it without moving it. The shade varies
        // with the turn, from 0.86 for the lowest feather to 0.82 for the most upright, so the
        // overlapping feathers stay distinct.
        f.part(rotated(ellipse(tip, 0.09f, 0.22f), turn, tip), 0.8f + 0.05f * turn);
    }
    // The helm is drawn after the plume to hide the feet of the feathers. The box alone would end
    // at y = -0.3; the circle lifts the crown to -0.62.
    f.part(blendUnite(box({0, 0.26f}, 0.56f, 0.56f, 0.14f), circle({0, -0.06f}, 0.56f), 0.05f));
    f.mark(mirrored(box({0.27f, -0.04f}, 0.18f, 0.055f, 0.03f)), 0.08f);
    f.part(box({0, 0.26f}, 0.075f, 0.56f, 0.03f), 0.86f);
    const P holes[] = {{0.26f, 0.32f}, {0.38f, 0.4f}, {0.26f, 0.48f}, {0.38f, 0.56f}};
    // Four points mirrored give eight holes, staggered between x = 0.26 and 0.38.
    for (const P& h : holes) f.mark(mirrored(circle(h, 0.035f)), 0.2f);
    return f;
}

// The chess knight: a horse's head on a round base.
Figure chessKnight() {
    Figure f;
    f.part(box({0.06f, 0.72f}, 0.62f, 0.13f, 0.05f), 0.85f);
    // The head overlaps the base, and the collar box further down is laid over the place where
    // they meet. The mane marked next follows these points along the back of the neck, so the two
    // should change together.
    f.part(grown(polygon({{-0.12f, -0.86f}, {0.04f, -0.62f}, {0.34f, -0.56f}, {0.55f, -0.26f}, {0.6f, 0.28f},
                          {0.52f, 0.58f}, {-0.36f, 0.58f}, {-0.22f, 0.26f}, {0.04f, 0.04f}, {-0.14f, -0.04f},
                          {-0.56f, 0.14f}, {-0.72f, 0.0f}, {-0.56f, -0.3f}, {-0.26f, -0.6f}}),
                 0.04f));
    f.mark(polygon({{0.04f, -0.6f}, {0.36f, -0.52f}, {0.56f, -0.2f}, {0.6f, 0.3f}, {0.46f, 0.3f}, {0.42f, -0.16f},
                    {0.26f, -0.42f}}),
           0.72f);
    f.part(box({0.08f, 0.54f}, 0.5f, 0.07f, 0.03f), 0.92f);
    f.mark(circle({-0.18f, -0.34f}, 0.06f), 0.1f);
    f.mark(ellipse({-0.58f, 0.02f}, 0.04f, 0.06f), 0.2f);
    return f;
}

// A face with a feathered headband.
Figure feathered() {
    Figure f;
    for (const float turn : {-0.42f, 0.0f, 0.42f}) {
        // The feathers turn about (0, -0.1), well below their own ends, so they fan out from a
        // single point behind the brow. The face drawn later covers their lower ends.
        f.part(rotated(ellipse({0, -0.62f}, 0.11f, 0.33f), turn, {0, -0.1f}), 0.92f);
        // The tip is cut out of the upright feather before it is turned, so the colour line stays
        // square to the quill. The box starts at y = -0.76, which colours everything from there up
        // to the point at -0.95.
        f.mark(rotated(intersect(ellipse({0, -0.62f}, 0.11f, 0.33f), box({0, -0.86f}, 0.2f, 0.1f)), turn, {0, -0.1f}),
               0.35f);
        f.mark(rotated(capsule({0, -0.9f}, {0, -0.34f}, 0.012f), turn, {0, -0.1f}), 0.6f);
    }
    f.part(mirrored(capsule({0.44f, 0.18f}, {0.46f, 0.78f}, 0.08f)), 0.7f);
    f.part(ellipse({0, 0.16f}, 0.48f, 0.56f));
    // The band is clipped with the same ellipse as the face, so its ends follow the cheeks; change
    // both ellipses together.
    f.mark(intersect(ellipse({0, 0.16f}, 0.48f, 0.56f), box({0, -0.14f}, 0.6f, 0.075f)), 0.6f);
    for (int k = -2; k <= 2; ++k) {
        const float x = 0.18f * static_cast<float>(k);
        // A square turned by an eighth of a circle stands on its corner. Its half diagonal is
        // 0.035 * 1.414, about 0.05, which fits inside the band's half height of 0.075.
        f.mark(rotated(box({x, -0.14f}, 0.035f, 0.035f), kPi / 4, {x, -0.14f}), 0.95f);
    }
    f.mark(mirrored(unite(box({0.46f, 0.45f}, 0.1f, 0.025f), box({0.46f, 0.62f}, 0.1f, 0.025f))), 0.45f);
    eyes(f, 0.18f, 0.1f, 0.06f);
    f.mark(mirrored(capsule({0.14f, 0.26f}, {0.32f, 0.26f}, 0.022f)), 0.45f);
    f.mark(capsule({-0.1f, 0.46f}, {0.1f, 0.46f}, 0.022f), 0.35f);
    return f;
}

// A head wound in bandages, the eyes shining out of a gap.
Figure mummy() {
    Figure f;
    // Kept in a variable because every bandage line below is clipped against it.
    const Sdf head = ellipse({0, 0.04f}, 0.58f, 0.7f);
    f.part(head, 0.96f);
    for (int k = -3; k <= 3; ++k) {
        const float y = 0.2f * static_cast<float>(k);
        // Neighbouring lines tilt opposite ways, like crossed wrappings. The test is for k % 2 ==
        // 0 because the remainder of a negative odd number is -1 in C++, so comparing with 1 would
        // miss k = -3 and -1.
        const float tilt = (k % 2 == 0 ? 1.0f : -1.0f) * 0.14f;
        // The strip is 1.0 to each side, far wider than the head at 0.58, so that even when tilted
        // it reaches both edges before it is cut.
        f.mark(intersect(head, rotated(box({0, y}, 1.0f, 0.02f), tilt, {0, y})), 0.62f);
    }
    // The dark gap goes over the bandage lines, which would otherwise run across the eyes.
    f.mark(box({0, -0.06f}, 0.46f, 0.12f, 0.06f), 0.12f);
    f.mark(mirrored(circle({0.2f, -0.06f}, 0.07f)), 0.95f);
    f.mark(mirrored(circle({0.2f, -0.06f}, 0.03f)), 0.5f);
    return f;
}

// A heraldic shield with a chevron and a border.
Figure classicShield() {
    Figure f;
    // The square top and pointed foot overlap between y = -0.1 and 0.12, and the blend smooths the
    // corners where the sides start to narrow.
    const Sdf shield = blendUnite(box({0, -0.34f}, 0.64f, 0.46f, 0.06f),
                                  polygon({{-0.64f, -0.1f}, {0.64f, -0.1f}, {0.46f, 0.46f}, {0, 0.9f},
                                           {-0.46f, 0.46f}}), 0.1f);
    f.part(shield);
    // Growing by a negative amount shrinks the shape, so the border runs parallel to the edge,
    // 0.12 inside it, and follows any change to the shield.
    f.mark(outline(grown(shield, -0.12f), 0.025f), 0.6f);
    // The chevron is drawn out to x = 0.6, past the shrunken shield's side at about 0.52, and cut
    // back so that its ends finish at the border.
    f.mark(intersect(grown(shield, -0.12f),
                     polygon({{-0.6f, 0.22f}, {0, -0.26f}, {0.6f, 0.22f}, {0.6f, 0.44f}, {0, -0.04f}, {-0.6f, 0.44f}})),
           0.55f);
    f.mark(star({0, -0.54f}, 5, 0.13f, 0.055f), 0.55f);
    return f;
}

Figure crown() {
    Figure f;
    f.part(polygon({{-0.74f, 0.36f}, {-0.82f, -0.34f}, {-0.4f, 0.02f}, {0, -0.58f}, {0.4f, 0.02f}, {0.82f, -0.34f},
                    {0.74f, 0.36f}}));
    // Each ball is centred just above a point of the crown and overlaps its tip, so a point that
    // moves must take its ball along.
    f.part(unite({circle({-0.82f, -0.42f}, 0.09f), circle({0.82f, -0.42f}, 0.09f), circle({0, -0.68f}, 0.1f)}), 0.9f);
    // The band spans y from 0.32 to 0.64 and so covers the crown's straight lower edge at 0.36.
    f.part(box({0, 0.48f}, 0.76f, 0.16f, 0.04f), 0.88f);
    f.mark(mirrored(circle({0.42f, 0.48f}, 0.06f)), 0.35f);
    f.mark(rotated(box({0, 0.48f}, 0.08f, 0.08f), kPi / 4, {0, 0.48f}), 0.3f);
    f.mark(polygon({{-0.1f, 0.1f}, {0, -0.12f}, {0.1f, 0.1f}, {0, 0.24f}}), 0.55f);
    return f;
}

// A round shield before two crossed swords.
Figure swordsAndShield() {
    Figure f;
    for (const float turn : {kPi / 4, -kPi / 4}) {
        // Blade, guard, grip and pommel are put together upright as one shape, so a single turn
        // carries the whole sword and its parts cannot drift apart.
        const Sdf sword = unite({polygon({{-0.08f, 0.56f}, {-0.08f, -0.8f}, {0, -0.98f}, {0.08f, -0.8f},
                                          {0.08f, 0.56f}}),
                                 box({0, 0.58f}, 0.26f, 0.055f, 0.02f), capsule({0, 0.62f}, {0, 0.82f}, 0.05f),
                                 circle({0, 0.88f}, 0.075f)});
        f.part(rotated(sword, turn), 0.84f);
    }
    // Drawn after both swords, the shield hides the place where they cross.
    f.part(circle({0, 0.04f}, 0.58f));
    f.mark(outline(circle({0, 0.04f}, 0.47f), 0.028f), 0.6f);
    // The arms of the cross are 0.5 long and are cut to a circle of 0.44, which gives them curved
    // ends just inside the ring at 0.47.
    f.mark(intersect(circle({0, 0.04f}, 0.44f), unite(box({0, 0.04f}, 0.08f, 0.5f), box({0, 0.04f}, 0.5f, 0.08f))),
           0.6f);
    f.part(circle({0, 0.04f}, 0.14f), 0.86f);
    return f;
}

Figure viking() {
    Figure f;
    // The two halves of the horn share the joint (0.74, -0.5) and the radius 0.08 there, which
    // keeps the bend smooth.
    f.part(mirrored(unite(taperedCapsule({0.42f, -0.22f}, {0.74f, -0.5f}, 0.13f, 0.08f),
                          taperedCapsule({0.74f, -0.5f}, {0.7f, -0.9f}, 0.08f, 0.02f))),
           0.85f);
    f.part(ellipse({0, 0.18f}, 0.46f, 0.5f));
    f.part(polygon({{-0.5f, 0.14f}, {0.5f, 0.14f}, {0.46f, 0.5f}, {0.22f, 0.9f}, {0, 0.76f}, {-0.22f, 0.9f},
                    {-0.46f, 0.5f}}),
           0.8f);
    for (int k = -2; k <= 2; ++k) {
        const float x = 0.14f * static_cast<float>(k);
        // The lower end is 1.2 times as far from the middle as the upper one, so the strands
        // spread: the outermost goes from x = 0.28 to 0.336, while the middle one stays straight.
        f.mark(capsule({x, 0.42f}, {x * 1.2f, 0.72f}, 0.016f), 0.6f);
    }
    f.mark(mirrored(taperedCapsule({0.02f, 0.34f}, {0.34f, 0.4f}, 0.06f, 0.02f)), 0.62f);
    // The box ends at y = 0.06, the height of the circle's centre, so exactly the upper half of
    // the disc is left as the bowl. It comes after face and beard to sit on top of them.
    f.part(intersect(circle({0, 0.06f}, 0.56f), box({0, -0.26f}, 0.6f, 0.32f)));
    f.part(box({0, -0.02f}, 0.58f, 0.075f, 0.03f), 0.82f);
    f.part(box({0, 0.1f}, 0.06f, 0.2f, 0.03f), 0.82f);
    f.mark(mirrored(circle({0.36f, -0.02f}, 0.025f)), 0.45f);
    // The eyes start at y = 0.105, below the helmet's rim at 0.055, and lie clear of the nose
    // guard on either side.
    eyes(f, 0.2f, 0.16f, 0.055f);
    return f;
}

// A skull in a knotted bandana with a patch over one eye, over crossed bones.
Figure pirate() {
    Figure f;
    for (const float turn : {0.5f, -0.5f}) {
        // The bone is laid out level round the origin, with two knobs at each end, so that it can
        // be turned about its middle.
        const Sdf bone = unite({capsule({-0.66f, 0}, {0.66f, 0}, 0.07f), circle({-0.7f, -0.06f}, 0.08f),
                                circle({-0.7f, 0.06f}, 0.08f), circle({0.7f, -0.06f}, 0.08f),
                                circle({0.7f, 0.06f}, 0.08f)});
        // The bone is turned first and moved down afterwards, so both cross at (0, 0.5). In the
        // other order the turn would swing their centres sideways.
        f.part(moved(rotated(bone, turn), {0, 0.5f}), 0.88f);
    }
    f.part(polygon({{-0.52f, -0.42f}, {-0.84f, -0.2f}, {-0.76f, -0.06f}, {-0.5f, -0.28f}}), 0.7f);
    const Sdf skull = blendUnite(circle({0, -0.14f}, 0.52f), box({0, 0.3f}, 0.28f, 0.18f, 0.08f), 0.1f);
    f.part(skull);
    // The bandana is the skull itself cut to the strip from y = -0.78 to -0.34, so it fits the
    // curve of the head exactly.
    f.mark(intersect(skull, box({0, -0.56f}, 0.7f, 0.22f)), 0.66f);
    const P dots[] = {{-0.24f, -0.6f}, {0.06f, -0.56f}, {0.34f, -0.52f}};
    for (const P& d : dots) f.mark(circle(d, 0.04f), 0.9f);
    f.mark(ellipse({-0.2f, -0.08f}, 0.14f, 0.13f), 0.08f);
    // Patch and strap are one mark on one side only, which is why the sockets are drawn singly and
    // not mirrored.
    f.mark(unite(circle({0.22f, -0.08f}, 0.15f), capsule({-0.45f, -0.3f}, {0.5f, 0.08f}, 0.025f)), 0.12f);
    f.mark(polygon({{-0.06f, 0.16f}, {0.06f, 0.16f}, {0, 0.06f}}), 0.15f);
    for (int k = -1; k <= 1; ++k) f.mark(box({0.1f * static_cast<float>(k), 0.36f}, 0.018f, 0.08f), 0.35f);
    return f;
}

// A samurai helmet: crescent crest, bowl, flared neck guard and a dark mask.
Figure samurai() {
    Figure f;
    // A disc with an equal disc, 0.22 higher, taken out of it leaves a crescent with its horns up,
    // meeting near (0.55, -0.73) and its mirror image. The bowl added later hides the thick
    // middle, so the horns seem to rise from behind it.
    f.part(intersect(subtract(circle({0, -0.62f}, 0.56f), circle({0, -0.84f}, 0.56f)), box({0, -0.5f}, 0.7f, 0.45f)),
           0.9f);
    f.part(polygon({{-0.52f, 0.02f}, {0.52f, 0.02f}, {0.92f, 0.46f}, {0.58f, 0.54f}, {-0.58f, 0.54f},
                    {-0.92f, 0.46f}}), 0.85f);
    for (int k = 0; k < 2; ++k) {
        const float y = 0.2f + 0.14f * static_cast<float>(k);
        // The two lines, at y = 0.2 and 0.34, are clipped to the slanted sides of the neck guard,
        // so the lower one comes out longer.
        f.mark(intersect(polygon({{-0.52f, 0.02f}, {0.52f, 0.02f}, {0.92f, 0.46f}, {-0.92f, 0.46f}}),
                         box({0, y}, 1.0f, 0.018f)),
               0.55f);
    }
    // The circle is cut off at y = 0.1, which gives the bowl a straight rim over the neck guard.
    f.part(intersect(circle({0, 0.08f}, 0.56f), box({0, -0.2f}, 0.6f, 0.3f)));
    f.part(mirrored(polygon({{0.46f, -0.16f}, {0.78f, -0.3f}, {0.7f, 0.04f}, {0.5f, 0.06f}})), 0.9f);
    f.mark(ellipse({0, 0.34f}, 0.32f, 0.26f), 0.3f);
    f.mark(mirrored(box({0.14f, 0.26f}, 0.09f, 0.03f, 0.02f)), 0.95f);
    f.mark(box({0, 0.46f}, 0.14f, 0.025f), 0.55f);
    f.mark(star({0, -0.2f}, 6, 0.09f, 0.045f), 0.55f);
    return f;
}

// A pharaoh in the striped headdress, with the cobra at the brow and the braided beard.
Figure pharaoh() {
    Figure f;
    // One cloth shape covers the crown and both hanging lappets; the notch in the polygon, up to y
    // = 0.2 between x = -0.34 and 0.34, keeps the lappets apart.
    const Sdf cloth = blendUnite(circle({0, -0.34f}, 0.46f),
                                 polygon({{-0.56f, -0.3f}, {0.56f, -0.3f}, {0.74f, 0.72f}, {0.38f, 0.76f},
                                          {0.34f, 0.2f},
                                          {-0.34f, 0.2f}, {-0.38f, 0.76f}, {-0.74f, 0.72f}}),
                                 0.12f);
    f.part(cloth);
    for (int k = 0; k < 9; ++k) {
        // Nine stripes run from y = -0.72 to 0.72. They are 0.18 apart and 0.08 high, so 0.1 of
        // plain cloth shows between them.
        const float y = -0.72f + 0.18f * static_cast<float>(k);
        f.mark(intersect(cloth, box({0, y}, 1.0f, 0.04f)), 0.68f);
    }
    // The face comes after the stripes because they are cut to the cloth alone and run straight
    // across this area.
    f.part(ellipse({0, 0.04f}, 0.3f, 0.38f), 0.9f);
    f.part(box({0, 0.58f}, 0.08f, 0.18f, 0.04f), 0.78f);
    f.mark(mirrored(ellipse({0.13f, -0.02f}, 0.075f, 0.04f)), 0.1f);
    f.mark(mirrored(capsule({0.2f, -0.01f}, {0.3f, 0.04f}, 0.015f)), 0.1f);
    f.mark(capsule({0, 0.04f}, {0, 0.16f}, 0.018f), 0.6f);
    f.mark(capsule({-0.08f, 0.26f}, {0.08f, 0.26f}, 0.02f), 0.45f);
    f.part(unite(circle({0, -0.48f}, 0.06f), capsule({0, -0.48f}, {0, -0.32f}, 0.035f)), 0.8f);
    return f;
}

Figure astronaut() {
    Figure f;
    f.part(box({0, 0.7f}, 0.52f, 0.16f, 0.1f), 0.82f);
    f.part(unite(capsule({0.42f, -0.52f}, {0.6f, -0.84f}, 0.03f), circle({0.62f, -0.88f}, 0.07f)), 0.85f);
    f.part(mirrored(box({0.68f, -0.02f}, 0.08f, 0.17f, 0.04f)), 0.82f);
    f.part(circle({0, -0.04f}, 0.68f));
    f.mark(ellipse({0, 0.0f}, 0.5f, 0.37f), 0.2f);
    // Angles start at straight up and grow clockwise, so the middle angle of -0.85 puts the
    // reflection in the upper left of the visor.
    f.mark(arc({0, 0.0f}, 0.36f, 0.035f, -0.85f, 0.45f), 0.85f);
    f.mark(circle({0.26f, 0.14f}, 0.05f), 0.7f);
    f.mark(mirrored(circle({0.3f, 0.72f}, 0.04f)), 0.45f);
    return f;
}

Figure wizard() {
    Figure f;
    f.part(polygon({{-0.4f, 0.2f}, {0.4f, 0.2f}, {0.26f, 0.62f}, {0, 0.96f}, {-0.26f, 0.62f}}));
    for (int k = -1; k <= 1; ++k) {
        const float x = 0.14f * static_cast<float>(k);
        // The lower end is drawn in to 0.7 of x, so the strands close up towards the tip of the
        // beard, from 0.14 to about 0.1.
        f.mark(capsule({x, 0.42f}, {x * 0.7f, 0.78f}, 0.016f), 0.7f);
    }
    f.part(ellipse({0, 0.18f}, 0.34f, 0.2f), 0.95f);
    f.part(mirrored(taperedCapsule({0.02f, 0.3f}, {0.34f, 0.34f}, 0.07f, 0.03f)), 0.92f);
    f.part(circle({0, 0.24f}, 0.07f), 0.9f);
    eyes(f, 0.14f, 0.12f, 0.045f);
    f.part(polygon({{-0.44f, 0.02f}, {0.04f, -0.78f}, {0.44f, -0.92f}, {0.2f, -0.64f}, {0.44f, 0.02f}}), 0.85f);
    f.part(ellipse({0, 0.04f}, 0.76f, 0.13f), 0.8f);
    f.mark(star({-0.02f, -0.28f}, 5, 0.12f, 0.05f), 1.0f);
    f.mark(star({0.16f, -0.58f}, 5, 0.06f, 0.025f), 1.0f);
    // Taking a slightly smaller disc, shifted up and right, out of this one leaves a thin crescent
    // moon.
    f.mark(subtract(circle({-0.18f, -0.5f}, 0.07f), circle({-0.14f, -0.53f}, 0.06f)), 1.0f);
    return f;
}

// A dragon's head from the front: horns, frills, slanted eyes and a long snout.
Figure dragon() {
    Figure f;
    f.part(mirrored(taperedCapsule({0.3f, -0.34f}, {0.62f, -0.94f}, 0.1f, 0.02f)), 0.82f);
    f.part(mirrored(polygon({{0.44f, -0.16f}, {0.92f, -0.3f}, {0.66f, -0.02f}, {0.9f, 0.16f}, {0.58f, 0.16f},
                             {0.72f, 0.4f}, {0.36f, 0.3f}})),
           0.8f);
    // Horns and frills are already down, so the head hides their inner ends. The growth of 0.05
    // rounds the jaw and widens the outline by the same amount.
    f.part(grown(polygon({{-0.48f, -0.42f}, {0.48f, -0.42f}, {0.58f, 0.0f}, {0.34f, 0.42f}, {0.36f, 0.72f}, {0, 0.82f},
                          {-0.36f, 0.72f}, {-0.34f, 0.42f}, {-0.58f, 0.0f}}),
                 0.05f));
    f.part(ellipse({0, 0.62f}, 0.3f, 0.2f), 0.88f);
    f.mark(mirrored(rotated(ellipse({0.12f, 0.62f}, 0.06f, 0.03f), 0.5f, {0.12f, 0.62f})), 0.1f);
    f.mark(mirrored(polygon({{0.1f, -0.1f}, {0.44f, -0.24f}, {0.38f, 0.02f}})), 0.12f);
    // The upright pupil lies inside the slanted eye marked just before it and needs that darker
    // shape behind it to show.
    f.mark(mirrored(ellipse({0.3f, -0.1f}, 0.02f, 0.06f)), 0.95f);
    f.mark(mirrored(polygon({{0.06f, -0.2f}, {0.46f, -0.36f}, {0.46f, -0.28f}, {0.08f, -0.12f}})), 0.5f);
    for (int k = 0; k < 3; ++k) {
        const float y = 0.12f + 0.12f * static_cast<float>(k);
        f.mark(arc({0, y}, 0.08f, 0.015f, kPi, 1.1f), 0.6f);
    }
    return f;
}

Figure robot() {
    Figure f;
    f.part(unite(capsule({0, -0.44f}, {0, -0.72f}, 0.035f), circle({0, -0.8f}, 0.09f)), 0.85f);
    f.part(mirrored(box({0.68f, 0.1f}, 0.08f, 0.2f, 0.03f)), 0.8f);
    f.part(box({0, 0.1f}, 0.62f, 0.56f, 0.12f));
    f.mark(mirrored(circle({0.25f, -0.06f}, 0.15f)), 0.2f);
    f.mark(mirrored(circle({0.25f, -0.06f}, 0.06f)), 0.95f);
    f.mark(box({0, 0.38f}, 0.36f, 0.1f, 0.04f), 0.25f);
    // Five bars at x = -0.24 to 0.24, all inside the mouth, which reaches 0.36 to each side.
    for (int k = -2; k <= 2; ++k) f.mark(box({0.12f * static_cast<float>(k), 0.38f}, 0.02f, 0.07f), 0.8f);
    const P rivets[] = {{0.5f, -0.36f}, {0.5f, 0.56f}};
    for (const P& r : rivets) f.mark(mirrored(circle(r, 0.035f)), 0.55f);
    return f;
}

// A laurel wreath round a star.
Figure laurel() {
    Figure f;
    // The stem covers angles from 0.13 to 0.93 of pi, from near the top round to near the bottom.
    // The leaves below use the same centre and radius, so these numbers belong together.
    f.part(mirrored(arc({0, 0.02f}, 0.64f, 0.03f, kPi * 0.53f, kPi * 0.4f)), 0.8f);
    // The leaves go on in pairs, outer and inner, each pair one part so neighbours overlap cleanly.
    for (int k = 0; k < 7; ++k) {
        // The first pair sits near the bottom, at about (0.16, 0.64), and each step of 0.36 climbs
        // the right side until the seventh is near (0.43, -0.46). Mirroring gives the left branch.
        const float a = kPi * 0.92f - 0.36f * static_cast<float>(k);
        const P at{0.64f * std::sin(a), 0.02f - 0.64f * std::cos(a)};
        std::vector<Sdf> pair;
        for (const float side : {-1.0f, 1.0f}) {
            // The offset runs along the radius: side = 1 puts a leaf 0.13 outside the stem, at
            // 0.77 from the centre, and side = -1 puts one 0.13 inside, at 0.51.
            const P leaf{at.x + side * 0.13f * std::sin(a), at.y - side * 0.13f * std::cos(a)};
            // The side term turns the two leaves half a radian in opposite directions, so they
            // splay apart instead of lying parallel.
            pair.push_back(rotated(ellipse(leaf, 0.07f, 0.15f), -a + kPi + side * 0.5f, leaf));
        }
        // The vector is made anew for each pair, so it can be moved from here without affecting
        // the next round.
        f.part(mirrored(unite(std::move(pair))));
    }
    f.part(mirrored(polygon({{0.0f, 0.7f}, {0.24f, 0.62f}, {0.3f, 0.86f}, {0.14f, 0.78f}})), 0.82f);
    f.part(star({0, 0.02f}, 5, 0.36f, 0.15f));
    f.mark(star({0, 0.02f}, 5, 0.2f, 0.085f), 0.78f);
    return f;
}

Figure soldier() {
    Figure f;
    f.part(ellipse({0, 0.26f}, 0.44f, 0.48f));
    f.mark(mirrored(capsule({0.38f, 0.18f}, {0.16f, 0.66f}, 0.03f)), 0.5f);
    eyes(f, 0.17f, 0.22f, 0.06f);
    // The helmet is drawn over the face and the tops of the straps. Its brim ends at y = 0.16,
    // just where the eyes begin, so lowering it would start to cover them.
    f.part(unite(intersect(circle({0, 0.04f}, 0.64f), box({0, -0.3f}, 0.7f, 0.36f)),
                 ellipse({0, 0.04f}, 0.84f, 0.12f)), 0.82f);
    f.mark(box({0, -0.08f}, 0.6f, 0.03f), 0.6f);
    return f;
}

// A drawn bow with its arrow.
Figure bowAndArrow() {
    Figure f;
    // The arc is centred on the left, so the bow bulges to the right: its middle is at x = -0.5 +
    // 0.88 = 0.38 and its ends near (0.05, 0.69) and (0.05, -0.69), level with the ends of the
    // string.
    f.part(arc({-0.5f, 0}, 0.88f, 0.12f, kPi / 2, 0.9f));
    f.part(capsule({0.18f, -0.7f}, {0.18f, 0.7f}, 0.035f), 0.72f);
    // The arrow follows bow and string so that it lies across both. Its head starts at x = 0.5,
    // before the shaft ends at 0.56, which leaves no gap.
    f.part(unite({capsule({-0.62f, 0}, {0.56f, 0}, 0.07f), polygon({{0.5f, -0.2f}, {0.92f, 0}, {0.5f, 0.2f}})}), 0.92f);
    f.part(unite(polygon({{-0.36f, -0.04f}, {-0.56f, -0.26f}, {-0.86f, -0.26f}, {-0.66f, -0.04f}}),
                 polygon({{-0.36f, 0.04f}, {-0.56f, 0.26f}, {-0.86f, 0.26f}, {-0.66f, 0.04f}})),
           0.85f);
    return f;
}

// A horse's head with a bridle, for mounted units.
Figure horse() {
    Figure f;
    // The front of the head nearly matches chessKnight, but the neck runs on to y = 0.86 in place
    // of a base. The points are written out in both, so a change to one is not carried over.
    f.part(grown(polygon({{-0.12f, -0.86f}, {0.04f, -0.62f}, {0.34f, -0.56f}, {0.58f, -0.24f}, {0.68f, 0.86f},
                          {-0.3f, 0.86f}, {-0.2f, 0.3f}, {0.04f, 0.06f}, {-0.14f, -0.02f}, {-0.56f, 0.16f},
                          {-0.74f, 0.0f}, {-0.56f, -0.3f}, {-0.26f, -0.6f}}),
                 0.05f));
    f.mark(polygon({{0.04f, -0.6f}, {0.36f, -0.52f}, {0.6f, -0.2f}, {0.72f, 0.86f}, {0.5f, 0.86f}, {0.42f, -0.14f},
                    {0.24f, -0.42f}}),
           0.7f);
    f.mark(unite(capsule({-0.5f, -0.1f}, {-0.02f, -0.36f}, 0.03f), capsule({-0.02f, -0.36f}, {0.0f, 0.02f}, 0.03f)),
           0.45f);
    f.mark(circle({-0.18f, -0.34f}, 0.06f), 0.1f);
    return f;
}

Figure tank() {
    Figure f;
    // The gun comes first, and its inner end at (0.1, -0.2) disappears under the turret drawn
    // later.
    f.part(capsule({0.1f, -0.2f}, {0.9f, -0.36f}, 0.07f), 0.85f);
    f.part(box({0, 0.5f}, 0.86f, 0.22f, 0.2f), 0.78f);
    // Seven wheels of radius 0.1, spaced 0.22 apart, leave 0.02 between them and reach x = 0.76,
    // within the track's 0.86.
    for (int k = -3; k <= 3; ++k) f.mark(circle({0.22f * static_cast<float>(k), 0.5f}, 0.1f), 0.55f);
    f.part(polygon({{-0.78f, 0.3f}, {-0.64f, 0.02f}, {0.66f, 0.02f}, {0.8f, 0.3f}}));
    f.part(grown(polygon({{-0.46f, 0.04f}, {-0.34f, -0.3f}, {0.22f, -0.34f}, {0.4f, 0.04f}}), 0.06f), 0.95f);
    f.mark(circle({-0.08f, -0.14f}, 0.06f), 0.5f);
    return f;
}

Figure ninja() {
    Figure f;
    // The loose ends of the headband start at x = 0.5, inside the hood's radius of 0.68, so the
    // hood hides where they begin.
    f.part(unite(polygon({{0.5f, -0.1f}, {0.92f, -0.26f}, {0.82f, -0.1f}, {0.94f, 0.08f}}),
                 polygon({{0.5f, -0.05f}, {0.86f, 0.2f}, {0.7f, 0.24f}})),
           0.8f);
    f.part(circle({0, 0.02f}, 0.68f), 0.72f);
    f.part(box({0, -0.06f}, 0.6f, 0.16f, 0.12f), 1.0f);
    f.mark(mirrored(rotated(ellipse({0.24f, -0.06f}, 0.12f, 0.05f), -0.22f, {0.24f, -0.06f})), 0.08f);
    f.mark(mirrored(rotated(box({0.26f, -0.2f}, 0.14f, 0.025f), -0.3f, {0.26f, -0.2f})), 0.3f);
    f.mark(box({0, -0.4f}, 0.62f, 0.05f), 0.55f);
    return f;
}

Figure zombie() {
    Figure f;
    const Sdf head = grown(polygon({{-0.5f, -0.5f}, {-0.1f, -0.66f}, {0.42f, -0.56f}, {0.58f, -0.1f}, {0.5f, 0.4f},
                                    {0.22f, 0.7f}, {-0.24f, 0.72f}, {-0.54f, 0.36f}, {-0.62f, -0.06f}}),
                           0.08f);
    f.part(head);
    f.mark(capsule({-0.44f, -0.42f}, {0.0f, -0.28f}, 0.02f), 0.4f);
    for (int k = 0; k < 4; ++k) {
        const float t = 0.15f + 0.23f * static_cast<float>(k);
        // Each stitch is placed a fraction t along the scar from (-0.44, -0.42) to (0, -0.28): t =
        // 0.15 gives about (-0.37, -0.40). The factors 0.44 and 0.14 are the scar's extent, so
        // they change with its end points.
        const P c{-0.44f + 0.44f * t, -0.42f + 0.14f * t};
        f.mark(rotated(box(c, 0.012f, 0.06f), 0.3f, c), 0.4f);
    }
    f.mark(circle({-0.22f, 0.02f}, 0.14f), 0.12f);
    f.mark(circle({-0.24f, 0.0f}, 0.05f), 0.9f);
    f.mark(circle({0.24f, 0.0f}, 0.08f), 0.12f);
    f.mark(polygon({{-0.3f, 0.38f}, {-0.18f, 0.3f}, {-0.06f, 0.4f}, {0.06f, 0.3f}, {0.18f, 0.4f}, {0.3f, 0.32f},
                    {0.28f, 0.46f}, {-0.28f, 0.5f}}),
           0.15f);
    return f;
}

Figure alien() {
    Figure f;
    f.part(mirrored(unite(capsule({0.2f, -0.52f}, {0.36f, -0.84f}, 0.03f), circle({0.38f, -0.88f}, 0.07f))), 0.85f);
    // The wide blend of 0.22 melts the broad skull and the narrow jaw into one outline with no
    // corner between them.
    f.part(blendUnite(ellipse({0, -0.14f}, 0.62f, 0.52f), ellipse({0, 0.42f}, 0.22f, 0.38f), 0.22f));
    f.mark(mirrored(rotated(ellipse({0.28f, 0.02f}, 0.2f, 0.1f), 0.55f, {0.28f, 0.02f})), 0.08f);
    f.mark(mirrored(circle({0.22f, -0.04f}, 0.035f)), 0.95f);
    f.mark(capsule({-0.06f, 0.5f}, {0.06f, 0.5f}, 0.018f), 0.35f);
    return f;
}

// A hunting dinosaur's head in profile, jaws open.
Figure dino() {
    Figure f;
    f.part(grown(polygon({{0.62f, 0.9f}, {0.6f, 0.2f}, {0.54f, -0.34f}, {0.26f, -0.6f}, {-0.3f, -0.6f},
                          {-0.74f, -0.44f},
                          {-0.8f, -0.18f}, {-0.72f, -0.02f}, {-0.2f, 0.02f}, {-0.62f, 0.14f}, {-0.58f, 0.32f},
                          {0.0f, 0.34f}, {0.16f, 0.5f}, {0.14f, 0.9f}}),
                 0.05f));
    for (int k = 0; k < 4; ++k) {
        // The four upper teeth start at x = -0.64, -0.52, -0.4 and -0.28. The lower ones are
        // shifted by 0.06, half the spacing, so their points fall between the upper points.
        const float x = -0.64f + 0.12f * static_cast<float>(k);
        f.mark(polygon({{x, 0.0f}, {x + 0.08f, 0.0f}, {x + 0.04f, 0.09f}}), 0.95f);
        f.mark(polygon({{x + 0.06f, 0.14f}, {x + 0.14f, 0.12f}, {x + 0.1f, 0.05f}}), 0.95f);
    }
    f.mark(polygon({{-0.2f, 0.02f}, {-0.66f, 0.02f}, {-0.62f, 0.12f}}), 0.2f);
    f.mark(ellipse({-0.66f, -0.36f}, 0.04f, 0.03f), 0.2f);
    f.mark(polygon({{-0.06f, -0.48f}, {0.22f, -0.46f}, {0.18f, -0.4f}}), 0.35f);
    f.mark(circle({0.08f, -0.36f}, 0.06f), 0.1f);
    const P scales[] = {{0.3f, -0.2f}, {0.4f, 0.05f}, {0.36f, 0.3f}, {0.42f, 0.55f}};
    for (const P& s : scales) f.mark(circle(s, 0.04f), 0.75f);
    return f;
}

Figure ghost() {
    Figure f;
    // Three discs bite into the hem, which lies at y = 0.82. The outer ones cut up to 0.72 and the
    // middle one to 0.74, which gives the sheet its wavy edge.
    const Sdf sheet = subtract(blendUnite(circle({0, -0.24f}, 0.6f), box({0, 0.32f}, 0.6f, 0.5f, 0.05f), 0.1f),
                               unite({circle({-0.4f, 0.86f}, 0.14f), circle({0.0f, 0.88f}, 0.14f),
                                      circle({0.4f, 0.86f}, 0.14f)}));
    // The arms start at x = 0.58, just inside the sheet's side at 0.6, and go on first so that the
    // sheet covers the join.
    f.part(mirrored(capsule({0.58f, 0.1f}, {0.82f, -0.1f}, 0.07f)), 0.92f);
    f.part(sheet);
    f.mark(mirrored(ellipse({0.2f, -0.24f}, 0.1f, 0.14f)), 0.1f);
    f.mark(ellipse({0, 0.12f}, 0.1f, 0.13f), 0.15f);
    return f;
}

// The default casts' tokens: plain bold shapes that still read as ten pixels.
Figure roundToken() {
    Figure f;
    f.part(circle({0, 0}, 0.78f));
    f.mark(outline(circle({0, 0}, 0.5f), 0.06f), 0.72f);
    f.part(circle({0, 0}, 0.24f), 0.9f);
    return f;
}

Figure triangleToken() {
    Figure f;
    // The growth of 0.12 rounds the corners and enlarges the token, so its flat base ends at y =
    // 0.68 and not 0.56.
    f.part(grown(polygon({{0, -0.7f}, {0.72f, 0.56f}, {-0.72f, 0.56f}}), 0.12f));
    f.mark(outline(polygon({{0, -0.3f}, {0.38f, 0.36f}, {-0.38f, 0.36f}}), 0.05f), 0.72f);
    // The dot sits at the centroid of both triangles: (-0.7 + 0.56 + 0.56) / 3 and (-0.3 + 0.36 +
    // 0.36) / 3 are both 0.14.
    f.part(circle({0, 0.14f}, 0.13f), 0.9f);
    return f;
}

Figure shieldToken() {
    Figure f;
    const Sdf shield = blendUnite(box({0, -0.3f}, 0.66f, 0.48f, 0.12f),
                                  polygon({{-0.66f, -0.1f}, {0.66f, -0.1f}, {0.44f, 0.5f}, {0, 0.88f},
                                           {-0.44f, 0.5f}}), 0.1f);
    f.part(shield);
    // The cross is cut to the shield shrunk by 0.2, which keeps a plain margin and fits its long
    // arm to the narrowing foot.
    f.mark(intersect(grown(shield, -0.2f), unite(box({0, 0.0f}, 0.08f, 0.7f), box({0, -0.18f}, 0.5f, 0.08f))), 0.72f);
    return f;
}

}  // namespace

// Gives the figure for a subject, drawn anew on each call, or nullopt when no entry matches, so
// the caller must check before using it.
std::optional<Figure> characterFigure(std::string_view subject) {
    struct Entry {
        std::string_view subject;
        Figure (*draw)();
    };
    // The keys are compared whole and with their case, "=" included, so "knight", "Smal=Knight"
    // and "skin_knight" are three subjects with three drawings. Several keys differ from their
    // function's name, such as "emperor" for laurel, so renaming a function is harmless while
    // changing a key loses the figure.
    static const Entry book[] = {
        {"knight", greatHelm},      {"Smal=Knight", chessKnight},  {"Smal=Indian", feathered}, {"Smal=Mummy", mummy},
        {"classic", classicShield}, {"crown", crown},              {"skin_knight", swordsAndShield},
        {"viking", viking},         {"pirate", pirate},            {"samurai", samurai},       {"pharaoh", pharaoh},
        {"astronaut", astronaut},   {"wizard", wizard},            {"dragon", dragon},         {"robot", robot},
        {"emperor", laurel},        {"soldier", soldier},          {"archer", bowAndArrow},    {"cavalry", horse},
        {"tank", tank},             {"ninja", ninja},              {"zombie", zombie},         {"alien", alien},
        {"dino", dino},             {"ghost", ghost},              {"Property=2", roundToken},
        {"Property=3", triangleToken}, {"Property=4", shieldToken},
    };
    for (const Entry& e : book) {
        if (e.subject == subject) return e.draw();
    }
    return std::nullopt;
}

// Composes an emblem from the hash alone, using no table, so every hash value gives a figure.
Figure emblemFor(std::uint32_t hash) {
    // A field shape, a charge on it and a border, each picked by its own bits of the hash.
    const auto pick = [hash](int shift, int count) {
        // Despite its name, shift is added to the hash before mixing and moves no bits; its only
        // job is to give each choice a different input. The sum is unsigned, so it wraps round
        // harmlessly, and after the shift by 8 at most 24 bits remain. Renumbering the choices
        // gives existing hashes other emblems.
        const std::uint32_t bits = mix32(hash + static_cast<std::uint32_t>(shift)) >> 8;
        // The result runs from 0 to count - 1; count must be above zero, as it is the divisor.
        return static_cast<int>(bits % static_cast<std::uint32_t>(count));
    };
    Sdf field;
    // The choice is 0 to 4, and default takes the 4, so field is set on every path before it is
    // used below.
    switch (pick(1, 5)) {
    case 0: field = circle({0, 0}, 0.8f); break;
    case 1: field = blendUnite(box({0, -0.3f}, 0.66f, 0.5f, 0.08f),
                               polygon({{-0.66f, -0.1f}, {0.66f, -0.1f}, {0, 0.9f}}), 0.15f); break;
    case 2: field = grown(star({0, 0}, 6, 0.78f, 0.68f), 0.04f); break;
    case 3: field = grown(polygon({{0, -0.86f}, {0.78f, 0}, {0, 0.86f}, {-0.78f, 0}}), 0.05f); break;
    default: field = box({0, 0}, 0.72f, 0.72f, 0.2f); break;
    }
    Figure f;
    f.part(field);
    // The border is derived from whichever field was chosen, 0.13 inside its edge, so a new field
    // shape needs no border of its own.
    f.mark(outline(grown(field, -0.13f), 0.025f), 0.6f);
    // The pick is 0, 1 or 2, which gives a charge shade of 0.35, 0.475 or 0.6. Dividing by 2.0f
    // keeps the middle step; an integer division would lose it.
    const float g = 0.35f + 0.25f * static_cast<float>(pick(2, 3)) / 2.0f;
    switch (pick(3, 6)) {
    // The star has 4 + (0 to 4) points, so between four and eight. The fourth pick is made only in
    // this case and does not affect the other charges.
    case 0: f.mark(star({0, 0.02f}, 4 + pick(4, 5), 0.42f, 0.18f), g); break;
    case 1: f.mark(outline(circle({0, 0}, 0.3f), 0.08f), g); break;
    case 2: f.mark(polygon({{-0.45f, 0.25f}, {0, -0.25f}, {0.45f, 0.25f}, {0.45f, 0.45f}, {0, -0.02f},
                            {-0.45f, 0.45f}}), g); break;
    case 3: f.mark(unite(box({0, 0}, 0.09f, 0.42f), box({0, 0}, 0.42f, 0.09f)), g); break;
    // The disc cut out is a little smaller and shifted up and to the right, which leaves a
    // crescent that is thickest at the lower left.
    case 4: f.mark(subtract(circle({0, 0}, 0.38f), circle({0.16f, -0.1f}, 0.32f)), g); break;
    // This takes the last pick, 5, and marks three discs in a triangle as one shape.
    default: f.mark(unite({circle({0, -0.24f}, 0.12f), circle({-0.22f, 0.16f}, 0.12f), circle({0.22f, 0.16f}, 0.12f)}),
                    g); break;
    }
    return f;
}

}  // namespace territory::ArtKit
