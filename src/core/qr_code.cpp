// The QR codes the network dialog draws for its links, built here from the rules
// of the symbology (byte mode, level M, versions 1 to 10, all eight masks tried),
// so the static Windows exe needs no library for them.
#include "core/qr_code.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr int MAX_VERSION = 10;
constexpr unsigned BYTE_MODE = 0x4;
constexpr unsigned LEVEL_M = 0x0; // level M's two bits in the format information
constexpr unsigned FORMAT_GENERATOR = 0x537;
constexpr unsigned FORMAT_XOR = 0x5412; // keeps the format bits from ever being all light
constexpr unsigned VERSION_GENERATOR = 0x1F25;
constexpr unsigned GF_POLYNOMIAL = 0x11D;

// Level M blocks per version (index 0 is version 1).
struct VersionShape {
    int total_codewords; // data and error correction, all blocks
    int ecc_per_block;
    int blocks;
};
constexpr VersionShape SHAPES[MAX_VERSION] = {
    {26, 10, 1},  {44, 16, 1},  {70, 26, 1},  {100, 18, 2}, {134, 24, 2},
    {172, 16, 4}, {196, 18, 4}, {242, 22, 4}, {292, 22, 5}, {346, 26, 5},
};

// Centres of the alignment patterns along each axis; 0 ends the list.
constexpr int ALIGNMENT_CENTRES[MAX_VERSION][3] = {
    {0, 0, 0},  {6, 18, 0}, {6, 22, 0}, {6, 26, 0}, {6, 30, 0},
    {6, 34, 0}, {6, 22, 38}, {6, 24, 42}, {6, 26, 46}, {6, 28, 50},
};

int symbol_size(int version) { return 17 + 4 * version; }

int data_codewords(int version)
{
    const VersionShape& s = SHAPES[version - 1];
    return s.total_codewords - s.ecc_per_block * s.blocks;
}

int count_bits(int version) { return version < 10 ? 8 : 16; }

std::size_t capacity_bytes(int version)
{
    return std::size_t((data_codewords(version) * 8 - 4 - count_bits(version)) / 8);
}

int smallest_version(std::size_t length)
{
    for (int version = 1; version <= MAX_VERSION; ++version)
        if (length <= capacity_bytes(version)) return version;
    return 0;
}

// --- The data codewords ---

struct BitStream {
    std::vector<unsigned char> bytes;
    int count = 0;
};

void put_bits(BitStream& stream, unsigned value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        if (stream.count % 8 == 0) stream.bytes.push_back(0);
        if ((value >> i) & 1u) stream.bytes.back() |= (unsigned char)(0x80u >> (stream.count % 8));
        ++stream.count;
    }
}

std::vector<unsigned char> data_stream(std::string_view text, int version)
{
    BitStream stream;
    put_bits(stream, BYTE_MODE, 4);
    put_bits(stream, unsigned(text.size()), count_bits(version));
    for (char c : text) put_bits(stream, (unsigned char)c, 8);
    int capacity = data_codewords(version) * 8;
    put_bits(stream, 0, std::min(4, capacity - stream.count)); // terminator, cut short when full
    put_bits(stream, 0, (8 - stream.count % 8) % 8);
    // The two pad bytes alternate until the data codewords are full.
    for (unsigned pad = 0xEC; int(stream.bytes.size()) < data_codewords(version); pad ^= 0xEC ^ 0x11)
        stream.bytes.push_back((unsigned char)pad);
    return stream.bytes;
}

// --- Reed-Solomon over GF(256) ---

unsigned char gf_multiply(unsigned char a, unsigned char b)
{
    unsigned product = 0;
    for (int i = 7; i >= 0; --i) {
        product <<= 1;
        if (product & 0x100u) product ^= GF_POLYNOMIAL;
        if ((b >> i) & 1u) product ^= a;
    }
    return (unsigned char)product;
}

// The product of (x - 2^i) for i below degree, highest power first; [0] is 1.
std::vector<unsigned char> rs_generator(int degree)
{
    std::vector<unsigned char> g{1};
    unsigned char root = 1;
    for (int i = 0; i < degree; ++i) {
        g.push_back(0);
        for (std::size_t j = g.size() - 1; j > 0; --j) g[j] ^= gf_multiply(g[j - 1], root);
        root = gf_multiply(root, 2);
    }
    return g;
}

