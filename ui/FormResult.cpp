/*
 * Holds the single compiled instantiation that the header's extern template refers to.
 */
#include "ui/FormResult.h"

template class TSelectionResult<int>;
