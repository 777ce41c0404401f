/*
 * Declares the application state variables: a base class with a type code, name, description and
 * hidden flag, scalar variants made from one template, and a vector variant that holds tables. The
 * type code fixed at construction is what a table compares before casting a variable to the
 * matching subclass.
 */
#ifndef RAVO_VARS_APPVAR_H
#define RAVO_VARS_APPVAR_H

#include "observable.h"

#include <string>
#include <vector>

class qelAppVarTable;

// A named, typed, observable application state variable. Every setter notifies, also
// when the value does not change.
class qelAppVar : public qelIObservable
{
public:
    // These numbers are what getType returns and what a typed lookup compares; each scalar typedef
    // pairs one of them with its value type.
    enum Type { BOOL = 0, INT = 1, FLOAT = 2, VECTOR = 3, POINTER = 4 };

    qelAppVar(Type type, const char* name, const char* description, bool hidden);

    int getType() const { return type; }
    bool isHidden() const { return hidden; }
    const char* getName() const { return name.c_str(); }
    const char* getDescription() const { return description.c_str(); }

protected:
    // Setters call this after storing the new value, so observers already see it.
    void changed();

private:
    int type;
    bool hidden;
    std::string name;
    std::string description;
};

// A variable holding one value of type T.
template <typename T, qelAppVar::Type TypeCode>
class qelAppVarScalar : public qelAppVar
{
public:
    qelAppVarScalar(const char* name, T value, const char* description, bool hidden)
        : qelAppVar(TypeCode, name, description, hidden), value(value)
    {
    }

    T getValue() const { return value; }
    void setValue(T newValue)
    {
        value = newValue;
        changed();
    }

private:
    T value;
};

typedef qelAppVarScalar<bool, qelAppVar::BOOL> qelAppVarBool;
typedef qelAppVarScalar<int, qelAppVar::INT> qelAppVarInt;
typedef qelAppVarScalar<float, qelAppVar::FLOAT> qelAppVarFloat;
typedef qelAppVarScalar<void*, qelAppVar::POINTER> qelAppVarPointer;

// A variable holding a list of nested tables, which it owns.
class qelAppVarVector : public qelAppVar
{
public:
    qelAppVarVector(const char* name, const char* description, bool hidden);
    ~qelAppVarVector() override;
    // Copies are refused because the tables are held through raw pointers that this object
    // deletes: two copies would delete them twice.
    qelAppVarVector(const qelAppVarVector&) = delete;
    qelAppVarVector& operator=(const qelAppVarVector&) = delete;

    qelAppVarTable* getTable(size_t index) const;
    size_t addTable();
    size_t getTableCount() const { return tables.size(); }
    void removeTable(size_t index, bool deleteTable);

private:
    // getTable hands these pointers out without giving up ownership.
    std::vector<qelAppVarTable*> tables;
};

#endif
