#pragma once
// The menu's achievements screen: a title, and a list of seven rows (title, progress, coin
// gift, claim button with its off mark), with the tiers read from the resources.
namespace zv {
class Transform;
}

namespace zorvane {

class ArchivementScreeen;

ArchivementScreeen* BuildArchivementScreen(zv::Transform* canvas);

}  // namespace zorvane
