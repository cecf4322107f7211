// The animals of the casts as figures: bold heads and emblems built from simple shapes, one silhouette
// per animal so each reads at a glance, on a town and as a small unit.
#include <cmath>
#include <string_view>

#include "presentation/ContentArt.h"

namespace territory::ArtKit {
namespace {

// Builds nineteen animals as Figure values and hands one out by name through animalFigure. Each
// drawing function fills a fresh Figure from the back to the front, so a later part covers what
// lies beneath it and the order of the calls decides what shows. Points lie within about -1 to 1
// on both axes, with x to the right and y downwards, and the last number given to part or mark is
// a shade, dark near 0 and light near 1. Front views mirror their paired features about x = 0,
// while profiles such as the camel place their shapes one by one.
constexpr float kPi = 3.14159265f;

// A pair of dark eyes at (+-x, y) with a catch-light toward the light.
void eyes(Figure& f, float x, float y, float r) {
    f.mark(mirrored(circle({x, y}, r)), 0.1f);
    // Offset and radius both scale with r, so the catch-light stays inside the eye at any size: it
    // reaches 0.35 * 1.414 + 0.35, about 0.85 of r, from the centre. Because it is mirrored along
    // with the eye, it sits on the inner side of both eyes.
    f.mark(mirrored(circle({x - r * 0.35f, y - r * 0.35f}, r * 0.35f)), 1.0f);
}

// One dark eye at (x, y) for a head in profile.
void eye(Figure& f, float x, float y, float r) {
    f.mark(circle({x, y}, r), 0.1f);
    // Nothing is mirrored here, so the catch-light lies up and to the left whichever way the head
    // faces: the camel looks right, the heron left.
    f.mark(circle({x - r * 0.35f, y - r * 0.35f}, r * 0.35f), 1.0f);
}

Figure hedgehog() {
    Figure f;
    f.part(star({0, -0.02f}, 15, 0.9f, 0.62f), 0.7f);
    // The points of a 15-pointed star are 2 * pi / 15 apart, so a turn of pi / 15 sets this inner
    // ring of spines in the gaps of the outer one. Change the point count in both stars and in the
    // turn together.
    f.mark(star({0, -0.02f}, 15, 0.66f, 0.5f, kPi / 15), 0.5f);
    f.part(mirrored(circle({0.36f, -0.1f}, 0.12f)), 0.85f);
    // The face goes on after the spines and ears, and so hides the middle of the star and the
    // lower half of each ear.
    f.part(ellipse({0, 0.2f}, 0.5f, 0.45f));
    f.part(ellipse({0, 0.45f}, 0.22f, 0.17f), 0.92f);
    f.mark(circle({0, 0.5f}, 0.09f), 0.1f);
    eyes(f, 0.2f, 0.12f, 0.075f);
    return f;
}

Figure owl() {
    Figure f;
    const Sdf tufts = mirrored(polygon({{0.3f, -0.4f}, {0.7f, -0.92f}, {0.68f, -0.25f}}));
    // The tufts are blended into the body instead of added as a part of their own, which rounds
    // the join and leaves one silhouette.
    f.part(blendUnite(ellipse({0, 0.1f}, 0.72f, 0.72f), tufts, 0.12f));
    for (const float x : {-0.22f, 0.0f, 0.22f}) f.mark(arc({x, 0.52f}, 0.09f, 0.02f, kPi, 1.2f), 0.68f);
    // The eyes are stacked discs, each smaller than the one before (0.3, 0.19, 0.11), so they must
    // be drawn from the largest down. The outer discs are centred 0.3 from the middle with a
    // radius of 0.3, so the two just touch at x = 0, where the beak is laid over them afterwards.
    f.part(mirrored(circle({0.3f, 0.0f}, 0.3f)), 0.88f);
    f.mark(mirrored(circle({0.3f, 0.0f}, 0.19f)), 0.35f);
    f.mark(mirrored(circle({0.3f, 0.0f}, 0.11f)), 0.05f);
    f.mark(mirrored(circle({0.26f, -0.05f}, 0.04f)), 1.0f);
    f.mark(mirrored(polygon({{0.04f, -0.3f}, {0.52f, -0.38f}, {0.5f, -0.3f}, {0.08f, -0.22f}})), 0.45f);
    f.mark(polygon({{-0.11f, 0.16f}, {0.11f, 0.16f}, {0, 0.45f}}), 0.4f);
    return f;
}

Figure hare() {
    Figure f;
    // The pivot (0.22, -0.1) is near the foot of the ear, which spans y from -0.95 to -0.05, so
    // the turn tips the ear from its root and hardly moves the end that the head covers.
    const Sdf ear = rotated(ellipse({0.22f, -0.5f}, 0.14f, 0.45f), 0.2f, {0.22f, -0.1f});
    f.part(mirrored(ear));
    // The inner ear repeats the centre, angle and pivot of the outer one; all three have to change
    // together or it slides off the ear.
    f.mark(mirrored(rotated(ellipse({0.22f, -0.5f}, 0.06f, 0.33f), 0.2f, {0.22f, -0.1f})), 0.7f);
    f.part(ellipse({0, 0.3f}, 0.52f, 0.46f));
    f.part(mirrored(circle({0.14f, 0.5f}, 0.15f)), 0.93f);
    f.mark(mirrored(capsule({0.18f, 0.48f}, {0.6f, 0.4f}, 0.018f)), 0.45f);
    f.mark(mirrored(capsule({0.18f, 0.54f}, {0.6f, 0.58f}, 0.018f)), 0.45f);
    f.mark(polygon({{-0.08f, 0.4f}, {0.08f, 0.4f}, {0, 0.48f}}), 0.3f);
    eyes(f, 0.21f, 0.2f, 0.07f);
    return f;
}

Figure jackal() {
    Figure f;
    f.part(mirrored(polygon({{0.1f, -0.3f}, {0.42f, -0.95f}, {0.56f, -0.15f}})));
    f.mark(mirrored(polygon({{0.22f, -0.32f}, {0.41f, -0.75f}, {0.47f, -0.25f}})), 0.6f);
    // The muzzle is drawn with sharp corners and then grown by 0.06, which rounds them and makes
    // the head that much larger on every side than its points say.
    f.part(grown(polygon({{-0.48f, -0.2f}, {0.48f, -0.2f}, {0.42f, 0.12f}, {0.14f, 0.68f}, {0, 0.76f},
                          {-0.14f, 0.68f}, {-0.42f, 0.12f}}), 0.06f));
    f.part(grown(polygon({{-0.12f, 0.2f}, {0.12f, 0.2f}, {0.1f, 0.66f}, {0, 0.72f}, {-0.1f, 0.66f}}), 0.03f), 0.88f);
    // The eye is tilted about its own centre first and mirrored after, which makes the two slant
    // in opposite ways. Turning an already mirrored pair would swing the far eye round this pivot.
    f.mark(mirrored(rotated(ellipse({0.22f, 0.05f}, 0.11f, 0.045f), -0.45f, {0.22f, 0.05f})), 0.1f);
    f.mark(ellipse({0, 0.72f}, 0.1f, 0.06f), 0.1f);
    return f;
}

Figure scorpion() {
    Figure f;
    // Legs and claws either side, the tail rising behind and curling over.
    f.part(mirrored(unite({capsule({0.12f, 0.0f}, {0.4f, -0.12f}, 0.04f),
                           capsule({0.4f, -0.12f}, {0.55f, 0.02f}, 0.035f),
                           capsule({0.14f, 0.12f}, {0.45f, 0.08f}, 0.04f),
                           capsule({0.45f, 0.08f}, {0.6f, 0.22f}, 0.035f),
                           capsule({0.14f, 0.24f}, {0.42f, 0.3f}, 0.04f),
                           capsule({0.42f, 0.3f}, {0.52f, 0.45f}, 0.035f)})),
           0.85f);
    f.part(mirrored(unite(capsule({0.12f, 0.42f}, {0.38f, 0.52f}, 0.065f),
                          capsule({0.38f, 0.52f}, {0.46f, 0.7f}, 0.06f))));
    // The arm above ends at (0.46, 0.7), about 0.1 from the centre of this claw. The claw is a
    // band from 0.06 to 0.18 round that centre, so arm and claw overlap without a gap.
    f.part(mirrored(arc({0.48f, 0.8f}, 0.12f, 0.06f, 0.3f, 2.2f)));
    // Each tail segment starts at the point where the last one ended, so a joint has to be moved
    // in both. The lowest one starts at y = 0, inside the body drawn further down, which hides the
    // root.
    f.part(unite({capsule({0, 0.0f}, {0, -0.42f}, 0.1f), capsule({0, -0.42f}, {0.14f, -0.7f}, 0.09f),
                  capsule({0.14f, -0.7f}, {0.38f, -0.78f}, 0.08f)}));
    f.part(polygon({{0.36f, -0.88f}, {0.58f, -0.7f}, {0.4f, -0.64f}}), 0.85f);
    f.part(ellipse({0, 0.16f}, 0.22f, 0.32f));
    f.part(ellipse({0, 0.44f}, 0.16f, 0.12f), 0.92f);
    for (int k = 0; k < 3; ++k) {
        const float y = 0.02f + 0.12f * static_cast<float>(k);
        // The stripes, at y = 0.02, 0.14 and 0.26, are clipped to an ellipse 0.02 smaller than the
        // body each way, so they follow its curve and leave a plain rim.
        f.mark(intersect(ellipse({0, 0.16f}, 0.2f, 0.3f), box({0, y}, 0.3f, 0.012f)), 0.55f);
    }
    // Each band goes 0.2 higher and 0.03 further right than the last, (0, -0.22), (0.03, -0.42)
    // and (0.06, -0.62), to keep up with the tail as it leans over.
    for (int k = 0; k < 3; ++k) f.mark(box({0.03f * static_cast<float>(k), -0.22f - 0.2f * static_cast<float>(k)},
                                           0.08f, 0.012f), 0.6f);
    eyes(f, 0.06f, 0.46f, 0.035f);
    return f;
}

Figure camel() {
    Figure f;
    // The legs come first and start at y = 0.3, just inside the belly, so the body hides their
    // round tops.
    f.part(unite({capsule({-0.42f, 0.3f}, {-0.46f, 0.86f}, 0.06f), capsule({-0.22f, 0.3f}, {-0.2f, 0.86f}, 0.06f),
                  capsule({0.18f, 0.3f}, {0.2f, 0.86f}, 0.06f), capsule({0.36f, 0.3f}, {0.42f, 0.86f}, 0.06f)}),
           0.85f);
    f.part(capsule({-0.6f, 0.08f}, {-0.72f, 0.4f}, 0.035f), 0.85f);
    // The two humps are joined by a plain union, which keeps the dip between them sharp, and only
    // then blended into the back.
    const Sdf body = blendUnite(ellipse({-0.05f, 0.15f}, 0.58f, 0.27f),
                                unite(circle({-0.3f, -0.1f}, 0.23f), circle({0.13f, -0.1f}, 0.21f)), 0.12f);
    // The head is tilted about its own centre, so the angle can be changed without moving it off
    // the end of the neck.
    const Sdf neck = blendUnite(taperedCapsule({0.38f, 0.1f}, {0.62f, -0.4f}, 0.15f, 0.09f),
                                rotated(ellipse({0.74f, -0.44f}, 0.2f, 0.1f), 0.25f, {0.74f, -0.44f}), 0.06f);
    f.part(blendUnite(body, neck, 0.08f));
    f.part(ellipse({0.58f, -0.56f}, 0.05f, 0.08f), 0.85f);
    f.mark(capsule({0.82f, -0.36f}, {0.9f, -0.37f}, 0.015f), 0.3f);
    eye(f, 0.7f, -0.48f, 0.04f);
    return f;
}

Figure walrus() {
    Figure f;
    f.part(ellipse({0, 0.0f}, 0.72f, 0.6f), 0.92f);
    eyes(f, 0.32f, -0.18f, 0.065f);
    f.part(mirrored(taperedCapsule({0.16f, 0.35f}, {0.22f, 0.94f}, 0.075f, 0.03f)));
    // The muzzle follows the tusks because it has to cover their roots: the tusks start at y =
    // 0.35 and these discs reach down to 0.49.
    f.part(mirrored(circle({0.18f, 0.28f}, 0.21f)));
    f.mark(ellipse({0, 0.1f}, 0.12f, 0.07f), 0.1f);
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 2; ++j) {
            const float x = 0.1f + 0.09f * static_cast<float>(k);
            // The middle column, k = 1, drops by 0.03, so its dots sit at y = 0.28 and 0.38
            // between neighbours at 0.25 and 0.35. That makes six dots a side, all within the
            // muzzle disc.
            const float y = 0.25f + 0.1f * static_cast<float>(j) + 0.03f * static_cast<float>(k % 2);
            f.mark(mirrored(circle({x, y}, 0.022f)), 0.4f);
        }
    }
    return f;
}

