// Planted for the layer check: the top of the program.
#pragma once
