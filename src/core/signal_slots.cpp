// The five signals' table.
#include "signal_slots.h"

#include "core/paths.h"
#include "core/resource.h"
#include "core/text_encoding.h"

#include <cstring>

const SignalSlotInfo SIGNAL_SLOTS[SIGNAL_SLOT_COUNT] = {
    {"START", "Start", &AppState::tune_start, IDC_EDIT_START, IDC_CHOOSE_START, IDC_TEST_START},
    {"ALARM1", "Alarm1", &AppState::tune_alarm1, IDC_EDIT_ALARM1, IDC_CHOOSE_ALARM1, IDC_TEST_ALARM1},
    {"ALARM2", "Alarm2", &AppState::tune_alarm2, IDC_EDIT_ALARM2, IDC_CHOOSE_ALARM2, IDC_TEST_ALARM2},
    {"BREAK", "Break", &AppState::tune_break, IDC_EDIT_BREAK, IDC_CHOOSE_BREAK, IDC_TEST_BREAK},
    {"EXTRA", "Extra", &AppState::tune_extra, IDC_EDIT_EXTRA, IDC_CHOOSE_EXTRA, IDC_TEST_EXTRA},
};

void set_slot_file(int slot, std::string_view path)
{
    const std::size_t kept = utf8_cut(path, PATH_SIZE - 1);
    std::memcpy(slot_file(slot), path.data(), kept);
    slot_file(slot)[kept] = '\0';
    trim_path_end(slot_file(slot));
}

void clear_slot_files()
{
    for (int i = 0; i < SIGNAL_SLOT_COUNT; ++i) slot_file(i)[0] = '\0';
}
