#include "game/physics/Ground.h"

namespace zorvane {

ZV_REGISTER(Ground) {
    t.Field("_particleName", &Ground::_particleName)
        .Field("_minForceToParticle", &Ground::_minForceToParticle);
}

}  // namespace zorvane
