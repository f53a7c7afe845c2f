// The evening composer dialog. It edits a copy of the rows; what OK or
// "Opslaan als..." gives back is saved by the command, Annuleren gives nothing.
// What its buttons and fields do, which texts they show and which checks run
// in what order is decided in evening_fields; the dialog copies texts in and out.
// The list holds no text of its own (LVS_OWNERDATA): it asks for the lines it
// draws, so an evening of 100,000 rounds opens and edits at once.
#include "evening_dialog.h"

#include "app/evening_fields.h"
#include "core/app_state.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/resource.h"
#include "script/evening.h"
#include "script/evening_commands.h"
#include "win32/dialog_icon.h"
#include "win32/wide_text.h"
#include "win32/window_text.h"
#include "win32/window_state.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The selected round's fields and their labels, in the order of RowField.
const int field_ids[FIELD_COUNT] = {IDC_ROW_PLAY, IDC_ROW_ALARM1, IDC_ROW_ALARM2, IDC_ROW_CHANGE, IDC_ROW_END};
const int label_ids[FIELD_COUNT] = {IDC_ROW_PLAY_LABEL, IDC_ROW_ALARM1_LABEL, IDC_ROW_ALARM2_LABEL,
                                    IDC_ROW_CHANGE_LABEL, IDC_ROW_END_LABEL};

// The list's columns; widths in dialog units, so they grow with the font and the DPI.
struct Column {
    const char* title;
    int width;
    int format;
};
const Column columns[] = {
    {"Ronde", 30, LVCFMT_LEFT},    {"Speeltijd", 40, LVCFMT_RIGHT},  {"Alarm 1", 34, LVCFMT_RIGHT},
    {"Alarm 2", 34, LVCFMT_RIGHT}, {"Wisseltijd", 44, LVCFMT_RIGHT}, {"Eindsignaal", 78, LVCFMT_LEFT},
    {"Begin", 32, LVCFMT_RIGHT},   {"Einde", 32, LVCFMT_RIGHT},
};
static_assert(sizeof columns / sizeof columns[0] == COLUMN_COUNT, "a title and width for each column");

// The quick fill's fields: Enter in any of them runs Vullen, not OK.
const int quick_fill_ids[] = {IDC_FILL_ROUNDS, IDC_FILL_BOARDS, IDC_FILL_BOARD_MINUTES, IDC_FILL_PLAY,
                              IDC_FILL_ALARM1, IDC_FILL_ALARM2, IDC_FILL_CHANGE, IDC_FILL_COFFEE_AFTER,
                              IDC_FILL_COFFEE, IDC_FILL_FANFARE, IDC_FILL};

// Posted to look at the list's selection again once the list is done with it.
constexpr UINT WM_CHECK_SELECTION = WM_APP + 1;

constexpr COLORREF PROBLEM_COLOUR = RGB(200, 0, 0);

// What the dialog holds while it is open.
struct Composer {
    HWND dialog = nullptr;
    HWND list = nullptr;
    EveningChoice* choice = nullptr;
    EveningFields fields;
    int problem_field = -1; // the field marked in the selected round
    bool filling = false; // the dialog writes the fields itself: no edit
    bool listing = false; // the dialog selects a row itself: no click
};
Composer composer;

std::string text_of(int id)
{
    return dialog_item_text(composer.dialog, id);
}

// Only a text that differs is set: every edit sets the labels and lines
// again, and each set text is drawn again.
void set_text(int id, const std::string& text)
{
    if (text_of(id) != text) set_dialog_item_text(composer.dialog, id, text.c_str());
}

bool row_exists(int row) { return evening_row_exists(composer.fields, row); }

std::string cell_text(int row, int column) { return evening_cell_text(composer.fields, row, column); }

// A cell for the list, which asks for it as it draws a line (or as another
// program reads it): copied into the list's own buffer, cut to its size.
void on_get_cell(NMHDR* header)
{
    if (header->code == LVN_GETDISPINFOW) {
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
        if (!(item.mask & LVIF_TEXT) || !row_exists(item.iItem) || !item.pszText || item.cchTextMax <= 0) return;
        copy_wide(cell_text(item.iItem, item.iSubItem), item.pszText, item.cchTextMax);
        return;
    }
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(header)->item;
    if (!(item.mask & LVIF_TEXT) || !row_exists(item.iItem) || !item.pszText || item.cchTextMax <= 0) return;
    // Asked in the code page (another program reading the list): the UTF-8 text converted to it.
    const std::wstring wide = to_wide(cell_text(item.iItem, item.iSubItem));
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), item.pszText,
                                      item.cchTextMax - 1, nullptr, nullptr);
    item.pszText[n > 0 ? n : 0] = '\0';
}

