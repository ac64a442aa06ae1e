/*
 * Turns level files into the game's level templates: a world node built from pieces, and a list of
 * mission steps kept as data on the root. Build runs one file through BuildWorld, BuildSteps and
 * Level and then checks the references in the result. Readers of single entries throw EntryFault,
 * which the two Build functions catch and turn into false and an error text that names the entry.
 * The WriteAll functions first build the levels in memory and then write them, followed by the
 * town's templates and the world materials. GameTable and GameWorld report failure by exception
 * instead.
 */
#include "tools/prefabgen/LevelWriter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/prefabgen/TownMap.h"
#include "tools/prefabgen/TownWriter.h"

namespace prefabgen {
namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Made on the first call and shared from then on, so place lookups and the town's world work from
// the same map.
const TownMap& Town() {
    static const TownMap town = TownMap::Default();
    return town;
}

// Fills a row along z, with sizes and colours that follow from the running index alone, so the
// same seed gives the same street. `x` is the edge nearest the local x = 0 line, and the houses
// extend away from it. The loop tests only where a house starts, so the last one can reach past
// `toZ`; a `fromZ` at or beyond `toZ` builds nothing.
void Buildings(WorldBuilder& w, double x, double fromZ, double toZ, int seed, Vec3 at = {}) {
    static const char* colours[] = {"#D8C8A8", "#B8C4D0", "#E0B090", "#C8D8B8", "#D0A8A8", "#E8E0C8"};
    double z = fromZ;
    int i = seed;
    while (z < toZ) {
        // Index 0 gives depth 10, length 12, height 8; index 1 gives 13, 15 and 16. With the gap
        // of 4 the second house starts 16 after the first. A negative seed would break the colour
        // index; Count keeps those out for level files.
        const double depth = 10 + (i % 3) * 3, length = 12 + (i % 4) * 3, height = 8 + (i * 7 % 5) * 4;
        w.Building({at.x + x + (x < 0 ? -depth / 2 : depth / 2), 0, at.z + z + length / 2}, {depth, height, length},
                   colours[i % 6]);
        z += length + 4;
        ++i;
    }
}

Vec3 Plus(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// A fault in one entry of a level file; caught where the entry's name is known.
struct EntryFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Checked reads of one entry (a piece or a step): every key must be one the entry's kind knows.
class Entry {
public:
    // Refusing unknown keys makes a misspelt optional field an error instead of a silently used
    // default. The entry is held by reference, so the JSON has to outlive this object.
    Entry(const ojson& j, std::set<std::string> known) : j_(j) {
        if (!j.is_object()) throw EntryFault("not an object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!known.count(it.key())) throw EntryFault("unknown field '" + it.key() + "'");
    }
    bool Has(const char* key) const { return j_.contains(key); }
    // The fallback stands in for a missing key only; a value of the wrong type is a fault even
    // where a fallback is given.
    double Number(const char* key, std::optional<double> fallback = std::nullopt) const {
        if (!j_.contains(key)) {
            if (fallback) return *fallback;
            throw EntryFault(std::string("missing '") + key + "'");
        }
        if (!j_[key].is_number()) throw EntryFault(std::string("'") + key + "' is not a number");
        return j_[key].get<double>();
    }
    int Count(const char* key) const {
        const double n = Number(key);
        // 2.0 passes and 2.5 does not. The range is tested before the cast, so the conversion to
        // int cannot overflow.
        if (n < 0 || n > 1000 || n != static_cast<int>(n)) throw EntryFault(std::string("'") + key + "' is not a count");
        return static_cast<int>(n);
    }
    bool Flag(const char* key, bool fallback) const {
        if (!j_.contains(key)) return fallback;
        if (!j_[key].is_boolean()) throw EntryFault(std::string("'") + key + "' is not true or false");
        return j_[key].get<bool>();
    }
    std::string Text(const char* key) const {
        if (!j_.contains(key) || !j_[key].is_string()) throw EntryFault(std::string("missing text '") + key + "'");
        return j_[key].get<std::string>();
    }
    // Static, so that elements of a list, which have no key of their own, can be read too; `key`
    // serves only the message.
    static Vec3 ToVec(const ojson& v, const std::string& key) {
        if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), [](const ojson& e) { return e.is_number(); }))
            throw EntryFault("'" + key + "' is not three numbers");
        return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
    }
    Vec3 Vector(const char* key, std::optional<Vec3> fallback = std::nullopt) const {
        if (!j_.contains(key)) {
            if (fallback) return *fallback;
            throw EntryFault(std::string("missing '") + key + "'");
        }
        return ToVec(j_[key], key);
    }
    std::pair<double, double> Pair(const char* key) const {
        // A missing key is read as null, which then fails the array test below and gets the same
        // message as a malformed value.
        const ojson& v = j_.contains(key) ? j_[key] : ojson();
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            throw EntryFault(std::string("'") + key + "' is not two numbers");
        return {v[0].get<double>(), v[1].get<double>()};
    }
    // The named town place the entry's offsets start from ("at"); the origin without one.
    const TownPlace* Place() const {
        // Null means the entry has no "at"; a name the town does not know is a fault, so a typing
        // error cannot move a piece to the origin.
        if (!j_.contains("at")) return nullptr;
        const std::string name = Text("at");
        const TownPlace* p = Town().FindPlace(name);
        if (!p) throw EntryFault("unknown place '" + name + "'");
        return p;
    }
    // Takes only the place's position. Its yaw is not applied, so a piece's offsets run along the
    // world's axes even at a turned place.
    Vec3 Origin() const {
        const TownPlace* p = Place();
        return p ? p->position : Vec3{};
    }
    const ojson& Raw(const char* key) const { return j_[key]; }

private:
    const ojson& j_;
};

