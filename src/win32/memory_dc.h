// An off-screen drawing surface: a memory DC with a bitmap of its own selected
// into it. Set up and torn down in one place, in the order GDI asks, so no
// paint can leak a DC or delete a bitmap that is still selected.
#pragma once

#include <windows.h>

struct MemoryDc {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    int width = 0, height = 0;

    MemoryDc() = default;
    MemoryDc(HDC like, int w, int h) { make(like, w, h); }
    ~MemoryDc() { release(); }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    MemoryDc(MemoryDc&& other) noexcept { take(other); }
    MemoryDc& operator=(MemoryDc&& other) noexcept
    {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }

    // A surface of w by h pixels compatible with like; the old one is freed first.
    void make(HDC like, int w, int h)
    {
        release();
        dc = CreateCompatibleDC(like);
        bitmap = CreateCompatibleBitmap(like, w, h);
        previous = SelectObject(dc, bitmap);
        width = w;
        height = h;
    }

    // The bitmap deselected before either is deleted.
    void release()
    {
        if (dc) {
            SelectObject(dc, previous);
            DeleteObject(bitmap);
            DeleteDC(dc);
        }
        dc = nullptr;
        bitmap = nullptr;
        previous = nullptr;
        width = height = 0;
    }

private:
    void take(MemoryDc& other)
    {
        dc = other.dc;
        bitmap = other.bitmap;
        previous = other.previous;
        width = other.width;
        height = other.height;
        other.dc = nullptr;
        other.bitmap = nullptr;
        other.previous = nullptr;
        other.width = other.height = 0;
    }
};
