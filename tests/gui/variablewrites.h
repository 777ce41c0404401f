#ifndef RAVO_TESTS_GUI_VARIABLEWRITES_H
#define RAVO_TESTS_GUI_VARIABLEWRITES_H

#include "vars/appvartable.h"

#include <vector>

// The values written into one bool or int variable, as its observers see them.
class Writes : public qelIObserver
{
public:
    explicit Writes(const char* name) : var(appVarTable.find(name)) { var->attach(this); }
    ~Writes() override { var->detach(this); }

    void update(qelIObservable*, void*) override
    {
        if (var->getType() == qelAppVar::BOOL)
            values.push_back(static_cast<qelAppVarBool*>(var)->getValue());
        else
            values.push_back(static_cast<qelAppVarInt*>(var)->getValue());
    }

    qelAppVar* var;
    std::vector<int> values;
};

#endif