const std::set<std::string> kPlaced = {"piece", "at"};
// The keys common to the pieces plus the kind's own; steps have a separate list in ReadStep.
std::set<std::string> Keys(std::initializer_list<const char*> more) {
    std::set<std::string> k = kPlaced;
    for (const char* m : more) k.insert(m);
    return k;
}

// One "world" piece added to `w`; `root` is the level's template name (paths of references).
void AddPiece(const ojson& j, const std::string& root, WorldBuilder& w) {
    // The kind is read before an Entry exists, since it decides which keys the Entry may accept. A
    // new kind needs its own branch with its full key list.
    if (!j.is_object() || !j.contains("piece") || !j["piece"].is_string()) throw EntryFault("no 'piece' kind");
    const std::string kind = j["piece"].get<std::string>();
    if (kind == "Ground") {
        Entry e(j, Keys({"size"}));
        w.Ground(e.Number("size"));
    } else if (kind == "Road") {
        Entry e(j, Keys({"from", "to", "width", "kerbs"}));
        const Vec3 o = e.Origin();
        w.Road(Plus(o, e.Vector("from")), Plus(o, e.Vector("to")), e.Number("width"), e.Flag("kerbs", true));
    } else if (kind == "Paving") {
        Entry e(j, Keys({"centre", "size"}));
        // The first number is the extent along x, the second along z.
        const auto [x, z] = e.Pair("size");
        w.Paving(Plus(e.Origin(), e.Vector("centre")), x, z);
    } else if (kind == "Building") {
        Entry e(j, Keys({"centre", "size", "colour"}));
        w.Building(Plus(e.Origin(), e.Vector("centre")), e.Vector("size"), e.Text("colour"));
    } else if (kind == "Buildings") {
        Entry e(j, Keys({"x", "from", "to", "seed"}));
        // The origin is passed apart from `x` because Buildings takes the side of the street from
        // the sign of `x`: adding a place at 100 to a row at -12 beforehand would give 88 and turn
        // the houses the other way.
        Buildings(w, e.Number("x"), e.Number("from"), e.Number("to"), e.Count("seed"), e.Origin());
    } else if (kind == "ParkedVan") {
        Entry e(j, Keys({"position", "yaw", "colour"}));
        w.ParkedVan(Plus(e.Origin(), e.Vector("position")), e.Number("yaw", 0), e.Text("colour"));
    } else if (kind == "Tree" || kind == "Cone") {
        Entry e(j, Keys({"position"}));
        const Vec3 at = Plus(e.Origin(), e.Vector("position"));
        kind == "Tree" ? w.Tree(at) : w.Cone(at);
    } else if (kind == "Trees" || kind == "Cones") {
        // A row: `count` of them from `first`, `step` apart.
        Entry e(j, Keys({"first", "step", "count"}));
        const Vec3 o = e.Origin(), first = e.Vector("first"), step = e.Vector("step");
        for (int i = 0, n = e.Count("count"); i < n; ++i) {
            // A first x of 5 and a step of 3 put three pieces at 5, 8 and 11; a count of 0 places
            // none.
            const Vec3 at = Plus(o, {first.x + step.x * i, first.y + step.y * i, first.z + step.z * i});
            kind == "Trees" ? w.Tree(at) : w.Cone(at);
        }
    } else if (kind == "FireMission") {
        Entry e(j, Keys({"fires", "pad"}));
        const Vec3 o = e.Origin();
        const ojson& list = e.Raw("fires");
        // An empty list is refused as well, so a mission read from a level file has at least one
        // fire.
        if (!list.is_array() || list.empty()) throw EntryFault("'fires' is not a list of places");
        std::vector<Vec3> fires;
        for (const ojson& f : list) fires.push_back(Plus(o, Entry::ToVec(f, "fires")));
        // The mission's references are full paths from the level's root, so the path of the node
        // that will hold it is handed in.
        w.Add(LevelWriter::FireMission(root + "/World", fires, Plus(o, e.Vector("pad"))));
    } else if (kind == "Snow") {
        // The scene's snow choice for this level.
        Entry e(j, Keys({"type"}));
        TemplateNode snow("LevelCreater");
        snow.Component("LevelCreater_Helicopter", {{"SnowType", e.Count("type")}});
        w.Add(snow);
    } else if (kind == "DeadZone") {
        Entry e(j, Keys({"size", "ring"}));
        w.DeadZone(e.Number("size"), e.Flag("ring", false));
    } else {
        throw EntryFault("unknown piece '" + kind + "'");
    }
}

