/*
 * Registers the panel with no fields and passes its destruction to DestroyWidget.
 */
#include "meta/daily/DailyPanelW.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(DailyPanelW) {}

void DailyPanelW::OnDestroy() { DestroyWidget(); }