// Typing in the list finds the next line whose number begins so, as a list
// that held its texts would; -1 for none.
int on_find_line(const NMHDR* header)
{
    std::string wanted;
    int start = 0;
    UINT flags = 0;
    if (header->code == LVN_ODFINDITEMW) {
        const auto* find = reinterpret_cast<const NMLVFINDITEMW*>(header);
        flags = find->lvfi.flags;
        start = find->iStart;
        if (!(flags & (LVFI_STRING | LVFI_PARTIAL)) || !find->lvfi.psz) return -1;
        wanted = from_wide(std::wstring_view(find->lvfi.psz, wcsnlen(find->lvfi.psz, 63)));
    } else {
        const auto* find = reinterpret_cast<const NMLVFINDITEMA*>(header);
        flags = find->lvfi.flags;
        start = find->iStart;
        if (!(flags & (LVFI_STRING | LVFI_PARTIAL)) || !find->lvfi.psz) return -1;
        wanted.assign(find->lvfi.psz, strnlen(find->lvfi.psz, 63));
    }
    return find_evening_row(composer.fields, wanted, start, flags & LVFI_PARTIAL, flags & LVFI_WRAP);
}

// The list as the rows are now: as many lines, and the lines it shows from
// row from on drawn anew (an edit of a round moves the times of every later
// one). The texts are made only for the lines the list draws.
void show_rows(int from = 0)
{
    composer.listing = true;
    const int wanted = static_cast<int>(composer.fields.rows.size());
    if (SendMessageA(composer.list, LVM_GETITEMCOUNT, 0, 0) != wanted) {
        SendMessageA(composer.list, LVM_SETITEMCOUNT, static_cast<WPARAM>(wanted), LVSICF_NOSCROLL);
        from = 0;
    }
    RECT lines{};
    GetClientRect(composer.list, &lines);
    RECT first{};
    first.left = LVIR_BOUNDS;
    if (from > 0 && SendMessageA(composer.list, LVM_GETITEMRECT, static_cast<WPARAM>(from),
                                 reinterpret_cast<LPARAM>(&first)))
        lines.top = std::max(lines.top, first.top);
    if (lines.top < lines.bottom) InvalidateRect(composer.list, &lines, FALSE);
    composer.listing = false;
}

void show_end_line() { set_text(IDC_EVENING_END, evening_end_text(composer.fields)); }

// The selected round's problem beside its fields, its field's label marked.
void show_problem()
{
    const RowProblem problem = shown_evening_problem(composer.fields);
    composer.problem_field = problem.field;
    for (int field = 0; field < FIELD_COUNT; ++field) set_text(label_ids[field], evening_field_label(field, problem));
    set_text(IDC_ROW_PROBLEM, problem.message);
}

// The selected round's times in its fields; the fields and the row buttons
// enabled only with a round selected.
void show_fields()
{
    composer.filling = true;
    const bool enabled = evening_fields_enabled(composer.fields);
    for (int field = 0; field < FIELD_COUNT; ++field) {
        set_text(field_ids[field], evening_field_text(composer.fields, field));
        EnableWindow(GetDlgItem(composer.dialog, field_ids[field]), enabled);
    }
    for (int id : {IDC_ROW_REMOVE, IDC_ROW_UP, IDC_ROW_DOWN}) EnableWindow(GetDlgItem(composer.dialog, id), enabled);
    composer.filling = false;
}

// Shows everything anew for the model's selection, selecting its line as
// the dialog's own choice.
void show_selection()
{
    const int selected = composer.fields.selected;
    show_fields();
    show_rows();
    composer.listing = true;
    // The line that has the selection or the focus now loses it; not "every
    // line" (-1), which a list may take one by one through 100,000 lines.
    for (const int which : {LVNI_SELECTED, LVNI_FOCUSED}) {
        const int line = static_cast<int>(
            SendMessageA(composer.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), static_cast<LPARAM>(which)));
        if (line < 0 || line == selected) continue;
        LVITEMA none{};
        none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(composer.list, LVM_SETITEMSTATE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&none));
    }
    if (selected >= 0) {
        LVITEMA item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(composer.list, LVM_SETITEMSTATE, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&item));
        SendMessageA(composer.list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(selected), FALSE);
    }
    composer.listing = false;
    show_problem();
    show_end_line();
}

