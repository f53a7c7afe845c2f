// The open-script warning, through the platform seam so it is the same box everywhere.
#include "script_warning.h"

#include "core/app_state.h"
#include "core/open_boxes.h"
#include "core/platform.h"

void warn_if_script_open(const char* caption)
{
    if (!app.script_file) return;
    show_box("Waarschuwing\nAls u het script wil wijzigen dient u het eerst te sluiten via\n\"KLOK > Afbreken\"",
             caption, BOX_OK);
}

bool session_may_end()
{
    return !app.session_running ||
           show_box("Hierdoor wordt de lopende zitting afgebroken\ndoorgaan?", app.script_path, BOX_YESNO) != ANSWER_NO;
}
