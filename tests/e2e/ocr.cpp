// A black-on-white bitmap of the area, and Tesseract run on it in its
// one-line mode.
#include "ocr.h"

#include "linux_command.h"

#include <fstream>
#include <vector>

namespace {

constexpr DWORD OCR_TIMEOUT_MS = 30000;
const char* const TESSERACT = "/usr/bin/tesseract";

bool write_bitmap(const std::string& path, const ClientImage& image, const RECT& area, COLORREF ink)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return false;
    const int row_bytes = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height; // bottom row first: Tesseract's reader takes no other order
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + DWORD(row_bytes) * DWORD(height);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    std::vector<char> row(row_bytes, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const char level = image.at(area.left + x, area.top + y) == ink ? 0 : char(255);
            row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = level;
        }
        out.write(row.data(), row_bytes);
    }
    return bool(out);
}

} // namespace

std::string read_line(const ClientImage& image, const RECT& area, COLORREF ink, const char* allowed,
                      const std::string& scratch_folder)
{
    // A name of its own each time: Tesseract reads the picture from a file.
    static int reading = 0;
    const std::string picture = scratch_folder + "\\ocr" + std::to_string(++reading) + ".bmp";
    if (!write_bitmap(picture, image, area, ink)) return "";
    std::string line = linux_output(std::string(TESSERACT) + " '" + unix_path(picture) +
                                        "' stdout --psm 7 -c tessedit_char_whitelist='" + allowed + "' 2>/dev/null",
                                    scratch_folder, OCR_TIMEOUT_MS);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ' || line.back() == '\f'))
        line.pop_back();
    return line;
}

bool digits_read_as(const std::string& seen, const std::string& expected)
{
    if (seen.size() != expected.size()) return false;
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i] != expected[i] && !(seen[i] == '1' && expected[i] == '7')) return false;
    return true;
}

std::string digits_in_top(const ClientImage& image, int percent, COLORREF ink, const std::string& scratch_folder)
{
    return read_line(image, {0, 0, image.width, image.height * percent / 100}, ink, DIGIT_CHARACTERS, scratch_folder);
}

std::string words(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}
