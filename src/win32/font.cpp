// Font selection: the chooser starts from the clock's template and the size
// the user picked last, the clock is rebuilt at once, and the choice may be
// saved as a FONT line.
#include "font.h"

#include "core/app_state.h"
#include "win32/logfont.h"

#include <commdlg.h>

int choose_display_font(HWND owner)
{
    // The template holds the clock's pixel height; the chooser gets the size picked last.
    app.display_logfont.lfHeight = app.chooser_font_height;
    LOGFONTW lf = to_logfontw(app.display_logfont);

    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &lf;
    // The chooser offers only the sizes a FONT line accepts.
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_SCRIPTSONLY | CF_LIMITSIZE;
    cf.nSizeMin = FONT_MIN_POINTS;
    cf.nSizeMax = FONT_MAX_POINTS;
    if (!ChooseFontW(&cf)) return 0;

    app.display_logfont = from_logfontw(lf);
    // Kept within what a FONT line accepts, should a chooser not honour the limits.
    const int lowest = FONT_MIN_POINTS * 10, highest = FONT_MAX_POINTS * 10;
    app.font_size_tenths = cf.iPointSize < lowest ? lowest : cf.iPointSize > highest ? highest : cf.iPointSize;
    app.chooser_font_height = lf.lfHeight;
    return 1;
}
