// Names as Windows takes them: which name a device, not a file, and which a
// new file cannot have. Opening a device such as COM1 can wait for ever.
#pragma once

// True when a folder part or the file part of path is a device name: CON,
// PRN, AUX, NUL, COM0-COM9, LPT0-LPT9, CONIN$ or CONOUT$, with any extension
// and in any letter case, or when path is in the \\.\ or \\?\ namespace.
bool names_a_device(const char* path);

// Why a new file cannot be called path, as a Dutch sentence; nullptr when it
// can. Looks at the file part: empty, a character Windows refuses (also the
// "?" that stands for a character the code page lacks), a blank or dot at the
// end, or a device name.
const char* file_name_problem(const char* path);
