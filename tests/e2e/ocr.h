// Reading what the clock shows as a person would: part of a captured client
// area handed to Tesseract (the Linux program, which Wine starts like any other).
#pragma once

#include "driver.h"

#include <string>

// The text in area of image, read as one line, with every pixel of colour ink
// taken as black on white; only the characters in allowed are recognised.
// scratch_folder holds the picture and Tesseract's answer. Empty when nothing
// could be read.
std::string read_line(const ClientImage& image, const RECT& area, COLORREF ink, const char* allowed,
                      const std::string& scratch_folder);

// Whether digits read match the digits expected, with a bold 7 allowed to
// read as 1: Tesseract reads "7:42" as "1:42" in this face's font, so a time
// of day the scenario cannot choose would fail for an hour a day.
bool digits_read_as(const std::string& seen, const std::string& expected);

// What the face's digits and times are written with.
inline constexpr const char* DIGIT_CHARACTERS = "0123456789:";

// The digits in the top percent of image's height, in ink, as a person reads them.
std::string digits_in_top(const ClientImage& image, int percent, COLORREF ink, const std::string& scratch_folder);

// Letters and digits only: Tesseract gives a run of blanks as one, or none.
std::string words(const std::string& text);
