#include "framework/widget/TweenSaver.h"

PR_REGISTER(TweenSaver) { type.Field("tween", &TweenSaver::tween); }
