// The commands that drive a session: start (with the countdown noise), pause
// and continue, one minute longer or shorter, forward to the next event, abort.
#pragma once

void on_start_button();   // IDC_START_BUTTON: Enter or a click, with the double-press filter
void on_shorter_button(); // IDC_SHORTER_BUTTON
void on_longer_button();  // IDC_LONGER_BUTTON
void on_start_pause();    // IDM_START_PAUSE
void on_begin_session();  // IDM_BEGIN_SESSION
void on_pause();          // IDM_PAUSE
void on_continue();       // IDM_CONTINUE
void on_shorter();        // IDM_SHORTER
void on_longer();         // IDM_LONGER
void on_forward();        // IDM_FORWARD
void on_abort();          // IDM_ABORT