// Selects row (-1: none) as the dialog's own choice, and shows everything anew.
void select_row(int row)
{
    select_evening_row(composer.fields, row);
    show_selection();
}

// A button or a key of the list changed the rows.
void edit_rows(RowEdit edit)
{
    edit_evening_rows(composer.fields, edit);
    show_selection();
}

// A click or an arrow key in the list chose another row.
void on_list_selection()
{
    if (composer.listing) return;
    const int now = static_cast<int>(SendMessageA(composer.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                  LVNI_SELECTED));
    if (now == composer.fields.selected) return;
    select_evening_row(composer.fields, now);
    show_fields();
    show_rows();
    show_problem();
}

// A row gained or lost the selection. Moving it, the list first takes it from
// one row, then gives it to the other: the loss is looked at once both are done,
// so that the fields do not blink empty in between.
void on_list_changed(LPARAM lparam)
{
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(lparam);
    if (composer.listing || !(change->uChanged & LVIF_STATE)) return;
    if (change->uNewState & LVIS_SELECTED)
        on_list_selection();
    else if (change->uOldState & LVIS_SELECTED)
        PostMessageA(composer.dialog, WM_CHECK_SELECTION, 0, 0);
}

// A field of the selected round was typed in (or its end signal picked).
void on_field_edit(int field, const std::string& text)
{
    if (composer.filling || !type_evening_field(composer.fields, field, text)) return;
    show_rows(composer.fields.selected);
    show_problem();
    show_end_line();
}

void on_end_signal_picked()
{
    HWND combo = GetDlgItem(composer.dialog, IDC_ROW_END);
    const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return;
    char text[PATH_SIZE] = "";
    if (SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) >= PATH_SIZE) return;
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    on_field_edit(FIELD_END, text);
}

void on_start_edit()
{
    if (composer.filling) return;
    type_start_time(composer.fields, text_of(IDC_EVENING_START));
    show_rows();
    show_end_line();
}

// "Vullen": every row anew from the quick fill; a field that cannot be read
// is said above the list and changes nothing.
void on_fill()
{
    QuickFillText text;
    text.rounds = text_of(IDC_FILL_ROUNDS);
    text.play = text_of(IDC_FILL_PLAY);
    text.alarm1 = text_of(IDC_FILL_ALARM1);
    text.alarm2 = text_of(IDC_FILL_ALARM2);
    text.change = text_of(IDC_FILL_CHANGE);
    text.coffee_after = text_of(IDC_FILL_COFFEE_AFTER);
    text.coffee = text_of(IDC_FILL_COFFEE);
    text.fanfare = IsDlgButtonChecked(composer.dialog, IDC_FILL_FANFARE) == BST_CHECKED;
    std::string message;
    if (!fill_evening(composer.fields, text, message)) {
        set_text(IDC_FILL_PROBLEM, message);
        MessageBeep(MB_ICONWARNING);
        return;
    }
    set_text(IDC_FILL_PROBLEM, "");
    show_selection();
}

// "Spellen per ronde" or "Minuten per spel" typed: Speeltijd and Alarm 1 follow.
void on_boards_edit()
{
    if (composer.filling) return;
    QuickFillText text;
    text.play = text_of(IDC_FILL_PLAY);
    text.alarm1 = text_of(IDC_FILL_ALARM1);
    std::string message;
    if (follow_boards({text_of(IDC_FILL_BOARDS), text_of(IDC_FILL_BOARD_MINUTES)}, text, message)) {
        composer.filling = true;
        set_text(IDC_FILL_PLAY, text.play);
        set_text(IDC_FILL_ALARM1, text.alarm1);
        composer.filling = false;
    }
    set_text(IDC_FILL_PROBLEM, message);
}

// Enter presses the default button, OK; in the quick fill it means Vullen.
bool focus_in_quick_fill()
{
    HWND focus = GetFocus();
    if (!focus || GetParent(focus) != composer.dialog) return false;
    const int id = GetDlgCtrlID(focus);
    return std::find(std::begin(quick_fill_ids), std::end(quick_fill_ids), id) != std::end(quick_fill_ids);
}

