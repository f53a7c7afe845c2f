// What a load costs the window thread besides running the prologue: the check
// of the whole script and the plan of its rounds, and a rounds save's rewrite;
// for an evening of 40 rounds and for the largest script the check reads (4 MB).
#include "core/evening_plan.h"
#include "script/evening_rounds.h"
#include "script/script_check.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string evening(int rounds)
{
    std::string s = "# Clubavond\r\nCOLOR FGDA 254 69 66\r\nTUNE START  TUNES\\start.wav\r\n"
                    "TUNE BREAK  TUNES\\pauze.wav\r\nFONT 10 Tahoma\r\nEND PRO\r\n";
    for (int i = 0; i < rounds; ++i) {
        s += "ROUND 24:00 5:00 1:00 2:00\r\n";
        if (i % 4 == 3) s += "# koffie\r\nTUNE BREAK  TUNES\\pauze.wav\r\n";
    }
    return s + "END\r\n";
}

template <typename Work>
double median_ms(int runs, Work work)
{
    std::vector<double> took;
    for (int i = 0; i < runs; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        work();
        took.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(took.begin(), took.end());
    return took[took.size() / 2];
}

void measure(const char* name, const std::string& script, int runs)
{
    const SoundLookup every_sound_there = [](const std::string&) { return PathKind::file; };
    std::vector<EveningRow> rows = rows_from_script(script);
    if (!rows.empty()) {
        rows[rows.size() / 2].play = 30 * 60;
        rows[rows.size() / 2].changed = true;
    }
    const double check = median_ms(runs, [&] { check_script(script, every_sound_there); });
    const double plan = median_ms(runs, [&] { plan_evening(script); });
    const double rewrite = median_ms(runs, [&] { rewrite_rounds_text(script, rows); });
    std::printf("%-22s %9zu bytes: check %8.3f ms, plan %8.3f ms, rounds rewrite %8.3f ms (median of %d)\n", name,
                script.size(), check, plan, rewrite, runs);
}

} // namespace

int main()
{
    measure("evening of 40 rounds", evening(40), 201);
    std::string big = evening(100000);
    big.resize(std::min(big.size(), MAX_CHECKED_BYTES));
    measure("4 MB script", big, 5);
    return 0;
}
