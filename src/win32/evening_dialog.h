// The evening composer: the rounds of the loaded script in a list, a quick
// fill, the selected round's fields, and when each round begins and ends.
#pragma once

#include "core/evening_row.h"

#include <windows.h>

// Runs the composer, modal and owned by owner, on choice: its rows are
// edited there; on "Opslaan als..." choice->save_as holds the new path.
ComposeResult compose_evening(HWND owner, EveningChoice* choice);
