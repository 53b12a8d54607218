// level_icons [RESOURCES]: draws every level template of LevelsNew/ seen whole, in the game's
// default colours, into RESOURCES/LevelIconsNew/<level>.png (the level cards' pictures).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PrefStore.h"
#include "game/data/App.h"
#include "game/physics/Ground.h"
#include "game/ui/LevelColors.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 264;

// The rectangle of the level's course: its ground pieces but the walls at its ends.
zv::Rect CourseBounds(zv::GameObject* level) {
    // Marks whether a piece has been seen: the first one replaces the zeros below, since merging
    // into them would stretch the bounds to the origin for a course lying wholly away from it.
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (auto* sprite : level->GetComponentsInChildren<zv::SpriteRenderer>(true)) {
        if (!sprite->GetGameObject()->GetComponent<zorvane::Ground>()) continue;
        // The side walls only fence the course in.
        if (sprite->GetGameObject()->Name().rfind("wall", 0) == 0) continue;
        const zv::Rect r = sprite->WorldRect();
        if (!any) {
            x0 = r.x, y0 = r.y, x1 = r.XMax(), y1 = r.YMax();
            any = true;
        } else {
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.XMax()),
            y1 = std::max(y1, r.YMax());
        }
    }
    // With no ground found, a 20 by 20 square around the origin is used, so the camera still gets
    // a size above zero.
    return any ? zv::Rect{x0, y0, x1 - x0, y1 - y0} : zv::Rect{-10, -10, 20, 20};
}

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The root has to be set before the output path is built from it.
    if (argc > 1) zv::Resources::SetRoot(argv[1]);
    const std::string out = zv::Resources::Root() + "/LevelIconsNew";
    std::filesystem::create_directories(out);
    int made = 0;
    zv::Engine engine;
    zorvane::App::Init();
    for (const std::string& path : zv::Resources::List("LevelsNew/", {".json"})) {
        zv::GameObject* level = zv::Resources::Instantiate(path);
        if (!level) continue;
        engine.RunFrames(1);
        zorvane::LevelColors::Apply(nullptr, level->GetTransform());
        const zv::Rect course = CourseBounds(level);
        zv::GameObject* camObject = zv::GameObject::Create("IconCamera");
        auto* camera = camObject->AddComponent<zv::Camera>();
        camera->orthographic = true;
        const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
        const float margin = 1.08f;
        // The size is half the view's height, so half the width is divided by the aspect to
        // compare the two, and the larger wins. A course 400 wide and 100 high gives max(50, 200 /
        // 1.818) = 110, and the margin makes it 118.8.
        camera->orthographicSize = std::max(course.height * 0.5f, course.width * 0.5f / aspect) * margin;
        camera->backgroundColor = zorvane::App::BackGroundColors()[2];
        camObject->GetTransform()->SetPosition(
            {course.x + course.width * 0.5f, course.y + course.height * 0.5f, -10});
        auto target = std::make_shared<zv::RenderTexture>(kWidth, kHeight);
        zv::RenderSystem::Current().RenderCamera(*camera, *target);
        // For a path without a slash, rfind gives npos, and adding 1 wraps it to 0, which keeps
        // the whole path.
        const std::string name = path.substr(path.rfind('/') + 1);
        if (target->SavePng(out + "/" + name + ".png"))
            ++made;
        else
            std::fprintf(stderr, "could not write the picture of %s\n", name.c_str());
        // Level and camera are destroyed before the next pass, so that one level's pieces do not
        // end up in the next one's picture.
        zv::Object::Destroy(camObject);
        zv::Object::Destroy(level);
        engine.RunFrames(1);
    }
    std::printf("%d level pictures written to %s\n", made, out.c_str());
    // One picture is enough for success; the ones that fail are only reported on stderr.
    return made > 0 ? 0 : 1;
}
