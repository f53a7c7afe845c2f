// The five signals' table.
#include "signal_slots.h"

#include "core/resource.h"

const SignalSlotInfo SIGNAL_SLOTS[SIGNAL_SLOT_COUNT] = {
    {"START", "Start", &AppState::tune_start, IDC_EDIT_START, IDC_CHOOSE_START, IDC_TEST_START},
    {"ALARM1", "Alarm1", &AppState::tune_alarm1, IDC_EDIT_ALARM1, IDC_CHOOSE_ALARM1, IDC_TEST_ALARM1},
    {"ALARM2", "Alarm2", &AppState::tune_alarm2, IDC_EDIT_ALARM2, IDC_CHOOSE_ALARM2, IDC_TEST_ALARM2},
    {"BREAK", "Break", &AppState::tune_break, IDC_EDIT_BREAK, IDC_CHOOSE_BREAK, IDC_TEST_BREAK},
    {"EXTRA", "Extra", &AppState::tune_extra, IDC_EDIT_EXTRA, IDC_CHOOSE_EXTRA, IDC_TEST_EXTRA},
};

void clear_slot_files()
{
    for (int i = 0; i < SIGNAL_SLOT_COUNT; ++i) slot_file(i)[0] = '\0';
}
