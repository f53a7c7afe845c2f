// Draws the program icon (a clock face) and the play-button icon and writes
// them as .ico files with 32-bit BMP images, which windres and LoadImage
// both read at any size. Usage: make_icons OUTDIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "little_endian_file.h"

namespace {

constexpr int SUPERSAMPLE = 8;  // 8 x 8 samples per pixel give smooth edges

struct Colour {
    double r, g, b;
};

constexpr Colour DIAL_TEXT = {205, 63, 41};  // the idle clock's digit colour
constexpr Colour DIAL_BACK = {33, 60, 95};   // the idle clock's background
constexpr Colour PLAY_DARK = {40, 40, 40};

// A shape tells which colour covers a point, or false where it is transparent.
using Shader = bool (*)(double x, double y, Colour& colour);

struct Image {
    int size;
    std::vector<unsigned char> bgra;  // top row first
};

// Averages the shader over a grid of samples in every pixel; the share of
// covered samples becomes the alpha.
Image render(int size, Shader shader) {
    Image image{size, std::vector<unsigned char>(static_cast<std::size_t>(size * size * 4), 0)};
    const int samples = SUPERSAMPLE * SUPERSAMPLE;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Colour sum{0, 0, 0};
            int covered = 0;
            for (int s = 0; s < samples; ++s) {
                double x = px + (s % SUPERSAMPLE + 0.5) / SUPERSAMPLE;
                double y = py + (s / SUPERSAMPLE + 0.5) / SUPERSAMPLE;
                Colour c;
                if (!shader(x, y, c)) continue;
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                ++covered;
            }
            if (covered == 0) continue;
            unsigned char* p = &image.bgra[static_cast<std::size_t>((py * size + px) * 4)];
            p[0] = static_cast<unsigned char>(std::lround(sum.b / covered));
            p[1] = static_cast<unsigned char>(std::lround(sum.g / covered));
            p[2] = static_cast<unsigned char>(std::lround(sum.r / covered));
            p[3] = static_cast<unsigned char>(std::lround(255.0 * covered / samples));
        }
    }
    return image;
}

// Distance from a point to the segment a-b: a stroke is every point within
// half its width of the segment, with round ends.
double segment_distance(double x, double y, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// A radial stroke at a clock angle (degrees clockwise from twelve).
bool on_radial(double x, double y, double degrees, double from, double to, double width) {
    constexpr double CX = 24.0, CY = 24.0;
    double a = degrees * std::numbers::pi / 180.0;
    double sx = std::sin(a), sy = -std::cos(a);
    return segment_distance(x, y, CX + from * sx, CY + from * sy, CX + to * sx, CY + to * sy) <=
           width / 2.0;
}

bool on_tick(double x, double y) {
    for (int hour = 0; hour < 12; ++hour) {
        bool quarter = hour % 3 == 0;
        if (on_radial(x, y, hour * 30.0, quarter ? 13.5 : 15.5, 18.3, quarter ? 2.6 : 1.6)) {
            return true;
        }
    }
    return false;
}

// Ten past ten: the hands frame the dial symmetrically, as in a shop window.
bool on_hand(double x, double y) {
    return on_radial(x, y, 305.0, -2.0, 10.5, 3.4) || on_radial(x, y, 60.0, -2.0, 15.5, 2.2);
}

bool clock_shader(double x, double y, Colour& colour) {
    double r = std::hypot(x - 24.0, y - 24.0);
    if (r > 23.2) return false;
    bool text = r > 20.4 || r < 2.6 || on_tick(x, y) || on_hand(x, y);
    colour = text ? DIAL_TEXT : DIAL_BACK;
    return true;
}

// Inside when on the same side of all three edges of the triangle.
bool play_shader(double x, double y, Colour& colour) {
    const double vx[3] = {4.0, 13.0, 4.0};
    const double vy[3] = {2.5, 8.0, 13.5};
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        double cross = (vx[j] - vx[i]) * (y - vy[i]) - (vy[j] - vy[i]) * (x - vx[i]);
        if (cross < 0.0) return false;
    }
    colour = PLAY_DARK;
    return true;
}



std::uint32_t mask_row_bytes(int size) {
    return static_cast<std::uint32_t>((size + 31) / 32 * 4);  // rows pad to 32 bits
}

std::uint32_t image_bytes(const Image& image) {
    std::uint32_t pixels = static_cast<std::uint32_t>(image.size * image.size * 4);
    return 40 + pixels + mask_row_bytes(image.size) * static_cast<std::uint32_t>(image.size);
}

// BITMAPINFOHEADER with the height doubled (colour rows, then mask rows),
// the colour rows bottom-up, then the AND mask: 1 marks a fully clear pixel.
void put_bmp(std::vector<unsigned char>& bytes, const Image& image) {
    const int n = image.size;
    const std::uint32_t pixels = static_cast<std::uint32_t>(n * n * 4);
    put_u32(bytes, 40);
    put_u32(bytes, static_cast<std::uint32_t>(n));
    put_u32(bytes, static_cast<std::uint32_t>(2 * n));
    put_u16(bytes, 1);   // planes
    put_u16(bytes, 32);  // bits per pixel
    put_u32(bytes, 0);   // BI_RGB
    put_u32(bytes, pixels + mask_row_bytes(n) * static_cast<std::uint32_t>(n));
    for (int i = 0; i < 4; ++i) put_u32(bytes, 0);  // resolution and palette unused
    for (int row = n - 1; row >= 0; --row) {
        auto first = image.bgra.begin() + row * n * 4;
        bytes.insert(bytes.end(), first, first + n * 4);
    }
    for (int row = n - 1; row >= 0; --row) {
        std::vector<unsigned char> mask(mask_row_bytes(n), 0);
        for (int col = 0; col < n; ++col) {
            if (image.bgra[static_cast<std::size_t>((row * n + col) * 4 + 3)] == 0) {
                mask[static_cast<std::size_t>(col / 8)] |= static_cast<unsigned char>(0x80 >> (col % 8));
            }
        }
        bytes.insert(bytes.end(), mask.begin(), mask.end());
    }
}

// ICONDIR, one ICONDIRENTRY per image, then the images in the same order.
std::vector<unsigned char> encode_ico(const std::vector<Image>& images) {
    std::vector<unsigned char> bytes;
    put_u16(bytes, 0);
    put_u16(bytes, 1);  // icon, not cursor
    put_u16(bytes, static_cast<unsigned>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const Image& image : images) {
        bytes.push_back(static_cast<unsigned char>(image.size));  // 256 would be stored as 0
        bytes.push_back(static_cast<unsigned char>(image.size));
        bytes.push_back(0);  // no palette
        bytes.push_back(0);
        put_u16(bytes, 1);
        put_u16(bytes, 32);
        put_u32(bytes, image_bytes(image));
        put_u32(bytes, offset);
        offset += image_bytes(image);
    }
    for (const Image& image : images) put_bmp(bytes, image);
    return bytes;
}


bool write_icon(const std::string& dir, const char* name, const std::vector<Image>& images) {
    std::string path = dir + "/" + name;
    if (write_file(path, encode_ico(images))) return true;
    std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUTDIR\n");
        return 2;
    }
    bool ok = write_icon(argv[1], "app.ico", {render(48, clock_shader)});
    ok = write_icon(argv[1], "play.ico", {render(16, play_shader)}) && ok;
    return ok ? 0 : 1;
}
