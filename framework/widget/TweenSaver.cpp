/*
 * Registers the component's single tween reference as a named field.
 */
#include "framework/widget/TweenSaver.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(TweenSaver) { type.Field("tween", &TweenSaver::tween); }
