/*
 * Turns one table of looks into passenger templates and the list that names them. Passenger
 * extends the figure built by PersonRig with two components, while Loader and WriteAll both walk
 * Looks, so the listed paths match the written files. The figures refer to the rig template that
 * PersonRig::WriteAll writes.
 */
#include "tools/prefabgen/PassengerWriter.h"

namespace prefabgen {

using json = nlohmann::json;

const std::vector<PersonLook>& PassengerWriter::Looks() {
    static const std::vector<PersonLook> looks = {
        {"PassengerMan", false, "#2F6F9F", "#303848", "#D8A880", "#2A1E14", "#202020", 1.0},
        {"PassengerWoman", true, "#B8487A", "#2E3A5A", "#F0C8A0", "#5A3418", "#402020", 0.95},
        {"PassengerOldMan", false, "#7A6A50", "#4A4A4A", "#E0B898", "#D0D0D0", "#2A2A2A", 0.97},
        {"PassengerGirl", true, "#F0C040", "#3A6A9A", "#C8956C", "#1E1410", "#803030", 0.82},
        {"PassengerWorker", false, "#E07020", "#2A3A4A", "#B07850", "#141010", "#3A2A1A", 1.03},
        {"PassengerLady", true, "#4A9A6A", "#3A3030", "#F2D0B0", "#A0702A", "#2A2A2A", 0.97},
    };
    return looks;
}

// Figure supplies the joints and the Animator; the components added here go after it in the same
// list.
json PassengerWriter::Passenger(const PersonLook& look) {
    json figure = PersonRig::Figure(look);
    figure["components"].push_back({{"type", "DancePeople"}, {"fields", {{"isMale", !look.female}}}});
    figure["components"].push_back({{"type", "LookAtCamera"}});
    return figure;
}

json PassengerWriter::Loader() {
    json list = json::array();
    for (const PersonLook& look : Looks()) list.push_back("People/" + look.name);
    return {{"name", "peoplePrefabLoader"},
            {"components", json::array({{{"type", "PeoplePrefabLoader"}, {"fields", {{"dancePeoplePrefabList", list}}}}})}};
}

bool PassengerWriter::WriteAll(const assetgen::OutputFolder& out, std::string& error) {
    for (const PersonLook& look : Looks())
        if (!out.Write("People/" + look.name + ".json", Passenger(look).dump(1), error)) return false;
    // Written last: a failed passenger returns earlier, so the list isn't written for an
    // incomplete set.
    return out.Write("peoplePrefabLoader.json", Loader().dump(1), error);
}

}  // namespace prefabgen
