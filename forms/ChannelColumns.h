#pragma once
// The columns of the A and B channel grids, for the pages that show them and
// for whatever else needs a grid of the same shape.

#include <vector>

#include "platform/ui/Grid.h"

/** The A grid's three columns: number, transmit and receive frequency. */
std::vector<GridColumn> AChannelColumns();

/** The B grid's fifteen columns, in the order of its rows and files. */
std::vector<GridColumn> BChannelColumns();
