// Script and settings commands. Each refuses while a save is in progress, so a
// save writes only into the script its question named and no two saves meet.
#include "script_commands.h"

#include "core/app_state.h"
#include "core/file_content.h"
#include "core/open_boxes.h"
#include "core/paths.h"
#include "core/platform.h"
#include "script/script_warning.h"
#include "script/settings_save.h"
#include "core/resource.h"
#include "script/interpreter.h"
#include "clock/web_clock.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* help_page = "Help\\tafeltempo.html";

} // namespace

void on_select_script()
{
    if (refused_while_saving()) return;
    if (!session_may_end()) return;
    // A cancelled pick keeps the script there was.
    char picked[PATH_SIZE] = "";
    if (!run_dialog(platform_pick_script, picked)) return;
    trim_path_end(picked);
    copy_text(app.script_path, picked);
    // The session may have ended while the picker was open: ask again.
    if (app.session_running) platform_send_command(IDM_ABORT);
    // Loaded directly: the user chose it, even inside a box about the old script.
    load_script();
}

void on_colors()
{
    if (refused_while_saving()) return;
    warn_if_script_open("Color");
    if (!run_dialog(platform_edit_palette)) return;
    save_colors_if_wanted();
}

void on_tunes()
{
    if (refused_while_saving()) return;
    warn_if_script_open("Tune");
    if (!run_dialog(platform_edit_signals)) return;
    save_tunes_if_wanted();
}

void on_font()
{
    if (refused_while_saving()) return;
    warn_if_script_open("Font");
    if (!run_dialog(platform_choose_font)) return;
    platform_rebuild_clock_font();
    platform_repaint();
    save_font_if_wanted();
}

void on_edit()
{
    if (refused_while_saving()) return;
    warn_if_script_open("Edit");
    platform_start_editor(app.script_path);
}

void on_help()
{
    // A missing page goes to the shell, which says it is missing; a page that
    // is no HTML (a program under its name) is never handed over.
    const std::string page = in_work_dir(help_page);
    if (platform_path_kind(page.c_str()) == PathKind::none || looks_like_html(page.c_str())) {
        platform_show_document(page.c_str());
        return;
    }
    show_box("Help\\tafeltempo.html is geen helppagina en wordt niet geopend.", "Tafeltempo", BOX_ICONWARNING);
}

void on_network()
{
    if (refused_while_saving()) return;
    NetworkChoice choice;
    choice.on = app.web_port != 0;
    choice.port = app.web_port ? app.web_port : WEB_DEFAULT_PORT;
    choice.remote = app.web_remote != 0;
    if (!run_dialog(platform_edit_network, &choice)) return;
    if (choice.on && (choice.port < WEB_PORT_MIN || choice.port > WEB_PORT_MAX)) {
        char text[128];
        std::snprintf(text, sizeof text, "Poort ongeldig: kies een poort van %d tot %d.", WEB_PORT_MIN, WEB_PORT_MAX);
        show_box(text, "Netwerk", BOX_ICONERROR);
        return;
    }
    // Asked again from the dialog, a port is tried again. Control without the
    // page is no setting: WEB OFF is saved, and read back it allows none.
    app.web_wanted = choice.on ? choice.port : 0;
    const bool remote = choice.on && choice.remote;
    set_web_setting(app.web_wanted, remote);
    save_web_if_wanted(app.web_wanted, remote);
}
