// Every trap of the levels, every effect object of the impacts and every prop of the
// catalogue: it loads without a complaint and carries what it works by, and pictures of each
// (and of the props' icons) are written for people to look at.
#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/physics/BlackHole.h"
#include "game/physics/Bomb.h"
#include "game/physics/Prop.h"
#include "game/physics/RainBomb.h"
#include "game/physics/RocketArrow.h"
#include "game/physics/Thunder.h"
#include "tests/game/physics/VehicleScene.h"
#include "tests/game/run/LevelFixture.h"
#include "tests/support/TestEngine.h"

namespace zorvane::test {
namespace {

// Each path is kept whole, folder included, because it serves both as the test's parameter and as
// what Load hands to Instantiate.
std::vector<std::string> TemplatesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& path : zv::Resources::List(folder, {".json"})) names.push_back(path);
    return names;
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, and no name twice
// in a suite. The folder is cut off first: "Impacts/RainBomb" gives "RainBomb". Without a slash
// rfind gives npos, npos + 1 wraps to 0, and the whole text is kept.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string s;
    for (char c : info.param.substr(info.param.rfind('/') + 1)) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        if (std::isalnum(static_cast<unsigned char>(c))) s += c;
    }
    return s;
}

class TrapTemplateTest : public VehicleScene, public ::testing::WithParamInterface<std::string> {
  protected:
    // Loads the template on flat ground in a run, stepping a second; nothing may complain.
    zv::GameObject* Load() {
        LoadEffects();
        MakeGame();
        FlatGround();
        // The capture is made after the scene is set up, so that the lines judged below come from
        // the template and its steps.
        zv::test::LogCapture log;
        zv::GameObject* go = zv::Resources::Instantiate(GetParam());
        // An EXPECT, since GoogleTest's ASSERT macros cannot be used in a function that returns a
        // value. Callers must check the result for null themselves.
        EXPECT_NE(go, nullptr);
        Steps(50);
        for (const auto& [level, text] : log.Lines()) {
            EXPECT_LT(level, zv::LogLevel::Warning) << text;
        }
        return go;
    }
    void Picture(const zv::Vector3& centre, float ortho) {
        zv::Camera* cam = MakeCamera(centre, ortho);
        cam->backgroundColor = zv::Color::FromBytes(200, 200, 200);
        Steps(1);
        // The parameter info is made by hand with index 0, because TestName reads nothing but the
        // parameter.
        const std::string file = ShotFolder() + "/trap-" + TestName({GetParam(), 0}) + ".png";
        EXPECT_TRUE(zv::Screenshot::Save(file, 640, 360));
    }
};

// GoogleTest ties tests to parameters by the fixture's class, so each folder needs a class of its
// own even though the three add nothing.
class LevelTrapTemplate : public TrapTemplateTest {};
class ImpactTemplate : public TrapTemplateTest {};
class PropTemplate : public TrapTemplateTest {};

TEST_P(LevelTrapTemplate, LoadsAndStands) {
    zv::GameObject* go = Load();
    ASSERT_NE(go, nullptr);
    Picture({0, 2.5f, 0}, 4.5f);
}

TEST_P(ImpactTemplate, LoadsWithItsPart) {
    zv::GameObject* go = Load();
    ASSERT_NE(go, nullptr);
    const std::string name = GetParam().substr(GetParam().rfind('/') + 1);
    // The names are compared without an extension. Whatever matches none of the first three
    // branches must be a black hole, so a new kind of effect in this folder needs its own branch
    // here.
    if (name == "RainBomb") {
        EXPECT_NE(go->GetComponent<RainBomb>(), nullptr);
        EXPECT_NE(go->GetComponent<Bomb>(), nullptr);
    } else if (name == "Rocket") {
        EXPECT_NE(go->GetComponent<RocketArrow>(), nullptr);
        EXPECT_NE(go->GetComponent<Bomb>(), nullptr) << "a warhead";
    } else if (name.find("Thunder") != std::string::npos) {
        EXPECT_NE(go->GetComponent<Thunder>(), nullptr);
    } else {
        ASSERT_NE(go->GetComponent<BlackHole>(), nullptr);
        EXPECT_EQ(go->Name(), "BlackHole(Clone)") << "the doll's flight finds it by this name";
    }
}

TEST_P(PropTemplate, IsAPricedPropWithAnIcon) {
    const std::string name = GetParam().substr(GetParam().rfind('/') + 1);
    zv::GameObject* go = Load();
    ASSERT_NE(go, nullptr);
    Prop* prop = go->GetComponent<Prop>();
    ASSERT_NE(prop, nullptr);
    const std::vector<std::string>& names = App::PropNames();
    const auto at = std::find(names.begin(), names.end(), name);
    // The position found here indexes the prices below, so the test must stop when the name is
    // missing. Names and prices are parallel lists: the third name has the third price.
    ASSERT_NE(at, names.end()) << "the catalogue lists it";
    EXPECT_EQ(App::PropPrices()[static_cast<size_t>(at - names.begin())], prop->Price());
    // The empty choice is still priced and listed, but it has no icon to load and nothing to
    // picture.
    if (name != "None") {
        EXPECT_NE(zv::Sprite::Load("propiconsNew1/" + name), nullptr);
        Picture({0, 2.5f, 0}, 4.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTrapTemplate, ::testing::ValuesIn(TemplatesIn("LevelItems/Traps/")), TestName);
INSTANTIATE_TEST_SUITE_P(Impacts, ImpactTemplate, ::testing::ValuesIn(TemplatesIn("Impacts/")), TestName);
INSTANTIATE_TEST_SUITE_P(Catalogue, PropTemplate, ::testing::ValuesIn(TemplatesIn("PropsNew1/")), TestName);

class PropIconsTest : public DollScene {};

TEST_F(PropIconsTest, PictureOfTheIcons) {
    const std::vector<std::string>& names = App::PropNames();
    int i = 0;
    for (const std::string& name : names) {
        // Skipped before i is raised, so that the empty choice leaves no gap in the grid.
        if (name.find("None") != std::string::npos) continue;
        std::shared_ptr<zv::Sprite> icon = zv::Sprite::Load("PropIconsNew1/" + name);
        ASSERT_NE(icon, nullptr) << name;
        zv::GameObject* go = zv::GameObject::Create(name);
        auto* sprite = go->AddComponent<zv::SpriteRenderer>();
        sprite->sprite = icon;
        // Each icon scaled into a box of 2.6 units, six to a row.
        const float size = std::max(icon->LocalBounds().width, icon->LocalBounds().height);
        // The longer side decides, which keeps the proportions: an icon of 5.2 by 2.6 units is
        // halved to 2.6 by 1.3. An icon without size keeps scale 1 instead of dividing by zero.
        const float scale = size > 0 ? 2.6f / size : 1.0f;
        go->GetTransform()->SetLocalScale({scale, scale, 1});
        // The eighth icon has i = 7, which gives column 1 and row 1, so it sits at (3, -3).
        go->GetTransform()->SetPosition({static_cast<float>(i % 6) * 3.0f, -static_cast<float>(i / 6) * 3.0f, 0});
        ++i;
    }
    // The centre is the middle of the six columns at x = 0 to 15 and of three rows at y = 0, -3
    // and -6. A longer catalogue needs a wider view.
    zv::Camera* cam = MakeCamera({7.5f, -3.0f, 0}, 5.0f);
    cam->backgroundColor = zv::Color::FromBytes(230, 230, 230);
    Steps(1);
    EXPECT_TRUE(zv::Screenshot::Save(ShotFolder() + "/prop-icons.png", 1280, 720));
}

}  // namespace
}  // namespace zorvane::test
