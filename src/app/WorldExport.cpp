/*
 * Writes a generated world out as text, once as JSON and once as SVG, without changing it.
 * worldToJson builds its document from small helpers that nest from point to region to level,
 * while worldToSvg walks packs, levels and towns and sends their outlines to an SvgWriter, which
 * owns the conversion to picture coordinates. Both pair a level's towns with its active_poly by
 * index, so the two lists must have the same length.
 */
#include "app/WorldExport.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/FloatText.h"
#include "geometry/Domain2d.h"
#include "world/WorldRecords.h"

namespace territory {

namespace {

using nlohmann::ordered_json;

// A float put straight into the JSON would be widened to double, and 0.1f would print as
// 0.10000000149011612, so coordinates go through shortestDouble first.
ordered_json point(float2 p) { return ordered_json::array({shortestDouble(p.x), shortestDouble(p.y)}); }

ordered_json points(const std::vector<float2>& verts) {
    // Starts as an explicit array, because an empty list would otherwise print as null.
    ordered_json list = ordered_json::array();
    for (float2 v : verts) list.push_back(point(v));
    return list;
}

ordered_json region(const Polygon& p) {
    return {{"verts", points(p.verts)}, {"spawn", point(p.spawn_point)}, {"center", point(p.center)}};
}

ordered_json regions(const std::vector<Polygon>& list) {
    ordered_json out = ordered_json::array();
    for (const Polygon& p : list) out.push_back(region(p));
    return out;
}

// The player pointers are read without a check, so none may be null. effect, itemType and
// availableBoosts go out as plain integers, so renumbering them changes what a written file means.
ordered_json levelJson(const Level& level, int globalIndex) {
    ordered_json players = ordered_json::array();
    for (const PlayerData* pd : level.players) players.push_back(pd->name);
    ordered_json towns = ordered_json::array();
    for (std::size_t k = 0; k < level.towns.size(); ++k) {
        const TownData& t = level.towns[k];
        towns.push_back({{"region", region(level.active_poly[k])},
                         {"owner", t.owner},
                         {"units", shortestDouble(t.units)},
                         {"max_units", shortestDouble(t.max_units)},
                         {"production_rate", shortestDouble(t.production_rate)},
                         {"effect", static_cast<int>(t.effect)}});
    }
    return {{"global_index", globalIndex},
            {"region", region(level.poly)},
            {"town_size", shortestDouble(level.town_size)},
            {"unit_size", shortestDouble(level.unit_size)},
            {"unit_speed", shortestDouble(level.unit_speed)},
            {"lane_width", shortestDouble(level.lane_width)},
            {"isTutorial", level.isTutorial},
            {"availableBoosts", static_cast<int>(level.availableBoosts)},
            {"item_reward",
             {{"itemType", static_cast<int>(level.item_reward.itemType)}, {"itemId", level.item_reward.itemId}}},
            {"players", players},
            {"towns", towns}};
}

// An SVG colour from 0..1 channels.
std::string rgb(float r, float g, float b) {
    // Clamping first keeps the result within 0 to 255; 0.5 gives 127.5, which lround takes to 128.
    const auto channel = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    std::ostringstream s;
    s << "rgb(" << channel(r) << ',' << channel(g) << ',' << channel(b) << ')';
    return s.str();
}

// Draws outlines in picture coordinates: the world's y points up, the picture's down.
class SvgWriter {
public:
    SvgWriter(const Domain2d& box, float pixels) : box_(box) {
        // The longer side gets the full pixel count and the other keeps the proportion: a box of 2
        // by 4 at 1600 pixels has scale 400 and a picture of 800 by 1600. The box needs a side
        // longer than zero.
        scale_ = pixels / std::max(box.size.x, box.size.y);
        out_ << std::fixed << std::setprecision(2);
        out_ << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << box.size.x * scale_ << "\" height=\""
             << box.size.y * scale_ << "\" viewBox=\"0 0 " << box.size.x * scale_ << ' ' << box.size.y * scale_
             << "\">\n<rect width=\"100%\" height=\"100%\" fill=\"rgb(214,228,240)\"/>\n";
    }