// What a step template's root accepts as extra data: the mission base's own fields and the
// plain fields its components list, each with the type its value is written with.
struct StepFields {
    std::map<std::string, std::string> types;  // field -> exData type
};

// Fields whose values are enumeration names, which the step's class reads itself.
const std::map<std::string, std::string> kEnumFields = {{"changeDriveType", "DriveType"}, {"jumpType", "MissionNode+JumpType"}};

// The name becomes part of a file path and of the prefab's path, so only letters, digits and
// underscores pass: "ParkCar" does, "../ParkCar" does not. The unsigned char matters, as isalnum
// is undefined for negative values.
bool SafeName(const std::string& s) {
    return !s.empty() && s.size() <= 64 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; });
}

// Learns from a step's template which extra fields a level may set and of which type, so the
// templates are the only list to keep up to date for component fields.
StepFields ReadStepTemplate(const std::string& folder, const std::string& step) {
    if (!SafeName(step)) throw EntryFault("unknown step template '" + step + "'");
    std::ifstream in(std::filesystem::path(folder) / (step + ".json"), std::ios::binary);
    if (!in) throw EntryFault("unknown step template '" + step + "'");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error yields a discarded value, which is reported below
    // as a broken template.
    const json t = json::parse(text.str(), nullptr, false);
    if (t.is_discarded() || !t.contains("components")) throw EntryFault("step template '" + step + "' is broken");
    StepFields f;
    // The mission base's fields, which every step reads from its extra data: a step can be a
    // parent of the deeper steps after it, and a child can complete its parent.
    f.types = {{"nodeName", "System.String"},       {"jumpType", "MissionNode+JumpType"},
               {"JumpTo", "System.Int32"},          {"isParent", "System.Boolean"},
               {"isParallel", "System.Boolean"},    {"isAutoComplete", "System.Boolean"},
               {"isCompleteParent", "System.Boolean"}};
    for (const json& c : t["components"]) {
        // EasyPrefabNode is passed over, so a level cannot set its fields through a step's extra
        // data.
        if (!c.contains("fields") || c.value("type", "") == "EasyPrefabNode") continue;
        for (auto it = c["fields"].begin(); it != c["fields"].end(); ++it) {
            const json& v = it.value();
            // Enumeration fields are looked up by name first, as their text values would otherwise
            // be typed as strings. For numbers the template's spelling decides: 2.0 makes a
            // Single, 2 makes an Int32 that later refuses 2.5. Lists, objects and nulls get no
            // type, so a level cannot set them.
            if (kEnumFields.count(it.key())) f.types[it.key()] = kEnumFields.at(it.key());
            else if (v.is_boolean()) f.types[it.key()] = "System.Boolean";
            else if (v.is_number_float()) f.types[it.key()] = "System.Single";
            else if (v.is_number_integer()) f.types[it.key()] = "System.Int32";
            else if (v.is_string()) f.types[it.key()] = "System.String";
        }
    }
    return f;
}

