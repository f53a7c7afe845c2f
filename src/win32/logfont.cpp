// The two conversions of the clock's font template.
#include "logfont.h"

#include <cstring>

namespace {

// Both records name their members alike; the face is cut to fit and ended.
template <typename To, typename From>
To copy_font_fields(const From& from)
{
    static_assert(sizeof(To{}.lfFaceName) == sizeof(From{}.lfFaceName), "both hold LF_FACESIZE characters");
    To to{};
    to.lfHeight = from.lfHeight;
    to.lfWidth = from.lfWidth;
    to.lfEscapement = from.lfEscapement;
    to.lfOrientation = from.lfOrientation;
    to.lfWeight = from.lfWeight;
    to.lfItalic = from.lfItalic;
    to.lfUnderline = from.lfUnderline;
    to.lfStrikeOut = from.lfStrikeOut;
    to.lfCharSet = from.lfCharSet;
    to.lfOutPrecision = from.lfOutPrecision;
    to.lfClipPrecision = from.lfClipPrecision;
    to.lfQuality = from.lfQuality;
    to.lfPitchAndFamily = from.lfPitchAndFamily;
    std::memcpy(to.lfFaceName, from.lfFaceName, sizeof to.lfFaceName);
    to.lfFaceName[sizeof to.lfFaceName - 1] = '\0';
    return to;
}

} // namespace

LOGFONTA to_logfonta(const LogFont& font) { return copy_font_fields<LOGFONTA>(font); }

LogFont from_logfonta(const LOGFONTA& font) { return copy_font_fields<LogFont>(font); }
