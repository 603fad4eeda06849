// The game's pictures composed from the layout's numbers and the catalogue's files.
#include "tests/unit/reference/game_reference.h"

#include "platform/formats/text1251.h"
#include "tests/unit/test_fixture.h"

namespace zorvane::test {
namespace {

using enum TImageListId;

// Composes the expected screens of a game into a TReference by painting one piece over another, so
// the order of the calls decides what shows. ComposeArena and ComposeTopFive first fill the whole
// picture black, while ComposeGameOverWords writes on what is already there and has to follow
// ComposeArena for the game-over screen. What varies in the arena comes in through TArenaPicture.
// Its grass values must keep the order in which GrassDraws lists them, since the test queues the
// same list as the game's random answers.
constexpr int FirstGrassX = 5, LastGrassX = 939;

// A window's picture goes at its origin; a face or a box 7 right and 42 down from there.
int OriginX(int col) { return 26 + 113 * col; }
int OriginY(int row) { return 53 + 139 * row; }

// 21 x 32 bricks of 44 x 22: X 10..933, Y 40..743.
void Wall(TReference& ref) {
    for (int i = 0; i < 21; ++i) {
        for (int j = 0; j < 32; ++j) ref.Blit(DXList, 2, 10 + 44 * i, 40 + 22 * j);
    }
}

// Left end, 90 centre pieces, and the right end over the last of them.
void RoofEdge(TReference& ref) {
    ref.Blit(DXList, 7, 1, 18);
    for (int x = 26; x <= 916; x += 10) ref.Blit(DXList, 8, x, 18);
    ref.Blit(DXList, 9, 915, 18);
}

void Windows(TReference& ref, const TArenaPicture& a) {
    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 5; ++row) {
            const bool enemy = a.Enemy && a.EnemyAt.Col == col && a.EnemyAt.Row == row;
            const bool box = a.BoxKind != 0 && a.BoxAt.Col == col && a.BoxAt.Row == row;
            // Picture 4 is for a window with something in it, 3 for the rest. Face and box share
            // one spot, so if both fall in the same window the box is painted over the face.
            ref.Blit(DXList, enemy || box ? 4 : 3, OriginX(col), OriginY(row));
            if (enemy) ref.BlitFile(a.FaceFile, OriginX(col) + 7, OriginY(row) + 42, a.FaceKeyed, clBlack);
            if (box) ref.Blit(DXWeapon, 20 + a.BoxKind, OriginX(col) + 7, OriginY(row) + 42);
        }
    }
}

// One blade a column, from row 752 up to 11..17 pixels tall, over the wall's bottom rows.
void Grass(TReference& ref, const std::vector<int>& draws) {
    // Four draws for each of the 935 columns make 3740. Any other count fails the test and leaves
    // the grass out, because the indexing below relies on it.
    if (draws.size() != std::size_t(4 * (LastGrassX - FirstGrassX + 1))) {
        ADD_FAILURE() << "reference: " << draws.size() << " grass draws";
        return;
    }
    for (int x = FirstGrassX; x <= LastGrassX; ++x) {
        const int* d = &draws[std::size_t(4 * (x - FirstGrassX))];
        // Column 5 of GrassDraws has 35, 0, 16, 1: the blade is RGB(16, 220, 0) and covers rows
        // 741..752, 12 pixels.
        const TColor blade = RGB(d[2], 255 - d[0], d[1]);
        for (int y = 742 - d[3]; y <= 752; ++y) ref.Put(x, y, blade);
    }
}

void ScoreCounter(TReference& ref, int v) {
    // Held to 0..9999 so that it fits four digits: 13 becomes "0013". A longer string would make
    // the unsigned count of zeros below wrap round.
    std::string digits = v > 9999 ? "9999" : std::to_string(v < 0 ? 0 : v);
    digits.insert(0, 4 - digits.size(), '0');
    ref.Blit(DXDigit, 10, 939, 40);
    for (int i = 0; i < 4; ++i) ref.Blit(DXDigit, digits[std::size_t(i)] - '0', 941 + 19 * i, 55);
}

