/*
 * Keeps toolbar commands enabled only while their rule allows them. Each rule is tied to the
 * models whose changes can alter its answer. An enabler attaches to those models when built and
 * detaches when destroyed. Each notification from one of them checks commandEnabled against a
 * fresh snapshot of the facts and passes the result to setEnabled, which for a tool enables its
 * toolbar entry.
 */
#include "gui/selfenabling.h"

#include "applicationdata.h"
#include "vars/appvartable.h"

#include <wx/toolbar.h>

#include <algorithm>

namespace {

const char* const kReadRunning = "appReadThreadRunning";
const char* const kParseRunning = "appParseThreadRunning";

std::vector<qelIObservable*> modelsOf(qelCommandRule rule)
{
    switch (rule) {
    case qelCommandRule::Open:
        return {appVarTable.find(kReadRunning), appVarTable.find(kParseRunning)};
    case qelCommandRule::Save:
        return {&theAppData->columnControl};
    case qelCommandRule::Close:
        return {&theAppData->selection};
    }
    // Reached only by a value outside the enum's named rules; such an enabler follows nothing.
    return {};
}

qelCommandFacts currentFacts()
{
    // The facts are read anew on each call, so no answer rests on an older state.
    qelCommandFacts facts;
    facts.parseRunning = appVarTable.getBool(kParseRunning);
    facts.readRunning = appVarTable.getBool(kReadRunning);
    facts.columnCount = theAppData->columnControl.getColumnCount();
    facts.selectedFiles = theAppData->selection.getFileCount();
    return facts;
}

} // namespace

bool commandAllowed(qelCommandRule rule)
{
    return commandEnabled(rule, currentFacts());
}

qelCommandEnabler::qelCommandEnabler(qelCommandRule rule) : rule(rule), sources(modelsOf(rule))
{
    // A variable that is not registered has nothing to follow.
    sources.erase(std::remove(sources.begin(), sources.end(), nullptr), sources.end());
    for (qelIObservable* source : sources)
        source->attach(this);
}

qelCommandEnabler::~qelCommandEnabler()
{
    for (qelIObservable* source : sources)
        source->detach(this);
}

void qelCommandEnabler::update(qelIObservable* source, void*)
{
    // Notifications from models outside this rule's sources are ignored.
    if (std::find(sources.begin(), sources.end(), source) != sources.end())
        setEnabled(commandAllowed(rule));
}

template <qelCommandRule Rule> void qelSelfEnablingTool<Rule>::setEnabled(bool enabled)
{
    toolBar->EnableTool(id, enabled);
}

// Tools exist only for Open and Save; the template's member is defined here, so no other rule can
// link.
template class qelSelfEnablingTool<qelCommandRule::Open>;
template class qelSelfEnablingTool<qelCommandRule::Save>;
