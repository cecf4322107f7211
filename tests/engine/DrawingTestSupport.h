// Test doubles for drawing: a device that keeps a copy of every batch of the last frame, and a text
// layout that puts one box per character on a white texture.
#pragma once

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/RenderDevice.h"
#include "engine/TextLayout.h"

namespace territory::testing {

class RecordingDevice final : public IRenderDevice {
public:
    struct Batch {
        const Texture* texture;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
    };

    RecordingDevice(int w, int h) : width_(w), height_(h) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void beginFrame(Color) override { batches.clear(); }
    void draw(const DrawBatch& b) override {
        batches.push_back({b.texture, {b.vertices.begin(), b.vertices.end()}, {b.indices.begin(), b.indices.end()}});
    }
    void endFrame() override { ++frames; }

    std::vector<Batch> batches;
    int frames = 0;

private:
    int width_;
    int height_;
};

// Each code point is a box 0.5 em wide with 0.1 em of space after it, reading the whole atlas.
class BoxTextLayout final : public ITextLayout {
public:
    Run layout(std::string_view utf8, float pixelHeight) override {
        ++calls;
        lastPixelHeight = pixelHeight;
        Run run{&atlas, {}, {}};
        float x = 0;
        for (const char c : utf8) {
            if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // continuation byte
            run.glyphs.push_back({{x, 0}, {0.5f * pixelHeight, pixelHeight}, {0, 0}, {1, 1}});
            x += 0.6f * pixelHeight;
        }
        run.size = {x, pixelHeight};
        return run;
    }

    Texture atlas{whiteImage()};
    int calls = 0;
    float lastPixelHeight = 0;

private:
    static Image whiteImage() {
        Image image(4, 4);
        image.rgba.assign(image.rgba.size(), 255);
        return image;
    }
};

// Sum of the triangle areas of a batch in square pixels.
inline double batchArea(const RecordingDevice::Batch& b) {
    double area = 0;
    for (std::size_t t = 0; t + 2 < b.indices.size(); t += 3) {
        const float2 p = b.vertices[static_cast<std::size_t>(b.indices[t])].position;
        const float2 q = b.vertices[static_cast<std::size_t>(b.indices[t + 1])].position;
        const float2 r = b.vertices[static_cast<std::size_t>(b.indices[t + 2])].position;
        const double twice = (static_cast<double>(q.x) - p.x) * (r.y - p.y) - (static_cast<double>(q.y) - p.y) * (r.x - p.x);
        area += std::abs(twice) / 2;
    }
    return area;
}

}  // namespace territory::testing
