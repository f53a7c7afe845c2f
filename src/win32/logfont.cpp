// The two conversions of the clock's font template.
#include "logfont.h"

#include <cstring>

LOGFONTA to_logfonta(const LogFont& font)
{
    LOGFONTA out{};
    out.lfHeight = font.lfHeight;
    out.lfWidth = font.lfWidth;
    out.lfEscapement = font.lfEscapement;
    out.lfOrientation = font.lfOrientation;
    out.lfWeight = font.lfWeight;
    out.lfItalic = font.lfItalic;
    out.lfUnderline = font.lfUnderline;
    out.lfStrikeOut = font.lfStrikeOut;
    out.lfCharSet = font.lfCharSet;
    out.lfOutPrecision = font.lfOutPrecision;
    out.lfClipPrecision = font.lfClipPrecision;
    out.lfQuality = font.lfQuality;
    out.lfPitchAndFamily = font.lfPitchAndFamily;
    static_assert(sizeof out.lfFaceName == sizeof font.lfFaceName, "both hold LF_FACESIZE characters");
    std::memcpy(out.lfFaceName, font.lfFaceName, sizeof out.lfFaceName);
    out.lfFaceName[LF_FACESIZE - 1] = '\0';
    return out;
}

LogFont from_logfonta(const LOGFONTA& font)
{
    LogFont out;
    out.lfHeight = font.lfHeight;
    out.lfWidth = font.lfWidth;
    out.lfEscapement = font.lfEscapement;
    out.lfOrientation = font.lfOrientation;
    out.lfWeight = font.lfWeight;
    out.lfItalic = font.lfItalic;
    out.lfUnderline = font.lfUnderline;
    out.lfStrikeOut = font.lfStrikeOut;
    out.lfCharSet = font.lfCharSet;
    out.lfOutPrecision = font.lfOutPrecision;
    out.lfClipPrecision = font.lfClipPrecision;
    out.lfQuality = font.lfQuality;
    out.lfPitchAndFamily = font.lfPitchAndFamily;
    std::memcpy(out.lfFaceName, font.lfFaceName, sizeof out.lfFaceName);
    out.lfFaceName[sizeof out.lfFaceName - 1] = '\0';
    return out;
}
