// Reading a promoted-list answer of 100 games with 5 resources and 3 tags each (about 100 KB)
// into its records with the lenient reader, beside a bare parse of the same text.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "promotion/protocol/JsonCustom.h"
#include "promotion/protocol/PromotResponseBodies.h"

namespace {

// Both benchmarks call this before their timed loops. The text depends only on the loop indices,
// so each call gives the same bytes and the two timings can be compared.
std::string PromotedListAnswer() {
    nlohmann::ordered_json games = nlohmann::ordered_json::array();
    for (int g = 0; g < 100; ++g) {
        // An ordered_json keeps keys in insertion order, where a plain nlohmann::json would sort
        // them.
        nlohmann::ordered_json game = {
            {"name", "Game number " + std::to_string(g) + " &amp; friends"},
            {"game_id", std::to_string(1000 + g)},
            {"gtoken", "25"},
            {"gtoken_desc", "Install and play to earn a reward"},
            {"price", ""},
            {"url", "https://play.google.com/store/apps/details?id=com.example.game" + std::to_string(g)},
            {"interstitial", g % 2 == 0},
            {"install", "10,000 - 50,000"},
            {"rating_value", "4.5"},
            {"rating_count", "1,234"},
        };
        nlohmann::ordered_json resources = nlohmann::ordered_json::array();
        // Ids stay unique across games because r stays below 10: game 7 gets 70 to 74 and game 8
        // starts at 80.
        for (int r = 0; r < 5; ++r)
            resources.push_back({{"resource_id", std::to_string(g * 10 + r)},
                                 {"resource_type", std::to_string(r)},
                                 {"name", "resource_" + std::to_string(r) + ".png"},
                                 {"size", "123456"},
                                 {"md5", "0123456789abcdef0123456789abcdef"},
                                 {"url", "https://cdn.example.com/media/" + std::to_string(g) + "/" + std::to_string(r) +
                                             ".png"}});
        nlohmann::ordered_json tags = nlohmann::ordered_json::array();
        for (int t = 0; t < 3; ++t) tags.push_back({{"tag_id", std::to_string(t)}, {"name", "Tag " + std::to_string(t)}});
        // Both arrays are copied in after the ten keys above, so they come last in each game's
        // text.
        game["resources"] = resources;
        game["tags"] = tags;
        games.push_back(game);
    }
    // All 100 games go under inner_games; the other two lists are present but empty.
    nlohmann::ordered_json answer = {{"code", "0000"}, {"msg", "ok"}, {"special_games", nlohmann::ordered_json::array()},
                                     {"inner_games", games}, {"ext_games", nlohmann::ordered_json::array()}};
    return answer.dump();
}

void BM_BareJsonParse(benchmark::State& state) {
    std::string text = PromotedListAnswer();
    for (auto _ : state) {
        // The parsed tree dies at the end of each iteration, so the time includes freeing it.
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_LenientReadIntoRecords(benchmark::State& state) {
    std::string text = PromotedListAnswer();
    for (auto _ : state) {
        bool ok = false;
        auto r = PromotSystem::JsonCustom::ToObject<PromotSystem::PromotResponseBodyOnPromotGames>(text, ok);
        if (!ok) state.SkipWithError("read failed");
        // Kept inside the loop, so the measured cost is reading plus this pass over the record.
        r->ExplainValues();
        benchmark::DoNotOptimize(r);
    }
    // Counted in bytes of input text, as in the bare parse, so the two throughputs compare
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    // A plain value, not a rate: the exact length of the generated text.
    state.counters["answer_bytes"] = static_cast<double>(text.size());
}

}  // namespace

BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LenientReadIntoRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