// A field's value as the text the game parses for its type.
std::string FieldText(const std::string& field, const std::string& type, const ojson& v) {
    // Only builds the fault; the caller throws it.
    auto wrong = [&](const char* what) { return EntryFault("field '" + field + "' needs " + what); };
    if (type == "System.Boolean") {
        if (!v.is_boolean()) throw wrong("true or false");
        // Capitalised as .NET writes its booleans, unlike the JSON literals.
        return v.get<bool>() ? "True" : "False";
    }
    if (type == "System.Int32") {
        if (!v.is_number_integer()) throw wrong("a whole number");
        return std::to_string(v.get<long long>());
    }
    if (type == "System.Single") {
        if (!v.is_number()) throw wrong("a number");
        // Whole numbers are accepted here too: 3 becomes "3" and 0.5 becomes "0.5".
        return v.dump();
    }
    // Strings and enumeration names both end up here; a name is not compared with the
    // enumeration's members.
    if (!v.is_string()) throw wrong("text");
    return v.get<std::string>();
}

// The template is read early, so an unknown step is reported before faults in its position or
// fields. Offsets and yaw are optional, and a step with only "step" and "at" stands exactly on its
// place.
LevelStep ReadStep(const ojson& j, const std::string& folder) {
    Entry e(j, {"step", "name", "at", "position", "yaw", "depth", "fields"});
    const std::string step = e.Text("step");
    const StepFields known = ReadStepTemplate(folder, step);
    LevelStep s;
    s.name = e.Has("name") ? e.Text("name") : step;
    s.prefab = "Level/Steps/" + step;
    s.depth = e.Has("depth") ? e.Count("depth") : 0;
    const TownPlace* place = e.Place();
    s.position = Plus(place ? place->position : Vec3{}, e.Vector("position", Vec3{}));
    // A yaw in the entry replaces the place's yaw and is not added to it: with a place at 90 and
    // an entry at 30 the step faces 30.
    s.angle = {0, e.Number("yaw", place ? place->yaw : 0), 0};
    if (e.Has("fields")) {
        const ojson& fields = e.Raw("fields");
        if (!fields.is_object()) throw EntryFault("'fields' is not an object");
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const auto type = known.types.find(it.key());
            if (type == known.types.end()) throw EntryFault("unknown field '" + it.key() + "' for " + step);
            // The type travels with the text, since the value itself is stored as a string
            // whatever it was in the level file.
            s.exData.push_back({it.key(), {type->second, FieldText(it.key(), type->second, it.value())}});
        }
    }
    return s;
}

// Adds the node's path, such as "Level1/World/FireMission", and then those of its children. A node
// without a name ends its branch, so nothing below it can be referred to. Siblings of the same
// name share one entry.
void CollectPaths(const json& node, const std::string& parent, std::set<std::string>& paths) {
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) return;
    const std::string path = parent.empty() ? node["name"].get<std::string>() : parent + "/" + node["name"].get<std::string>();
    paths.insert(path);
    if (node.contains("children"))
        for (const json& c : node["children"]) CollectPaths(c, path, paths);
}

