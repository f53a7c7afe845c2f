// Planted: the other half of a circle.
#pragma once
#include "clock/first_half.h"
