/*
 * Registers the generator's seven settings under their member names; there is no other behaviour
 * here, so a renamed member needs its string here kept in step with the data using it.
 */
#include "game/ui/ParallaxBackGenerator.h"

#include "engine/core/ObjectTree.h"

namespace zorvane {

ZV_REGISTER(ParallaxBackGenerator) {
    t.Field("_paralaxElementPrefab", &ParallaxBackGenerator::_paralaxElementPrefab)
        .Field("_zone", &ParallaxBackGenerator::_zone)
        .Field("_zoneCoeff", &ParallaxBackGenerator::_zoneCoeff)
        .Field("_zCoeff", &ParallaxBackGenerator::_zCoeff)
        .Field("_min", &ParallaxBackGenerator::_min)
        .Field("_max", &ParallaxBackGenerator::_max)
        .Field("_count", &ParallaxBackGenerator::_count);
}

}  // namespace zorvane