// Searches depth first and returns the first path that no node has, or an empty string if there is
// none.
std::string FirstUnknownRef(const json& j, const std::set<std::string>& paths) {
    if (j.is_object()) {
        // An object counts as a reference only with a text "ref" and at most one more key; larger
        // objects are searched as ordinary data.
        if (j.size() <= 2 && j.contains("ref") && j["ref"].is_string()) {
            const std::string ref = j["ref"].get<std::string>();
            return paths.count(ref) ? "" : ref;
        }
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::string bad = FirstUnknownRef(it.value(), paths); !bad.empty()) return bad;
    } else if (j.is_array()) {
        for (const json& e : j)
            if (std::string bad = FirstUnknownRef(e, paths); !bad.empty()) return bad;
    }
    return "";
}

}  // namespace

// The steps do not become child nodes: they go as a list into the root's EasyPrefabNode, in the
// order given. That order carries meaning, because a step's depth relates it to the steps before
// it. Only the world is a real child.
json LevelWriter::Level(const std::string& name, const WorldBuilder& world, const std::vector<LevelStep>& steps) {
    json list = json::array();
    for (const LevelStep& s : steps) {
        json entry = {{"name", s.name}, {"prefab", s.prefab}, {"depth", s.depth},
                      {"position", TemplateNode::Array(s.position)}, {"angle", TemplateNode::Array(s.angle)}};
        json ex = json::array();
        for (const auto& [field, typed] : s.exData)
            ex.push_back({{"Name", field}, {"type", typed.first}, {"value", typed.second}});
        // A set flag ends up as Name "isParallel", type "System.Boolean", value "True"; a step
        // without extra data gets an empty list.
        entry["exData"] = ex;
        list.push_back(entry);
    }
    TemplateNode root(name);
    root.Component("EasyPrefabNode", {{"assetName", "Level/" + name}, {"AutoCreat", true}, {"nodeList", list}});
    root.Child(world.node());
    return root.json();
}

// `path` is that of the node the mission will be added to, without "FireMission" itself. If the
// mission is hung elsewhere or a node here is renamed, the references no longer resolve.
TemplateNode LevelWriter::FireMission(const std::string& path, const std::vector<Vec3>& fires, Vec3 pad) {
    TemplateNode mission("FireMission");
    mission.Component("FHLevelDeal");
    int n = 0;
    for (const Vec3& at : fires) {
        // Numbered names keep the paths of the fires apart, so each FirePoint refers to its own
        // flames.
        const std::string name = "Fire" + std::to_string(++n);
        TemplateNode fire(name);
        // The node is raised by half the trigger's height of 4, so the box reaches from the fire's
        // ground point to 4 above it.
        fire.Position({at.x, at.y + 2, at.z});
        fire.Component("BoxCollider", {{"isTrigger", true}, {"size", TemplateNode::Array({7, 4, 7})}});
        TemplateNode flames("Flames");
        // The turn about x points the particle cone, which emits along z, straight up.
        flames.Rotation({-90, 0, 0}).Component(
            "ParticleSystem", {{"emissionRate", 40}, {"startSpeed", 3}, {"startLifetime", 1.4}, {"startSize", 1.6},
                               {"endSize", 0.4}, {"shapeAngle", 15}, {"shapeRadius", 2}, {"simulationSpace", 1},
                               {"startColor", "#FF8A20FF"}, {"endColor", "#80202000"}});
        fire.Child(flames);
        TemplateNode embers("Embers");
        // The offset undoes most of the raise above and puts the embers 0.1 over the ground point.
        embers.Position({0, -1.9, 0}).Scale({4, 0.2, 4}).Mesh("Cylinder", "", "#3A2A20");
        fire.Child(embers);
        fire.Component("FirePoint", {{"par", TemplateNode::Ref(path + "/FireMission/" + name + "/Flames", "ParticleSystem")}});
        mission.Child(fire);
    }
    TemplateNode landing("LandingPad");
    landing.Position({pad.x, pad.y, pad.z});
    // Here the node stays on the ground and the box is shifted instead: it covers heights 0 to 4
    // and is a little wider than the deck of 9.
    landing.Component("BoxCollider", {{"isTrigger", true},
                                      {"center", TemplateNode::Array({0, 2, 0})},
                                      {"size", TemplateNode::Array({10, 4, 10})}});
    TemplateNode deck("Deck");
    deck.Position({0, 0.02, 0}).Scale({9, 0.04, 9}).Mesh("Cylinder", "", "#D0D0D0");
    landing.Child(deck);
    TemplateNode h("H");
    h.Position({0, 0.05, 0}).Scale({1, 0.02, 5}).Mesh("Cube", "", "#E0B020");
    landing.Child(h);
    TemplateNode marker("Marker");
    marker.Position({0, 6, 0}).Component("LandArrow", {{"angleoffset", TemplateNode::Array({0, 0, -90})}});
    TemplateNode arrow("Arrow");
    arrow.Scale({2.5, 0.6, 0.6}).Mesh("Cube", "", "#30D040");
    marker.Child(arrow);
    landing.Child(marker);
    // The marker is referred to as a whole node, so the arrow under it goes along with whatever is
    // done to it.
    landing.Component("HelicopterParkArea",
                      {{"parview", TemplateNode::Ref(path + "/FireMission/LandingPad/Marker")}});
    mission.Child(landing);
    return mission;
}

