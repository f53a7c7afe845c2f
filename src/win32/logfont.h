// Between the portable font record of the state and the LOGFONTW that GDI and
// the font chooser take: field by field, so neither depends on the other's layout.
#pragma once

#include "core/app_state.h"

#include <windows.h>

LOGFONTW to_logfontw(const LogFont& font);
LogFont from_logfontw(const LOGFONTW& font);
