#include "gui/toolkitsignals.h"

// GLib's and GTK 3's own calls, declared here rather than taken from their headers, which the
// toolkit does not need.
extern "C" unsigned long g_signal_connect_data(void* instance, const char* signal,
                                               void (*handler)(), void* data,
                                               void (*destroyData)(void*, void*), int flags);
extern "C" void g_signal_stop_emission_by_name(void* instance, const char* signal);
extern "C" int gtk_widget_get_visible(void* widget);

namespace {

// A "configure-event" handler: true ends the event there.
int configureBeforeShow(void* widget, void*, void*)
{
    return !gtk_widget_get_visible(widget);
}

// A "scroll-child" handler: false tells the key binding that the key was not used, so that it
// goes on; GTK's own handler, which would scroll, never runs.
int stopScrollChild(void* widget, int, int, void*)
{
    g_signal_stop_emission_by_name(widget, "scroll-child");
    return 0;
}

template <typename Handler> void connect(void* widget, const char* signal, Handler* handler)
{
    g_signal_connect_data(widget, signal, reinterpret_cast<void (*)()>(handler), nullptr, nullptr,
                          0);
}

} // namespace

void qelIgnoreConfigureBeforeShow(void* frameWidget)
{
    connect(frameWidget, "configure-event", &configureBeforeShow);
}

void qelStopKeyScrolling(void* scrolledWindow)
{
    connect(scrolledWindow, "scroll-child", &stopScrollChild);
}