std::vector<unsigned char> rs_remainder(const unsigned char* data, int length, const std::vector<unsigned char>& g)
{
    std::size_t degree = g.size() - 1;
    std::vector<unsigned char> rest(degree, 0);
    for (int i = 0; i < length; ++i) {
        unsigned char factor = data[i] ^ rest[0];
        rest.erase(rest.begin());
        rest.push_back(0);
        for (std::size_t j = 0; j < degree; ++j) rest[j] ^= gf_multiply(g[j + 1], factor);
    }
    return rest;
}

// Splits the data into blocks (the short ones first), adds each block's error
// correction, and interleaves: data codeword i of every block, then the same
// for the error correction.
std::vector<unsigned char> codeword_sequence(const std::vector<unsigned char>& data, int version)
{
    const VersionShape& shape = SHAPES[version - 1];
    int short_length = int(data.size()) / shape.blocks;
    int long_blocks = int(data.size()) % shape.blocks;
    std::vector<unsigned char> g = rs_generator(shape.ecc_per_block);
    std::vector<std::vector<unsigned char>> block_data, block_ecc;
    std::size_t offset = 0;
    for (int b = 0; b < shape.blocks; ++b) {
        int length = short_length + (b >= shape.blocks - long_blocks ? 1 : 0);
        block_data.emplace_back(data.begin() + long(offset), data.begin() + long(offset) + length);
        block_ecc.push_back(rs_remainder(data.data() + offset, length, g));
        offset += std::size_t(length);
    }
    std::vector<unsigned char> out;
    for (int i = 0; i <= short_length; ++i)
        for (const auto& block : block_data)
            if (i < int(block.size())) out.push_back(block[std::size_t(i)]);
    for (int i = 0; i < shape.ecc_per_block; ++i)
        for (const auto& block : block_ecc) out.push_back(block[std::size_t(i)]);
    return out;
}

// --- The grid ---

struct Grid {
    int size = 0;
    std::vector<unsigned char> dark;
    std::vector<unsigned char> fixed; // function modules: no data, no mask
};

std::size_t cell(const Grid& grid, int x, int y) { return std::size_t(y) * std::size_t(grid.size) + std::size_t(x); }

void set_function(Grid& grid, int x, int y, bool dark)
{
    grid.dark[cell(grid, x, y)] = dark ? 1 : 0;
    grid.fixed[cell(grid, x, y)] = 1;
}

// A finder with its light separator: rings at distance 2 and 4 are light.
void draw_finder(Grid& grid, int cx, int cy)
{
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            int x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= grid.size || y >= grid.size) continue;
            int ring = std::max(std::abs(dx), std::abs(dy));
            set_function(grid, x, y, ring != 2 && ring != 4);
        }
}

void draw_alignment(Grid& grid, int cx, int cy)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            set_function(grid, cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
}

void draw_alignments(Grid& grid, int version)
{
    const int* centres = ALIGNMENT_CENTRES[version - 1];
    int count = 0;
    while (count < 3 && centres[count]) ++count;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j) {
            // The three corners that hold a finder get none.
            bool at_finder = (i == 0 && j == 0) || (i == 0 && j == count - 1) || (i == count - 1 && j == 0);
            if (!at_finder) draw_alignment(grid, centres[i], centres[j]);
        }
}

unsigned format_bits(unsigned mask)
{
    unsigned data = (LEVEL_M << 3) | mask;
    unsigned rest = data;
    for (int i = 0; i < 10; ++i) rest = (rest << 1) ^ ((rest >> 9) * FORMAT_GENERATOR);
    return ((data << 10) | rest) ^ FORMAT_XOR;
}

unsigned version_bits(int version)
{
    unsigned rest = unsigned(version);
    for (int i = 0; i < 12; ++i) rest = (rest << 1) ^ ((rest >> 11) * VERSION_GENERATOR);
    return (unsigned(version) << 12) | rest;
}