// Replaces whatever `w` held. After a false return `w` may contain the pieces added before the
// fault, so it should not be used.
bool LevelWriter::BuildWorld(const assetgen::LevelFile& file, WorldBuilder& w, std::string& error) {
    w = WorldBuilder("World");
    // Lives outside the try block and is updated before each piece, so the catch below can say
    // which one failed, as in "world piece 3 (Tree): missing 'position'".
    std::string entry = "world";
    try {
        const ojson empty = ojson::object();
        // Both branches are named objects, so this binds without a copy, and `empty` has to live
        // as long as the Entry made from it.
        const ojson& world = file.data.contains("world") ? file.data["world"] : empty;
        Entry top(world, {"town", "pieces"});
        // The town with the level's own pieces, placed from its named places (the town's
        // stunt park and traffic carry the level's name in their paths).
        if (top.Flag("town", false) && !TownWriter::World(Town(), file.name, w, error)) {
            // TownWriter has already put its reason into `error`; this only adds where it came
            // from.
            error = "world: town map: " + error;
            return false;
        }
        if (world.contains("pieces")) {
            const ojson& pieces = world["pieces"];
            if (!pieces.is_array()) throw EntryFault("'pieces' is not a list");
            for (size_t i = 0; i < pieces.size(); ++i) {
                entry = "world piece " + std::to_string(i + 1);
                if (pieces[i].is_object() && pieces[i].contains("piece") && pieces[i]["piece"].is_string())
                    entry += " (" + pieces[i]["piece"].get<std::string>() + ")";
                AddPiece(pieces[i], file.name, w);
            }
        }
    } catch (const EntryFault& f) {
        error = entry + ": " + f.what();
        return false;
    }
    return true;
}

// A file without "steps" is valid and leaves the list empty. On a fault the list keeps the steps
// read so far, and the return value is what tells the caller to drop them.
bool LevelWriter::BuildSteps(const assetgen::LevelFile& file, const std::string& stepTemplates,
                             std::vector<LevelStep>& steps, std::string& error) {
    steps.clear();
    if (!file.data.contains("steps")) return true;
    const ojson& list = file.data["steps"];
    if (!list.is_array()) {
        error = "steps: not a list";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // Counted from 1 for the reader of the message; the kind is added only when it can be
        // read.
        std::string entry = "step " + std::to_string(i + 1);
        if (list[i].is_object() && list[i].contains("step") && list[i]["step"].is_string())
            entry += " (" + list[i]["step"].get<std::string>() + ")";
        try {
            steps.push_back(ReadStep(list[i], stepTemplates));
        } catch (const EntryFault& f) {
            error = entry + ": " + f.what();
            return false;
        }
    }
    return true;
}