void EnergyBar(TReference& ref, int energy) {
    ref.Blit(DXList, 5, 943, 100);
    ref.Blit(DXList, 6, 943, 513);
    for (int i = 1; i <= 20; ++i) {
        const bool lit = i <= energy;
        // At energy 7, segments 1..6 are bright red and 7 bright yellow, while 8..14 are otherwise
        // dark yellow and 15..20 dark green.
        const TColor c = i <= 6    ? (lit ? RGB(255, 0, 0) : RGB(70, 0, 0))
                         : i <= 14 ? (lit ? RGB(255, 255, 0) : RGB(70, 70, 0))
                                   : (lit ? RGB(0, 255, 0) : RGB(0, 70, 0));
        // Segment 1 covers rows 493..511, each next one 20 rows higher.
        ref.FillRect(960, 513 - 20 * i, 1001, 532 - 20 * i, c);
    }
    ref.FillRect(943, 108, 944, 514, RGB(128, 128, 0));
    ref.FillRect(1020, 108, 1021, 514, RGB(128, 128, 0));
}

void WeaponPanel(TReference& ref, int weapon, const std::array<int, 5>& ammo) {
    ref.Blit(DXWeapon, 12, 943, 535);
    const int slotY[5] = {0, 548, 592, 636, 680};
    const int digitY[5] = {0, 557, 601, 645, 689};
    for (int k = 1; k <= 4; ++k) {
        ref.Blit(DXWeapon, k == weapon ? 10 : 11, 943, slotY[k]);
        // Tens, then units, for a count in 0..99: 10 draws pictures 1 and 0.
        ref.Blit(DXWeapon, ammo[std::size_t(k)] / 10, 992, digitY[k]);
        ref.Blit(DXWeapon, ammo[std::size_t(k)] % 10, 1005, digitY[k]);
    }
    // Grey icons but for the current weapon's, in its colours.
    const int iconX[5] = {0, 951, 953, 949, 951};
    const int iconY[5] = {0, 561, 599, 643, 687};
    const int greyIcon[5] = {0, 13, 15, 17, 19};
    // Each coloured icon follows its grey one in the list, so weapon 2 shows 16 instead of 15.
    for (int k = 1; k <= 4; ++k) ref.Blit(DXWeapon, greyIcon[k] + (k == weapon ? 1 : 0), iconX[k], iconY[k]);
}

}  // namespace

std::vector<int> GrassDraws() {
    std::vector<int> draws;
    for (int x = FirstGrassX; x <= LastGrassX; ++x) {
        draws.push_back((x * 7) % 70);
        draws.push_back((x * 13 + 5) % 70);
        draws.push_back((x * 29 + 11) % 70);
        // The x / 7 term shifts the heights by one every seven columns; without it they would
        // repeat every seven.
        draws.push_back((x * 3 + x / 7) % 7);
    }
    return draws;
}

void ComposeArena(TReference& ref, const TArenaPicture& arena) {
    ref.FillRect(0, 0, TReference::Width, TReference::Height, clBlack);
    Wall(ref);
    RoofEdge(ref);
    Windows(ref, arena);
    Grass(ref, arena.Grass);
    ScoreCounter(ref, arena.Score);
    WeaponPanel(ref, arena.Weapon, arena.Ammo);
    EnergyBar(ref, arena.Energy);
}

void ComposeGameOverWords(TReference& ref) {
    // Centred on x = 472, the middle of the wall, not of the screen.
    const auto word = [&ref](int size, int y, std::string_view text) {
        const TFont font = TahomaFont(size, TFontStyle::Bold, RGB(128, 0, 0));
        ref.Text(472 - TReference::Measure(font, text).Width / 2, y, font, text);
    };
    word(200, 150, "ИГРА"_w);
    word(120, 380, "закончена"_w);
}

void ComposeTopFive(TReference& ref, const std::array<TTableRow, 5>& rows, int red) {
    ref.FillRect(0, 0, TReference::Width, TReference::Height, clBlack);
    ref.Blit(DXList, 1, 238, 15);
    for (int n = 1; n <= 5; ++n) {
        const TFont font = TahomaFont(26, TFontStyle::Bold, n == red ? RGB(255, 0, 0) : RGB(128, 0, 0));
        const TTableRow& row = rows[std::size_t(n - 1)];
        const int y = 290 + 60 * n;
        ref.Text(50, y, font, std::to_string(n) + ".");
        ref.Text(100, y, font, row.Name);
        ref.Text(550, y, font, row.Date);
        ref.Text(900, y, font, row.Score);
    }
    // The frame lies one pixel outside the button's stripes, which fill columns 574..973 and rows
    // 691..750.
    ref.Outline(573, 690, 975, 752, clWhite);
    ref.Button(574, 690, 400, false, false, "OK");
}

}  // namespace zorvane::test
