/*
 * Builds the variables: constructors turn a null name or description into an empty string, changed
 * marks the variable and notifies its observers with a null argument, and a vector owns its tables
 * and deletes them when it is destroyed.
 */
#include "vars/appvar.h"

#include "vars/appvartable.h"

qelAppVar::qelAppVar(Type type, const char* name, const char* description, bool hidden)
    : type(type), hidden(hidden), name(name ? name : ""), description(description ? description : "")
{
}

void qelAppVar::changed()
{
    setChanged();
    notify(nullptr);
}

qelAppVarVector::qelAppVarVector(const char* name, const char* description, bool hidden)
    : qelAppVar(VECTOR, name, description, hidden)
{
}

qelAppVarVector::~qelAppVarVector()
{
    for (qelAppVarTable* table : tables)
        delete table;
}

qelAppVarTable* qelAppVarVector::getTable(size_t index) const
{
    return index < tables.size() ? tables[index] : nullptr;
}

size_t qelAppVarVector::addTable()
{
    tables.push_back(new qelAppVarTable);
    return tables.size() - 1;
}

// An index past the end is ignored; with deleteTable false the table is only dropped from the list
// and the caller holds it from then on.
void qelAppVarVector::removeTable(size_t index, bool deleteTable)
{
    if (index >= tables.size())
        return;
    if (deleteTable)
        delete tables[index];
    tables.erase(tables.begin() + static_cast<long>(index));
}
