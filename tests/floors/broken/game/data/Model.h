#pragma once
// A ground-floor model that reaches up to the run.
#include "game/data/Other.h"
#include "game/run/Game.h"
