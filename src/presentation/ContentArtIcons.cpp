// Player icons and unit pictures: figures painted white and grey with soft shading and a dark outline,
// icons with a drop shadow so they read on any colour, units bolder and lighter since the game
// multiplies them by the owner's colour.
#include <algorithm>
#include <string>

#include "presentation/ContentArt.h"

namespace territory::ContentArt {
namespace {

using namespace ArtKit;

struct Style {
    int size;
    float outline;      // width of the outline round the whole silhouette, in figure units
    float outlineGrey;
    float seam;         // width of the line where one part lies over another
    float seamGrey;
    float shadow;       // opacity of the drop shadow (0: none)
    float shading;      // how dark the edges turned from the light get
    float markFloor;    // the darkest grey a mark may take
    float bolden;       // how much every part grows, so thin limbs survive being drawn small
    float partFloor;    // the darkest grey a part may take
};

constexpr Style kIconStyle{128, 0.055f, 0.18f, 0.022f, 0.33f, 0.38f, 0.2f, 0.0f, 0.0f, 0.0f};
// Units are multiplied by the owner's colour: mostly white so the colour shows, the outline still dark
// enough to part a unit from its neighbours.
constexpr Style kUnitStyle{64, 0.07f, 0.42f, 0.03f, 0.62f, 0.0f, 0.12f, 0.5f, 0.045f, 0.6f};

// Figures are drawn within about 0.95 of the centre; the outline needs room beyond that.
constexpr float kFit = 0.9f;

Image render(const Figure& figure, const Style& style) {
    Canvas canvas(style.size, style.size);
    const Frame frame{-1.0f / kFit, -1.0f / kFit, 2.0f / kFit};
    std::vector<Layer> layers = figure.layers;
    std::vector<Sdf> bodies;
    for (Layer& layer : layers) {
        if (!layer.body) continue;
        if (style.bolden > 0) layer.shape = grown(layer.shape, style.bolden);
        bodies.push_back(layer.shape);
    }
    const Sdf silhouette = sampled(unite(bodies), frame, style.size, style.size);
    if (style.shadow > 0) {
        fill(canvas, frame, moved(grown(silhouette, style.outline), {0.04f, 0.06f}), {0, 0, 0}, style.shadow, 0.08f);
    }
    fill(canvas, frame, grown(silhouette, style.outline), {style.outlineGrey, style.outlineGrey, style.outlineGrey});
    const Rgb seamGrey{style.seamGrey, style.seamGrey, style.seamGrey};
    bool first = true;
    for (const Layer& layer : layers) {
        if (!layer.body) {
            const float g = style.markFloor + (1.0f - style.markFloor) * layer.grey;
            fill(canvas, frame, layer.shape, {g, g, g});
            continue;
        }
        // A part lying over earlier parts gets a seam so the two stay apart.
        if (!first) fill(canvas, frame, intersect(grown(layer.shape, style.seam), silhouette), seamGrey);
        first = false;
        const Sdf& shape = layer.shape;
        const float shading = style.shading;
        const auto shade = [&shape, shading](P p) {
            // Darker where a step toward the lower right leaves the part: the side turned from the light.
            const float towardLight = coverage(shape, {p.x + 0.07f, p.y + 0.09f}, 0.16f);
            return (1.0f - shading * (1.0f - towardLight)) * (1.0f - 0.06f * (p.y + 1.0f));
        };
        const float g = style.partFloor + (1.0f - style.partFloor) * layer.grey;
        fill(canvas, frame, shape, {g, g, g}, 1, 0, shade);
    }
    return canvas.toImage({style.outlineGrey * 0.5f, style.outlineGrey * 0.5f, style.outlineGrey * 0.5f});
}

bool startsWith(std::string_view text, std::string_view head) {
    return text.size() > head.size() && text.substr(0, head.size()) == head;
}

// The empty banner of a neutral town: a plain flag on a pole.
Figure emptyFlag() {
    Figure f;
    f.part(ellipse({-0.42f, 0.84f}, 0.28f, 0.09f), 0.8f);
    f.part(capsule({-0.42f, -0.78f}, {-0.42f, 0.82f}, 0.055f), 0.82f);
    f.part(polygon({{-0.38f, -0.74f}, {-0.1f, -0.82f}, {0.2f, -0.76f}, {0.5f, -0.64f}, {0.72f, -0.68f},
                    {0.72f, 0.02f}, {0.5f, 0.06f}, {0.2f, -0.06f}, {-0.1f, -0.12f}, {-0.38f, -0.04f}}));
    f.mark(polygon({{0.2f, -0.76f}, {0.5f, -0.64f}, {0.5f, 0.06f}, {0.2f, -0.06f}}), 0.9f);
    f.part(circle({-0.42f, -0.84f}, 0.09f), 0.9f);
    return f;
}

// A folded map of three panels with a dotted route to a cross.
Figure foldedMap() {
    Figure f;
    f.part(polygon({{-0.82f, -0.56f}, {-0.28f, -0.72f}, {-0.28f, 0.66f}, {-0.82f, 0.82f}}));
    f.part(polygon({{-0.28f, -0.72f}, {0.28f, -0.56f}, {0.28f, 0.82f}, {-0.28f, 0.66f}}), 0.84f);
    f.part(polygon({{0.28f, -0.56f}, {0.82f, -0.72f}, {0.82f, 0.66f}, {0.28f, 0.82f}}));
    const P route[] = {{-0.62f, 0.5f}, {-0.44f, 0.3f}, {-0.22f, 0.2f}, {0.0f, 0.06f}, {0.16f, -0.12f}, {0.36f, -0.2f}};
    for (const P& p : route) f.mark(circle(p, 0.045f), 0.45f);
    f.mark(rotated(unite(box({0.56f, -0.34f}, 0.14f, 0.04f), box({0.56f, -0.34f}, 0.04f, 0.14f)), 0.785f,
                   {0.56f, -0.34f}),
           0.35f);
    return f;
}

// The subject an icon or unit name stands for: "icon_owl" and "unit_owl" are both "owl".
std::string_view subjectOf(std::string_view name) {
    for (const std::string_view head : {"icon_", "skin_", "unit_", "Smal="}) {
        if (startsWith(name, head)) return name.substr(head.size());
    }
    return name;
}

// A name's own figure ("skin_knight", "Smal=Mummy"), else its subject's ("icon_owl" and "unit_owl" are
// both the owl), else an emblem of its own.
Figure figureOf(std::string_view name) {
    if (auto figure = figureFor(name)) return *figure;
    if (auto figure = figureFor(subjectOf(name))) return *figure;
    return emblemFor(hashText(name));
}

}  // namespace

std::optional<Image> paintIcon(std::string_view name) {
    if (name == "icon_empty") return render(emptyFlag(), kIconStyle);
    if (name == "map_icon") return render(foldedMap(), kIconStyle);
    const bool player = startsWith(name, "icon_") || startsWith(name, "skin_") || startsWith(name, "Smal=");
    if (!player) return std::nullopt;
    return render(figureOf(name), kIconStyle);
}

Image paintUnit(std::string_view name) { return render(figureOf(name), kUnitStyle); }

}  // namespace territory::ContentArt

namespace territory::ArtKit {

std::optional<Figure> figureFor(std::string_view subject) {
    if (auto figure = animalFigure(subject)) return figure;
    return characterFigure(subject);
}

}  // namespace territory::ArtKit
