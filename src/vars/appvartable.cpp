/*
 * Keeps the application variables in one vector sorted by name so lookups can binary search it.
 * Each add method allocates a variable and inserts it in place; getters and setters find it by
 * name, check its type code and cast, answering a fixed default or false when the name or type
 * does not match. The table owns every variable and deletes it on clear or destruction.
 */
#include "vars/appvartable.h"

#include <algorithm>
#include <cstring>

// The one table the program shares, declared extern in the header.
qelAppVarTable appVarTable;

qelAppVarTable::~qelAppVarTable()
{
    clear();
}

void qelAppVarTable::add(qelAppVar* var)
{
    // Same order as appending and sorting the whole list: after any equal name.
    auto position = std::upper_bound(vars.begin(), vars.end(), var,
                                     [](const qelAppVar* a, const qelAppVar* b) {
                                         return std::strcmp(a->getName(), b->getName()) < 0;
                                     });
    vars.insert(position, var);
}

void qelAppVarTable::addBool(const char* name, bool value, const char* description, bool hidden)
{
    add(new qelAppVarBool(name, value, description, hidden));
}

void qelAppVarTable::addInt(const char* name, int value, const char* description, bool hidden)
{
    add(new qelAppVarInt(name, value, description, hidden));
}

void qelAppVarTable::addFloat(const char* name, float value, const char* description, bool hidden)
{
    add(new qelAppVarFloat(name, value, description, hidden));
}

void qelAppVarTable::addPointer(const char* name, void* value, const char* description,
                                bool hidden)
{
    add(new qelAppVarPointer(name, value, description, hidden));
}

void qelAppVarTable::addVector(const char* name, const char* description, bool hidden)
{
    add(new qelAppVarVector(name, description, hidden));
}

unsigned qelAppVarTable::findIndex(const char* name) const
{
    unsigned low = 0;
    // A null name returns size() at once, which at then turns into null.
    unsigned high = size();
    if (!name)
        return high;
    while (low != high) {
        // low + (high - low) / 2 avoids overflowing the sum; with five variables the first middle
        // is 2, and a name sorting before it sets high to 2, giving middle 1 next.
        unsigned middle = low + (high - low) / 2;
        int order = std::strcmp(name, vars[middle]->getName());
        if (order == 0)
            return middle;
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return size();
}

qelAppVar* qelAppVarTable::find(const char* name) const
{
    return at(findIndex(name));
}

qelAppVar* qelAppVarTable::at(unsigned index) const
{
    return index < vars.size() ? vars[index] : nullptr;
}

template <typename Var>
Var* qelAppVarTable::findTyped(const char* name, int type) const
{
    qelAppVar* var = find(name);
    // A name held by a variable of another type counts as absent: getInt on a BOOL name gives -1.
    return var && var->getType() == type ? static_cast<Var*>(var) : nullptr;
}

bool qelAppVarTable::getBool(const char* name) const
{
    const qelAppVarBool* var = findTyped<qelAppVarBool>(name, qelAppVar::BOOL);
    // The defaults are true, -1, -1.0f and null; a stored value equal to its default cannot be
    // told apart from a missing name.
    return var ? var->getValue() : true;
}

int qelAppVarTable::getInt(const char* name) const
{
    const qelAppVarInt* var = findTyped<qelAppVarInt>(name, qelAppVar::INT);
    return var ? var->getValue() : -1;
}

float qelAppVarTable::getFloat(const char* name) const
{
    const qelAppVarFloat* var = findTyped<qelAppVarFloat>(name, qelAppVar::FLOAT);
    return var ? var->getValue() : -1.0f;
}

void* qelAppVarTable::getPointer(const char* name) const
{
    const qelAppVarPointer* var = findTyped<qelAppVarPointer>(name, qelAppVar::POINTER);
    return var ? var->getValue() : nullptr;
}

template <typename Var, typename T>
static bool setTyped(Var* var, T value)
{
    // Null means findTyped found no match, so nothing is stored and nobody is notified.
    if (!var)
        return false;
    var->setValue(value);
    return true;
}

bool qelAppVarTable::setBool(const char* name, bool value)
{
    return setTyped(findTyped<qelAppVarBool>(name, qelAppVar::BOOL), value);
}

bool qelAppVarTable::setInt(const char* name, int value)
{
    return setTyped(findTyped<qelAppVarInt>(name, qelAppVar::INT), value);
}

bool qelAppVarTable::setFloat(const char* name, float value)
{
    return setTyped(findTyped<qelAppVarFloat>(name, qelAppVar::FLOAT), value);
}

bool qelAppVarTable::setPointer(const char* name, void* value)
{
    return setTyped(findTyped<qelAppVarPointer>(name, qelAppVar::POINTER), value);
}

void qelAppVarTable::clear()
{
    // Vector variables deleted here delete their own tables in turn.
    for (qelAppVar* var : vars)
        delete var;
    vars.clear();
}
