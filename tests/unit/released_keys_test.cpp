// Which released keys act: only one that went down in the clock's window,
// once, and none that was held when the focus went elsewhere.
#include "app/released_keys.h"
#include "app/command_dispatch.h"
#include "core/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the window hands on: a key down, a key up (with Shift held or not),
// or the focus lost.
struct KeyEvent {
    enum Kind { down, up, up_shift, focus_lost, down_ctrl, up_ctrl } kind;
    int key = 0;
};

struct ReleaseCase {
    const char* what;
    std::vector<KeyEvent> events;
    std::vector<int> commands; // what each key up gives, in order
};

const ReleaseCase release_cases[] = {
    {"a key pressed and let go in the clock acts",
     {{KeyEvent::down, KEY_F2}, {KeyEvent::up, KEY_F2}}, {IDM_NEXT_ROUND}},
    {"a key that went down in a box (the Enter that closed it) does nothing",
     {{KeyEvent::up, KEY_RETURN}}, {0}},
    {"held while the focus went elsewhere: forgotten",
     {{KeyEvent::down, KEY_F2}, {KeyEvent::focus_lost}, {KeyEvent::up, KEY_F2}}, {0}},
    {"pressed again once the focus is back: acts",
     {{KeyEvent::down, KEY_F2}, {KeyEvent::focus_lost}, {KeyEvent::down, KEY_F2}, {KeyEvent::up, KEY_F2}},
     {IDM_NEXT_ROUND}},
    {"one release acts once, a second one without a press not at all",
     {{KeyEvent::down, KEY_F2}, {KeyEvent::up, KEY_F2}, {KeyEvent::up, KEY_F2}}, {IDM_NEXT_ROUND, 0}},
    {"the key's repeats while held give one command",
     {{KeyEvent::down, KEY_F1}, {KeyEvent::down, KEY_F1}, {KeyEvent::down, KEY_F1}, {KeyEvent::up, KEY_F1}},
     {IDM_FORWARD}},
    {"another key's press does not count for this one",
     {{KeyEvent::down, KEY_RETURN}, {KeyEvent::up, KEY_F2}, {KeyEvent::up, KEY_RETURN}}, {0, IDC_START_BUTTON}},
    {"two keys held, let go in the other order",
     {{KeyEvent::down, KEY_F1}, {KeyEvent::down, KEY_F2}, {KeyEvent::up, KEY_F2}, {KeyEvent::up, KEY_F1}},
     {IDM_NEXT_ROUND, IDM_FORWARD}},
    {"with Shift held on release the key's Shift command",
     {{KeyEvent::down, KEY_F3}, {KeyEvent::up_shift, KEY_F3}}, {IDM_ABORT}},
    {"a key without a command gives none",
     {{KeyEvent::down, 'A'}, {KeyEvent::up, 'A'}}, {0}},
    {"codes outside the keys are no key, neither down nor up",
     {{KeyEvent::down, -1}, {KeyEvent::up, -1}, {KeyEvent::down, 256}, {KeyEvent::up, 256}}, {0, 0}},
    // Ctrl+B: Ctrl as it was when B went down, so a quick hand that lets Ctrl
    // go first still gets the dialog.
    {"Ctrl held from B's press to its release",
     {{KeyEvent::down_ctrl, KEY_B}, {KeyEvent::up_ctrl, KEY_B}}, {IDM_ROOM_MESSAGE}},
    {"Ctrl let go before B's release",
     {{KeyEvent::down_ctrl, KEY_B}, {KeyEvent::up, KEY_B}}, {IDM_ROOM_MESSAGE}},
    {"B alone", {{KeyEvent::down, KEY_B}, {KeyEvent::up, KEY_B}}, {0}},
    {"Ctrl from the last press only",
     {{KeyEvent::down_ctrl, KEY_B}, {KeyEvent::up, KEY_B}, {KeyEvent::down, KEY_B}, {KeyEvent::up, KEY_B}},
     {IDM_ROOM_MESSAGE, 0}},
    {"Ctrl with a key that has no Ctrl command: its own",
     {{KeyEvent::down_ctrl, KEY_F2}, {KeyEvent::up, KEY_F2}}, {IDM_NEXT_ROUND}},
    {"the highest code is a key like any other",
     {{KeyEvent::down, 255}, {KeyEvent::up, 255}, {KeyEvent::up, 255}}, {0, 0}},
};

TEST(ReleasedKeys, ActOnlyWhenTheyWentDownInTheClock)
{
    for (const ReleaseCase& c : release_cases) {
        keys_lost_focus(); // nothing held from the case before
        std::vector<int> commands;
        for (const KeyEvent& e : c.events) {
            if (e.kind == KeyEvent::down || e.kind == KeyEvent::down_ctrl)
                key_went_down(e.key, e.kind == KeyEvent::down_ctrl);
            if (e.kind == KeyEvent::focus_lost) keys_lost_focus();
            if (e.kind == KeyEvent::up || e.kind == KeyEvent::up_shift || e.kind == KeyEvent::up_ctrl)
                commands.push_back(
                    command_for_released_key(e.key, e.kind == KeyEvent::up_shift, e.kind == KeyEvent::up_ctrl));
        }
        EXPECT_EQ(commands, c.commands) << c.what;
    }
}

} // namespace