Figure fox() {
    Figure f;
    f.part(mirrored(polygon({{0.18f, -0.3f}, {0.55f, -0.96f}, {0.74f, -0.15f}})), 0.85f);
    f.mark(mirrored(polygon({{0.32f, -0.3f}, {0.54f, -0.74f}, {0.62f, -0.22f}})), 0.3f);
    f.part(grown(polygon({{-0.78f, -0.12f}, {0.78f, -0.12f}, {0.52f, 0.2f}, {0, 0.76f}, {-0.52f, 0.2f}}), 0.06f),
           0.82f);
    // Each cheek starts on the centre line at y = 0.18, so the mirrored halves meet there. They
    // part slightly lower down, to x = 0.04 at y = 0.8, where the nose drawn last covers the gap.
    f.part(mirrored(polygon({{0.0f, 0.18f}, {0.82f, -0.05f}, {0.5f, 0.3f}, {0.04f, 0.8f}})), 1.0f);
    f.mark(mirrored(rotated(ellipse({0.26f, 0.04f}, 0.1f, 0.05f), -0.35f, {0.26f, 0.04f})), 0.1f);
    f.mark(circle({0, 0.72f}, 0.085f), 0.1f);
    return f;
}

Figure wolf() {
    Figure f;
    // Howling at the full moon: the moon behind, the wolf's head raised in profile before it.
    f.part(circle({-0.1f, -0.1f}, 0.72f), 0.78f);
    // The craters are marked before the wolf is added, so the wolf's shape can pass over them.
    f.mark(circle({-0.46f, -0.36f}, 0.12f), 0.7f);
    f.mark(circle({-0.5f, 0.2f}, 0.08f), 0.7f);
    f.mark(circle({0.12f, -0.62f}, 0.07f), 0.7f);
    const Sdf neck = polygon({{-0.56f, 0.95f}, {-0.46f, 0.4f}, {-0.36f, 0.02f}, {-0.08f, -0.16f}, {0.2f, -0.12f},
                              {0.26f, 0.08f}, {0.4f, 0.16f}, {0.26f, 0.3f}, {0.42f, 0.46f}, {0.26f, 0.56f},
                              {0.4f, 0.76f}, {0.24f, 0.95f}});
    const Sdf skull = rotated(ellipse({-0.16f, -0.24f}, 0.3f, 0.22f), -0.6f, {-0.16f, -0.24f});
    const Sdf upperJaw = taperedCapsule({-0.02f, -0.34f}, {0.44f, -0.74f}, 0.15f, 0.06f);
    const Sdf lowerJaw = taperedCapsule({0.02f, -0.16f}, {0.44f, -0.4f}, 0.08f, 0.04f);
    const Sdf ear = polygon({{-0.38f, -0.26f}, {-0.42f, -0.78f}, {-0.12f, -0.42f}});
    // Only neck and skull are blended, for a smooth nape; jaws and ear join by a plain union and
    // keep their corners. The whole animal goes in as one shape, with no seams inside it.
    f.part(unite({blendUnite(neck, skull, 0.12f), upperJaw, lowerJaw, ear}));
    // This dark wedge fills the opening between the two jaws and has to be moved along with them.
    f.mark(polygon({{0.06f, -0.28f}, {0.44f, -0.6f}, {0.42f, -0.44f}, {0.1f, -0.2f}}), 0.2f);
    f.mark(polygon({{-0.34f, -0.32f}, {-0.37f, -0.62f}, {-0.2f, -0.42f}}), 0.55f);
    f.mark(circle({0.47f, -0.74f}, 0.05f), 0.1f);
    f.mark(rotated(ellipse({-0.06f, -0.42f}, 0.06f, 0.03f), -0.7f, {-0.06f, -0.42f}), 0.1f);
    f.mark(unite(capsule({-0.3f, 0.3f}, {-0.12f, 0.5f}, 0.015f), capsule({-0.2f, 0.1f}, {-0.02f, 0.3f}, 0.015f)), 0.6f);
    return f;
}

