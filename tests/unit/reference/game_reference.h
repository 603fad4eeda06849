// The pictures of a game, from the arena at set-up to the table of the five best, composed for screen checks.
//
// Everything is laid out here again from the layout's own numbers (window origins, roof pieces, HUD places)
// and the catalogue's files, on the reference fixture; none of the game's drawing or geometry code is used.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/unit/reference/reference.h"

namespace zorvane::test {

// One open window of the building front and what shows in it.
struct TOpenWindow {
    int Col = 0, Row = 0;
};

// What the game screen shows: the arena as the set-up drew it, the enemy and the box over it, and the HUD.
struct TArenaPicture {
    // The set-up's random draws for the grass, four for each column 5..939: a, b, c (colour) and h (height).
    std::vector<int> Grass;
    bool Enemy = false;
    TOpenWindow EnemyAt;
    std::filesystem::path FaceFile;  // the victim's picture
    bool FaceKeyed = false;          // a face from face.bmp leaves its black out
    int BoxKind = 0;                 // 0: no box showing; 1..4 the weapon on its label
    TOpenWindow BoxAt;
    int Score = 10, Energy = 10, Weapon = 1;
    std::array<int, 5> Ammo{};  // indexed 1..4 by weapon kind
};

// Varied but fixed grass draws, for a test to queue as the random source's answers at set-up.
std::vector<int> GrassDraws();

void ComposeArena(TReference& ref, const TArenaPicture& arena);
// "ИГРА" and "закончена" over whatever the reference holds, centred on the building front.
void ComposeGameOverWords(TReference& ref);

struct TTableRow {
    std::string Name;  // Windows-1251
    std::string Date;  // as the table shows it, dd.mm.yy
    std::string Score;
};
// The table screen: header picture, five rows (red is the row drawn in red, 0 for none) and the "OK" button,
// inactive.
void ComposeTopFive(TReference& ref, const std::array<TTableRow, 5>& rows, int red);

}  // namespace zorvane::test
