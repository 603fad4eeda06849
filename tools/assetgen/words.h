// The words the pictures carry, in every language the game speaks. The Russian are the originals; the
// others are drawn in the same font at the same size, so each must fit the room its Russian had.
#pragma once
#include <string_view>

#include "platform/language.h"

namespace zorvane::gen {

struct TPictureWords {
    const char* Subtitle;    // the line under the title
    const char* Stamp;       // the rubber stamp's big word
    const char* StampMotto;  // and its small line
    const char* Energy;      // the energy bar's header and the energy plates
    const char* Weapon;      // the weapon panel's header and the weapon plates
    const char* Score;       // the score counter's tab
    const char* Time;        // the time plates: two lines
    const char* PerShot;
    const char* Enemy;          // the arrow of the first help picture
    const char* Dedication[2];  // two lines of handwriting
};

// The words of each language with pictures of its own, by its Pictures code in the table of languages; the
// Russian originals under "".
struct TLanguageWords {
    const char* Pictures;
    TPictureWords Words;
};

inline constexpr TLanguageWords AllWords[] = {
    {"",
     {
         "ТИР ДЛЯ МЕТКИХ И НЕЗЛОБНЫХ",
         "ОДОБРЕНО",
         "★ ОТДЕЛ ВЕСЕЛЬЯ ★",
         "ЭНЕРГИЯ",
         "ОРУЖИЕ",
         "ОЧКИ",
         "ВРЕМЯ",
         "НА ВЫСТРЕЛ",
         "ВРАГ",
         {"Посвящается всем, кто играет,", "— самым метким на свете!"},
     }},
    {"en",
     {
         "A RANGE FOR GOOD SHOTS AND GOOD SOULS",
         "APPROVED",
         "★ DEPT. OF FUN ★",
         "ENERGY",
         "WEAPONS",
         "SCORE",
         "TIME",
         "PER SHOT",
         "VICTIM",
         {"Dedicated to everyone who plays:", "the best shots in the world!"},
     }},
    {"de",
     {
         "DIE WURFBUDE FÜR TREFFSICHERE MIT HERZ",
         "GEPRÜFT",
         "★ ABT. FÜR SPASS ★",
         "ENERGIE",
         "WAFFEN",
         "PUNKTE",
         "ZEIT",
         "PRO WURF",
         "OPFER",
         {"Allen gewidmet, die spielen –", "den Treffsichersten der Welt!"},
     }},
    {"fr",
     {
         "LE STAND DES BONS TIREURS AU BON CŒUR",
         "APPROUVÉ",
         "★ BUREAU DU RIRE ★",
         "ÉNERGIE",
         "ARMES",
         "POINTS",
         "TEMPS",
         "PAR LANCER",
         "CIBLE",
         {"Dédié à tous ceux qui jouent,", "les plus adroits du monde !"},
     }},
    {"es",
     {
         "TIRO PARA BUENA PUNTERÍA Y BUEN CORAZÓN",
         "APROBADO",
         "★ DPTO. DE RISAS ★",
         "ENERGÍA",
         "ARMAS",
         "PUNTOS",
         "TIEMPO",
         "POR TIRO",
         "DIANA",
         {"Dedicado a todos los que juegan,", "¡los más certeros del mundo!"},
     }},
    {"uk",
     {
         "ТИР ДЛЯ ВЛУЧНИХ І НЕЗЛОБИВИХ",
         "СХВАЛЕНО",
         "★ ВІДДІЛ ЗАБАВ ★",
         "ЕНЕРГІЯ",
         "ЗБРОЯ",
         "БАЛИ",
         "ЧАС",
         "НА КИДОК",
         "ЦІЛЬ",
         {"Присвячено всім, хто грає, —", "найвлучнішим у світі!"},
     }},
};

// The words of a language's pictures; a language without words of its own has the originals (the generator
// says so when it draws its pieces).
inline const TPictureWords& Words(TLanguage language) {
    const std::string_view pictures = LanguageRow(language).Pictures;
    for (const TLanguageWords& w : AllWords)
        if (pictures == w.Pictures) return w.Words;
    return AllWords[0].Words;
}

}  // namespace zorvane::gen
