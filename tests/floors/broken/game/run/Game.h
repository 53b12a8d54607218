#pragma once
#include "game/physics/Body.h"
#include "game/data/Model.h"