// The world comes first, so when both parts are faulty the world's error is the one reported.
bool LevelWriter::Build(const assetgen::LevelFile& file, const std::string& stepTemplates, json& level,
                        std::string& error) {
    WorldBuilder world("World");
    std::vector<LevelStep> steps;
    if (!BuildWorld(file, world, error) || !BuildSteps(file, stepTemplates, steps, error)) return false;
    level = Level(file.name, world, steps);
    // Checked on the finished level, because the references start with the root's name and can
    // only be matched once the whole tree stands. `level` is already filled when this fails.
    if (const std::string bad = UnresolvedReference(level); !bad.empty()) {
        error = "world: reference to a missing node '" + bad + "'";
        return false;
    }
    return true;
}

// Collects the paths of the whole tree before looking at any reference, so a node may refer to one
// that comes later.
std::string LevelWriter::UnresolvedReference(const json& root) {
    std::set<std::string> paths;
    CollectPaths(root, "", paths);
    return FirstUnknownRef(root, paths);
}

// Two passes: a fault in the last level is found before the first file is written. A failing write
// in the second pass does leave the files before it in place.
bool LevelWriter::WriteAll(const assetgen::LevelTable& table, const std::string& stepTemplates,
                           const assetgen::OutputFolder& out, std::string& error) {
    std::vector<std::pair<std::string, json>> built;
    for (const assetgen::LevelFile& file : table.files) {
        // Levels without a template are passed over without an error.
        if (!file.HasTemplate()) continue;
        json level;
        if (!Build(file, stepTemplates, level, error)) {
            error = "level " + file.name + ": " + error;
            return false;
        }
        built.emplace_back(file.name, std::move(level));
    }
    for (const auto& [name, level] : built)
        if (!out.Write("Level/" + name + ".json", level.dump(1), error)) return false;
    return true;
}

bool LevelWriter::WriteAll(const assetgen::OutputFolder& out, std::string& error) {
    {
        // The probe world is thrown away. It tries the town map on its own, so a fault there is
        // reported as the map's and not as that of the first level that uses the town.
        WorldBuilder probe("World");
        if (!TownWriter::World(Town(), "LevelFreeCar", probe, error)) {
            error = "town map: " + error;
            return false;
        }
    }
    assetgen::LevelTable table;
    if (!assetgen::LevelTable::Load(assetgen::GameLevelsFolder(), table, error)) return false;
    // The levels first: a rejected table writes nothing at all.
    if (!WriteAll(table, GameStepTemplates(), out, error)) return false;
    if (!TownWriter::WriteTemplates(out, error)) return false;
    const json materials = WorldBuilder::Materials();
    // One file per material, named after its key.
    for (auto it = materials.begin(); it != materials.end(); ++it)
        if (!out.Write("Materials/World/" + it.key() + ".json", it.value().dump(1), error)) return false;
    return true;
}

// If loading throws, the static stays uninitialised and the next call tries again; after a success
// the table is kept for the whole run.
const assetgen::LevelTable& LevelWriter::GameTable() {
    static const assetgen::LevelTable table = [] {
        assetgen::LevelTable t;
        std::string error;
        if (!assetgen::LevelTable::Load(assetgen::GameLevelsFolder(), t, error)) throw std::runtime_error(error);
        return t;
    }();
    return table;
}

std::string LevelWriter::GameStepTemplates() { return PR_STEP_TEMPLATES_DIR; }

// Gives the world alone, without steps and without the reference check that Build makes. An
// unknown name or a faulty piece throws, so the caller needs no error text.
WorldBuilder LevelWriter::GameWorld(const std::string& name) {
    const assetgen::LevelFile* file = GameTable().Find(name);
    if (!file) throw std::runtime_error("no level file " + name);
    WorldBuilder w("World");
    std::string error;
    if (!BuildWorld(*file, w, error)) throw std::runtime_error("level " + name + ": " + error);
    return w;
}

}  // namespace prefabgen
