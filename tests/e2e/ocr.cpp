// A black-on-white bitmap of the area, and Tesseract run on it in its
// one-line mode.
#include "ocr.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr DWORD OCR_TIMEOUT_MS = 30000;
const char* const SHELL = "Z:\\bin\\sh";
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

// Tesseract is a Linux program and reads Linux paths: Wine's own export
// translates a Windows path.
std::string unix_path(const std::string& windows_path)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    static const auto to_unix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    wchar_t wide[MAX_PATH];
    if (!to_unix || !MultiByteToWideChar(CP_ACP, 0, windows_path.c_str(), -1, wide, MAX_PATH)) return "";
    char* path = to_unix(wide);
    if (!path) return "";
    std::string result = path;
    HeapFree(GetProcessHeap(), 0, path);
    return result;
}

} // namespace

std::string read_line(const ClientImage& image, const RECT& area, COLORREF ink, const char* allowed,
                      const std::string& scratch_folder)
{
    // A name of its own each time: Wine starts a Linux program without waiting
    // for it, so the answer is known only once its file is there.
    static int reading = 0;
    const std::string base = "ocr" + std::to_string(++reading);
    const std::string picture = scratch_folder + "\\" + base + ".bmp";
    const std::string text_file = scratch_folder + "\\" + base + ".txt";
    if (!write_bitmap(picture, image, area, ink)) return "";
    // Tesseract opens its answer early and writes it at the end; written under
    // another name and renamed, the answer is whole once it is there.
    const std::string unix_base = unix_path(scratch_folder) + "/" + base;
    std::string command = std::string(SHELL) + " -c \"" + TESSERACT + " '" + unix_base + ".bmp' '" + unix_base +
                          ".part' --psm 7 -c tessedit_char_whitelist='" + allowed + "' 2>/dev/null; mv '" + unix_base +
                          ".part.txt' '" + unix_base + ".txt'\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
        return "";
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!wait_until([&] { return GetFileAttributesA(text_file.c_str()) != INVALID_FILE_ATTRIBUTES; }, OCR_TIMEOUT_MS))
        return "";
    std::ifstream in(text_file);
    std::stringstream text;
    text << in.rdbuf();
    std::string line = text.str();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ' || line.back() == '\f'))
        line.pop_back();
    return line;
}