Figure salamander() {
    Figure f;
    const Sdf legs = unite({capsule({0.02f, -0.36f}, {0.36f, -0.46f}, 0.05f),
                            capsule({0.02f, -0.36f}, {-0.32f, -0.48f}, 0.05f),
                            capsule({-0.06f, 0.16f}, {-0.42f, 0.08f}, 0.05f),
                            capsule({-0.06f, 0.16f}, {0.3f, 0.3f}, 0.05f)});
    const Sdf feet = unite({circle({0.38f, -0.48f}, 0.07f), circle({-0.34f, -0.5f}, 0.07f),
                            circle({-0.44f, 0.07f}, 0.07f),
                            circle({0.32f, 0.32f}, 0.07f)});
    f.part(unite(legs, feet), 0.85f);
    // The six pieces form one chain: each starts at the point and with the radius where the
    // previous one ended, such as (0.04, -0.4) with 0.12. Change a joint on both sides, or the
    // back shows a step.
    const Sdf spine = unite({taperedCapsule({0, -0.62f}, {0.04f, -0.4f}, 0.14f, 0.12f),
                             taperedCapsule({0.04f, -0.4f}, {0, -0.05f}, 0.12f, 0.14f),
                             taperedCapsule({0, -0.05f}, {-0.1f, 0.25f}, 0.14f, 0.11f),
                             taperedCapsule({-0.1f, 0.25f}, {0.02f, 0.55f}, 0.11f, 0.08f),
                             taperedCapsule({0.02f, 0.55f}, {0.28f, 0.76f}, 0.08f, 0.05f),
                             taperedCapsule({0.28f, 0.76f}, {0.52f, 0.7f}, 0.05f, 0.02f)});
    f.part(blendUnite(spine, ellipse({0, -0.7f}, 0.17f, 0.2f), 0.06f));
    // The spots are placed by hand along the bends of the spine, so they need moving when the
    // spine does.
    const P spots[] = {{0.02f, -0.3f}, {0.01f, -0.1f}, {-0.06f, 0.12f}, {-0.06f, 0.34f}, {0.05f, 0.56f}};
    for (const P& s : spots) f.mark(circle(s, 0.045f), 0.62f);
    eyes(f, 0.1f, -0.76f, 0.045f);
    return f;
}

