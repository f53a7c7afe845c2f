// The test prefix's screen resolution, as the clock reads it at its start:
// the LogPixels value of the desktop, 96 to 192 here.
#pragma once

#include <windows.h>

inline bool set_log_pixels(DWORD dpi)
{
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const bool set =
        RegSetValueExA(key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) == ERROR_SUCCESS;
    RegCloseKey(key);
    return set;
}