// Both copies of the 15 format bits (bit 0 is the lowest), and the dark module.
void draw_format(Grid& grid, unsigned mask)
{
    unsigned bits = format_bits(mask);
    auto bit = [bits](int i) { return ((bits >> i) & 1u) != 0; };
    int n = grid.size;
    for (int i = 0; i <= 5; ++i) set_function(grid, 8, i, bit(i));
    set_function(grid, 8, 7, bit(6));
    set_function(grid, 8, 8, bit(7));
    set_function(grid, 7, 8, bit(8));
    for (int i = 9; i <= 14; ++i) set_function(grid, 14 - i, 8, bit(i));
    for (int i = 0; i <= 7; ++i) set_function(grid, n - 1 - i, 8, bit(i));
    for (int i = 8; i <= 14; ++i) set_function(grid, 8, n - 15 + i, bit(i));
    set_function(grid, 8, n - 8, true);
}

// Versions 7 and up carry their number twice, beside the two outer finders.
void draw_version(Grid& grid, int version)
{
    if (version < 7) return;
    unsigned bits = version_bits(version);
    for (int i = 0; i < 18; ++i) {
        bool dark = ((bits >> i) & 1u) != 0;
        int across = grid.size - 11 + i % 3, along = i / 3;
        set_function(grid, across, along, dark);
        set_function(grid, along, across, dark);
    }
}

Grid function_patterns(int version)
{
    Grid grid;
    grid.size = symbol_size(version);
    grid.dark.assign(std::size_t(grid.size) * std::size_t(grid.size), 0);
    grid.fixed = grid.dark;
    for (int i = 0; i < grid.size; ++i) {
        set_function(grid, 6, i, i % 2 == 0);
        set_function(grid, i, 6, i % 2 == 0);
    }
    draw_finder(grid, 3, 3);
    draw_finder(grid, grid.size - 4, 3);
    draw_finder(grid, 3, grid.size - 4);
    draw_alignments(grid, version);
    draw_format(grid, 0); // reserves the format modules; redrawn per mask
    draw_version(grid, version);
    return grid;
}

// Two columns at a time from the right, up then down, skipping the timing
// column; bits past the last codeword (the remainder bits) stay light.
void place_codewords(Grid& grid, const std::vector<unsigned char>& codewords)
{
    std::size_t bit = 0, total = codewords.size() * 8;
    bool upward = true;
    for (int right = grid.size - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;
        for (int step = 0; step < grid.size; ++step) {
            int y = upward ? grid.size - 1 - step : step;
            for (int x = right; x >= right - 1; --x) {
                if (grid.fixed[cell(grid, x, y)]) continue;
                bool dark = bit < total && ((codewords[bit / 8] >> (7 - bit % 8)) & 1u);
                grid.dark[cell(grid, x, y)] = dark ? 1 : 0;
                ++bit;
            }
        }
        upward = !upward;
    }
}

bool mask_flips(unsigned mask, int x, int y)
{
    switch (mask) {
    case 0: return (y + x) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (y + x) % 3 == 0;
    case 4: return (y / 2 + x / 3) % 2 == 0;
    case 5: return (y * x) % 2 + (y * x) % 3 == 0;
    case 6: return ((y * x) % 2 + (y * x) % 3) % 2 == 0;
    default: return ((y + x) % 2 + (y * x) % 3) % 2 == 0;
    }
}

// Applying a mask twice takes it off again.
void apply_mask(Grid& grid, unsigned mask)
{
    for (int y = 0; y < grid.size; ++y)
        for (int x = 0; x < grid.size; ++x)
            if (!grid.fixed[cell(grid, x, y)] && mask_flips(mask, x, y)) grid.dark[cell(grid, x, y)] ^= 1;
}

// --- Penalty of a masked symbol ---

constexpr int PENALTY_RUN = 3;
constexpr int PENALTY_BOX = 3;
constexpr int PENALTY_FINDER_LIKE = 40;
constexpr int PENALTY_BALANCE = 10;

// Runs of 5 or more alike: 3, plus 1 for each module past 5.
int run_penalty(const int* runs, int count)
{
    int penalty = 0;
    for (int i = 0; i < count; ++i)
        if (runs[i] >= 5) penalty += PENALTY_RUN + runs[i] - 5;
    return penalty;
}

