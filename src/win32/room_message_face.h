// The message to the room drawn on the face, as wide text: it is UTF-8 inside.
#pragma once

#include <windows.h>

// Draws the message at top in the face's typeface at font_height, or smaller
// where it is wider than the face allows in width; centred on x with
// TA_CENTER, from x with TA_LEFT. Nothing when there is no message.
void draw_room_message(HDC dc, int x, int top, UINT align, int font_height, int width);