Figure boar() {
    Figure f;
    f.part(polygon({{-0.24f, -0.48f}, {-0.14f, -0.82f}, {-0.04f, -0.56f}, {0.06f, -0.86f}, {0.14f, -0.56f},
                    {0.24f, -0.8f}, {0.3f, -0.46f}}), 0.75f);
    f.part(mirrored(polygon({{0.3f, -0.42f}, {0.76f, -0.72f}, {0.62f, -0.2f}})), 0.88f);
    // The head covers the straight lower edge of the bristles and the roots of the ears, which
    // leaves only their tips showing.
    f.part(ellipse({0, 0.02f}, 0.62f, 0.58f));
    f.part(ellipse({0, 0.32f}, 0.3f, 0.22f), 0.86f);
    f.mark(mirrored(ellipse({0.1f, 0.32f}, 0.05f, 0.08f)), 0.15f);
    f.part(mirrored(polygon({{0.24f, 0.5f}, {0.52f, 0.12f}, {0.5f, 0.42f}, {0.34f, 0.56f}})));
    f.mark(mirrored(capsule({0.1f, -0.26f}, {0.36f, -0.18f}, 0.035f)), 0.2f);
    eyes(f, 0.24f, -0.08f, 0.06f);
    return f;
}

Figure phoenix() {
    Figure f;
    f.part(unite({taperedCapsule({0, 0.25f}, {0, 0.94f}, 0.12f, 0.01f),
                  taperedCapsule({0.04f, 0.25f}, {0.32f, 0.86f}, 0.09f, 0.01f),
                  taperedCapsule({-0.04f, 0.25f}, {-0.32f, 0.86f}, 0.09f, 0.01f)}),
           0.82f);
    const Sdf wing = polygon({{0.08f, 0.05f}, {0.3f, -0.42f}, {0.5f, -0.9f}, {0.6f, -0.6f}, {0.82f, -0.82f},
                              {0.8f, -0.45f}, {0.97f, -0.42f}, {0.78f, -0.12f}, {0.9f, -0.02f}, {0.5f, 0.12f},
                              {0.12f, 0.2f}});
    // The wing's inner edge lies at x = 0.08 to 0.12, so the mirrored pair leaves a gap down the
    // middle. The body ellipse, 0.16 to each side, closes it and also hides the tops of the tail
    // plumes.
    f.part(mirrored(wing));
    f.mark(mirrored(unite({capsule({0.22f, 0.02f}, {0.52f, -0.72f}, 0.018f),
                           capsule({0.26f, 0.06f}, {0.76f, -0.42f}, 0.018f),
                           capsule({0.3f, 0.1f}, {0.76f, -0.06f}, 0.018f)})),
           0.62f);
    f.part(ellipse({0, 0.08f}, 0.16f, 0.3f), 0.92f);
    f.part(polygon({{-0.04f, -0.5f}, {0.08f, -0.8f}, {0.06f, -0.6f}, {0.2f, -0.7f}, {0.1f, -0.42f}}), 0.82f);
    f.part(circle({0, -0.34f}, 0.14f));
    f.part(polygon({{-0.06f, -0.3f}, {0.06f, -0.3f}, {0, -0.14f}}), 0.7f);
    eyes(f, 0.06f, -0.38f, 0.03f);
    return f;
}

