// The three help pages and the credits sequence behind the help menu.
#include "screens/help.h"

#include <algorithm>

#include "app/form_main.h"
#include "assets/catalogue_pictures.h"
#include "platform/formats/text1251.h"
#include "platform/random.h"
#include "platform/translation.h"
#include "screens/dispatch.h"
#include "screens/iface.h"
#include "screens/screen_state.h"

namespace zorvane {

namespace {

// A paragraph is one message, its lines broken by hand ("\n") so that each fits beside its page's picture
// in the page's point size; a translation breaks its own lines, as many as the original has.
constexpr TOriginal GoalTitleOriginal = N_("ЦЕЛЬ ИГРЫ"_w);
constexpr std::array<std::string_view, 3> GoalParagraphs{
    // TRANSLATORS: a paragraph of the goal help page, in 10-point type beside its picture: break it into as
    // many lines as it has here (\n), each about as long as the line it stands for.
    N_("Цель игры — набрать как можно больше очков. Очки даются за каждое попадание во врага, который\n"
       "то и дело появляется в окнах дома. Игра идёт до тех пор, пока ваш счёт остаётся положительным,\n"
       "а у вас ещё есть оружие и жизненная энергия."_w),
    N_("На каждый бросок уходит одна единица оружия. Попадание во врага прибавляет вам жизненной энер-\n"
       "гии и очков, а промах отнимает очки. Если же за отведённое время попасть во врага не удалось,\n"
       "вы огорчаетесь и ваша энергия убывает."_w),
    N_("Сколько очков приносит одно попадание, зависит от выбранной сложности: чем легче игра,\n"
       "тем меньше выигрыш, и наоборот. О том, как изменить сложность, рассказано в разделе\n"
       "помощи «ВЫБОР СЛОЖНОСТИ»."_w),
};

constexpr TOriginal WeaponsTitleOriginal = N_("ОРУЖИЕ"_w);
constexpr std::array<std::string_view, 3> WeaponsParagraphs{
    // TRANSLATORS: a paragraph of the weapons help page, in 9-point type beside its picture: break it into as
    // many lines as it has here (\n), each about as long as the line it stands for.
    N_("В игре есть четыре вида смертоносного оружия: банановая кожура, тухлые\n"
       "яйца, перезрелые помидоры и торт. Самое слабое из них — кожура, самое\n"
       "сильное — торт. Оружие выбирают, нажимая на его значок на панели оружия;\n"
       "цифры рядом со значком показывают, сколько единиц этого оружия осталось.\n"
       "Когда выбранное оружие кончается, при следующем броске игра сама берёт\n"
       "более слабое, а если слабее ничего не осталось — более сильное."_w),
    N_("Оружие различается и тем, насколько точно им надо попасть. Банановой кожурой\n"
       "нужно попасть точно во врага, яйцо может упасть чуть в стороне от окна, и чем\n"
       "сильнее оружие, тем больше можно промахнуться, как показано на рисунке."_w),
    N_("Запас оружия пополняют, попадая в ящики с оружием: ящик добавляет то ору-\n"
       "жие, которое нарисовано на его этикетке, но только если попасть в него\n"
       "тем же видом оружия, что лежит в нём."_w),
};

constexpr TOriginal DifficultyTitleOriginal = N_("ВЫБОР СЛОЖНОСТИ"_w);
constexpr std::array<std::string_view, 3> DifficultyParagraphs{
    // TRANSLATORS: the difficulty help page, in 12-point type: one line, as here; the words in quotes are
    // the captions of the menu items, as translated.
    N_("Сложность задаётся в главном меню: выберите пункт «ОПЦИИ», а в нём — «СЛОЖНОСТЬ»."_w),
    // TRANSLATORS: a paragraph of the difficulty help page, in 12-point type across the page: break it into
    // as
    // many lines as it has here (\n), each about as long as the line it stands for.
    N_("Настроить можно три параметра: время на выстрел, запас оружия и запас энергии.\n"
       "Время на выстрел — это то, сколько времени враг остаётся в окне. Запас оружия —\n"
       "это количество оружия, которое вы получаете в начале игры, а запас энергии —\n"
       "уровень энергии, который вам тоже дают в начале игры."_w),
    N_("Чем легче настройки, тем меньше очков приносит удачный бросок; чем они труднее,\n"
       "тем больше очков вы получаете за каждое попадание."_w),
};

// The game is the work of one team; these names are the team's as they stand in the AUTHORS file.
constexpr std::array<TOriginal, 15> CreditsOriginals{
    N_("Программирование"_w),  // 1
    N_("Команда Zorvane"_w),   // 2
    ""_w,                      // 3
    // TRANSLATORS: the heading of the credit for the game's sounds.
    NC_("credits", "Звук"_w),  // 4
    // TRANSLATORS: the first line under "Sound"; the second is the team's name, so in a language where two
    // names for one team would read as two makers, this line may say how the team made the sounds.
    NC_("credits, sound", "Разработчики Zorvane"_w),  // 5
    N_("Команда Zorvane"_w),                          // 6
    ""_w,                                             // 7
    N_("Тестирование"_w),                             // 8
    N_("Команда Zorvane"_w),                          // 9
    // TRANSLATORS: the second line under "Testing", after the team's name.
    NC_("credits, testing", "Разработчики Zorvane"_w),  // 10
    ""_w,                                               // 11
    N_("Спасибо"_w),                                    // 12
    N_("Всем игрокам"_w),                               // 13
    ""_w,                                               // 14
    ""_w,                                               // 15: the end marker
};

// The originals as they are shown without a catalogue.
template <std::size_t P>
constexpr std::array<TText, P> Originals(const std::array<std::string_view, P>& originals) {
    std::array<TText, P> texts{};
    for (std::size_t p = 0; p < P; ++p) texts[p] = originals[p];
    return texts;
}
template <std::size_t P>
constexpr std::array<TText, P> Originals(const std::array<TOriginal, P>& originals) {
    std::array<TText, P> texts{};
    for (std::size_t p = 0; p < P; ++p) texts[p] = originals[p].Text;
    return texts;
}

// A page's lines from its paragraphs, one empty line between two; lines past N are left out. Each line
// keeps its paragraph's code.
template <std::size_t N, std::size_t P>
constexpr std::array<TText, N> PageLines(const std::array<TText, P>& paragraphs) {
    std::array<TText, N> lines{};
    std::size_t n = 0;
    for (std::size_t p = 0; p < P; ++p) {
        if (p > 0) ++n;  // the empty line between two paragraphs
        std::string_view rest = paragraphs[p].Bytes;
        for (; n < N; ++n) {
            const std::size_t end = rest.find('\n');
            lines[n] = TText(rest.substr(0, end), paragraphs[p].Code);
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        ++n;
    }
    return lines;
}

}  // namespace

TText GoalTitle = GoalTitleOriginal.Text, WeaponsTitle = WeaponsTitleOriginal.Text,
      DifficultyTitle = DifficultyTitleOriginal.Text;
std::array<TText, 11> GoalText = PageLines<11>(Originals(GoalParagraphs));
std::array<TText, 14> WeaponsText = PageLines<14>(Originals(WeaponsParagraphs));
std::array<TText, 9> DifficultyText = PageLines<9>(Originals(DifficultyParagraphs));
std::array<TText, 15> Credits = Originals(CreditsOriginals);

void TranslateHelp() {
    GoalTitle = Translate(GoalTitleOriginal);
    WeaponsTitle = Translate(WeaponsTitleOriginal);
    DifficultyTitle = Translate(DifficultyTitleOriginal);
    GoalText = PageLines<11>(TranslateAll(GoalParagraphs));
    WeaponsText = PageLines<14>(TranslateAll(WeaponsParagraphs));
    DifficultyText = PageLines<9>(TranslateAll(DifficultyParagraphs));
    Credits = TranslateAll(CreditsOriginals);
}

namespace {

void OkFrame(TCanvas& c) {
    c.Pen.Color = clWhite;
    c.Brush.Style = TBrushStyle::Clear;
    c.Rectangle(573, 690, 975, 752);
}

// Entries out of the table read as empty, so a stray Tag ends the sequence instead of reading past it.
TText CreditEntry(int n) {
    return n >= 1 && n <= static_cast<int>(Credits.size()) ? Credits[n - 1] : TText{};
}

template <std::size_t N>
void DrawHelpPage(TText title, const std::array<TText, N>& lines, const THelpLayout& layout, int picture,
                  int px, int py) {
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

void DrawHelpGoal() { DrawHelpPage(GoalTitle, GoalText, GoalLayout, HelpItem::help0000, 40, 400); }
void DrawHelpWeapons() {
    DrawHelpPage(WeaponsTitle, WeaponsText, WeaponsLayout, HelpItem::help0100, 650, 370);
}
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
    if (Screen == ScreenNo::Credits) FormMain->DXTimerAbout.SetEnabled(true);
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
        ShowScreen(ScreenNo::HelpMenu);
    }
}

void HoverHelpPage(int x, int y) {
    const bool inside = OnOkButton(x, y, OkButtonLow);
    UpdateHoverItem(inside ? 1 : 0, inside);
    DrawOkButton(OkButtonLow, inside);
    Present();
}

void PressHelpPage(int x, int y) {
    if (!OnOkButton(x, y, OkButtonLow)) return;
    PlayWave(Wave::DIAL1);
    // Before the help menu is drawn, so no group of the credits can land on it.
    FormMain->DXTimerAbout.SetEnabled(false);
    ShowScreen(ScreenNo::HelpMenu);
}

}  // namespace zorvane
