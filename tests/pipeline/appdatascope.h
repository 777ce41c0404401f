#ifndef RAVO_TESTS_PIPELINE_APPDATASCOPE_H
#define RAVO_TESTS_PIPELINE_APPDATASCOPE_H

#include "applicationdata.h"

#include <memory>

// A model of the test's own that the worker threads reach through theAppData while it lives.
class AppDataScope
{
public:
    AppDataScope() : data(new qelApplicationData), previous(theAppData) { theAppData = data.get(); }
    ~AppDataScope() { end(); }

    qelApplicationData& operator*() { return *data; }
    qelApplicationData* operator->() { return data.get(); }
    // Destroys the model now, as the application does when it ends.
    void end()
    {
        data.reset();
        theAppData = previous;
    }

private:
    std::unique_ptr<qelApplicationData> data;
    qelApplicationData* previous;
};

#endif
