#pragma once
// A character template (an object tree of the game's components) from its look and skeleton.
#include <nlohmann/json.hpp>

#include "tools/dolls/Characters.h"
#include "tools/dolls/Skeleton.h"

namespace dolls {

using Json = nlohmann::ordered_json;

// `price` is the template's BaseShopElement price, kept from the catalogue.
Json MakeDollTemplate(const Look& look, const Skeleton& skeleton, int price);

// The character's icon for the selection tiles, level cards and reward boxes: every part's
// art where it stands upright, far side first, as one picture.
Json MakeDollIcon(const Look& look, const Skeleton& skeleton);

// The object path of a part in the template's nested hierarchy ("spine1/spine2/spine3/head").
std::string PartPath(const Skeleton& skeleton, const std::string& name);

}  // namespace dolls
