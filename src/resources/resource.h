// Every command, control, dialog, menu and icon identifier of Tafeltempo.
// Included by the resource script and by C++ alike, so the menu, the key map,
// WM_COMMAND and the portable dispatcher can never disagree on a number.
#pragma once

// The three owner-drawn buttons; their identifiers are also commands.
#define IDC_START_BUTTON   253
#define IDC_SHORTER_BUTTON 254
#define IDC_LONGER_BUTTON  255

// Commands
#define IDM_START_PAUSE    39998
#define IDM_RELOAD         39999
#define IDM_NEXT_ROUND     40000
#define IDM_SELECT_SCRIPT  40001
#define IDM_ABORT          40003
#define IDM_EXIT           40018
#define IDM_INFO           40020
#define IDM_HELP           40022
#define IDM_COLORS         40031
#define IDM_TUNES          40032
#define IDM_FONT           40033
#define IDM_EDIT           40034
#define IDM_EXPLORE        40039
#define IDM_PAUSE          40041
#define IDM_CONTINUE       40042
#define IDM_SHORTER        40043
#define IDM_LONGER         40044
#define IDM_FORWARD        40051
#define IDM_BEGIN_SESSION  40052
#define IDM_TEST_SOUND     40060

// Controls of the About dialog
#define IDC_WEBSITE        1030
#define IDC_ABOUT_ICON     1042
#define IDC_WORK_DIR       1043
#define IDC_VERSION_TEXT   1046

// Menus, dialogs, icons
#define IDR_MAIN_MENU      100
#define IDR_SPARE_MENU     101
#define IDI_APP            120
#define IDI_PLAY           121
#define IDD_ABOUT          155
#define IDD_PALETTE        156
#define IDD_SIGNALS        157
