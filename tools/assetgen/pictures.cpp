// The asset generator's pictures: which maker draws each catalogue item, and the pictures made so far.
#include "tools/assetgen/pictures.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "tools/assetgen/picture_makers.h"
#include "tools/assetgen/words.h"

namespace zorvane::gen {

namespace {

// Turns a catalogue entry into a picture by switching on its list and index, and keeps finished
// pictures in one map. Item is the cached way in: on a miss it looks the entry up with Entry,
// draws it with MakePicture and stores the result under list, index and language. An item that no
// case covers stops the program with a message.
std::map<std::tuple<int, int, TLanguage>, TPicture>& Made() {
    static std::map<std::tuple<int, int, TLanguage>, TPicture> made;
    return made;
}

}  // namespace

// The first match in table order wins, and a miss aborts, so callers need no check.
const TPictureEntry& Entry(TImageListId list, int index) {
    for (const TPictureEntry& e : PictureTable)
        if (e.List == list && e.Index == index) return e;
    std::fprintf(stderr, "assetgen: no item %d in list %d\n", index, int(list));
    std::abort();
}

const TPicture& Item(TImageListId list, int index, TLanguage language) {
    // Depth and size are not in the key, so an altered entry, like the 24-bit copy in
    // translations.cpp, has to go straight to MakePicture.
    auto key = std::tuple{int(list), index, language};
    auto it = Made().find(key);
    // The picture is finished before it is inserted, so a maker may call Item for a different
    // item; asking for its own would recurse without end.
    if (it == Made().end()) it = Made().emplace(key, MakePicture(Entry(list, index), language)).first;
    // Map nodes do not move, so this reference outlives later insertions.
    return it->second;
}

TPicture MakePicture(const TPictureEntry& e, TLanguage language) {
    const TPictureWords& words = Words(language);
    const std::string name(e.Name);
    switch (e.List) {
        case TImageListId::List:
            switch (e.Index) {
                case 0:
                case 1:
                    return MakeLogo(e, language);
                case 2:
                    return MakeWall(e);
                case 3:
                    return MakeWindow(e, false);
                case 4:
                    return MakeWindow(e, true);
                case 5:
                    return MakeHeader(e, words.Energy, 128, 128, 0, 255, 230, 40);
                case 6:
                    return MakeEnergyFoot(e);
                case 7:
                    return MakeRoof(e, 1, -1);
                case 8:
                    return MakeRoof(e, 16, 0);
                case 9:
                    return MakeRoof(e, 915, 1);
                case 10:
                    return MakeLevelFrame(e, false);
                case 11:
                    return MakeLevelFrame(e, true);
                case 12:
                case 13:
                case 14:
                    // Each setting has three indices in a row, shifted down to level 1..3: here 12
                    // gives 1, and below 16 - 14 gives time level 2.
                    return MakeEnergyLevel(e, e.Index - 11, language);
                case 15:
                case 16:
                case 17:
                    return MakeTimeLevel(e, e.Index - 14, language);
                case 18:
                case 19:
                case 20:
                    return MakeWeaponLevel(e, e.Index - 17, language);
                case 21:
                    return MakeSmallSquare(e);
                case 22:
                    return MakeDedication(e, language);
                case 23:
                    return MakeMark(e, true);
                case 24:
                    return MakeMark(e, false);
                case 25:
                    // Indices 25..28 stand for kinds 2, 3, 4, 1 in that order, so the kind is
                    // spelled out.
                    return MakeIcon(2, false);
                case 26:
                    return MakeIcon(3, false);
                case 27:
                    return MakeIcon(4, false);
                case 28:
                    return MakeIcon(1, false);
            }
            break;
        case TImageListId::Digit:
            return e.Index < 10 ? MakeScoreDigit(e) : MakeScoreFrame(e, language);
        case TImageListId::Weapon:
            if (e.Index < 10) return MakeAmmoDigit(e);
            if (e.Index == 10) return MakeSlot(e, true);
            if (e.Index == 11) return MakeSlot(e, false);
            if (e.Index == 12) return MakeHeader(e, words.Weapon, 200, 20, 20, 255, 90, 60);
            // Indices 13..20 pair a grey and a coloured icon per kind: 13 gives (13 - 11) / 2 = 1
            // and is odd, so grey; 14 also gives 1, coloured. From 21 on come the crates, starting
            // at kind 1.
            if (e.Index <= 20) return MakeIcon((e.Index - 11) / 2, e.Index % 2 == 1);
            return MakeCrate(e, e.Index - 20);
        case TImageListId::Face:
            return MakeBuiltInFace(e);
        case TImageListId::Help:
            return e.Index == 0 ? MakeHelpGoal(e.Depth, language) : MakeHelpWeapons(e.Depth, language);
    }
    std::fprintf(stderr, "assetgen: nothing draws %s\n", name.c_str());
    std::abort();
}

}  // namespace zorvane::gen
