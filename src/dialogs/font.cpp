// Font selection: the chooser starts from the clock's template and the size
// the user picked last, the clock is rebuilt at once, and the choice may be
// saved as a FONT line.
#include "font.h"

#include "app/app_state.h"
#include "app/platform.h"
#include "dialogs/script_warning.h"
#include "dialogs/settings_save.h"

#include <commdlg.h>

#include <cstring>

int choose_display_font(HWND owner)
{
    // The template holds the clock's pixel height; the chooser gets the size picked last.
    app.display_logfont.lfHeight = app.chooser_font_height;
    LOGFONTA lf;
    static_assert(sizeof lf == sizeof app.display_logfont, "the portable logfont mirrors LOGFONTA");
    std::memcpy(&lf, &app.display_logfont, sizeof lf);

    CHOOSEFONTA cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_SCRIPTSONLY;
    if (!ChooseFontA(&cf)) return 0;

    std::memcpy(static_cast<void*>(&app.display_logfont), &lf, sizeof lf);
    app.font_size_tenths = cf.iPointSize;
    app.chooser_font_height = lf.lfHeight;
    return 1;
}

void on_font(HWND window)
{
    warn_if_script_open("Font");
    if (!choose_display_font(window)) return;
    platform_rebuild_clock_font();
    InvalidateRect(window, nullptr, TRUE);
    save_font_if_wanted();
}
