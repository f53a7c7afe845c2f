// The commands that change, replace or show the script or its settings: choose
// another script, the settings dialogs with their save, Notepad, and the
// help page. They decide here; the dialogs themselves run behind the seam.
#pragma once

void on_select_script(); // IDM_SELECT_SCRIPT
void on_colors();        // IDM_COLORS
void on_tunes();         // IDM_TUNES
void on_font();          // IDM_FONT
void on_edit();          // IDM_EDIT
void on_help();          // IDM_HELP
void on_network();       // IDM_NETWORK: the dialog, then the save question