Figure toad() {
    Figure f;
    f.part(mirrored(circle({0.4f, -0.18f}, 0.25f)));
    // The body cuts off the lower part of the eye bulges, so the irises have to be marked after it
    // to stay whole.
    f.part(ellipse({0, 0.28f}, 0.82f, 0.5f));
    f.mark(mirrored(circle({0.4f, -0.2f}, 0.15f)), 0.2f);
    f.mark(mirrored(ellipse({0.4f, -0.2f}, 0.1f, 0.04f)), 0.02f);
    f.mark(mirrored(circle({0.35f, -0.26f}, 0.04f)), 1.0f);
    // A large circle gives a shallow smile: its lowest point is at y = -0.35 + 0.9 = 0.55, and the
    // ends, 0.62 radians to either side, lie near (0.52, 0.38) and its mirror image.
    f.mark(arc({0, -0.35f}, 0.9f, 0.025f, kPi, 0.62f), 0.25f);
    f.mark(mirrored(circle({0.08f, 0.12f}, 0.025f)), 0.25f);
    // The warts are listed for both sides instead of mirrored, which keeps them irregular.
    const P warts[] = {{0.55f, 0.25f}, {0.66f, 0.4f}, {0.45f, 0.55f}, {-0.58f, 0.3f}, {-0.5f, 0.55f}, {-0.68f, 0.45f}};
    for (const P& w : warts) f.mark(circle(w, 0.045f), 0.78f);
    return f;
}

