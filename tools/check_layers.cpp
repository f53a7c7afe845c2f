// The folders of src/ are layers that only look down: a file includes from
// its own folder and from the folders below it, never from above or from a
// sibling, and no two files include each other round a circle, in one folder
// or across. The native build runs this over src/ and fails on what it prints.
//   check_layers <src folder>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each folder's layer; a folder may include from those of a lower number.
// clock and net stand side by side: neither includes the other.
const std::map<std::string, int> LAYERS = {
    {"core", 0}, {"clock", 1}, {"net", 1}, {"script", 2}, {"app", 3}, {"win32", 4},
};

// "clock/sound.cpp" and "clock/sound.h" are one unit: "clock/sound".
std::string unit_of(const std::string& path) { return path.substr(0, path.rfind('.')); }

bool may_include(const std::string& from, const std::string& to)
{
    if (from == to) return true;
    const auto f = LAYERS.find(from), t = LAYERS.find(to);
    return f != LAYERS.end() && t != LAYERS.end() && t->second < f->second;
}

// The file an include names, as the compiler finds it: beside the including
// file first ("sound.h" in clock/ is clock/sound.h), then from the top of
// src/ ("core/paths.h"). Empty if neither holds it: generated, or another tree's.
std::string resolve(const fs::path& root, const std::string& from, const std::string& name)
{
    for (const fs::path& candidate : {fs::path(from).parent_path() / name, fs::path(name)}) {
        const fs::path found = candidate.lexically_normal();
        if (found.empty() || *found.begin() == "..") continue;
        if (fs::is_regular_file(root / found)) return found.generic_string();
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: check_layers <src folder>\n";
        return 2;
    }
    const fs::path root = argv[1];
    const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::map<std::string, std::set<std::string>> uses; // unit -> units it includes
    int faults = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        const std::string folder = relative.substr(0, relative.find('/'));
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include_line)) continue;
            const std::string to = resolve(root, relative, m[1]);
            if (to.empty()) continue;
            const std::string to_folder = to.substr(0, to.find('/'));
            if (!may_include(folder, to_folder)) {
                std::cout << relative << ":" << number << ": " << relative << " includes " << to
                          << ", a layer above or beside " << folder << "\n";
                ++faults;
            }
            if (unit_of(to) != unit_of(relative)) uses[unit_of(relative)].insert(unit_of(to));
        }
    }
    // A circle between units, found by a depth-first walk.
    std::map<std::string, int> state; // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> walk = [&](const std::string& unit) {
        state[unit] = 1;
        path.push_back(unit);
        for (const std::string& next : uses[unit]) {
            if (state[next] == 1) {
                std::string circle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) circle += *it + " -> ";
                std::cout << "circle: " << circle << next << "\n";
                ++faults;
            } else if (state[next] == 0) {
                walk(next);
            }
        }
        path.pop_back();
        state[unit] = 2;
    };
    for (const auto& [unit, _] : uses)
        if (state[unit] == 0) walk(unit);
    return faults ? 1 : 0;
}
