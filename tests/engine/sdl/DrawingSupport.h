// Small helpers of the SDL backend's drawing tests: a pixel of a read-back frame, and quads and
// triangles as the frame builder would hand them to the device.
#pragma once

#include <array>
#include <ostream>
#include <vector>

#include "engine/Image.h"
#include "engine/RenderDevice.h"

namespace territory::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Rgba& c) {
        return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    }
};

inline Rgba pixel(const Image& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The three colour channels, for renderers whose alpha channel says nothing.
inline Rgba rgb(const Image& image, int x, int y) {
    Rgba c = pixel(image, x, y);
    c.a = 255;
    return c;
}

// An image of one colour.
inline Image solid(int w, int h, Rgba c) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = static_cast<std::uint8_t>(c.r), p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.b), p[3] = static_cast<std::uint8_t>(c.a);
        }
    }
    return image;
}

// The four corners and two triangles of an axis-aligned rectangle showing the whole texture.
struct Quad {
    std::array<RenderVertex, 4> vertices;
    std::array<int, 6> indices{0, 1, 2, 0, 2, 3};

    Quad(float2 min, float2 max, Color color = {1, 1, 1, 1}) {
        vertices = {RenderVertex{min, color, {0, 0}}, RenderVertex{{max.x, min.y}, color, {1, 0}},
                    RenderVertex{max, color, {1, 1}}, RenderVertex{{min.x, max.y}, color, {0, 1}}};
    }
    DrawBatch batch(const Texture* texture) const { return {texture, vertices, indices}; }
};

}  // namespace territory::test
