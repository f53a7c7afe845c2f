// Setting the message to the room: checked text only reaches the state, and
// from there the face, the page and the session's record.
#include "room_message_commands.h"

#include "clock/web_clock.h"
#include "core/app_state.h"
#include "core/open_boxes.h"
#include "core/platform.h"
#include "core/room_message.h"

#include <string>

const char* set_room_message(std::string_view text)
{
    const CheckedMessage checked = check_room_message(text);
    if (checked.result != MessageCheck::ok) return room_message_refusal(checked.result);
    copy_text(app.room_message, checked.text.c_str());
    platform_repaint();
    publish_face();
    return "";
}

void on_room_message()
{
    std::string typed = app.room_message;
    for (;;) {
        if (!run_dialog(platform_edit_room_message, &typed)) return;
        const char* refused = set_room_message(typed);
        if (!*refused) return;
        show_box(refused, "Bericht aan de zaal", BOX_ICONWARNING);
    }
}
