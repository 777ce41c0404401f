#ifndef RAVO_GUI_SINGLEFRAME_H
#define RAVO_GUI_SINGLEFRAME_H

#include "gui/toolkitsignals.h"

#include <wx/frame.h>

// A child frame of the main window of which at most one exists: Window::instance holds it
// from its constructor until it closes or goes with its parent. It numbers its controls from
// 5999 as the main window does, so none of its command events may travel up to the parent.
template <typename Window> class qelSingleFrame : public wxFrame
{
public:
    inline static Window* instance = nullptr;

protected:
    // The derived constructor sets instance: before it runs, this is no Window yet.
    qelSingleFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                   const wxSize& size, long style)
        : wxFrame(parent, id, title, position, size, style)
    {
        SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
        qelIgnoreConfigureBeforeShow(GetHandle());
    }

    // Also when the toolkit destroys the frame with its parent, without a close event.
    ~qelSingleFrame() override { release(); }

    // Shows the open frame and gives it the focus; false when none is open.
    static bool raiseOpen()
    {
        if (!instance)
            return false;
        instance->Show();
        instance->SetFocus();
        return true;
    }

    // From a close, after which a new frame may open while this one awaits deletion.
    void release()
    {
        if (instance == this)
            instance = nullptr;
    }
};

#endif
