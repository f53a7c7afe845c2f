// Planted: one half of a circle.
#pragma once
#include "clock/second_half.h"
