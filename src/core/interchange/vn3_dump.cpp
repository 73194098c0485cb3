#include "core/interchange/vn3_dump.h"

#include <functional>
#include <map>

#include "core/interchange/vn3_layouts.h"
#include "core/interchange/vn3_readers.h"

namespace sk {
namespace {

using namespace vn3;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using Handler = std::function<Pairs(std::string_view line)>;

// The record of each kind that the lines read so far have filled.
struct Records {
    Header header;
    Meet meet;
    Team team;
    Coach coach;
    Athlete athlete;
    IndividualEvent event;
    Relay relay;
    TrackRecord record;
    Standard standard;
};

template <class Rec>
Handler describing(const Layout<Rec>& layout, Rec& record, bool (*load)(std::string_view, Rec&)) {
    return [&layout, &record, load](std::string_view line) {
        load(line, record);
        return describeFields(layout.fields, record);
    };
}

std::string joined(const std::vector<std::string>& texts, std::string_view separator) {
    std::string text;
    for (const auto& each : texts) text += (text.empty() ? "" : std::string(separator)) + each;
    return text;
}

std::map<std::string, Handler, std::less<>> handlers(Records& r) {
    std::map<std::string, Handler, std::less<>> map{
        {"A1",
         [&r](std::string_view line) {
             LoadVN3A1Rec(line, r.header);
             auto pairs = describeFields(layouts::kA1.fields, r.header);
             pairs.emplace_back("creator", r.header.creator);
             return pairs;
         }},
        {"B1", describing(layouts::kB1, r.meet, LoadVN3B1Rec)},
        {"B2", describing(layouts::kB2, r.meet, LoadVN3B2Rec)},
        {"C1", describing(layouts::kC1, r.team, LoadVN3C1Rec)},
        {"C2", describing(layouts::kC2, r.team, LoadVN3C2Rec)},
        {"C3", describing(layouts::kC3, r.team, LoadVN3C3Rec)},
        {"C4",
         [&r](std::string_view line) {
             LoadVN3C4Rec(line, r.team);
             return Pairs{{"Region", r.team.Region},
                          {"RegionDesc", r.team.RegionDesc},
                          {"CoachNames", joined(r.team.CoachNames, "; ")}};
         }},
        {"C5",
         [&r](std::string_view line) {
             LoadVN3C5Rec(line, r.team);
             return Pairs{{"CoachNames", joined(r.team.CoachNames, "; ")}};
         }},
        {"C6", describing(layouts::kC6, r.team, LoadVN3C6Rec)},
        {"C7", describing(layouts::kC7, r.team, LoadVN3C7Rec)},
        {"C8", describing(layouts::kC8, r.coach, LoadVN3CoachesRec)},
        {"C9", describing(layouts::kC9, r.coach, LoadVN3CoachesRec)},
        {"E1", describing(layouts::kE1, r.event, LoadVN3EventRec)},
        {"E2", describing(layouts::kE2, r.event, LoadVN3EventRec)},
        {"E2P", describing(layouts::kE2P, r.event, LoadVN3EventRec)},
        {"E3", describing(layouts::kE3, r.event, LoadVN3EventRec)},
        {"F1", describing(layouts::kF1, r.relay, LoadVN3RelayRec)},
        {"F2", describing(layouts::kF2, r.relay, LoadVN3RelayRec)},
        {"F2P", describing(layouts::kF2P, r.relay, LoadVN3RelayRec)},
        {"F3",
         [&r](std::string_view line) {
             LoadVN3RelayRec(line, r.relay);
             std::vector<std::string> legs;
             for (const auto& leg : r.relay.legs)
                 legs.push_back(std::to_string(leg.leg) + ":" + leg.Sex + ":" + std::to_string(leg.AthleteNo) + ":" +
                                leg.Last);
             return Pairs{{"legs", joined(legs, "; ")}};
         }},
        {"G1", describing(layouts::kG1, r.record, LoadVN3RecordRec)},
        {"G2", describing(layouts::kG2, r.record, LoadVN3RecordRec)},
        {"I1", describing(layouts::kI1, r.standard, LoadVN3StandardRec)},
    };
    for (const auto& layout : layouts::kAthleteLines)
        map.emplace(std::string(layout.type), describing(layout, r.athlete, LoadVN3AthleteRec));
    return map;
}

}  // namespace

std::vector<std::string> VN3Dump(const std::vector<std::string>& lines) {
    Records records;
    const auto byType = handlers(records);
    std::vector<std::string> listing;
    for (const auto& line : lines) {
        const std::string type = lineType(line);
        std::string text = type;
        if (const auto handler = byType.find(type); handler != byType.end())
            for (const auto& [name, value] : handler->second(line)) text += "\t" + name + "=" + value;
        listing.push_back(std::move(text));
    }
    return listing;
}

}  // namespace sk
