#ifndef RAVO_REPLACEABLE_H
#define RAVO_REPLACEABLE_H

// One instance of an interface that the program reaches through a single function, so that
// tests can put their own in its place: the built-in one unless another is installed.
template <class Interface, class BuiltIn = Interface> class qelReplaceable
{
public:
    Interface& get() { return installed ? *installed : builtIn; }
    // Not owned; null goes back to the built-in one.
    void install(Interface* replacement) { installed = replacement; }

private:
    BuiltIn builtIn;
    Interface* installed = nullptr;
};

#endif
