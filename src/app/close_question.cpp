// The question before the clock closes during a session: a stray Alt+F4 or a
// click on the close box must not stop the room's clock without a word.
#include "app/close_question.h"

#include "core/app_state.h"
#include "core/open_boxes.h"
#include "core/platform.h"

bool may_close_clock()
{
    if (!app.session_running) return true;
    return show_box(CLOSE_QUESTION_TEXT, "Tafeltempo", BOX_YESNO | BOX_ICONQUESTION | BOX_DEFBUTTON2) == ANSWER_YES;
}