// The keys of the list: Delete removes the row, Alt+Up and Alt+Down move it.
LRESULT CALLBACK list_keys(HWND list, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR)
{
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && GetKeyState(VK_MENU) < 0 &&
        (wparam == VK_UP || wparam == VK_DOWN)) {
        edit_rows(wparam == VK_UP ? RowEdit::up : RowEdit::down);
        // Passed on all the same: the window must see a key after Alt, or
        // letting Alt go would open the system menu.
        return message == WM_SYSKEYDOWN ? DefSubclassProc(list, message, wparam, lparam) : 0;
    }
    if (message == WM_KEYDOWN && wparam == VK_DELETE) {
        edit_rows(RowEdit::remove);
        return 0;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(list, list_keys, 0);
    return DefSubclassProc(list, message, wparam, lparam);
}

// "Opslaan als...": the new script's name, relative to the working folder
// when inside it, as the open picker gives it.
bool pick_new_script(std::string& path)
{
    // Wide, so a name in any language can be given.
    wchar_t file[MAX_PATH] = L"";
    const std::wstring folder = to_wide(app.work_dir);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = composer.dialog;
    ofn.lpstrFilter = L"Tafeltempo-script (*.clk)\0*.clk\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrTitle = L"Opslaan als";
    ofn.lpstrDefExt = L"clk";
    // Browsing must not move the current directory under a running session.
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    const BOOL picked = GetSaveFileNameW(&ofn);
    // Relative sound, script and help paths resolve against the working folder.
    SetCurrentDirectoryW(folder.c_str());
    if (!picked) return false;
    path = from_wide(file);
    // A name longer than the clock holds is refused by the save with its own message.
    if (path.size() >= std::size_t(PATH_SIZE)) return true;
    char buffer[PATH_SIZE] = "";
    copy_text(buffer, path.c_str());
    make_relative_to_work_dir(buffer);
    path = buffer;
    return true;
}

// OK and "Opslaan als...": only an evening without problems leaves the
// dialog; otherwise the bad round is selected and its problem shown.
void on_finish(int result)
{
    const FinishCheck check = check_evening_finish(composer.fields);
    if (!check.may_close) {
        MessageBeep(MB_ICONWARNING);
        if (check.select >= 0)
            select_row(check.select);
        else
            show_problem();
        if (check.focus_field >= 0) SetFocus(GetDlgItem(composer.dialog, field_ids[check.focus_field]));
        return;
    }
    if (result == IDC_SAVE_AS && !pick_new_script(composer.choice->save_as)) return;
    give_back_evening(composer.fields, *composer.choice);
    EndDialog(composer.dialog, result);
}

void on_command(int id, int code)
{
    for (int field = 0; field < FIELD_COUNT; ++field)
        if (id == field_ids[field]) {
            if (field == FIELD_END && code == CBN_SELCHANGE) on_end_signal_picked();
            if ((field == FIELD_END && code == CBN_EDITCHANGE) || (field != FIELD_END && code == EN_CHANGE))
                on_field_edit(field, text_of(id));
            return;
        }
    switch (id) {
    case IDOK:
        if (focus_in_quick_fill())
            on_fill();
        else
            on_finish(IDOK);
        break;
    case IDC_SAVE_AS: on_finish(IDC_SAVE_AS); break;
    case IDCANCEL: EndDialog(composer.dialog, IDCANCEL); break;
    case IDC_FILL: on_fill(); break;
    case IDC_ROW_ADD: edit_rows(RowEdit::add); break;
    case IDC_ROW_REMOVE: edit_rows(RowEdit::remove); break;
    case IDC_ROW_UP: edit_rows(RowEdit::up); break;
    case IDC_ROW_DOWN: edit_rows(RowEdit::down); break;
    case IDC_EVENING_START:
        if (code == EN_CHANGE) on_start_edit();
        break;
    case IDC_FILL_BOARDS:
    case IDC_FILL_BOARD_MINUTES:
        if (code == EN_CHANGE) on_boards_edit();
        break;
    case IDC_EVENING_AUTO:
        set_automatic_start(composer.fields, IsDlgButtonChecked(composer.dialog, IDC_EVENING_AUTO) == BST_CHECKED);
        break;
    default: break;
    }
}

int dialog_units(int width)
{
    RECT r = {0, 0, width, 0};
    MapDialogRect(composer.dialog, &r);
    return r.right;
}

void add_columns()
{
    SendMessageA(composer.list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        LVCOLUMNA c{};
        c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        // The first column of a report list is always left aligned.
        c.fmt = column == 0 ? LVCFMT_LEFT : columns[column].format;
        c.cx = dialog_units(columns[column].width);
        c.pszText = const_cast<char*>(columns[column].title);
        c.iSubItem = column;
        SendMessageA(composer.list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c));
    }
}

