#include "core/domain/event_lists.h"

#include "core/domain/event_codes.h"

namespace sk {
namespace {

using namespace event;

std::vector<EventAndDistance> named(std::vector<EventAndDistance> list, long dashDistance) {
    for (auto& item : list)
        if (item.event == kDash || item.event == kRun) item.event = flatRaceEvent(item.distance, dashDistance);
    return list;
}

}  // namespace

bool usesYouthHurdles(int lowAge, int highAge) { return lowAge <= 13 && !(lowAge <= 0 && highAge >= 99); }

std::vector<EventAndDistance> subEventList(int combinedEvent, std::string_view sex, bool youthHurdles,
                                           long dashDistance) {
    const bool women = sex == "F";
    const EventAndDistance highJump{kHighJump, 0}, longJump{kLongJump, 0}, shotPut{kShotPut, 0}, discus{kDiscus, 0},
        poleVault{kPoleVault, 0}, javelin{kJavelin, 0}, hammer{kHammer, 0}, weightThrow{kWeightThrow, 0};
    std::vector<EventAndDistance> list;
    switch (combinedEvent) {
        case kDecathlon:
            list = {{kDash, 100}, longJump, shotPut, highJump, {kDash, 400}, {kHurdles, 110}, discus, poleVault, javelin, {kRun, 1500}};
            break;
        case kHeptathlon:
            if (women)
                list = {{kHurdles, 100}, highJump, shotPut, {kDash, 200}, longJump, javelin, {kRun, 800}};
            else
                list = {{kDash, 60}, longJump, shotPut, highJump, {kHurdles, 60}, poleVault, {kRun, 1000}};
            break;
        case kIndoorPentathlon:
            list = {{kHurdles, 60}, highJump, shotPut, longJump, {kRun, women ? 800L : 1500L}};
            break;
        case kOutdoorPentathlon:
            list = {{kHurdles, youthHurdles ? 80L : 100L}, shotPut, highJump, longJump, {kRun, women ? 800L : 1500L}};
            break;
        case kTriathlon:
            list = {{kDash, women ? 200L : 400L}, shotPut, highJump};
            break;
        case kWeightPentathlon:
            list = {shotPut, weightThrow, discus, hammer, javelin};
            break;
        case kOctathlon:
            list = {{kDash, 100}, longJump, shotPut, {kDash, 400}, {kHurdles, women ? 100L : 110L}, highJump, javelin, {kRun, 1000}};
            break;
        default:
            break;
    }
    return named(std::move(list), dashDistance);
}

std::vector<EventAndDistance> defaultEventList(bool indoor, std::string_view sex, long dashDistance) {
    const EventAndDistance mile{kMileRun, 10}, twoMiles{kMileRun, 20};
    const std::vector<EventAndDistance> field = {{kHighJump, 0}, {kPoleVault, 0}, {kLongJump, 0}, {kTripleJump, 0}, {kShotPut, 0}};
    std::vector<EventAndDistance> list;
    if (indoor) {
        list = {{kDash, 45},   {kDash, 50},   {kDash, 55},   {kDash, 60},   {kDash, 200},  {kDash, 300},
                {kDash, 400},  {kDash, 500},  {kRun, 600},   {kRun, 800},   {kRun, 1000},  {kRun, 1500},
                {kRun, 1600},  mile,          {kRun, 3000},  {kRun, 3200},  twoMiles,      {kRun, 5000},
                {kHurdles, 45}, {kHurdles, 50}, {kHurdles, 60}};
        list.insert(list.end(), field.begin(), field.end());
        list.push_back({kWeightThrow, 0});
    } else {
        list = {{kDash, 100}, {kDash, 200}, {kDash, 400}, {kRun, 800},  {kRun, 1500}, {kRun, 1600}, mile,
                {kRun, 3000}, {kRun, 3200}, twoMiles,     {kRun, 5000}, {kRun, 10000}, {kHurdles, sex == "F" ? 100L : 110L},
                {kHurdles, 300}, {kHurdles, 400}, {kSteeplechase, 3000}};
        list.insert(list.end(), field.begin(), field.end());
        list.insert(list.end(), {{kDiscus, 0}, {kHammer, 0}, {kJavelin, 0}});
    }
    return named(std::move(list), dashDistance);
}

}  // namespace sk