    void outline(const std::vector<float2>& verts, const std::string& fill, float fillOpacity,
                 const std::string& stroke, float strokeWidth) {
        if (verts.empty()) return;
        out_ << "<polygon points=\"";
        for (float2 v : verts) {
            const float2 p = map(v);
            out_ << p.x << ',' << p.y << ' ';
        }
        out_ << "\" fill=\"" << fill << "\" fill-opacity=\"" << fillOpacity << "\" stroke=\"" << stroke
             << "\" stroke-width=\"" << strokeWidth << "\" stroke-linejoin=\"round\"/>\n";
    }

    void dot(float2 at, float radius, const std::string& fill) {
        const float2 p = map(at);
        out_ << "<circle cx=\"" << p.x << "\" cy=\"" << p.y << "\" r=\"" << radius << "\" fill=\"" << fill << "\"/>\n";
    }

    // Closes the document, so it is called once, after the last shape; a second call would add
    // another closing tag.
    std::string finish() {
        out_ << "</svg>\n";
        return out_.str();
    }

private:
    float2 map(float2 v) const {
        // y is measured down from the box's top edge: in a box at (0, 0) of size 2 by 4 with scale
        // 400, the point (1, 3) lands on (400, 400).
        return {(v.x - box_.position.x) * scale_, (box_.position.y + box_.size.y - v.y) * scale_};
    }

    Domain2d box_;
    float scale_ = 1;
    std::ostringstream out_;
};

}  // namespace

std::string worldToJson(const EntireMap& map) {
    ordered_json packs = ordered_json::array();
    for (const LevelPack& pack : map.packs) {
        ordered_json levels = ordered_json::array();
        for (std::size_t j = 0; j < pack.levels.size(); ++j) {
            levels.push_back(levelJson(pack.levels[j], pack.firstLevelGlobalIndex + static_cast<int>(j)));
        }
        packs.push_back({{"biom", pack.biom},
                         {"color", ordered_json::array({shortestDouble(pack.color.x), shortestDouble(pack.color.y),
                                                        shortestDouble(pack.color.z)})},
                         {"region", region(pack.poly)},
                         {"border", regions(pack.inactive_poly)},
                         {"levels", levels}});
    }
    const ordered_json doc = {{"contour", points(map.poly.verts)}, {"border", regions(map.inactive_poly)},
                              {"packs", packs}};
    // dump without an indent puts the whole document on a single line, and ordered_json keeps the
    // keys in the order they were added.
    return doc.dump() + "\n";
}

std::string worldToSvg(const EntireMap& map) {
    // Without a contour there is nothing to measure a box from, so the picture is the background
    // alone.
    if (map.poly.verts.empty()) return SvgWriter(Domain2d(0, 0, 1, 1), 100).finish();
    const Domain2d box = Domain2dExt::makeBox(map.poly.verts, float2(0.5f, 0.5f));
    SvgWriter svg(box, 1600);
    // SVG paints in document order, so the large outlines go first and the town regions and spawn
    // points end up on top.
    svg.outline(map.poly.verts, "rgb(240,236,222)", 1, "rgb(40,40,40)", 3);
    for (const Polygon& border : map.inactive_poly) svg.outline(border.verts, "rgb(190,190,190)", 0.6f, "gray", 1);
    for (const LevelPack& pack : map.packs) {
        const std::string color = rgb(pack.color.x, pack.color.y, pack.color.z);
        const std::string dark = rgb(pack.color.x * 0.5f, pack.color.y * 0.5f, pack.color.z * 0.5f);
        svg.outline(pack.poly.verts, color, 0.35f, color, 4);
        for (const Polygon& border : pack.inactive_poly) svg.outline(border.verts, "white", 0.25f, color, 1);
        for (const Level& level : pack.levels) {
            svg.outline(level.poly.verts, color, 0.15f, dark, 2);
            for (std::size_t k = 0; k < level.active_poly.size(); ++k) {
                // An empty owner marks a neutral town, drawn in faint white; an owned one gets the
                // darkened pack colour at a higher opacity.
                const bool owned = !level.towns[k].owner.empty();
                svg.outline(level.active_poly[k].verts, owned ? dark : "white", owned ? 0.45f : 0.3f, dark, 0.8f);
                svg.dot(level.active_poly[k].spawn_point, 2.5f, "black");
            }
        }
    }
    return svg.finish();
}

}  // namespace territory
