/*
 * Times writing the world state of a bot match to binary and reading it back, and reports its size
 * in bytes. The match runs before the loop, so each iteration handles the same state.
 */
#include <benchmark/benchmark.h>

#include "simulation/sync/sync_protocol_serializer.h"
#include "support/simulation/bot_match.h"

namespace Tav::Kel {
namespace {

void BinaryStateRoundTrip(benchmark::State& state) {
    const auto match = MakeBotMatch(1);
    match->Run(8000);
    const auto binary = SyncProtocolSerializerFactory::CreateDefault(match->setup.reference);
    for (auto _ : state) {
        benchmark::DoNotOptimize(binary->Deserialize<WorldState>(binary->Serialize(match->state)));
    }
    state.counters["bytes"] = static_cast<double>(binary->Serialize(match->state).size());
}
BENCHMARK(BinaryStateRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tav::Kel
