/*
 * Assembles the pad from primitive meshes under one node placed at `at`, so the measures below are
 * offsets from the pad's centre.
 */
#include "tools/prefabgen/HelipadDeck.h"

#include <cmath>

namespace prefabgen {

TemplateNode HelipadDeck::Make(const std::string& name, Vec3 at, int sockSide) {
    TemplateNode pad(name);
    pad.Position(at);
    TemplateNode deck("Deck");
    deck.Position({0, 0.02, 0}).Scale({9, 0.04, 9}).Mesh("Cylinder", "", "#C8C8C8");
    pad.Child(deck);
    // The "H": two uprights and the bar, lying on the deck.
    const struct { const char* name; Vec3 at, size; } bars[] = {
        {"HLeft", {-1.2, 0.05, 0}, {0.5, 0.02, 4}},
        {"HRight", {1.2, 0.05, 0}, {0.5, 0.02, 4}},
        {"HBar", {0, 0.05, 0}, {1.9, 0.02, 0.5}},
    };
    // The bar spans x -0.95 to 0.95 and meets the inner edges of the uprights without overlapping
    // them.
    for (const auto& b : bars) {
        TemplateNode bar(b.name);
        bar.Position(b.at).Scale(b.size).Mesh("Cube", "", "#E0B020");
        pad.Child(bar);
    }
    // Eight edge lights round the deck.
    TemplateNode lights("EdgeLights");
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees from +x: Lamp1 lies at x 4.7, Lamp3 at z 4.7, just outside the
        // deck's radius of 4.5.
        const double a = i * 3.14159265358979 / 4;
        TemplateNode lamp("Lamp" + std::to_string(i + 1));
        lamp.Position({4.7 * std::cos(a), 0.1, 4.7 * std::sin(a)}).Scale({0.25, 0.2, 0.25}).Mesh("Cube", "", "#40E070");
        lights.Child(lamp);
    }
    pad.Child(lights);
    TemplateNode sock("WindSock");
    // A sockSide of 0 counts as the positive side.
    sock.Position({sockSide >= 0 ? 6.5 : -6.5, 0, 3});
    TemplateNode pole("Pole");
    pole.Position({0, 2, 0}).Scale({0.12, 2, 0.12}).Mesh("Cylinder", "", "#909090");
    TemplateNode cloth("Cloth");
    // Laid along z, the cloth is 1.6 long and starts at the pole.
    cloth.Position({0, 3.7, 0.8}).Rotation({90, 0, 0}).Scale({0.5, 0.8, 0.5}).Mesh("Cylinder", "", "#FF6D00");
    sock.Child(pole).Child(cloth);
    pad.Child(sock);
    return pad;
}

}  // namespace prefabgen
