// Between the portable font record of the state and the LOGFONTA that GDI and
// the font chooser take: field by field, so neither depends on the other's layout.
#pragma once

#include "core/app_state.h"

#include <windows.h>

LOGFONTA to_logfonta(const LogFont& font);
LogFont from_logfonta(const LOGFONTA& font);
