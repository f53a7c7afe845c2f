// xdotool run through linux_command: it sends to the focused X window, never to
// a stored one, as Wine may give a window another X window after a style change.
#include "real_input.h"

#include "linux_command.h"

namespace {

const char* const DONE = "xdotool-done";

bool xdotool(const std::string& arguments, const std::string& scratch_folder)
{
    const std::string output = linux_output("xdotool " + arguments + " && echo " + DONE, scratch_folder);
    return output.find(DONE) != std::string::npos;
}

} // namespace

bool press_real_key(const std::string& key, const std::string& scratch_folder)
{
    // A moment between down and up, as a finger takes: a box may close in between.
    return xdotool("keydown " + key + " sleep 0.15 keyup " + key, scratch_folder);
}

bool type_real_keys(const std::string& combination, const std::string& scratch_folder)
{
    return xdotool("key " + combination, scratch_folder);
}

bool move_real_pointer(int x, int y, const std::string& scratch_folder)
{
    return xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y), scratch_folder);
}
