/*
 * Decides from the given facts whether each command is enabled.
 */
#include "gui/commandrules.h"

bool commandEnabled(qelCommandRule rule, const qelCommandFacts& facts)
{
    switch (rule) {
    case qelCommandRule::Open:
        return !facts.parseRunning && !facts.readRunning;
    case qelCommandRule::Save:
        return facts.columnCount > 0;
    case qelCommandRule::Close:
        return facts.selectedFiles > 0;
    }
    // Only a value outside the named rules gets here, and it stays disabled.
    return false;
}
