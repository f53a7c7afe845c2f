// ShutdownBlockReasonCreate and -Destroy are looked up at run time, like the
// DPI calls: a Windows or Wine without them still runs the clock.
#include "end_session.h"

namespace {

using CreateReason = BOOL(WINAPI*)(HWND, LPCWSTR);
using DestroyReason = BOOL(WINAPI*)(HWND);

template <typename Fn>
Fn user32_function(const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

} // namespace

void set_end_session_reason(HWND window, bool on)
{
    static const auto create_reason = user32_function<CreateReason>("ShutdownBlockReasonCreate");
    static const auto destroy_reason = user32_function<DestroyReason>("ShutdownBlockReasonDestroy");
    if (on && create_reason)
        create_reason(window, L"Er loopt een zitting");
    else if (!on && destroy_reason)
        destroy_reason(window);
}
