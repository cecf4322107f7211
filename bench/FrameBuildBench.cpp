// The CPU cost of preparing one battle frame: 2,000 unit sprites on four textures and 30 towns (a
// region mesh of 40 vertices, its outline and its label), built and handed to a counting device.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera2D.h"
#include "engine/FrameBuilder.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/TextLayout.h"

namespace territory {
namespace {

constexpr int unitCount = 2000;
constexpr int townCount = 30;
constexpr int outlinePoints = 39;  // plus the fan centre: 40 vertices
constexpr float mapWidth = 18.0f;
constexpr float mapHeight = 32.0f;

// Boxes per character on one white atlas, the shape of a real glyph layout's output.
class BoxTextLayout final : public ITextLayout {
public:
    Run layout(std::string_view utf8, float pixelHeight) override {
        Run run{&atlas_, {}, {}};
        float x = 0;
        for (const char c : utf8) {
            // UTF-8 continuation bytes have the form 10xxxxxx, so skipping them gives one box per
            // code point: a two-byte character adds one glyph, not two.
            if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
            run.glyphs.push_back({{x, 0}, {0.5f * pixelHeight, pixelHeight}, {0, 0}, {1, 1}});
            // The advance is wider than the 0.5 box, which leaves a gap of 0.1 of the height after
            // every glyph, the last included. At height 0.6 the text "10" ends with x = 0.72, and
            // that becomes the run's width.
            x += 0.6f * pixelHeight;
        }
        run.size = {x, pixelHeight};
        return run;
    }

private:
    static Image white() {
        Image image(8, 8);
        image.rgba.assign(image.rgba.size(), 255);
        return image;
    }
    Texture atlas_{white()};
};

Image solid(int w, int h, std::uint8_t shade) {
    Image image(w, h);
    image.rgba.assign(image.rgba.size(), shade);
    return image;
}

struct Battle {
    Battle() {
        for (int i = 0; i < 4; ++i) {
            unitTextures.push_back(std::make_unique<Texture>(solid(32, 32, static_cast<std::uint8_t>(60 * i))));
        }
        auto terrain = std::make_shared<Material>();
        terrain->texture = &terrainTexture;

        for (int t = 0; t < townCount; ++t) {
            // A grid of 5 columns and 6 rows centred on the origin; t / 5 is an integer division
            // and gives the row. Town 7 is in column 2, row 1: x = 2.5 * 18 / 5 - 9 = 0 and y =
            // 1.5 * 32 / 6 - 16 = -8. A townCount above 30 would put towns beyond the top of the
            // map.
            const float2 centre{(static_cast<float>(t % 5) + 0.5f) * mapWidth / 5 - mapWidth / 2,
                                (static_cast<float>(t / 5) + 0.5f) * mapHeight / 6 - mapHeight / 2};
            SceneObject& town = scene.create("town", nullptr);
            town.setLocalPosition({centre, 0});
            std::vector<float2> outline;
            for (int k = 0; k < outlinePoints; ++k) {
                // The angle stops one step short of the full turn, so the first point is not
                // repeated at the end; the triangle fan and the outline both close the ring
                // themselves.
                const float a = static_cast<float>(k) * 6.2831853f / outlinePoints;
                // Five lobes with a radius between 1.2 and 1.6. A grid cell is 3.6 wide and about
                // 5.3 high, so neighbouring regions do not touch.
                const float r = 1.4f + 0.2f * std::sin(5.0f * a);
                outline.push_back({r * std::cos(a), r * std::sin(a)});
            }

            SceneObject& region = scene.create("region", &town);
            region.setSortingGroup({SortingLayers::Town, 0});
            auto& mesh = region.addRenderer<MeshRenderer>();
            mesh.material = terrain;
            // Texture coordinates over the whole map, as every region of a level shares one box.
            const auto uvOf = [&](float2 p) {
                // The points are local to the town, so its centre is added before scaling. A map
                // position of x = -9 gives 0, x = 0 gives 0.5 and x = 9 gives 1.
                return float2{(p.x + centre.x) / mapWidth + 0.5f, (p.y + centre.y) / mapHeight + 0.5f};
            };
            // The fan centre must be vertex 0: the triangles below count on outline point k being
            // vertex k + 1.
            mesh.mesh.vertices.push_back({0, 0, 0});
            mesh.mesh.uv.push_back(uvOf({0, 0}));
            for (const float2 p : outline) {
                mesh.mesh.vertices.push_back({p, 0});
                mesh.mesh.uv.push_back(uvOf(p));
            }
            for (int k = 0; k < outlinePoints; ++k) {
                // The modulo closes the fan. k = 0 gives {0, 2, 1}, and the last one, k = 38,
                // gives {0, 1, 39}, back to the first outline point. Listing the next point before
                // the current one keeps the winding the same in all 39 triangles.
                mesh.mesh.triangles.insert(mesh.mesh.triangles.end(), {0, (k + 1) % outlinePoints + 1, k + 1});
            }

            auto& line = scene.create("outline", &town).addRenderer<LineRenderer>();
            for (const float2 p : outline) line.positions.push_back({p, 0});
            line.loop = true;
            line.widthMultiplier = 0.2f;
            line.sortingLayerID = SortingLayers::Town;
            line.sortingOrder = 1;

            auto& label = scene.create("label", &town).addRenderer<TextRenderer>();
            label.text = std::to_string(10 + t);
            label.size = 0.6f;
            label.sortingLayerID = SortingLayers::Town;
            label.sortingOrder = 3;
            labels.push_back(&label);
        }

        for (int u = 0; u < unitCount; ++u) {
            SceneObject& unit = scene.create("unit");
            auto& sprite = unit.addRenderer<SpriteRenderer>();
            // Units that follow each other in creation order never share a texture, so that order
            // alone offers no runs of equal textures to merge.
            sprite.texture = unitTextures[static_cast<std::size_t>(u % 4)].get();
            sprite.pixelsPerUnit = 128;
            sprite.sortingLayerID = SortingLayers::Unit;
            units.push_back(&unit);
        }
        // Runs last because it walks the units list, which has to be filled first.
        placeUnits(0);
    }

