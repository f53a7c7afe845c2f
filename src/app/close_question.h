// Closing the clock (Exit, the close box, Alt+F4) while an evening runs asks
// first; idle, it closes as it always did. The end of the Windows session keeps
// its own rule (windows_may_end).
#pragma once

constexpr const char* CLOSE_QUESTION_TEXT = "Er loopt een zitting. Klok toch sluiten?";

// True when the window may close now: no session runs, or Ja to the question
// (Nee is its default button). The session's record stays either way.
bool may_close_clock();
