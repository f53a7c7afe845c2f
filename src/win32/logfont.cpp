// The two conversions of the clock's font template.
#include "logfont.h"

#include "core/text_encoding.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

// Both records name their members alike; the face is cut to fit and ended.
template <typename To, typename From>
To copy_metrics(const From& from)
{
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
    return to;
}

} // namespace

// The face is UTF-8 inside, like every name: a face with an e acute or in
// another script reaches GDI whole, and comes back cut between characters.
LOGFONTW to_logfontw(const LogFont& font)
{
    LOGFONTW to = copy_metrics<LOGFONTW>(font);
    const std::wstring face = to_wide(font.lfFaceName);
    const std::size_t length = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
    std::wmemcpy(to.lfFaceName, face.data(), length);
    to.lfFaceName[length] = L'\0';
    return to;
}

LogFont from_logfontw(const LOGFONTW& font)
{
    LogFont to = copy_metrics<LogFont>(font);
    const std::string face = from_wide(font.lfFaceName);
    const std::size_t length = utf8_cut(face, sizeof to.lfFaceName - 1);
    std::memcpy(to.lfFaceName, face.data(), length);
    to.lfFaceName[length] = '\0';
    return to;
}