// The quick fill offers the usual club evening, with the coffee break the
// rows have.
void offer_quick_fill()
{
    const QuickFillText text = offered_quick_fill(composer.fields.rows);
    const BoardsText boards = offered_boards(text);
    composer.filling = true;
    set_text(IDC_FILL_BOARDS, boards.boards);
    set_text(IDC_FILL_BOARD_MINUTES, boards.board_minutes);
    composer.filling = false;
    set_text(IDC_FILL_ROUNDS, text.rounds);
    set_text(IDC_FILL_PLAY, text.play);
    set_text(IDC_FILL_ALARM1, text.alarm1);
    set_text(IDC_FILL_ALARM2, text.alarm2);
    set_text(IDC_FILL_CHANGE, text.change);
    set_text(IDC_FILL_COFFEE_AFTER, text.coffee_after);
    set_text(IDC_FILL_COFFEE, text.coffee);
    CheckDlgButton(composer.dialog, IDC_FILL_FANFARE, text.fanfare ? BST_CHECKED : BST_UNCHECKED);
}

void on_init(HWND dialog, EveningChoice* choice)
{
    composer = Composer{};
    composer.dialog = dialog;
    composer.list = GetDlgItem(dialog, IDC_ROUND_LIST);
    composer.choice = choice;
    open_evening_fields(composer.fields, *choice);
    set_dialog_icon(dialog);
    set_window_text(dialog, evening_caption(choice->script).c_str());
    add_columns();
    SetWindowSubclass(composer.list, list_keys, 0, 0);
    for (const char* word : {"standaard", "extra"})
        SendDlgItemMessageA(dialog, IDC_ROW_END, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(word));
    offer_quick_fill();
    composer.filling = true;
    set_text(IDC_EVENING_START, evening_start_text(composer.fields));
    CheckDlgButton(dialog, IDC_EVENING_AUTO, composer.fields.start_automatic ? BST_CHECKED : BST_UNCHECKED);
    composer.filling = false;
    show_selection();
    SetFocus(composer.list);
}

bool marked_red(int id)
{
    if (id == IDC_FILL_PROBLEM || id == IDC_ROW_PROBLEM) return true;
    if (id == IDC_EVENING_END) return !composer.fields.start_readable;
    return composer.problem_field >= 0 && id == label_ids[composer.problem_field];
}

INT_PTR CALLBACK evening_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_INITDIALOG:
        on_init(dialog, reinterpret_cast<EveningChoice*>(lparam));
        return FALSE; // the focus is set: on the list
    case WM_COMMAND: on_command(LOWORD(wparam), HIWORD(wparam)); return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        if (header->idFrom != IDC_ROUND_LIST) return FALSE;
        switch (header->code) {
        case LVN_ITEMCHANGED: on_list_changed(lparam); return FALSE;
        case LVN_GETDISPINFOA:
        case LVN_GETDISPINFOW: on_get_cell(reinterpret_cast<NMHDR*>(lparam)); return FALSE;
        case LVN_ODFINDITEMA:
        case LVN_ODFINDITEMW:
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, on_find_line(header));
            return TRUE;
        default: return FALSE;
        }
    }
    case WM_CHECK_SELECTION: on_list_selection(); return TRUE;
    case WM_CTLCOLORSTATIC: {
        if (!marked_red(GetDlgCtrlID(reinterpret_cast<HWND>(lparam)))) return FALSE;
        HDC dc = reinterpret_cast<HDC>(wparam);
        SetTextColor(dc, PROBLEM_COLOUR);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default: return FALSE;
    }
}

} // namespace

ComposeResult compose_evening(HWND owner, EveningChoice* choice)
{
    // One composer at a time: a command posted while it is open finds it there.
    if (composer.dialog) {
        SetForegroundWindow(composer.dialog);
        return ComposeResult::cancel;
    }
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    // A wide dialog: the script's name and the signals' names show in any language.
    const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_EVENING), owner,
                                           evening_dialog_proc, reinterpret_cast<LPARAM>(choice));
    composer = Composer{};
    if (result == IDOK) return ComposeResult::ok;
    if (result == IDC_SAVE_AS) return ComposeResult::save_as;
    return ComposeResult::cancel;
}

ComposeResult platform_compose_evening(EveningChoice* choice) { return compose_evening(main_window, choice); }