Figure heron() {
    Figure f;
    f.part(unite(capsule({0.2f, 0.6f}, {0.16f, 0.95f}, 0.045f), capsule({0.36f, 0.6f}, {0.46f, 0.95f}, 0.045f)), 0.7f);
    f.part(rotated(ellipse({0.3f, 0.42f}, 0.46f, 0.26f), -0.35f, {0.3f, 0.42f}));
    f.part(polygon({{0.58f, 0.36f}, {0.94f, 0.62f}, {0.62f, 0.64f}}), 0.8f);
    // The wing strokes are drawn level and then given the same angle and pivot as the body
    // ellipse, so they stay lined up with it.
    f.mark(rotated(unite(capsule({0.14f, 0.36f}, {0.5f, 0.4f}, 0.02f), capsule({0.2f, 0.48f}, {0.56f, 0.5f}, 0.02f)),
                   -0.35f,
                   {0.3f, 0.42f}),
           0.7f);
    f.part(unite({capsule({0.02f, 0.36f}, {-0.16f, 0.05f}, 0.13f), capsule({-0.16f, 0.05f}, {0.05f, -0.3f}, 0.11f),
                  capsule({0.05f, -0.3f}, {-0.04f, -0.56f}, 0.11f)}));
    f.part(unite(taperedCapsule({0.0f, -0.66f}, {0.44f, -0.74f}, 0.045f, 0.01f),
                 taperedCapsule({0.0f, -0.6f}, {0.4f, -0.6f}, 0.04f, 0.01f)),
           0.6f);
    // The head goes over the roots of the two crest plumes and the top of the neck, and the beak
    // then goes over the head.
    f.part(ellipse({-0.06f, -0.6f}, 0.17f, 0.13f));
    f.part(polygon({{-0.14f, -0.7f}, {-0.94f, -0.54f}, {-0.14f, -0.52f}}), 0.75f);
    f.mark(capsule({-0.02f, -0.58f}, {0.12f, -0.56f}, 0.024f), 0.3f);
    eye(f, -0.1f, -0.64f, 0.04f);
    return f;
}