    // Units spread over the map, walking a little further every frame.
    void placeUnits(int frame) {
        for (std::size_t u = 0; u < units.size(); ++u) {
            // Steps of the golden ratio's fraction scatter the units evenly across the width
            // without a random generator, so every run measures the same layout. Each frame adds
            // 0.01, which is 0.18 map units to the right; the floor below wraps a unit that leaves
            // the right edge back to the left.
            const float s = static_cast<float>(u) * 0.618034f + static_cast<float>(frame) * 0.01f;
            units[u]->setLocalPosition({(s - std::floor(s) - 0.5f) * mapWidth,
                                        (static_cast<float>(u) / unitCount - 0.5f) * mapHeight, 0});
            units[u]->setLocalRotation(s);
        }
    }

    Scene scene{"MainScene"};
    Texture terrainTexture{solid(256, 256, 128)};
    std::vector<std::unique_ptr<Texture>> unitTextures;
    std::vector<SceneObject*> units;
    std::vector<TextRenderer*> labels;
    Camera2D camera{0, mapHeight / 2, {0, 0}};
    BoxTextLayout text;
    // The target has the proportions of the map: 1080 / 1920 and 18 / 32 are both 0.5625.
    CountingRenderDevice device{1080, 1920};
    FrameBuilder builder;
};

// Called once after the timing loop, so the counters show the builder's statistics as the last
// iteration left them, not an average over the run.
void report(benchmark::State& state, const Battle& battle) {
    state.counters["draw_calls"] = static_cast<double>(battle.builder.stats().drawCalls);
    state.counters["vertices"] = static_cast<double>(battle.builder.stats().vertices);
    state.counters["triangles"] = static_cast<double>(battle.builder.stats().triangles);
}

// A still frame: what the frame builder costs by itself.
void BM_FrameBuild(benchmark::State& state) {
    // Made outside the loop, so that creating the scene is not timed and all iterations share one
    // builder.
    Battle battle;
    for (auto _ : state) {
        battle.builder.build(battle.scene, battle.camera, battle.device, &battle.text);
        benchmark::DoNotOptimize(battle.device.vertices);
    }
    report(state, battle);
}
BENCHMARK(BM_FrameBuild)->Unit(benchmark::kMicrosecond);

// A busy battle frame: every unit moved and every town's count changed since the last frame.
void BM_FrameBuildLiveBattle(benchmark::State& state) {
    Battle battle;
    int frame = 0;
    for (auto _ : state) {
        // Moving the units and writing the texts is the game's work, not the builder's, so it is
        // kept out of the measured time.
        state.PauseTiming();
        battle.placeUnits(++frame);
        for (std::size_t t = 0; t < battle.labels.size(); ++t) {
            // Every label differs from its previous text on each frame, including the first, where
            // town 0 goes from "10" to "1". The number of digits grows with the frame number, so
            // the reported vertex count can depend on how many iterations ran.
            battle.labels[t]->text = std::to_string(frame + static_cast<int>(t));
        }
        state.ResumeTiming();
        battle.builder.build(battle.scene, battle.camera, battle.device, &battle.text);
        benchmark::DoNotOptimize(battle.device.vertices);
    }
    report(state, battle);
}
BENCHMARK(BM_FrameBuildLiveBattle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace territory

BENCHMARK_MAIN();
