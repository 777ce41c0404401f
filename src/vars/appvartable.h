#ifndef RAVO_VARS_APPVARTABLE_H
#define RAVO_VARS_APPVARTABLE_H

#include "vars/appvar.h"

#include <vector>

// The application state variables, owned and kept sorted by name (strcmp order).
class qelAppVarTable
{
public:
    qelAppVarTable() = default;
    ~qelAppVarTable();
    qelAppVarTable(const qelAppVarTable&) = delete;
    qelAppVarTable& operator=(const qelAppVarTable&) = delete;

    void addBool(const char* name, bool value, const char* description, bool hidden);
    void addInt(const char* name, int value, const char* description, bool hidden);
    void addFloat(const char* name, float value, const char* description, bool hidden);
    void addPointer(const char* name, void* value, const char* description, bool hidden);
    void addVector(const char* name, const char* description, bool hidden);

    // Position of the named variable in name order; size() when there is none.
    unsigned findIndex(const char* name) const;
    qelAppVar* find(const char* name) const;
    qelAppVar* at(unsigned index) const;
    unsigned size() const { return static_cast<unsigned>(vars.size()); }

    // Getters answer a fixed default for a name that no variable of that type has.
    bool getBool(const char* name) const;
    int getInt(const char* name) const;
    float getFloat(const char* name) const;
    void* getPointer(const char* name) const;

    // Setters refuse (false, nobody notified) a name that no variable of that type has.
    bool setBool(const char* name, bool value);
    bool setInt(const char* name, int value);
    bool setFloat(const char* name, float value);
    bool setPointer(const char* name, void* value);

    void clear();

private:
    void add(qelAppVar* var);
    template <typename Var>
    Var* findTyped(const char* name, int type) const;

    std::vector<qelAppVar*> vars;
};

// The one application variable table.
extern qelAppVarTable appVarTable;

// Registers the program's variables with their built-in defaults.
void registerApplicationVariables(qelAppVarTable& table);

#endif