Figure otter() {
    Figure f;
    // Dark fur round a pale face, small round ears, and the forepaws held up under the chin.
    f.part(mirrored(circle({0.5f, -0.4f}, 0.15f)), 0.62f);
    f.mark(mirrored(circle({0.5f, -0.4f}, 0.07f)), 0.4f);
    f.part(ellipse({0, 0.0f}, 0.66f, 0.58f), 0.62f);
    // The face and both brow discs are blended into one pale shape over the darker head, leaving a
    // rim of dark fur round it.
    f.part(blendUnite(ellipse({0, 0.2f}, 0.46f, 0.36f), mirrored(circle({0.2f, -0.08f}, 0.17f)), 0.1f), 1.0f);
    f.part(mirrored(ellipse({0.22f, 0.72f}, 0.16f, 0.13f)), 0.7f);
    f.mark(mirrored(capsule({0.22f, 0.26f}, {0.72f, 0.16f}, 0.016f)), 0.45f);
    f.mark(mirrored(capsule({0.22f, 0.32f}, {0.72f, 0.36f}, 0.016f)), 0.45f);
    f.mark(grown(polygon({{-0.12f, 0.08f}, {0.12f, 0.08f}, {0, 0.19f}}), 0.04f), 0.1f);
    f.mark(capsule({0, 0.2f}, {0, 0.3f}, 0.018f), 0.3f);
    // The inner end of this arc falls at about (0.005, 0.31), so it meets its own mirror image at
    // the foot of the vertical stroke above, which ends at (0, 0.3).
    f.mark(mirrored(arc({0.08f, 0.28f}, 0.08f, 0.018f, kPi, 1.2f)), 0.3f);
    f.mark(mirrored(unite(capsule({0.16f, 0.66f}, {0.16f, 0.74f}, 0.012f),
                          capsule({0.26f, 0.66f}, {0.26f, 0.74f}, 0.012f))),
           0.4f);
    eyes(f, 0.22f, -0.1f, 0.07f);
    return f;
}

Figure eagle() {
    Figure f;
    // The zigzag along the lower edge of the polygon makes the neck feathers; the small blend of
    // 0.1 joins it to the skull without filling the notches.
    const Sdf head = blendUnite(ellipse({0.1f, -0.12f}, 0.46f, 0.42f),
                                polygon({{-0.18f, 0.1f}, {0.52f, -0.32f}, {0.72f, 0.62f}, {0.52f, 0.46f},
                                         {0.46f, 0.78f},
                                         {0.26f, 0.52f}, {0.14f, 0.82f}, {0.0f, 0.46f}, {-0.1f, 0.6f}}),
                                0.1f);
    f.part(head);
    f.part(polygon({{-0.22f, -0.28f}, {-0.66f, -0.24f}, {-0.86f, -0.02f}, {-0.82f, 0.24f}, {-0.72f, 0.06f},
                    {-0.56f, 0.06f}, {-0.22f, 0.12f}}),
           0.78f);
    f.mark(capsule({-0.58f, 0.0f}, {-0.26f, -0.02f}, 0.016f), 0.3f);
    f.mark(polygon({{-0.26f, -0.36f}, {0.16f, -0.4f}, {0.12f, -0.3f}, {-0.16f, -0.26f}}), 0.35f);
    eye(f, -0.05f, -0.2f, 0.07f);
    return f;
}

Figure ram() {
    Figure f;
    // Curled horns either side of a long face topped with wool.
    const Sdf horn = unite(arc({0.46f, -0.02f}, 0.3f, 0.12f, kPi * 0.62f, 2.35f), circle({0.42f, 0.02f}, 0.1f));
    // The disc in the middle reaches about 0.157 from the centre of the horn, short of the band's
    // inner edge at 0.18, and the gap between them reads as the curl.
    f.part(mirrored(horn), 0.8f);
    for (int k = 0; k < 4; ++k) {
        // The angle is measured from straight up and grows clockwise, since y points down: hence
        // sin for x and minus cos for y. The ridges run from radius 0.18 to 0.42, the full width
        // of the horn's band of 0.3 give or take 0.12, so both radii follow from those numbers.
        const float a = -0.6f + 0.75f * static_cast<float>(k);
        const P d{0.46f + 0.42f * std::sin(a), -0.02f - 0.42f * std::cos(a)};
        const P e{0.46f + 0.18f * std::sin(a), -0.02f - 0.18f * std::cos(a)};
        f.mark(mirrored(capsule(e, d, 0.015f)), 0.55f);
    }
    // The face comes after the horns and their ridges and covers whatever of them reaches inwards.
    f.part(ellipse({0, 0.12f}, 0.35f, 0.6f));
    f.part(unite({circle({-0.2f, -0.42f}, 0.16f), circle({0, -0.5f}, 0.17f), circle({0.2f, -0.42f}, 0.16f)}), 0.93f);
    f.part(ellipse({0, 0.56f}, 0.25f, 0.17f), 0.86f);
    f.mark(mirrored(ellipse({0.08f, 0.54f}, 0.04f, 0.05f)), 0.15f);
    eyes(f, 0.2f, 0.02f, 0.055f);
    return f;
}

