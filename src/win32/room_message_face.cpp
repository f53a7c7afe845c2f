// The message to the room on the face, in the phase's text colour the face
// has set: fitted to the width as the label is, by the same function.
#include "room_message_face.h"

#include "core/app_state.h"
#include "win32/face_font.h"

void draw_room_message(HDC dc, int x, int top, UINT align, int font_height, int width)
{
    if (!app.room_message[0] || font_height < 1) return;
    HFONT font = make_face_font(app.display_logfont, font_height);
    const UINT old_align = SetTextAlign(dc, align | TA_TOP | TA_NOUPDATECP);
    draw_fitted_line(dc, app.room_message, font, font_height, x, top, width);
    SetTextAlign(dc, old_align);
    DeleteObject(font);
}
