/*
 * Builds what the driver sees inside a car and the outside parts the cockpit switches, and returns
 * the field values that tie them to the cockpit component. The small helpers make single nodes;
 * Fit sizes and places them from the VehicleShape, hangs the inside under the cabin and the
 * outside under one CockpitLamps node on the car. Each part that the component drives is also
 * entered in the returned fields as a text path, so a node's name, its place in the tree and its
 * reference have to change together.
 */
#include "tools/prefabgen/CarCabinWriter.h"

#include <algorithm>

namespace prefabgen {
namespace {

using json = nlohmann::json;

const char* kTrim = "Materials/Vehicles/Trim";
const char* kWhite = "Materials/Vehicles/White";
constexpr int kRadioBars = 6;

// Callers give either a material path or, with an empty material, a colour.
TemplateNode Box(const std::string& name, const std::string& material, Vec3 centre, Vec3 size,
                 const std::string& colour = "") {
    TemplateNode n(name);
    n.Position(centre).Scale(size).Mesh("Cube", material, colour);
    return n;
}

// A lamp the cockpit switches: hidden until lit.
TemplateNode Lamp(const std::string& name, Vec3 at, Vec3 size, const std::string& colour) {
    TemplateNode n = Box(name, "", at, size, colour);
    n.Active(false);
    return n;
}

// Both anchors sit at the parent's centre, so x and y are offsets from that centre and w and h are
// the full size, whatever the parent measures.
json Rect(double x, double y, double w, double h) {
    return {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}

// The image is no raycast target, so it takes no pointer input from the controls behind it.
TemplateNode UiImage(const std::string& name, double x, double y, double w, double h, const std::string& sprite,
                     const std::string& colour) {
    TemplateNode n(name);
    n.Component("RectTransform", Rect(x, y, w, h))
        .Component("Image", {{"sprite", sprite}, {"color", colour}, {"raycastTarget", false}});
    return n;
}

TemplateNode UiText(const std::string& name, double x, double y, double w, double h, const std::string& text) {
    TemplateNode n(name);
    n.Component("RectTransform", Rect(x, y, w, h))
        .Component("Text", {{"text", text}, {"font", "Fonts/DejaVuSans-Bold"}, {"fontSize", 28},
                            {"alignment", "MiddleCenter"}, {"color", "#FFFFFF"}, {"raycastTarget", false}});
    return n;
}

// A needle turning about its local z on the dashboard's face.
TemplateNode Needle(const std::string& name, Vec3 at, const std::string& colour) {
    TemplateNode pivot(name);
    pivot.Position(at);
    // The pointer is 0.044 long and centred 0.022 above the pivot, so its lower end stays on the
    // pivot while the pivot turns. The small negative z brings it toward the driver, in front of
    // the gauge plate.
    pivot.Child(Box("Pointer", "", {0, 0.022, -0.004}, {0.005, 0.044, 0.003}, colour));
    return pivot;
}

}  // namespace

// Works in three passes: the cabin parts, the references to them, then the outside parts with
// their references entered as they are made. The caller has to attach the returned fields to the
// cockpit component, and `cabinPath` and `key` must be the real paths of the two nodes, since
// references are built from these strings and not from the nodes.
json CarCabinWriter::Fit(TemplateNode& car, TemplateNode& cabin, const std::string& cabinPath, const VehicleShape& s,
                         const std::string& key) {
    const double front = s.length / 2, rear = -s.length / 2;
    const double cabinW = s.bus ? s.width - 0.2 : s.width - 2 * s.cabinInset;
    const double cabinFront = s.bus ? front - 0.2 : s.cabinOffset + s.cabinLength / 2;
    // The eye height below has a lower limit of 1.2: a bodyTop of 0.8 would give 1.05 and is
    // raised to 1.2, while a bodyTop of 1.2 gives 1.45.
    const double floor = s.bodyTop;
    // The play scene's driver view looks from here (the car's frame), straight ahead: the wheel
    // and the gauges sit in front of it.
    const double eyeY = std::max(1.2, floor + 0.25), eyeZ = 0.3;
    json fields = json::object();
    auto ref = [&](const std::string& path, const std::string& component = "") {
        return TemplateNode::Ref(path, component);
    };
    const std::string root = key;

    // ---- Inside: dashboard, gauges, wheel, the cabin panel ----
    const double dashFront = std::min(eyeZ + 0.6, cabinFront - 0.3);
    // A cabin front at 1.0 pulls the dashboard back from 0.9 to 0.7. The box is 0.3 deep and
    // centred 0.15 ahead of dashFront, so it ends at the cabin front at the latest and does not
    // stick out through it.
    cabin.Child(Box("Dash", kTrim, {0, eyeY - 0.22, dashFront + 0.15}, {cabinW - 0.05, 0.12, 0.3}));
    const double gaugeY = eyeY - 0.1, gaugeZ = dashFront + 0.02;
    cabin.Child(Box("Gauges", "", {0, gaugeY, gaugeZ + 0.006}, {0.34, 0.08, 0.01}, "#101418"));
    // The pivots sit 0.025 below the plate's middle, so an upright pointer reaches from -0.025 to
    // 0.019 and stays within the plate's half height of 0.04.
    cabin.Child(Needle("SpeedNeedle", {-0.09, gaugeY - 0.025, gaugeZ}, "#FF5030"));
    cabin.Child(Needle("RpmNeedle", {0.09, gaugeY - 0.025, gaugeZ}, "#30C0FF"));
    cabin.Child(Needle("WaterNeedle", {0, gaugeY - 0.025, gaugeZ}, "#FFFFFF"));
    TemplateNode wheel("SteeringWheel");
    // Tilted toward the driver; its local z is the column, so turning it is a turn about z.
    wheel.Position({0, eyeY - 0.3, eyeZ + 0.45}).Rotation({-30, 0, 0});
    TemplateNode rim("Rim");
    // The quarter turn about x lays the flat cylinder's axis along the wheel's z, the column, so
    // the rim spins in its own plane.
    rim.Rotation({90, 0, 0}).Scale({0.36, 0.012, 0.36}).Mesh("Cylinder", kTrim);
    wheel.Child(rim).Child(Box("Spoke", kWhite, {0, 0, -0.015}, {0.34, 0.03, 0.015}));
    cabin.Child(wheel);

    // The driver, seated behind the wheel with the head just behind the eyes (inside the view's
    // near plane, so the view shows the arms and hands, not the head): its states put the hands
    // on the rim.
    TemplateNode driver("Driver");
    driver.Instance(std::string("People/") + kDriverFigure).Position({0, eyeY - 1.35, eyeZ - 0.15});
    // The path names this same node, so the figure's Animator is expected on the root of the
    // instance.
    driver.Component("DriverMan", {{"animator", ref(cabinPath + "/Driver", "Animator")}});
    cabin.Child(driver);

    // The cabin panel: a canvas in the car, 0.6 mm per unit, facing the driver, on the dashboard
    // above the gauges and a little right of them, so the shortest cabins still show it whole.
    TemplateNode panel("Panel");
    // At this scale 400 by 120 units become 0.24 by 0.072. The centre is 0.078 above the gauges'
    // middle, so the lower edge lies at 0.042, just clear of the plate's top at 0.04.
    panel.Component("RectTransform", {{"sizeDelta", {400, 120}}})
        .Component("Canvas", {{"renderMode", "WorldSpace"}})
        .Position({0.06, gaugeY + 0.078, gaugeZ + 0.05})
        .Scale({0.0006, 0.0006, 0.0006});
    const std::string panelPath = cabinPath + "/Panel";
    panel.Child(UiImage("LeftFlash", -180, 40, 28, 28, "UI/IndicatorLeft", "#FFFFFF"));
    panel.Child(UiImage("RightFlash", -140, 40, 28, 28, "UI/IndicatorRight", "#FFFFFF"));
    // The last two colour digits are alpha: the near and far signs start invisible and NoLight
    // opaque, which matches the beams being built inactive.
    panel.Child(UiImage("NearLight", -100, 40, 28, 28, "UI/Headlight", "#FFFFFF00"));
    panel.Child(UiImage("FarLight", -60, 40, 28, 28, "UI/Headlight", "#FFFFFF00"));
    panel.Child(UiImage("NoLight", -20, 40, 28, 28, "UI/Headlight", "#FFFFFF"));
    panel.Child(UiText("SpeedText", -100, -10, 160, 40, "0km/h"));
    panel.Child(UiText("DirText", 0, -10, 40, 40, "D"));
    TemplateNode radio("Radio");
    radio.Component("RectTransform", Rect(120, 0, 160, 112));
    json bars = json::array();
    for (int i = 0; i < kRadioBars; ++i) {
        const std::string name = "Bar" + std::to_string(i);
        // Each bar starts with no height on the radio's lower edge, -56 being half of its 112. The
        // centres run from -60 to 50 in steps of 22, which leaves gaps of 7 between bars 15 wide.
        TemplateNode bar = UiImage(name, -60 + 22 * i, -56, 15, 0, "UI/White", "#40FF80");
        radio.Child(bar);
        bars.push_back(ref(panelPath + "/Radio/" + name, "RectTransform"));
    }
    radio.Component("CarInsideRadio", {{"bars", bars}});
    panel.Child(radio);
    cabin.Child(panel);

    // These keys are the cockpit component's field names; keep their spelling in step with it.
    fields["steeringWheel"] = ref(cabinPath + "/SteeringWheel");
    fields["insideSpeedArrow"] = ref(cabinPath + "/SpeedNeedle");
    fields["insideRpmArrow"] = ref(cabinPath + "/RpmNeedle");
    fields["insideWaterArrow"] = ref(cabinPath + "/WaterNeedle");
    fields["leftFlashUiLight"] = ref(panelPath + "/LeftFlash", "Image");
    fields["rightFlashUiLight"] = ref(panelPath + "/RightFlash", "Image");
    fields["nearUiLight"] = ref(panelPath + "/NearLight", "Image");
    fields["farUiLight"] = ref(panelPath + "/FarLight", "Image");
    fields["noLightUi"] = ref(panelPath + "/NoLight", "Image");
    fields["speedText"] = ref(panelPath + "/SpeedText", "Text");
    fields["dirText"] = ref(panelPath + "/DirText", "Text");
    fields["radioui"] = ref(panelPath + "/Radio", "CarInsideRadio");

    // ---- Outside: lamps, beams, wipers, glowing rear lamps, smoke ----
    TemplateNode lamps("CockpitLamps");
    const std::string lampsPath = root + "/CockpitLamps";
    const double lampY = s.bodyBottom + (s.bus ? 0.6 : 0.4);
    // Where a lamp is left out, its key is missing from the returned fields altogether rather than
    // set to an empty reference.
    const bool indicators = !s.bus, reverse = !s.boxBody;
    if (indicators) {
        for (double side : {-1.0, 1.0}) {
            const std::string name = side < 0 ? "IndicatorL" : "IndicatorR";
            // Front and rear lamp share one parent, so the single reference per side switches both
            // together.
            TemplateNode pair(name);
            const double x = side * (s.width / 2 - 0.08);
            pair.Child(Box("Rear", "", {x, lampY, rear - 0.02}, {0.14, 0.12, 0.03}, "#FFA21A"));
            pair.Child(Box("Front", "", {x, lampY, front + 0.02}, {0.14, 0.1, 0.03}, "#FFA21A"));
            pair.Active(false);
            lamps.Child(pair);
            fields[side < 0 ? "leftBackLight" : "rightBackLight"] = ref(lampsPath + "/" + name);
        }
    }
    if (reverse) {
        lamps.Child(Lamp("ReverseLight", {0, s.bodyBottom + 0.18, rear - 0.1}, {0.3, 0.08, 0.03}, "#F4F4F4"));
        fields["backRunLight"] = ref(lampsPath + "/ReverseLight");
    }
    // A bus or box body carries the lamp near the top of its body at the rear. A shape with
    // neither of these nor a cargo bed has it just behind the cabin: cabinOffset -0.2 and
    // cabinLength 2.0 give z -1.22.
    const double brakeY = s.bus || s.boxBody ? s.bodyTop - 0.05 : s.cabinTop - 0.06;
    const double brakeZ = s.bus || s.boxBody || s.cargoBed ? rear - 0.02 : s.cabinOffset - s.cabinLength / 2 - 0.02;
    lamps.Child(Lamp("BrakeLight", {0, brakeY, brakeZ}, {0.5, 0.06, 0.03}, "#FF1A1A"));
    fields["breakLight"] = ref(lampsPath + "/BrakeLight");
    for (int beam = 0; beam < 2; ++beam) {
        TemplateNode light(beam == 0 ? "NearBeam" : "FarBeam");
        // The tilt sets the reach: from a lampY of 0.7 the axis of the near beam comes down to
        // height 0 about 5 ahead, that of the far beam about 20 ahead.
        light.Position({0, lampY, front + 0.15}).Rotation({beam == 0 ? 8.0 : 2.0, 0, 0})
            .Component("Light", {{"type", 0}, {"spotAngle", beam == 0 ? 70 : 40}, {"color", "#FFF4D6"},
                                 {"intensity", beam == 0 ? 1.4 : 2.0}, {"range", beam == 0 ? 22 : 50}});
        light.Active(false);
        lamps.Child(light);
    }
    fields["nearLight"] = ref(lampsPath + "/NearBeam");
    fields["farLight"] = ref(lampsPath + "/FarBeam");

    // Wipers at the foot of the windscreen, lying flat along x; they swing up about z.
    const double screenZ = s.bus ? front + 0.02 : cabinFront + 0.02;
    const double screenY = floor + 0.04;
    for (double side : {-1.0, 1.0}) {
        const std::string name = side < 0 ? "WiperL" : "WiperR";
        TemplateNode pivot(name);
        // Both arms extend toward +x from their pivots. With cabinW 1.4 they cover -0.62 to -0.06
        // and 0.04 to 0.60, so they do not overlap when at rest.
        pivot.Position({side < 0 ? -cabinW / 2 + 0.08 : 0.04, screenY, screenZ});
        pivot.Child(Box("Arm", kTrim, {cabinW * 0.2, 0, 0}, {cabinW * 0.4, 0.012, 0.012}));
        lamps.Child(pivot);
        fields[side < 0 ? "swperLeft" : "swperRight"] = ref(lampsPath + "/" + name);
    }

    // The rear lamps' glow, lit by braking or turning.
    for (double side : {-1.0, 1.0}) {
        TemplateNode glow(side < 0 ? "GlowL" : "GlowR");
        // The half turn about y makes the sprite face backward, toward the traffic behind.
        glow.Position({side * (s.width / 2 - 0.28), lampY, rear - 0.06}).Rotation({0, 180, 0}).Scale({0.5, 0.35, 1});
        glow.Component("SpriteRenderer", {{"sprite", "UI/Glow"}, {"color", "#FF3020"}})
            .Component("BackLight", {{"isRight", side > 0}, {"darkAlpha", 0}});
        lamps.Child(glow);
    }

    TemplateNode exhaust("Exhaust");
    // Turned to the rear and tilted slightly up; the negative gravity modifier lets the smoke rise
    // as it grows and fades.
    exhaust.Position({-s.width / 2 + 0.35, s.bodyBottom + 0.05, rear - 0.1}).Rotation({-10, 180, 0})
        .Component("ParticleSystem", {{"emissionRate", 6}, {"startSpeed", 0.6}, {"startLifetime", 1.4},
                                      {"startSize", 0.25}, {"endSize", 0.9}, {"shapeAngle", 15}, {"shapeRadius", 0.05},
                                      {"simulationSpace", 1}, {"gravityModifier", -0.05},
                                      {"startColor", "#9A9A9A60"}, {"endColor", "#C8C8C800"}})
        .Component("SmokePar", {{"smoke", ref(lampsPath + "/Exhaust", "ParticleSystem")}});
    lamps.Child(exhaust);
    car.Child(lamps);

    fields["flashSoundClip"] = kTickClip;
    fields["breakSoundClip"] = kSquealClip;
    return fields;
}

}  // namespace prefabgen
