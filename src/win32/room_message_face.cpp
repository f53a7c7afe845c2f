// The message to the room on the face, in the phase's text colour the face
// has set: fitted to the width like the label, converted to wide text here.
#include "room_message_face.h"

#include "clock/screen.h"
#include "core/app_state.h"
#include "win32/face_font.h"
#include "win32/wide_text.h"

void draw_room_message(HDC dc, int x, int top, UINT align, int font_height, int width)
{
    if (!app.room_message[0] || font_height < 1) return;
    const std::wstring text = to_wide(app.room_message);
    HFONT font = make_face_font(app.display_logfont, font_height);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
    const int height = fitted_label_height(font_height, extent.cx, width);
    HFONT narrower = nullptr;
    if (height != font_height) {
        narrower = make_face_font(app.display_logfont, height);
        SelectObject(dc, narrower);
    }
    const UINT old_align = SetTextAlign(dc, align | TA_TOP | TA_NOUPDATECP);
    TextOutW(dc, x, top, text.c_str(), int(text.size()));
    SetTextAlign(dc, old_align);
    SelectObject(dc, previous);
    if (narrower) DeleteObject(narrower);
    DeleteObject(font);
}
