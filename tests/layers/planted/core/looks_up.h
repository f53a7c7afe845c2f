// Planted: the bottom layer looking up.
#pragma once
#include "app/command_dispatch.h"
