// The composer's rows, looked up instead of searched: an edit in an evening
// of 100,000 rounds must not walk the rows as they were once per row.
#include "composer_rows.h"

namespace {

bool same_round(const EveningRow& a, const EveningRow& b)
{
    return a.play == b.play && a.alarm1 == b.alarm1 && a.alarm2 == b.alarm2 && a.change == b.change &&
           a.end_word == b.end_word;
}

} // namespace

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

// Nothing yet: which rounds count as played or running is the session's to say.
std::string composer_row_state(const EveningRow&, int) { return ""; }
