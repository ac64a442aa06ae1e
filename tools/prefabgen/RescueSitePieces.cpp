/*
 * Builds two ground props as node trees, with parts placed relative to a parent at `centre`, and
 * hands each finished tree to the world builder.
 */
#include "tools/prefabgen/RescueSitePieces.h"

#include <string>

namespace prefabgen {

void RescueSitePieces::Pad(WorldBuilder& w, Vec3 centre, double yaw) {
    TemplateNode pad("RescuePad");
    pad.Position({centre.x, centre.y, centre.z}).Rotation({0, yaw, 0});
    TemplateNode deck("Deck");
    deck.Position({0, 0.006, 0}).Scale({9, 0.005, 9}).Mesh("Cylinder", "", "#C8C8C8");
    pad.Child(deck);
    // The ring reaches 0.3 m past the deck on each side and sits lower, so it shows as a rim.
    TemplateNode ring("Ring");
    ring.Position({0, 0.004, 0}).Scale({9.6, 0.004, 9.6}).Mesh("Cylinder", "", "#E0B020");
    pad.Child(ring);
    for (double side : {-1.0, 1.0}) {
        TemplateNode bar(side < 0 ? "HLeft" : "HRight");
        bar.Position({side * 1.4, 0.014, 0}).Scale({0.6, 0.004, 4.4}).Mesh("Cube", "", "#E0B020");
        pad.Child(bar);
    }
    TemplateNode cross("HCross");
    cross.Position({0, 0.014, 0}).Scale({2.2, 0.004, 0.6}).Mesh("Cube", "", "#E0B020");
    pad.Child(cross);
    w.Add(pad);
}

void RescueSitePieces::Crates(WorldBuilder& w, Vec3 centre, int count) {
    static const char* colours[] = {"#A0784A", "#8C6A40", "#B08850"};
    const double size = 1.2, gap = 0.1;
    TemplateNode stack("SupplyCrates");
    stack.Position({centre.x, centre.y, centre.z});
    for (int i = 0; i < count; ++i) {
        // Slots fill a 2 by 2 square before the next layer starts: index 5 gets layer 1, slot 1,
        // so x 0.65, y 1.8, z -0.65.
        const int layer = i / 4, slot = i % 4;
        const double x = (slot % 2 - 0.5) * (size + gap), z = (slot / 2 - 0.5) * (size + gap);
        TemplateNode crate("Crate" + std::to_string(i + 1));
        // The turn comes from the index and stays within -6 to 5 degrees, so a stack is the same
        // on each run.
        crate.Position({x, size / 2 + layer * size, z}).Rotation({0, (i * 17) % 12 - 6.0, 0})
            .Component("BoxCollider", {{"size", TemplateNode::Array({size, size, size})}});
        // Only this child is scaled, which leaves the collider's size on the crate unscaled.
        TemplateNode look("Box");
        look.Scale({size, size, size}).Mesh("Cube", "", colours[i % 3]);
        crate.Child(look);
        stack.Child(crate);
    }
    w.Add(stack);
}

}  // namespace prefabgen
