#include "game/physics/Body.h"
#  include <game/run/Game.h>
#include "game/data/Model.h"
#include "game/attic/Old.h"
