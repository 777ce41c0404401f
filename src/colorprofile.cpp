/*
 * Stores one colour and one visible flag per category, plus a selection colour. Each change
 * reaches observers through qelIObservable as setChanged then notify. Colour changes pass a
 * qelColorProfileChange, visibility changes pass nullptr. Assignment notifies once for the whole
 * profile; copy construction notifies nothing.
 */
#include "colorprofile.h"

qelColorProfile::qelColorProfile() : selectionColor(1.0f, 0.5f, 0.0f)
{
    for (unsigned i = 0; i < CATEGORY_COUNT; ++i) {
        colors[i].set(1.0f, 1.0f, 1.0f);
        visibleFlags[i] = true;
    }
}

qelColorProfile& qelColorProfile::operator=(const qelColorProfile& other)
{
    // Self-assignment returns without notifying.
    if (this == &other)
        return *this;
    for (unsigned i = 0; i < CATEGORY_COUNT; ++i) {
        colors[i] = other.colors[i];
        visibleFlags[i] = other.visibleFlags[i];
    }
    selectionColor = other.selectionColor;
    notifyChange(true, 0);
    return *this;
}

void qelColorProfile::notifyChange(bool all, unsigned index)
{
    // The record lives on the stack, so observers can use its pointer only during notify.
    qelColorProfileChange change{all, index};
    setChanged();
    notify(&change);
}

const qelColor* qelColorProfile::getColor(unsigned index) const
{
    // Out-of-range indices give nullptr, including CATEGORY_SELECTION_COLOR, which has its own
    // getter.
    return index < CATEGORY_COUNT ? &colors[index] : nullptr;
}

void qelColorProfile::setColor(unsigned index, const qelColor& color)
{
    // An out-of-range index is ignored without notifying.
    if (index >= CATEGORY_COUNT)
        return;
    colors[index] = color;
    notifyChange(false, index);
}

void qelColorProfile::setColor(unsigned index, float red, float green, float blue)
{
    setColor(index, qelColor(red, green, blue));
}

void qelColorProfile::setSelectionColor(const qelColor& color)
{
    selectionColor = color;
    notifyChange(false, CATEGORY_SELECTION_COLOR);
}

void qelColorProfile::setSelectionColor(float red, float green, float blue)
{
    setSelectionColor(qelColor(red, green, blue));
}

bool qelColorProfile::isVisible(unsigned index) const
{
    return index < CATEGORY_COUNT && visibleFlags[index];
}

void qelColorProfile::setVisible(unsigned index, bool visible)
{
    // An unchanged flag sends nothing.
    if (index >= CATEGORY_COUNT || visibleFlags[index] == visible)
        return;
    visibleFlags[index] = visible;
    setChanged();
    notify(nullptr);
}
