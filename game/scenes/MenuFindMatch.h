#pragma once
// The online match's search panel over the main screen: the player's name, a "VS" line with
// the searching mark, the note shown offline, the challenge and exit buttons.
namespace zv {
class Transform;
}

namespace zorvane {

class FindMatchScreen;

// Built inactive; the main screen's online button shows it.
FindMatchScreen* BuildFindMatchPanel(zv::Transform* canvas);

}  // namespace zorvane
