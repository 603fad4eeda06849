// The states of one game, from the name entry to the table, each against a reference composed by the test.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/form_main.h"
#include "app/settings.h"
#include "platform/formats/text1251.h"
#include "platform/headless/backends.h"
#include "platform/language.h"
#include "screens/game_over.h"
#include "screens/screen_state.h"
#include "tests/unit/reference/game_reference.h"
#include "tests/unit/test_fixture.h"

namespace zorvane::test {
namespace {

// The extra victim: a pattern with black dots, which the game must leave out so that the window shows.
TColor FaceColour(int x, int y) {
    if ((x + 2 * y) % 7 == 0) return clBlack;
    return RGB(60 + 2 * x, 230 - 2 * y, 40 + (x * y) % 150);
}

TTopFiveEntry Row(std::string_view name, double date, std::uint16_t score) {
    return TTopFiveEntry{std::string(name), date, score};
}

// Each state is reached by playing the game from its start through the states before it, with the random
// draws scripted; the picture of the arena that the reference composes follows along.
// A state by its place in the game, printed by its name.
struct TStateIndex {
    int I;
};

class GamePictures : public TGameFixture, public ::testing::WithParamInterface<TStateIndex> {
  public:
    void Begin() {
        WriteTestBmp("face.bmp", 83, 76, FaceColour);
        // The run's own calendar, so the new row's date is the same on any day.
        Calendar = &Days;
        StartAt(1);
        // Time level 3: a box shows for one tick; S = 7: a throw costs 3, a hit brings 6.
        TimeLevel = 3;
        WeaponLevel = 2;
        EnergyLevel = 2;
        TopFive[1] = Row("АННА"_w, 45429.5, 60000);
        TopFive[2] = Row("BORIS_2", 36528.0, 40);
        TopFive[3] = Row("ЁЖ"_w, 40000.25, 12);
        TopFive[4] = Row("", 38000.0, 7);
        TopFive[5] = Row("[пусто]"_w, 43500.0, 0);
        Arena.Grass = GrassDraws();
        Arena.FaceFile = Home.Dir() / "face.bmp";
        Arena.FaceKeyed = true;
        Arena.Ammo = {0, 66, 10, 6, 2};
    }

    // The second face, chosen on the victim screen; then a name, and into the game.
    void SetUpGame() {
        Press(500, 520);  // options
        Press(500, 400);  // victim
        Press(620, 470);  // ">"
        Press(700, 700);  // OK
        Press(500, 640);  // main menu
        Press(500, 400);  // start a game
        for (char ch : "ИВАН"_w) Type(static_cast<unsigned char>(ch));
        Random.Queue.assign(Arena.Grass.begin(), Arena.Grass.end());
        Press(700, 700);  // OK
    }
    void ShowEnemy() {
        Tick({3, 2, 50});
        Arena.Enemy = true;
        Arena.EnemyAt = {3, 2};
    }
    // The enemy escaped: 2 energy; a box by chance, an egg, away from the enemy's row and column.
    void ShowBox() {
        Tick({5, 3, 7, 1, 1, 60});
        Arena.EnemyAt = {5, 3};
        Arena.BoxKind = 2;
        Arena.BoxAt = {1, 1};
        Arena.Energy = 8;
    }
    void LetBoxTimeOut() {
        Tick({6, 4, 50});
        Arena.EnemyAt = {6, 4};
        Arena.BoxKind = 0;
        Arena.Energy = 6;
    }
    void HitEnemy() {
        Random.Queue.push_back(2);  // the scream
        Press(33 + 113 * 6 + 40, 95 + 139 * 4 + 38);
        Arena.Enemy = false;
        Arena.Score = 10 - 3 + 6;
        Arena.Energy = 7;
        Arena.Ammo[1] = 65;
    }
    void EndByKey() { Type('a'); }
    void EnterTable() { Press(100, 100); }

