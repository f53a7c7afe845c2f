// What the evening composer's list needs of its rows, cheaply enough for an
// evening of 100,000 rounds: whether a row differs from its line without a
// search through the rows as they were, and each row's state in the session.
#pragma once

#include "core/evening_row.h"

#include <string>
#include <unordered_map>
#include <vector>

// Where each ROUND line's row stands among the rows as the composer opened:
// the first row with that source. Made once, when it opens.
using RowsBySource = std::unordered_map<int, int>;
RowsBySource rows_by_source(const std::vector<EveningRow>& original);

// Sets row.changed as mark_changes does (a new row, or one that differs from
// the line it came from), in constant time.
void mark_row_change(EveningRow& row, const std::vector<EveningRow>& original, const RowsBySource& by_source);
// The same for every row: once through them.
void mark_row_changes(std::vector<EveningRow>& rows, const std::vector<EveningRow>& original,
                      const RowsBySource& by_source);

// What the list shows before a round's number for its state in the session
// that runs: "klaar", "loopt", or "" for nothing. running: the ROUND line
// of the round that runs (-1: none); row.source its ROUND line in the script.
// Asked only for the lines the list draws.
std::string composer_row_state(const EveningRow& row, int running);
