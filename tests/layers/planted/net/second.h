// Planted: the other half, back to its neighbour.
#pragma once
#include "first.h"
