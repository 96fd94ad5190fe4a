// Paints the program's icon as PNG files of the sizes the desktop's icon theme
// asks for. It draws the same shapes as org.wildscope.wildscope.svg, so the
// installed PNGs and the scalable icon agree without an SVG renderer at build time.
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Turns a size from the command line into a square RGBA PNG. For each output pixel, PaintIcon asks
// PaintAt for the colour at sixteen points of a fixed 256-unit canvas and averages the answers,
// and main hands the finished bytes to stb. The shapes are given in canvas units alone, so each
// size shows the same drawing with its edges smoothed by the averaging.
struct Colour {
    float r, g, b, a;
};

constexpr float kCanvas = 256.0f;

// The left and top edges belong to the rectangle, the right and bottom ones do not.
bool InRect(float x, float y, float left, float top, float width, float height) {
    return x >= left && x < left + width && y >= top && y < top + height;
}

float DistanceFromCentre(float x, float y) {
    const float dx = x - 128.0f;
    const float dy = y - 128.0f;
    return std::sqrt(dx * dx + dy * dy);
}

// The colour of one point of the 256-unit canvas, the SVG's shapes painted in order.
Colour PaintAt(float x, float y) {
    Colour c{0, 0, 0, 0};
    const float d = DistanceFromCentre(x, y);
    // Each later shape overwrites the earlier ones, so the order of these steps matters: the point
    // (128, 25) is 103 from the centre and gets sky first, then the crossbar's near-black.
    if (d < 120.0f) c = y < 150.0f ? Colour{0.498f, 0.722f, 0.878f, 1} : Colour{0.353f, 0.541f, 0.227f, 1};
    if (d >= 106.0f && d < 120.0f) c = {0.114f, 0.165f, 0.114f, 1};
    const bool crossbar = InRect(x, y, 20, 126, 88, 4) || InRect(x, y, 148, 126, 88, 4) ||
                          InRect(x, y, 126, 20, 4, 88) || InRect(x, y, 126, 148, 4, 88);
    if (crossbar) c = {0.067f, 0.067f, 0.067f, 1};
    if (d < 6.0f) c = {0.816f, 0.188f, 0.165f, 1};
    return c;
}

std::vector<std::uint8_t> PaintIcon(int size) {
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    // Canvas units per output pixel: at size 64 this is 4, so the first sample of pixel 0 lies at
    // 0.125 * 4 = 0.5.
    const float unit = kCanvas / static_cast<float>(size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x =
                        (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) * unit;
                    const float y =
                        (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) * unit;
                    const Colour c = PaintAt(x, y);
                    // Weighted by alpha, so that transparent samples add nothing to the sums and
                    // do not darken the disc's rim.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
            const float coverage = a / (kSamples * kSamples);
            // Straight (not premultiplied) alpha, as PNG stores it.
            const auto channel = [&](float sum) {
                // Dividing by the summed alpha gives the mean colour of the covered samples alone;
                // a pixel with none covered would divide by zero and gets 0 instead. With 8 of 16
                // samples at red 0.498 the sum is 3.984, red becomes 127 and alpha 128.
                return static_cast<std::uint8_t>(a > 0 ? sum / a * 255.0f + 0.5f : 0.0f);
            };
            out[0] = channel(r);
            out[1] = channel(g);
            out[2] = channel(b);
            out[3] = static_cast<std::uint8_t>(coverage * 255.0f + 0.5f);
        }
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ws_icon_painter SIZE FILE.png\n";
        return 2;
    }
    char* end = nullptr;
    const long size = std::strtol(argv[1], &end, 10);
    // An empty argument passes the end check but parses as 0, and a number too large for long is
    // clamped, so the range test turns both away.
    if (*end != '\0' || size < 16 || size > 1024) {
        std::cerr << "ws_icon_painter: the size must be a whole number from 16 to 1024\n";
        return 2;
    }
    const int n = static_cast<int>(size);
    const std::vector<std::uint8_t> pixels = PaintIcon(n);
    if (stbi_write_png(argv[2], n, n, 4, pixels.data(), n * 4) == 0) {
        std::cerr << "ws_icon_painter: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
