// The composer's rows, looked up instead of searched: an edit in an evening
// of 100,000 rounds must not walk the rows as they were once per row.
#include "composer_rows.h"

#include "script/evening_rounds.h"

RowsBySource rows_by_source(const std::vector<EveningRow>& original)
{
    RowsBySource by_source;
    by_source.reserve(original.size());
    for (std::size_t i = 0; i < original.size(); ++i) by_source.emplace(original[i].source, static_cast<int>(i));
    return by_source;
}

void mark_row_change(EveningRow& row, const std::vector<EveningRow>& original, const RowsBySource& by_source)
{
    const auto from = row.source < 0 ? by_source.end() : by_source.find(row.source);
    row.changed = from == by_source.end() || !same_round(row, original[static_cast<std::size_t>(from->second)]);
}

void mark_row_changes(std::vector<EveningRow>& rows, const std::vector<EveningRow>& original,
                      const RowsBySource& by_source)
{
    for (EveningRow& row : rows) mark_row_change(row, original, by_source);
}

std::string composer_row_state(const EveningRow& row, int running) { return row_state_text(row, running); }
