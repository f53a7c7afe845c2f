// The boxes and dialogs that stand over the clock. The program opens each of
// them itself, through the seam, and counts them here: while one has the
// keys, a phone's command is refused as a key is.
#pragma once

#include <utility>

// Counts one box as open for as long as it lives.
struct BoxCounted {
    BoxCounted();
    ~BoxCounted();
    BoxCounted(const BoxCounted&) = delete;
    BoxCounted& operator=(const BoxCounted&) = delete;
};

// A message box, counted while it stands; its answer.
int show_box(const char* text, const char* caption, unsigned style);

// One of the seam's dialogs, counted while it stands; what it returns.
template <typename Dialog, typename... Args>
auto run_dialog(Dialog dialog, Args&&... args)
{
    const BoxCounted counted;
    return dialog(std::forward<Args>(args)...);
}

// True while a box or dialog of the program stands.
bool box_open();
