#include "tools/prefabgen/LevelSheet.h"

#include <fmt/format.h>

#include <vector>

namespace prefabgen {
namespace {

using ojson = nlohmann::ordered_json;

const char* WeatherName(int weather) {
    static const char* names[] = {"random fair", "clear morning", "bright afternoon", "rain", "evening"};
    return weather >= 0 && weather < 5 ? names[weather] : "unknown";
}

std::string Seconds(double s) { return fmt::format("{:g}", s); }

std::string PlaceOf(const ojson& step) {
    return step.contains("at") && step["at"].is_string() ? step["at"].get<std::string>() : "origin";
}

bool Starts(const std::string& kind) { return kind == "SetCarPosition" || kind == "SetPlanePosition"; }

// "car at Level1Street"; the start steps in order.
std::string Start(const ojson& steps) {
    std::string out;
    for (const ojson& s : steps) {
        const std::string kind = s.value("step", "");
        if (!Starts(kind)) continue;
        if (!out.empty()) out += ", ";
        out += std::string(kind == "SetCarPosition" ? "car" : "helicopter") + " at " + PlaceOf(s);
    }
    return out.empty() ? "-" : out;
}

// The steps a player works through, in order: "ParkCar (Level1Street)"; the world's own
// missions (fires and their landing pad) come first.
std::string Targets(const ojson& file, const ojson& steps) {
    std::string out;
    if (file.contains("world") && file["world"].contains("pieces") && file["world"]["pieces"].is_array())
        for (const ojson& p : file["world"]["pieces"])
            if (p.value("piece", "") == "FireMission") {
                if (!out.empty()) out += " → ";
                out += fmt::format("{} fires, then the landing pad ({})", p.contains("fires") ? p["fires"].size() : 0,
                                   PlaceOf(p));
            }
    // A group's deeper steps go in brackets: "[A → B]" in turn, "[A or B]" for parallel ones.
    struct Group { int depth; bool parallel; bool first; };
    std::vector<Group> open;
    auto depthOf = [](const ojson& s) { return s.contains("depth") && s["depth"].is_number_integer() ? s["depth"].get<int>() : 0; };
    std::string groupPlace = "origin";  // a grouped step without a place of its own lies in its group's
    for (const ojson& s : steps) {
        const std::string kind = s.value("step", "");
        const int depth = depthOf(s);
        if (depth == 0) groupPlace = PlaceOf(s);
        while (!open.empty() && depth <= open.back().depth) {
            out += "]";
            open.pop_back();
        }
        if (Starts(kind) || kind == "ChangeDrive" || kind == "Success") continue;
        if (!open.empty() && open.back().first) open.back().first = false;
        else if (!out.empty()) out += !open.empty() && open.back().parallel ? " or " : " → ";
        if (kind == "StepGroup") {
            const ojson* fields = s.contains("fields") && s["fields"].is_object() ? &s["fields"] : nullptr;
            const bool parallel = fields && fields->contains("isParallel") && (*fields)["isParallel"] == true;
            out += "[";
            open.push_back({depth, parallel, true});
            continue;
        }
        out += kind + " (" + (depth > 0 && !s.contains("at") ? groupPlace : PlaceOf(s)) + ")";
    }
    for (; !open.empty(); open.pop_back()) out += "]";
    return out.empty() ? "-" : out;
}

}  // namespace

std::string LevelSheet::Markdown(const assetgen::LevelTable& table) {
    std::string md =
        "# Levels\n\n"
        "Made by `prefabgen --level-sheet docs/LEVELS.md` from the level files in `content/levels/`;\n"
        "do not edit by hand. Stars: seconds left on the clock for stars 1, 2 and 3.\n\n"
        "| Level | Mission | Start | Targets in order | Time (s) | Stars | Weather |\n"
        "|---|---|---|---|---|---|---|\n";
    static const char* missions[] = {"Park", "Passengers", "Ambulance", "Stunts", "LandOnPad",
                                     "PutOutFire", "LadderRescue", "HookLoad", "DropGoods", "Mixed"};
    for (const assetgen::LevelFile& f : table.files) {
        const ojson empty = ojson::array();
        const ojson& steps = f.data.contains("steps") && f.data["steps"].is_array() ? f.data["steps"] : empty;
        const std::string start = f.HasTemplate() ? Start(steps) : "no template yet";
        const std::string targets = f.HasTemplate() ? Targets(f.data, steps) : "-";
        if (f.record) {
            const assetgen::LevelRow& r = *f.record;
            md += fmt::format("| {} | {} | {} | {} | {} | {} / {} / {} | {} |\n", r.number,
                              missions[static_cast<int>(r.mission)], start, targets, Seconds(r.time), Seconds(r.g1st),
                              Seconds(r.g2st), Seconds(r.g3st), WeatherName(r.weather));
        } else {
            md += fmt::format("| {} | free ride | {} | {} | - | - | - |\n", f.name, start, targets);
        }
    }
    return md;
}

}  // namespace prefabgen
