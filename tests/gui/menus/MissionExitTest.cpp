// The layers hidden in flight, as the H key hides them, come back with every way out of the
// mission: the screens after it draw their titles and tips, and a restarted mission its HUD.
#include "DrawnLayers.h"
#include "MenuFixture.h"

#include "game/ai/LevelLogic.h"
#include "game/core/catalogue/LevelsList.h"
#include "game/core/frames/GameFrameManager.h"
#include "game/core/game/Game.h"
#include "game/core/level/SingleLevel.h"
#include "game/profiles/ProfileManager.h"
#include "game/profiles/UserProfile.h"
#include "layers/LayerManager.h"

#include <ostream>
#include <string>

namespace {

enum class Way
{
    Won,
    Lost,
    Left,
    Restarted,
};

struct Case
{
    const char* name;
    Way way;
    const char* frame; // where the way leads
    const char* layer; // drawn there
};

void PrintTo(const Case& test, std::ostream* out) { *out << test.name; }

} // namespace

class MissionExitTest : public MenuTest, public testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        if (IsSkipped())
            return;
        _pilot = game.GetProfileManager()->CreateProfile("Ada");
        ASSERT_NE(_pilot, nullptr);
    }

    // The pilot's first offer, loaded and past its fade.
    void Fly()
    {
        _pilot->SetCurrentLevel(_pilot->GetLevelsList()->GetFreeDesc(0));
        game.GetLevel()->LoadLevel(nullptr, nullptr, nullptr);
        ASSERT_TRUE(Reach("level")) << "at " << Current();
    }

    void Leave(Way way)
    {
        switch (way)
        {
        case Way::Won: game.GetLevel()->GetLogic()->GameWin(); break;
        case Way::Lost: game.GetLevel()->GetLogic()->GameLose(); break;
        // Escape opens the pause menu; its last button leaves once the question is answered yes.
        case Way::Left: Press("XDDALA"); break;
        case Way::Restarted: Press("XDA"); break;
        }
    }

    // Runs frames until the frame is current and past its fade, the mission also loaded; false
    // when it does not come.
    bool Reach(const char* frame)
    {
        const bool mission = std::string(frame) == "level";
        for (int i = 0; i < 300; ++i)
        {
            if (std::string(Current()) == frame && _frames->GetStatus() == GameFrameManager::FADE_NONE &&
                (!mission || game.GetLevel()->IsLoaded()))
                return true;
            Frames();
        }
        return false;
    }

    // Whether the next frame draws a layer of that name.
    bool Draws(const char* layer)
    {
        _drawn.Clear();
        Frames();
        return !_drawn.Boxes(layer).empty();
    }

    DrawnLayers _drawn;
    UserProfile* _pilot = nullptr;
};

TEST_P(MissionExitTest, ShowsTheLayersHiddenInFlight)
{
    const Case& test = GetParam();
    ASSERT_NO_FATAL_FAILURE(Fly());
    ASSERT_TRUE(Draws("weaponry"));
    LayerManager::_enabled = false;
    EXPECT_FALSE(Draws("weaponry")) << "the HUD is hidden in flight";

    Leave(test.way);
    ASSERT_TRUE(Reach(test.frame)) << "at " << Current();
    EXPECT_TRUE(Draws(test.layer)) << "\"" << test.layer << "\" on " << test.frame;
    EXPECT_EQ(_log.Errors(), 0) << _log.All();
}

const Case Cases[] = {
    {"Won", Way::Won, "mission_score", "title"},
    {"Lost", Way::Lost, "mission_score", "remarks"},
    {"Left", Way::Left, "mission_select", "title"},
    {"Restarted", Way::Restarted, "level", "weaponry"},
};

INSTANTIATE_TEST_SUITE_P(EveryWayOut, MissionExitTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
