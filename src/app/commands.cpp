// One switch over the command identifiers that the portable heart handles.
#include "commands.h"

#include "clock/sound.h"
#include "resources/resource.h"

int dispatch_command(int id)
{
    switch (id) {
    case IDM_TEST_SOUND: on_test_sound(); return 1;
    default: return 0;
    }
}
