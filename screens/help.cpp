// The three help pages and the credits sequence behind the help menu.
#include "screens/help.h"

#include <algorithm>

#include "app/form_main.h"
#include "platform/random.h"
#include "platform/formats/text1251.h"
#include "screens/dispatch.h"
#include "screens/iface.h"
#include "screens/screen_state.h"

namespace zorvane {

// Lines are broken by hand so that each one fits beside its page's picture in the page's point size.
const std::string_view GoalTitle = "ЦЕЛЬ ИГРЫ"_w;
const std::array<std::string_view, 11> GoalText{
    "Цель игры — набрать как можно больше очков. Очки даются за каждое попадание во врага, который"_w,
    "то и дело появляется в окнах дома. Игра идёт до тех пор, пока ваш счёт остаётся положительным,"_w,
    "а у вас ещё есть оружие и жизненная энергия."_w,
    ""_w,
    "На каждый бросок уходит одна единица оружия. Попадание во врага прибавляет вам жизненной энер-"_w,
    "гии и очков, а промах отнимает очки. Если же за отведённое время попасть во врага не удалось,"_w,
    "вы огорчаетесь и ваша энергия убывает."_w,
    ""_w,
    "Сколько очков приносит одно попадание, зависит от выбранной сложности: чем легче игра,"_w,
    "тем меньше выигрыш, и наоборот. О том, как изменить сложность, рассказано в разделе"_w,
    "помощи «ВЫБОР СЛОЖНОСТИ»."_w,
};

const std::string_view WeaponsTitle = "ОРУЖИЕ"_w;
const std::array<std::string_view, 14> WeaponsText{
    "В игре есть четыре вида смертоносного оружия: банановая кожура, тухлые"_w,
    "яйца, перезрелые помидоры и торт. Самое слабое из них — кожура, самое"_w,
    "сильное — торт. Оружие выбирают, нажимая на его значок на панели оружия;"_w,
    "цифры рядом со значком показывают, сколько единиц этого оружия осталось."_w,
    "Когда выбранное оружие кончается, при следующем броске игра сама берёт"_w,
    "более слабое, а если слабее ничего не осталось — более сильное."_w,
    ""_w,
    "Оружие различается и тем, насколько точно им надо попасть. Банановой кожурой"_w,
    "нужно попасть точно во врага, яйцо может упасть чуть в стороне от окна, и чем"_w,
    "сильнее оружие, тем больше можно промахнуться, как показано на рисунке."_w,
    ""_w,
    "Запас оружия пополняют, попадая в ящики с оружием: ящик добавляет то ору-"_w,
    "жие, которое нарисовано на его этикетке, но только если попасть в него"_w,
    "тем же видом оружия, что лежит в нём."_w,
};

const std::string_view DifficultyTitle = "ВЫБОР СЛОЖНОСТИ"_w;
const std::array<std::string_view, 9> DifficultyText{
    "Сложность задаётся в главном меню: выберите пункт «ОПЦИИ», а в нём — «СЛОЖНОСТЬ»."_w,
    ""_w,
    "Настроить можно три параметра: время на выстрел, запас оружия и запас энергии."_w,
    "Время на выстрел — это то, сколько времени враг остаётся в окне. Запас оружия —"_w,
    "это количество оружия, которое вы получаете в начале игры, а запас энергии —"_w,
    "уровень энергии, который вам тоже дают в начале игры."_w,
    ""_w,
    "Чем легче настройки, тем меньше очков приносит удачный бросок; чем они труднее,"_w,
    "тем больше очков вы получаете за каждое попадание."_w,
};

// The game is the work of one team; these names are the team's as they stand in the AUTHORS file.
const std::array<std::string_view, 15> Credits{
    "Программирование"_w,      // 1
    "Команда Zorvane"_w,       // 2
    ""_w,                      // 3
    "Звук"_w,                  // 4
    "Разработчики Zorvane"_w,  // 5
    "Команда Zorvane"_w,       // 6
    ""_w,                      // 7
    "Тестирование"_w,          // 8
    "Команда Zorvane"_w,       // 9
    "Разработчики Zorvane"_w,  // 10
    ""_w,                      // 11
    "Спасибо"_w,               // 12
    "Всем игрокам"_w,          // 13
    ""_w,                      // 14
    ""_w,                      // 15: the end marker
};

namespace {

bool InOk(int x, int y) { return Inside(x, y, 574, 690, 974, 750); }

void HoverAtCursor() {
    int x = 0, y = 0;
    Mouse.CursorPos(x, y);
    HoverScreen(Screen, x, y);
}

void SetFont(TCanvas& c, int size, TFontStyle style, TColor color) {
    c.Font.Name = "Tahoma";
    c.Font.Size = size;
    c.Font.Style = style;
    c.Font.Color = color;
}

void OkFrame(TCanvas& c) {
    c.Pen.Color = clWhite;
    c.Brush.Style = TBrushStyle::Clear;
    c.Rectangle(573, 690, 975, 752);
}

// Entries out of the table read as empty, so a stray Tag ends the sequence instead of reading past it.
std::string_view CreditEntry(int n) {
    return n >= 1 && n <= static_cast<int>(Credits.size()) ? Credits[n - 1] : std::string_view{};
}

template <std::size_t N>
void DrawHelpPage(std::string_view title, const std::array<std::string_view, N>& lines,
                  const THelpLayout& layout, int picture, int px, int py) {
    Draw().Surface.Fill(clBlack);
    DrawMenuHeader();
    if (picture >= 0) FormMain->DXHelp.Draw(Draw().Surface, px, py, picture);
    TCanvas& c = Canvas();
    c.Brush.Style = TBrushStyle::Clear;
    SetFont(c, 24, TFontStyle::Bold, clRed);
    c.TextOut(512 - c.TextWidth(title) / 2, 330, title);
    SetFont(c, layout.Size, TFontStyle::Regular, clWhite);
    for (std::size_t i = 1; i <= N; ++i) {
        if (!lines[i - 1].empty()) c.TextOut(layout.X, layout.LineTop(static_cast<int>(i)), lines[i - 1]);
    }
    OkFrame(c);
    c.Brush.Color = clBlack;
    c.Pen.Color = clBlack;
    c.Release();
    HoverAtCursor();
}

}  // namespace

void DrawHelpGoal() { DrawHelpPage(GoalTitle, GoalText, GoalLayout, 0, 40, 400); }
void DrawHelpWeapons() { DrawHelpPage(WeaponsTitle, WeaponsText, WeaponsLayout, 1, 650, 370); }
void DrawHelpDifficulty() { DrawHelpPage(DifficultyTitle, DifficultyText, DifficultyLayout, -1, 0, 0); }

void DrawCredits() {
    Draw().Surface.Fill(clBlack);
    DrawMenuHeader();
    TCanvas& c = Canvas();
    SetFont(c, 24, TFontStyle::Bold, c.Font.Color);
    OkFrame(c);
    c.Brush.Color = clBlack;
    c.Pen.Color = clBlack;
    c.Release();
    FormMain->DXTimerAbout.Tag = 1;
    CreditsStep();
    // The first group is on screen with the page; the next one follows a whole interval later.
    if (Screen == 4) FormMain->DXTimerAbout.SetEnabled(true);
    HoverAtCursor();
}

void CreditsStep() {
    TDXTimer& timer = FormMain->DXTimerAbout;
    Randomize();
    TCanvas& c = Canvas();
    c.Pen.Color = clBlack;
    c.Brush.Color = clBlack;
    c.Brush.Style = TBrushStyle::Solid;
    // DIFFERENCE(credits-clear-descenders): down to the button's frame rather than to row 684: a heading
    // and one name stand 5 rows taller than their summed heights, so a group placed at its lowest can put
    // descenders on rows 685 to 688, which the next step would otherwise leave behind. Those rows are black
    // on this screen in every other case.
    c.Rectangle(0, 330, 1024, 690);
    c.Brush.Style = TBrushStyle::Clear;

    const int t = timer.Tag;
    int j = t;
    if (!CreditEntry(t).empty()) {
        j = t + 1;
        while (j <= static_cast<int>(Credits.size()) && !CreditEntry(j).empty()) ++j;
        SetFont(c, 24, TFontStyle::Bold, clMaroon);
        int h = 0, m = 0;
        for (int n = t; n < j; ++n) {
            const TTextExtent e = c.TextExtent(CreditEntry(n));
            h += e.Height;
            m = std::max(m, e.Width);
        }
        // A group too wide or too tall for the area gets Random(0) = 0: drawn at its left or top edge.
        const int x = Random(1014 - m);
        int y = 330 + Random(Random(355 - h));
        c.TextOut(x, y, CreditEntry(t));
        if (j > t + 1) y += c.TextHeight(CreditEntry(t + 1)) + 5;
        c.Font.Color = clRed;
        for (int n = t + 1; n < j; ++n) {
            c.TextOut(x, y, CreditEntry(n));
            // Closer than the line height: the names stand as one block under their heading.
            y += c.TextHeight(CreditEntry(n)) - 10;
        }
    }
    c.Release();
    timer.Tag = j + 1;
    Present();
    if (timer.Tag > static_cast<int>(Credits.size())) {
        timer.SetEnabled(false);
        Screen = 12;
        DrawScreen(12);
    }
}

void HoverHelpPage(int x, int y) {
    const bool inside = InOk(x, y);
    UpdateHoverItem(inside ? 1 : 0, inside);
    DrawButton(Draw(), 574, 690, 400, inside, false, "OK");
    Present();
}

void PressHelpPage(int x, int y) {
    if (!InOk(x, y)) return;
    PlayWave(1);
    Screen = 12;
    // Before the help menu is drawn, so no group of the credits can land on it.
    FormMain->DXTimerAbout.SetEnabled(false);
    DrawScreen(12);
}

}  // namespace zorvane
