// Dialogs planted with one layout fault each, for the DialogFit scenarios:
// the check must name every fault, and nothing in the dialog without one.
#pragma once

#define PLANTED_FITS 9001
#define PLANTED_PAST_RIGHT_EDGE 9002
#define PLANTED_PAST_BOTTOM 9003
#define PLANTED_ON_GROUP_BOTTOM 9004
#define PLANTED_ACROSS_GROUP_SIDE 9005
#define PLANTED_GROUPS_SHARE_EDGE 9006
#define PLANTED_UNDER_CAPTION 9007
#define PLANTED_OUT_OF_LINE 9008
#define PLANTED_NEAR_GROUP_SIDE 9009