Figure lynx() {
    Figure f;
    f.part(mirrored(polygon({{0.42f, 0.0f}, {0.9f, 0.36f}, {0.62f, 0.36f}, {0.8f, 0.62f}, {0.3f, 0.56f}})), 0.85f);
    f.part(mirrored(unite(polygon({{0.22f, -0.42f}, {0.45f, -0.82f}, {0.62f, -0.32f}}),
                          taperedCapsule({0.45f, -0.8f}, {0.44f, -0.97f}, 0.03f, 0.012f))));
    f.mark(mirrored(polygon({{0.33f, -0.42f}, {0.45f, -0.66f}, {0.53f, -0.38f}})), 0.5f);
    f.part(ellipse({0, 0.1f}, 0.58f, 0.55f));
    f.part(mirrored(circle({0.11f, 0.38f}, 0.13f)), 0.95f);
    // The middle stripe lies on the centre line and is drawn once, while the outer one is
    // mirrored, giving three in all.
    f.mark(unite(capsule({0, -0.36f}, {0, -0.2f}, 0.025f), mirrored(capsule({0.1f, -0.34f}, {0.12f, -0.22f}, 0.02f))),
           0.55f);
    f.mark(mirrored(ellipse({0.23f, 0.05f}, 0.1f, 0.075f)), 0.45f);
    // The slit pupil shares its centre with the iris. The eyes helper is not used here because it
    // draws round pupils.
    f.mark(mirrored(ellipse({0.23f, 0.05f}, 0.025f, 0.065f)), 0.05f);
    f.mark(polygon({{-0.08f, 0.24f}, {0.08f, 0.24f}, {0, 0.33f}}), 0.2f);
    return f;
}

Figure bat() {
    Figure f;
    // Three discs are cut from the lower edge of the wing to scallop it. They nearly touch, near x
    // = 0.32 and x = 0.6, which leaves points of skin between them.
    const Sdf wing = subtract(polygon({{0.08f, -0.18f}, {0.4f, -0.5f}, {0.98f, -0.28f}, {0.92f, 0.2f}, {0.12f, 0.32f}}),
                              unite({circle({0.74f, 0.3f}, 0.15f), circle({0.46f, 0.36f}, 0.14f),
                                     circle({0.22f, 0.4f}, 0.1f)}));
    f.part(mirrored(wing));
    // The finger bones spread from one joint at (0.4, -0.44), and the inner two run down to x =
    // 0.34 and 0.6, the points between the scallops. Move the cut discs and these ends together.
    f.mark(mirrored(unite({capsule({0.14f, -0.12f}, {0.4f, -0.44f}, 0.018f),
                           capsule({0.4f, -0.44f}, {0.9f, 0.14f}, 0.018f),
                           capsule({0.4f, -0.44f}, {0.6f, 0.2f}, 0.018f),
                           capsule({0.4f, -0.44f}, {0.34f, 0.24f}, 0.018f)})),
           0.6f);
    f.part(mirrored(polygon({{0.04f, -0.36f}, {0.16f, -0.64f}, {0.21f, -0.3f}})), 0.9f);
    f.part(ellipse({0, 0.06f}, 0.18f, 0.32f), 0.9f);
    f.part(circle({0, -0.26f}, 0.17f));
    f.mark(mirrored(polygon({{0.03f, -0.16f}, {0.07f, -0.16f}, {0.05f, -0.1f}})), 1.0f);
    eyes(f, 0.07f, -0.3f, 0.035f);
    return f;
}

}  // namespace

// Gives the figure for a subject, built anew on each call, or nullopt when the name is not in the
// table. The match is exact and case-sensitive, so an empty name or "Owl" finds nothing.
std::optional<Figure> animalFigure(std::string_view subject) {
    struct Entry {
        std::string_view subject;
        Figure (*draw)();
    };
    // The table is set up once, on the first call, and holds only literals and function pointers,
    // so no animal is drawn until its entry is chosen. A new animal needs its function above and
    // an entry here; without the entry it cannot be reached.
    static const Entry book[] = {
        {"hedgehog", hedgehog}, {"owl", owl},       {"hare", hare},   {"jackal", jackal}, {"scorpion", scorpion},
        {"camel", camel},       {"walrus", walrus}, {"fox", fox},     {"wolf", wolf},     {"salamander", salamander},
        {"boar", boar},         {"phoenix", phoenix}, {"toad", toad}, {"heron", heron},   {"otter", otter},
        {"eagle", eagle},       {"ram", ram},       {"lynx", lynx},   {"bat", bat},
    };
    for (const Entry& e : book) {
        if (e.subject == subject) return e.draw();
    }
    return std::nullopt;
}

}  // namespace territory::ArtKit
