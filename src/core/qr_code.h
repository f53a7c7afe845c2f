// A QR code for a short text (a link), for the network dialog to draw: byte
// mode, error correction level M, the smallest version that holds the text.
#pragma once

#include <string_view>
#include <vector>

struct QrCode {
    int size = 0;                       // modules per side; 0: the text does not fit
    std::vector<unsigned char> modules; // size * size, row by row; 1 is dark
    bool dark(int x, int y) const { return modules[std::size_t(y) * std::size_t(size) + std::size_t(x)] != 0; }
};

// Versions 1 to 10 (up to 213 bytes at level M); longer text gives size 0.
QrCode qr_encode(std::string_view text);
