#pragma once
#include "engine/core/Other.h"
#include "game/data/Model.h"
