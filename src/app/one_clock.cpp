// One clock per working folder. The lock is a named object the system drops
// when the process ends, by a crash too, so no stale file can keep a club's
// clock from starting; its name is a hash of the folder's path, as such names
// are short and may hold no backslash.
#include "one_clock.h"

#include "core/fnv1a.h"
#include "core/open_boxes.h"
#include "core/platform.h"

#include <cstdint>
#include <cstdio>

namespace {

// The path as one spelling: backslashes, ASCII in upper case (the system has
// folded the rest), no separator at the end but the root's.
std::string normalised(const std::string& path)
{
    std::string text = path;
    for (char& c : text) {
        if (c == '/') c = '\\';
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    while (text.size() > 1 && text.back() == '\\' && text[text.size() - 2] != ':') text.pop_back();
    return text;
}

} // namespace

std::string folder_lock_name(const std::string& folder_path)
{
    char name[64];
    std::snprintf(name, sizeof name, "Tafeltempo-werkmap-%016llx",
                  static_cast<unsigned long long>(fnv1a(normalised(folder_path))));
    return name;
}

bool claim_work_folder()
{
    const std::string name = folder_lock_name(platform_work_folder_path());
    if (platform_claim_folder_lock(name.c_str()) != FolderLock::held) return true;
    show_box(ALREADY_RUNNING_TEXT, "Tafeltempo", BOX_OK | BOX_ICONINFORMATION);
    platform_front_folder_clock(name.c_str());
    return false;
}
