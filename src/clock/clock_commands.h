// The commands that drive the running clock: the three buttons, pause and
// continue, one minute longer or shorter, forward to the next event.
#pragma once

void on_start_button();   // IDC_START_BUTTON: Enter or a click, with the double-press filter
void on_shorter_button(); // IDC_SHORTER_BUTTON
void on_longer_button();  // IDC_LONGER_BUTTON
void on_pause();          // IDM_PAUSE
void on_continue();       // IDM_CONTINUE
void on_shorter();        // IDM_SHORTER
void on_longer();         // IDM_LONGER
void on_forward();        // IDM_FORWARD
