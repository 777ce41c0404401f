#ifndef RAVO_COLORPROFILE_H
#define RAVO_COLORPROFILE_H

#include "categories.h"
#include "observable.h"

struct qelColor
{
    qelColor() = default;
    qelColor(float red, float green, float blue) : red(red), green(green), blue(blue) {}

    void copy(const qelColor& other) { *this = other; }
    void set(float r, float g, float b)
    {
        red = r;
        green = g;
        blue = b;
    }
    void setRed(float value) { red = value; }
    void setGreen(float value) { green = value; }
    void setBlue(float value) { blue = value; }

    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
};

// What a colour notification changed: the whole profile, or one entry (a category index,
// or CATEGORY_SELECTION_COLOR for the selection colour).
struct qelColorProfileChange
{
    bool all;
    unsigned index;
};

// A colour and a visible flag per node category, plus the cushion-selection colour.
class qelColorProfile : public qelIObservable
{
public:
    qelColorProfile();
    // Copies the colours and flags and notifies once with the whole profile changed.
    qelColorProfile& operator=(const qelColorProfile& other);
    qelColorProfile(const qelColorProfile& other) = default;

    int getCount() const { return CATEGORY_COUNT; }
    const qelColor* getColor(unsigned index) const;
    void setColor(unsigned index, const qelColor& color);
    void setColor(unsigned index, float red, float green, float blue);
    const qelColor* getSelectionColor() const { return &selectionColor; }
    void setSelectionColor(const qelColor& color);
    void setSelectionColor(float red, float green, float blue);
    bool isVisible(unsigned index) const;
    // Notifies (without a change record) only when the flag really changes.
    void setVisible(unsigned index, bool visible);

private:
    void notifyChange(bool all, unsigned index);

    qelColor colors[CATEGORY_COUNT];
    bool visibleFlags[CATEGORY_COUNT];
    qelColor selectionColor;
};

#endif