    void ArenaOnly(TReference& ref) const { ComposeArena(ref, Arena); }
    void GameOver(TReference& ref) const {
        ComposeArena(ref, Arena);
        ComposeGameOverWords(ref);
    }
    // 13 goes below the 40 of row 2; the rows under it move down and the last one drops out.
    void Table(TReference& ref) const {
        const std::array<TTableRow, 5> rows{{{std::string("АННА"_w), "17.05.24", "60000"},
                                             {"BORIS_2", "03.01.00", "40"},
                                             {std::string("ИВАН"_w), "20.12.26", "13"},
                                             {std::string("ЁЖ"_w), "06.07.09", "12"},
                                             {"", "14.01.04", "7"}}};
        ComposeTopFive(ref, rows, 3);
    }

    const TSurface& Back() const { return Form->DXDraw.Surface; }
    int ScriptedDrawsLeft() const { return static_cast<int>(Random.Queue.size()); }

  private:
    TArenaPicture Arena;
    TManualCalendar Days{Clock, ToDateTime(2026, 12, 20, 0, 0, 0)};

    void Tick(std::initializer_list<int> draws) {
        Random.Queue.insert(Random.Queue.end(), draws);
        RunFor(static_cast<std::uint64_t>(Form->DXTimerGame.Interval));
    }
};

struct TGameState {
    const char* Name;
    int Screen;
    void (GamePictures::*Drive)();
    void (GamePictures::*Compose)(TReference&) const;
};

const TGameState States[] = {
    {"arena_at_set_up", 3, &GamePictures::SetUpGame, &GamePictures::ArenaOnly},
    {"enemy_face_in_window", 3, &GamePictures::ShowEnemy, &GamePictures::ArenaOnly},
    {"weapon_box", 3, &GamePictures::ShowBox, &GamePictures::ArenaOnly},
    {"weapon_box_timed_out", 3, &GamePictures::LetBoxTimeOut, &GamePictures::ArenaOnly},
    {"enemy_hit", 3, &GamePictures::HitEnemy, &GamePictures::ArenaOnly},
    {"game_over", 9, &GamePictures::EndByKey, &GamePictures::GameOver},
    {"top_five_red_row", 10, &GamePictures::EnterTable, &GamePictures::Table},
};

void PrintTo(TStateIndex s, std::ostream* os) { *os << States[s.I].Name; }

TEST_P(GamePictures, MatchesItsReference) {
    Begin();
    for (int i = 0; i <= GetParam().I; ++i) {
        const TGameState& s = States[i];
        (this->*s.Drive)();
        ASSERT_EQ(Screen, s.Screen) << "on the way, at " << s.Name;
        ASSERT_EQ(ScriptedDrawsLeft(), 0) << "scripted draws not taken, at " << s.Name;
    }
    const TGameState& s = States[GetParam().I];
    TReference expected;
    (this->*s.Compose)(expected);
    EXPECT_TRUE(MatchesReference(Back(), expected, s.Name));
}

// The player reads English: the arena is the same, but the score tab and the headers of the energy bar and
// the weapon panel carry their English words. Set once the game has started, as the start sets it.
TEST_F(GamePictures, ArenaInEnglish) {
    Begin();
    SetCurrentLanguage(TLanguage::English);
    SetUpGame();
    ShowEnemy();
    ASSERT_EQ(Screen, 3);
    TReference expected;
    ArenaOnly(expected);
    EXPECT_TRUE(MatchesReference(Back(), expected, "arena_in_english"));
}

std::vector<TStateIndex> AllStates() {
    std::vector<TStateIndex> all;
    for (int i = 0; i < int(std::size(States)); ++i) all.push_back({i});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Screens, GamePictures, ::testing::ValuesIn(AllStates()),
                         [](const ::testing::TestParamInfo<TStateIndex>& p) {
                             return std::string(States[p.param.I].Name);
                         });

}  // namespace
}  // namespace zorvane::test
