// Starting and ending a session: the clock's countdown and the script's
// rounds together, so neither the clock nor the script has to reach the other.
#pragma once

void on_start_pause();   // IDM_START_PAUSE
void on_begin_session(); // IDM_BEGIN_SESSION
void on_abort();         // IDM_ABORT
