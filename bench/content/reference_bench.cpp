/*
 * Measures how long a reference of generated records takes to load, once from XML text and once
 * from its serialized binary form. Both benchmarks start from the same generated XML, so their
 * times can be compared. The input is prepared before the timed loop, and each pass builds a new
 * reference from it and counts its records.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "content/registration/serialization_initializer.h"
#include "reference/binary/serializer.h"
#include "reference/xml_reference_reader.h"

namespace Tav::Kel {
namespace {

constexpr int RecordCount = 5000;

/// Half missions and half tracks, with the links, prices and texts of real ones.
std::string ReferenceXml() {
    std::string missions;
    std::string tracks;
    // 5000 records make 2500 passes, each adding one mission and one track. Sharing the number
    // gives every mission's trackRef a matching track: id_mission_7 links to id_track_7.
    for (int i = 0; i < RecordCount / 2; ++i) {
        missions += fmt::format(
            R"(<record id="id_mission_{0}" missionType="Campaign" index="{0}" boss="false" icon="icon_{0}" )"
            R"(trackRef="id_track_{0}" flowTemplate="Flows/mission_{0}" aiLevelStrong="4" statsCoeff="1.25" )"
            R"(startPrice="energy=5" rewardsWin="sc=120,hc=2,scrap=7" returnScreenWin="Map"/>)",
            i);
        tracks += fmt::format(
            R"(<record id="id_track_{0}" locName="track_{0}" ldSceneName="level_{0}" sceneName="desert" )"
            R"(teamCount="2" teamSize="3" vehicles="" initialLifeCount="1" respawnTime="2.5"/>)",
            i);
    }
    return fmt::format(R"(<reference><table><records refClass="MissionRef">{}</records>)"
                       R"(<records refClass="TrackRef">{}</records></table></reference>)",
                       missions, tracks);
}

void LoadReferenceFromXml(benchmark::State& state) {
    SerializationInitializer::Init();
    const std::string xml = ReferenceXml();
    for (auto _ : state) {
        // Parsing the text, building the reference and wrapping it are all timed.
        const CachedReference reference(
            Reference::CreateFromDictionary(XMLReferenceReader::CreateFromXML(xml)));
        state.counters["records"] = reference.Count();
    }
}
BENCHMARK(LoadReferenceFromXml)->Unit(benchmark::kMillisecond);

void LoadReferenceFromBinary(benchmark::State& state) {
    SerializationInitializer::Init();
    // The XML is parsed and serialized once here, outside the timing, so that the loop measures
    // only reading the binary data.
    const SerializedData data = Reference(XMLReferenceReader::CreateFromXML(ReferenceXml())).Serialize();
    for (auto _ : state) state.counters["records"] = Reference::CreateFromData(data)->Count();
}
BENCHMARK(LoadReferenceFromBinary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tav::Kel
