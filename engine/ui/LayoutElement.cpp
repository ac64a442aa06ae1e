/*
 * Binds property names to getter and setter lambdas of the element, so code that works by name
 * reaches the same accessors as direct C++ callers. Writes go through the setters rather than to
 * the fields, which means that each one also reports the layout change.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/UIProperty.h"

namespace engine {

PR_REGISTER(LayoutElement) {
    using E = LayoutElement;
    ui::Property<bool>(
        type, "ignoreLayout", [](const E& e) { return e.ignoreLayout(); }, [](E& e, bool v) { e.set_ignoreLayout(v); });
    ui::Property<float>(
        type, "minWidth", [](const E& e) { return e.minWidth(); }, [](E& e, float v) { e.set_minWidth(v); });
    ui::Property<float>(
        type, "minHeight", [](const E& e) { return e.minHeight(); }, [](E& e, float v) { e.set_minHeight(v); });
    ui::Property<float>(
        type, "preferredWidth", [](const E& e) { return e.preferredWidth(); },
        [](E& e, float v) { e.set_preferredWidth(v); });
    ui::Property<float>(
        type, "preferredHeight", [](const E& e) { return e.preferredHeight(); },
        [](E& e, float v) { e.set_preferredHeight(v); });
    ui::Property<float>(
        type, "flexibleWidth", [](const E& e) { return e.flexibleWidth(); },
        [](E& e, float v) { e.set_flexibleWidth(v); });
    ui::Property<float>(
        type, "flexibleHeight", [](const E& e) { return e.flexibleHeight(); },
        [](E& e, float v) { e.set_flexibleHeight(v); });
    // An int, unlike the sizes: priorities are compared for equality to find ties between the
    // elements of one object.
    ui::Property<int>(
        type, "layoutPriority", [](const E& e) { return e.layoutPriority(); },
        [](E& e, int v) { e.set_layoutPriority(v); });
}

}  // namespace engine
