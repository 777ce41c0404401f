#ifndef RAVO_GUI_SELFENABLING_H
#define RAVO_GUI_SELFENABLING_H

#include "gui/commandrules.h"
#include "observable.h"

#include <wx/menuitem.h>

#include <vector>

class wxToolBar;

// Whether the command's rule allows it now. Handlers check it too: a command can arrive
// while its menu item and tool are disabled (an accelerator, a posted event).
bool commandAllowed(qelCommandRule rule);

// Follows the models that decide a command's rule (the two worker flags, the column control
// or the selection) and enables or disables the command at each of their notifications. The
// variables and the model must exist before and outlive the object.
class qelCommandEnabler : public qelIObserver
{
public:
    explicit qelCommandEnabler(qelCommandRule rule);
    ~qelCommandEnabler() override;
    qelCommandEnabler(const qelCommandEnabler&) = delete;
    qelCommandEnabler& operator=(const qelCommandEnabler&) = delete;

    void update(qelIObservable* source, void* argument) override;

protected:
    virtual void setEnabled(bool enabled) = 0;

private:
    qelCommandRule rule;
    std::vector<qelIObservable*> sources; // in attach order
};

// A menu item that enables itself; the menu owns it.
template <qelCommandRule Rule>
class qelSelfEnablingMenuItem : public wxMenuItem, public qelCommandEnabler
{
public:
    qelSelfEnablingMenuItem(wxMenu* parent, int id, const wxString& text, const wxString& help,
                            wxItemKind kind = wxITEM_NORMAL, wxMenu* subMenu = nullptr)
        : wxMenuItem(parent, id, text, help, kind, subMenu), qelCommandEnabler(Rule)
    {
    }

protected:
    void setEnabled(bool enabled) override
    {
        if (IsEnabled() != enabled)
            Enable(enabled);
    }
};

// A tool-bar tool that enables itself. The toolkit's GTK tool bar takes every tool for its
// own tool class, so the tool is added by id and this observer only holds the tool bar and
// the id; the tool bar must outlive it.
template <qelCommandRule Rule> class qelSelfEnablingTool : public qelCommandEnabler
{
public:
    qelSelfEnablingTool(wxToolBar* toolBar, int id)
        : qelCommandEnabler(Rule), toolBar(toolBar), id(id)
    {
    }

protected:
    void setEnabled(bool enabled) override;

private:
    wxToolBar* toolBar;
    int id;
};

using qelMenuItemOpenSourceView = qelSelfEnablingMenuItem<qelCommandRule::Open>;
using qelMenuItemOpenView = qelSelfEnablingMenuItem<qelCommandRule::Open>;
using qelMenuItemSaveView = qelSelfEnablingMenuItem<qelCommandRule::Save>;
using qelMenuItemCloseView = qelSelfEnablingMenuItem<qelCommandRule::Close>;
using qelToolbarToolOpenSourceView = qelSelfEnablingTool<qelCommandRule::Open>;
using qelToolbarToolOpenView = qelSelfEnablingTool<qelCommandRule::Open>;
using qelToolbarToolSaveView = qelSelfEnablingTool<qelCommandRule::Save>;

#endif
