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
#define IDM_COMPOSE_EVENING 40035
#define IDM_EXPLORE        40039
#define IDM_PAUSE          40041
#define IDM_CONTINUE       40042
#define IDM_SHORTER        40043
#define IDM_LONGER         40044
#define IDM_FORWARD        40051
#define IDM_BEGIN_SESSION  40052
#define IDM_TEST_SOUND     40060
#define IDM_FULL_SCREEN    40070
#define IDM_NEXT_SCREEN    40071
#define IDM_LEAVE_FULL_SCREEN 40072
#define IDM_NETWORK        40073
#define IDM_ROOM_MESSAGE   40074
// Posted once the window stands: a record of a session that ran is offered.
#define IDM_OFFER_RESUME   40080
// Takes back the last Vooruit, Volgende ronde or Afbreken (Ctrl+Z).
#define IDM_UNDO           40081

// Controls of the palette dialog: previews, choose buttons, Test buttons
#define IDC_SWATCH_ROUND_TEXT   1000
#define IDC_SWATCH_ROUND_BACK   1001
#define IDC_SWATCH_PAUSE_TEXT   1002
#define IDC_SWATCH_PAUSE_BACK   1003
#define IDC_CHOOSE_ROUND_TEXT   1007
#define IDC_CHOOSE_ROUND_BACK   1008
#define IDC_CHOOSE_PAUSE_TEXT   1009
#define IDC_CHOOSE_PAUSE_BACK   1010
#define IDC_TEST_ROUND          1051
#define IDC_TEST_PAUSE          1052
#define IDC_TEST_ROUND_SWAPPED  1053
#define IDC_TEST_PAUSE_SWAPPED  1054

// Controls of the signals dialog, one of each per sound slot
#define IDC_CHOOSE_START   1011
#define IDC_CHOOSE_ALARM1  1012
#define IDC_CHOOSE_ALARM2  1013
#define IDC_CHOOSE_BREAK   1014
#define IDC_CHOOSE_EXTRA   1015
#define IDC_TEST_START     1021
#define IDC_TEST_ALARM1    1022
#define IDC_TEST_ALARM2    1023
#define IDC_TEST_BREAK     1024
#define IDC_TEST_EXTRA     1025
#define IDC_EDIT_START     1031
#define IDC_EDIT_ALARM1    1032
#define IDC_EDIT_ALARM2    1033
#define IDC_EDIT_BREAK     1034
#define IDC_EDIT_EXTRA     1035

// Controls of the About dialog
#define IDC_WEBSITE        1030
#define IDC_ABOUT_ICON     1042
#define IDC_WORK_DIR       1043
#define IDC_VERSION_TEXT   1046

// Controls of the network dialog
#define IDC_WEB_ON         1060
#define IDC_WEB_PORT       1061
#define IDC_WEB_ADDRESSES  1062
#define IDC_WEB_REMOTE      1063
#define IDC_WEB_REMOTE_LINK 1064
#define IDC_WEB_NEW_CODE    1065
#define IDC_WEB_QR_PAGE     1066
#define IDC_WEB_QR_REMOTE   1067

// Controls of the evening composer: the quick fill, the start, the list of
// rounds, the selected round's fields and the buttons
#define IDC_FILL_ROUNDS        1070
#define IDC_FILL_PLAY          1071
#define IDC_FILL_ALARM1        1072
#define IDC_FILL_ALARM2        1073
#define IDC_FILL_CHANGE        1074
#define IDC_FILL_COFFEE_AFTER  1075
#define IDC_FILL_COFFEE        1076
#define IDC_FILL_FANFARE       1077
#define IDC_FILL               1078
#define IDC_FILL_PROBLEM       1079
#define IDC_EVENING_START      1080
#define IDC_ROUND_LIST         1081
#define IDC_EVENING_END        1082
#define IDC_ROW_PLAY           1083
#define IDC_ROW_ALARM1         1084
#define IDC_ROW_ALARM2         1085
#define IDC_ROW_CHANGE         1086
#define IDC_ROW_END            1087
#define IDC_ROW_PLAY_LABEL     1088
#define IDC_ROW_ALARM1_LABEL   1089
#define IDC_ROW_ALARM2_LABEL   1090
#define IDC_ROW_CHANGE_LABEL   1091
#define IDC_ROW_END_LABEL      1092
#define IDC_ROW_PROBLEM        1093
#define IDC_ROW_ADD            1094
#define IDC_ROW_REMOVE         1095
#define IDC_ROW_UP             1096
#define IDC_ROW_DOWN           1097
#define IDC_SAVE_AS            1098
// The composer's boards, minutes per board and automatic start
#define IDC_FILL_BOARDS        1150
#define IDC_FILL_BOARD_MINUTES 1151
#define IDC_EVENING_AUTO       1152

// Controls of the message to the room's dialog
#define IDC_ROOM_MESSAGE       1100
#define IDC_ROOM_MESSAGE_CLEAR 1101

// Menus, dialogs, icons
#define IDR_MAIN_MENU      100
#define IDR_SPARE_MENU     101
#define IDI_APP            120
#define IDI_PLAY           121
#define IDD_ABOUT          155
#define IDD_PALETTE        156
#define IDD_SIGNALS        157
#define IDD_NETWORK        158
#define IDD_EVENING        159
#define IDD_ROOM_MESSAGE   160
