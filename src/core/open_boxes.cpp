#include "open_boxes.h"

#include "core/platform.h"

namespace {

// Boxes inside boxes count each: a box's own loop may run a command that opens another.
int open_count = 0;

} // namespace

BoxCounted::BoxCounted() { ++open_count; }
BoxCounted::~BoxCounted() { --open_count; }

int show_box(const char* text, const char* caption, unsigned style)
{
    const BoxCounted counted;
    return platform_message_box(text, caption, style);
}

bool box_open() { return open_count > 0; }
