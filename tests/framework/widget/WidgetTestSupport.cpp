/*
 * Registers the probe's two handlers by name with its engine type.
 */
#include "tests/framework/widget/WidgetTestSupport.h"

PR_REGISTER(widgettest::UIMessageProbe) {
    type.Method("QEMOUIShow", &widgettest::UIMessageProbe::QEMOUIShow);
    type.Method("QEMOUIHide", &widgettest::UIMessageProbe::QEMOUIHide);
}
