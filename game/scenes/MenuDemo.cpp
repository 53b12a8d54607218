#include "game/scenes/MenuDemo.h"

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/data/App.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPose.h"
#include "game/physics/Ground.h"
#include "game/physics/Level.h"
#include "game/physics/ParticlesManager.h"
#include "game/physics/PropPlaceholder.h"
#include "game/physics/Vehicle.h"
#include "game/scenes/CameraPoint.h"
#include "game/ui/MainMenu.h"

namespace zorvane {

using namespace zv;

namespace {

constexpr float kCameraSize = 10.0f;
constexpr float kCameraZ = -10.0f;
// The camera looks this far ahead of the rider: the rider rides in the free band left of the
// play button, with the course it is heading for in view.
constexpr Vector3 kViewOffset{11.5f, 0.8f, 0.0f};

GameObject* Loose(const std::string& item, Transform* parent, const Vector3& at) {
    GameObject* go = Resources::Instantiate("LevelItems/" + item, parent);
    if (!go) return nullptr;
    go->GetTransform()->SetPosition(at);
    // Held still until the menu lets this set loose.
    if (auto* body = go->GetComponent<Rigidbody>()) body->isKinematic = true;
    return go;
}

// A copy of a template that wakes where it is put. The anti-tunnelling of fast parts measures
// a body's first move from where it woke, so a rider made elsewhere and carried to its place
// would be taken for one that shot through the course on its first step.
GameObject* MakeAt(const std::string& path, const Vector3& at) {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject* go = Resources::Instantiate(path);
    if (go) go->GetTransform()->SetPosition(at);
    engine.EndBuild();
    return go;
}

// The top of the course below x (the ground surfaces only), if there is one.
std::optional<Vector3> GroundAt(float x, float above) {
    RaycastHit hit;
    const Vector3 from{x, above, 0};
    for (float start = 0; start < 200;) {
        if (!Physics::Raycast(from + Vector3{0, -start, 0}, Vector3::Down(), hit, 200 - start, -1,
                              QueryTriggerInteraction::Ignore))
            return std::nullopt;
        if (hit.collider && hit.collider->GetComponent<Ground>()) return hit.point;
        start += hit.distance + 0.01f;
    }
    return std::nullopt;
}

// Three sets of loose things on the course, where its prop slots and mystery-box points are:
// stacks of crates, barrels, and little brick walls.
std::vector<Ref<GameObject>> MakePropSets(Level& level) {
    const float above = level.GetTransform()->Position().y + 40.0f;
    auto spots = [&](const std::vector<float>& xs) {
        std::vector<Vector3> out;
        for (float x : xs) {
            if (auto p = GroundAt(x, above)) out.push_back(*p);
        }
        return out;
    };
    std::vector<float> slotXs, pointXs;
    for (const Ref<PropPlaceholder>& slot : level.PropPlaceholders) {
        if (slot) slotXs.push_back(slot->GetTransform()->Position().x);
    }
    for (const Ref<Transform>& point : level.MysteryBoxSpawnPoint) {
        if (point) pointXs.push_back(point->Position().x);
    }
    // Every spot is found before anything is put down, so no set lands on another.
    const std::vector<Vector3> slots = spots(slotXs), points = spots(pointXs);

    GameObject* root = GameObject::Create("DemoProps");
    auto set = [root](const char* name) { return GameObject::Create(name, root->GetTransform()); };
    GameObject* crates = set("Crates");
    for (const Vector3& p : slots) {
        Loose("Crate", crates->GetTransform(), p + Vector3{0, 0.62f, 0});
        Loose("Crate", crates->GetTransform(), p + Vector3{0.1f, 1.84f, 0});
    }
    GameObject* barrels = set("Barrels");
    for (const Vector3& p : points) Loose("Barrel", barrels->GetTransform(), p + Vector3{0, 0.62f, 0});
    GameObject* bricks = set("Bricks");
    for (const Vector3& p : slots) {
        for (int row = 0; row < 3; ++row) {
            const float shift = row % 2 == 0 ? 0.0f : 0.6f;
            for (int col = 0; col < 2; ++col)
                Loose("Brick", bricks->GetTransform(),
                      p + Vector3{shift + 1.2f * col - 0.6f, 0.31f + 0.61f * row, 0});
        }
    }
    return {Ref<GameObject>(crates), Ref<GameObject>(barrels), Ref<GameObject>(bricks)};
}

}  // namespace

MenuDemo MenuDemo::Build() {
    MenuDemo demo;

    // The rider and its vehicle come before the level: the rider's holders take the first
    // body near them in the order colliders were made, and that has to be the vehicle's.
    // Rider poses are laid out for a vehicle standing at the origin; the menu puts the rider's
    // root at its own spot, so the vehicle stands that far from the origin.
    const auto poses = DollPose::LoadAll(std::string("Poses/") + kVehicle + "/");
    const DollPose* pose = poses.empty() ? nullptr : poses.front().get();
    const Vector3 origin = MainMenu::kDemoDollPosition - (pose ? pose->Position() : Vector3{});
    GameObject* vehicleObject = MakeAt(std::string("VehiclesNew/") + kVehicle, origin);
    Vehicle* vehicle = vehicleObject ? vehicleObject->GetComponent<Vehicle>() : nullptr;
    GameObject* dollObject = MakeAt(std::string("DollsNew/") + kDoll, MainMenu::kDemoDollPosition);
    Doll* doll = dollObject ? dollObject->GetComponent<Doll>() : nullptr;
    if (!vehicle || !doll)
        Log::Warning("The menu's demo rider or vehicle is missing; the menu shows the course only");
    if (doll) {
        doll->SetHead();
        // The rider sits in its riding pose before its joints first meet the physics world
        // (the menu poses it again when it starts, which then moves it as one piece), and
        // holds on as in a run on this vehicle.
        if (pose) doll->SetPose(*pose);
        doll->GetTransform()->SetPosition(MainMenu::kDemoDollPosition);
        if (vehicle) doll->HoldersBreakForce += vehicle->AddDollHoldersBreakForce();
    }

    // The course, with its start under the vehicle.
    std::string levelName = kLevel;
    GameObject* levelObject = Resources::Instantiate("LevelsNew/" + levelName);
    if (!levelObject && !App::LevelNames().empty()) {
        levelName = App::LevelNames().front();
        levelObject = Resources::Instantiate("LevelsNew/" + levelName);
    }
    if (levelObject) {
        levelObject->GetTransform()->SetPosition(origin);
        demo.level = levelObject->GetTransform();
        if (Level* level = levelObject->GetComponent<Level>()) demo.props = MakePropSets(*level);
    } else {
        Log::Warning("The menu has no demo level to show");
    }

    if (!Resources::Instantiate(ParticlesManager::kTemplate))
        Log::Warning("The menu's demo has no particle effects");

    // The camera, following a point ahead of the rider.
    GameObject* point = GameObject::Create("DemoView");
    auto* view = point->AddComponent<CameraPoint>();
    view->offset = kViewOffset;
    Transform* follow = doll ? doll->TransformToFollow() : nullptr;
    view->target = follow;
    const Vector3 start = (follow ? MainMenu::kDemoDollPosition : origin) + kViewOffset;
    point->GetTransform()->SetPosition(start);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({start.x, start.y, kCameraZ});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kCameraSize;
    auto* cameraFollow = cameraObject->AddComponent<CameraFollow>();
    cameraFollow->SetTarget(point->GetTransform());
    cameraFollow->SetIsFollowTarget(true);
    demo.camera = cameraFollow;
    demo.doll = doll;
    demo.vehicle = vehicle;
    return demo;
}

}  // namespace zorvane
