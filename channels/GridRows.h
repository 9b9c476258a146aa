#pragma once
// A B row of a grid taken and written as one piece.

#include "channels/ChannelRow.h"

class Grid;

/** The cell texts of row @p row of B grid @p g (empty outside the grid). */
BchCells BchRowCells(const Grid* g, int row);

/** Writes @p cells into row @p row of B grid @p g (ignored outside the grid). */
void SetBchRowCells(Grid* g, int row, const BchCells& cells);
