// One game played from the name entry to the table, each screen state checked against a composed reference.
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <string>

#include "app/form_main.h"
#include "app/settings.h"
#include "platform/formats/text1251.h"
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

// Today as the table shows a new entry's date.
std::string Today() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%y", &local);
    return text;
}

class GameScreensTest : public TGameFixture {
protected:
    void Queue(std::initializer_list<int> draws) { Random.Queue.insert(Random.Queue.end(), draws); }
    void Tick(std::initializer_list<int> draws) {
        Queue(draws);
        RunFor(static_cast<std::uint64_t>(Form->DXTimerGame.Interval));
    }
    void TypeText(std::string_view text) {
        for (char ch : text) Type(static_cast<unsigned char>(ch));
    }
};

TEST_F(GameScreensTest, EveryStateOfAGameMatchesItsReference) {
    WriteTestBmp("face.bmp", 83, 76, FaceColour);
    StartAt(1);
    // Time level 3: a box shows for one tick; S = 7: a throw costs 3, a hit brings 6.
    TimeLevel = 3;
    WeaponLevel = 2;
    EnergyLevel = 2;
    const auto row = [](std::string_view name, double date, std::uint16_t score) {
        return TTopFiveEntry{std::string(name), date, score};
    };
    const TTopFiveEntry before[6] = {{},
                                     row("АННА"_w, 45429.5, 60000),
                                     row("BORIS_2"_w, 36528.0, 40),
                                     row("ЁЖ"_w, 40000.25, 12),
                                     row("", 38000.0, 7),
                                     row("[пусто]"_w, 43500.0, 0)};
    for (int n = 1; n <= 5; ++n) TopFive[std::size_t(n)] = before[n];

    TArenaPicture arena;
    arena.Grass = GrassDraws();
    arena.FaceFile = Home.Dir() / "face.bmp";
    arena.FaceKeyed = true;
    arena.Ammo = {0, 66, 10, 6, 2};
    std::string todayBefore;

    struct TState {
        const char* Name;
        int Screen;
        std::function<void()> Drive;
        std::function<void(TReference&)> Compose;
    };
    const auto arenaOnly = [&](TReference& ref) { ComposeArena(ref, arena); };
    const TState states[] = {
        {"arena_at_set_up", 3,
         [&] {
             // The second face, chosen on the victim screen, then a name and into the game.
             Press(500, 520);  // options
             Press(500, 400);  // victim
             Press(620, 470);  // ">"
             Press(700, 700);  // OK
             Press(500, 640);  // main menu
             Press(500, 400);  // start a game
             TypeText("ИВАН"_w);
             Random.Queue.assign(arena.Grass.begin(), arena.Grass.end());
             Press(700, 700);  // OK
         },
         arenaOnly},
        {"enemy_face_in_window", 3,
         [&] {
             Tick({3, 2, 50});
             arena.Enemy = true;
             arena.EnemyAt = {3, 2};
         },
         arenaOnly},
        {"weapon_box", 3,
         [&] {
             // The enemy escaped: 2 energy; a box by chance, an egg box away from the enemy's row and column.
             Tick({5, 3, 7, 1, 1, 60});
             arena.EnemyAt = {5, 3};
             arena.BoxKind = 2;
             arena.BoxAt = {1, 1};
             arena.Energy = 8;
         },
         arenaOnly},
        {"weapon_box_timed_out", 3,
         [&] {
             Tick({6, 4, 50});
             arena.EnemyAt = {6, 4};
             arena.BoxKind = 0;
             arena.Energy = 6;
         },
         arenaOnly},
        {"enemy_hit", 3,
         [&] {
             Queue({2});  // the scream
             Press(33 + 113 * 6 + 40, 95 + 139 * 4 + 38);
             arena.Enemy = false;
             arena.Score = 10 - 3 + 6;
             arena.Energy = 7;
             arena.Ammo[1] = 65;
         },
         arenaOnly},
        {"game_over", 9, [&] { Type('a'); },
         [&](TReference& ref) {
             ComposeArena(ref, arena);
             ComposeGameOverWords(ref);
         }},
        {"top_five_red_row", 10,
         [&] {
             todayBefore = Today();
             Press(100, 100);
         },
         [&](TReference& ref) {
             // 13 goes below the 40 of row 2; the rows under it move down and the last one drops out.
             const std::string today = Today();
             const std::array<TTableRow, 5> rows{{{std::string("АННА"_w), "17.05.24", "60000"},
                                                  {"BORIS_2", "03.01.00", "40"},
                                                  {std::string("ИВАН"_w), today, "13"},
                                                  {std::string("ЁЖ"_w), "06.07.09", "12"},
                                                  {"", "14.01.04", "7"}}};
             ComposeTopFive(ref, rows, 3);
             if (today != todayBefore) ref.Mask(550, 470, 900, 530, "the day changed during the press");
         }},
    };

    for (const TState& s : states) {
        SCOPED_TRACE(s.Name);
        s.Drive();
        ASSERT_EQ(Screen, s.Screen);
        ASSERT_TRUE(Random.Queue.empty()) << Random.Queue.size() << " scripted draws were not taken";
        TReference ref;
        s.Compose(ref);
        EXPECT_TRUE(MatchesReference(Form->DXDraw.Surface, ref, std::string("game_") + s.Name));
    }
}

}  // namespace
}  // namespace zorvane::test
