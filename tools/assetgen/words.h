// The words the pictures carry, in every language the game speaks. The Russian are the originals; the
// others are drawn in the same font at the same size, so each must fit the room its Russian had.
#pragma once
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

inline const TPictureWords& Words(TLanguage language) {
    static const TPictureWords Russian = {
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
    };
    static const TPictureWords English = {
        "A RANGE FOR GOOD SHOTS AND GOOD SOULS",
        "APPROVED",
        "★ DEPT. OF FUN ★",
        "ENERGY",
        "WEAPONS",
        "SCORE",
        "TIME",
        "PER SHOT",
        "ENEMY",
        {"Dedicated to everyone who plays,", "— the best shots in the world!"},
    };
    return language == TLanguage::English ? English : Russian;
}

}  // namespace zorvane::gen
