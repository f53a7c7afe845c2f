// Planted: a circle within one folder, by bare names.
#pragma once
#include "second.h"