// Dark-light-dark-light-dark in 1:1:3:1:1 (at any module width n), with light
// of 4n on one side and at least n on the other; runs[0] and runs[count - 1]
// are light and hold the quiet zone. Each side with 4n counts once.
int finder_like_penalty(const int* runs, int count)
{
    int found = 0;
    for (int k = 1; k + 5 < count; k += 2) {
        int n = runs[k];
        bool core = runs[k + 1] == n && runs[k + 2] == 3 * n && runs[k + 3] == n && runs[k + 4] == n;
        int before = runs[k - 1], after = runs[k + 5];
        if (core && before >= 4 * n && after >= n) ++found;
        if (core && after >= 4 * n && before >= n) ++found;
    }
    return found * PENALTY_FINDER_LIKE;
}

// One row or column, from its first module and the step to the next, as run
// lengths that alternate from light (a dark start gives an empty first run).
int line_penalty(const unsigned char* first, std::size_t step, int size)
{
    int runs[64]; // 57 modules at most, and the quiet zone at each end
    int count = 1;
    runs[0] = 0;
    unsigned char colour = 0;
    for (int i = 0; i < size; ++i) {
        unsigned char module = first[std::size_t(i) * step];
        if (module != colour) {
            runs[count++] = 0;
            colour = module;
        }
        ++runs[count - 1];
    }
    int penalty = run_penalty(runs, count);
    // The quiet zone is light and wider than any pattern.
    runs[0] += size;
    if (colour) runs[count++] = 0;
    runs[count - 1] += size;
    return penalty + finder_like_penalty(runs, count);
}

// Each 2x2 block of one colour, overlapping ones too.
int box_penalty(const Grid& grid)
{
    int penalty = 0;
    for (int y = 0; y + 1 < grid.size; ++y) {
        const unsigned char* top = grid.dark.data() + cell(grid, 0, y);
        const unsigned char* below = top + grid.size;
        for (int x = 0; x + 1 < grid.size; ++x)
            if (top[x] == top[x + 1] && below[x] == top[x] && below[x + 1] == top[x]) penalty += PENALTY_BOX;
    }
    return penalty;
}

// 10 for each 5% step, whole or begun, that the dark share lies beyond 45-55%;
// the bounds themselves cost nothing, as the maintained encoders score it.
// The share is never exactly half (the sides are odd), and lands on a bound
// only at 40% or 60% on sides 25 and 45.
int balance_penalty(const Grid& grid)
{
    long total = long(grid.dark.size());
    long dark = long(std::count(grid.dark.begin(), grid.dark.end(), 1));
    long steps = (std::labs(dark * 20 - total * 10) + total - 1) / total - 1;
    return int(std::max(0L, steps)) * PENALTY_BALANCE;
}

int penalty(const Grid& grid)
{
    int sum = box_penalty(grid) + balance_penalty(grid);
    const unsigned char* modules = grid.dark.data();
    std::size_t row = std::size_t(grid.size);
    for (int i = 0; i < grid.size; ++i)
        sum += line_penalty(modules + std::size_t(i) * row, 1, grid.size) + line_penalty(modules + i, row, grid.size);
    return sum;
}

// Tries each mask with its format bits; the first with the lowest penalty wins.
unsigned best_mask(Grid& grid)
{
    unsigned best = 0;
    int best_penalty = 0;
    for (unsigned mask = 0; mask < 8; ++mask) {
        apply_mask(grid, mask);
        draw_format(grid, mask);
        int p = penalty(grid);
        if (mask == 0 || p < best_penalty) {
            best = mask;
            best_penalty = p;
        }
        apply_mask(grid, mask);
    }
    return best;
}

} // namespace

QrCode qr_encode(std::string_view text)
{
    int version = smallest_version(text.size());
    if (version == 0) return {};
    Grid grid = function_patterns(version);
    place_codewords(grid, codeword_sequence(data_stream(text, version), version));
    unsigned mask = best_mask(grid);
    apply_mask(grid, mask);
    draw_format(grid, mask);
    QrCode code;
    code.size = grid.size;
    code.modules = std::move(grid.dark);
    return code;
}
