// The asset generator's pictures: which maker draws each catalogue item, and the pictures made so far.
#include "tools/assetgen/pictures.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "assets/catalogue_pictures.h"
#include "assets/catalogue_weapons.h"
#include "tools/assetgen/picture_makers.h"
#include "tools/assetgen/words.h"

namespace zorvane::gen {

namespace {

// Maps catalogue items to the functions that draw them and keeps the finished pictures for reuse.
// Item looks up list, index and language in the map behind Made; on a miss it finds the table row
// through Entry, has MakePicture draw it and stores the result. MakePicture does no caching, so
// calling it directly draws afresh. The map is shared by the whole run, and nothing here erases
// from it; since std::map leaves its nodes in place on insertion, a reference from Item stays
// valid while other pictures are added. An item without a row or a maker ends the program with a
// message.
std::map<std::tuple<int, int, TLanguage>, TPicture>& Made() {
    static std::map<std::tuple<int, int, TLanguage>, TPicture> made;
    return made;
}

}  // namespace

// Searches the table row by row and returns a reference into it; the first match wins. A miss
// aborts instead of returning, so callers need no check for a missing entry.
const TPictureEntry& Entry(TImageListId list, int index) {
    for (const TPictureEntry& e : PictureTable)
        if (e.List == list && e.Index == index) return e;
    std::fprintf(stderr, "assetgen: no item %d in list %d\n", index, int(list));
    std::abort();
}

// The language is part of the key: the same item asked for in two languages is drawn twice and
// held as two pictures, even if it carries no words.
const TPicture& Item(TImageListId list, int index, TLanguage language) {
    auto key = std::tuple{int(list), index, language};
    auto it = Made().find(key);
    // The picture is complete before emplace stores it, so a half-drawn one cannot be found in the
    // map.
    if (it == Made().end()) it = Made().emplace(key, MakePicture(Entry(list, index), language)).first;
    return it->second;
}

TPicture MakePicture(const TPictureEntry& e, TLanguage language) {
    const TPictureWords& words = Words(language);
    const std::string name(e.Name);
    switch (e.List) {
        case TImageListId::DXList:
            switch (e.Index) {
                case ListItem::intro:
                case ListItem::zorvane_menu:
                    return MakeLogo(e, language);
                case ListItem::wall:
                    return MakeWall(e);
                case ListItem::wind:
                    return MakeWindow(e, false);
                case ListItem::wind_op:
                    return MakeWindow(e, true);
                case ListItem::enrg_head:
                    return MakeHeader(e, words.Energy, 128, 128, 0, 255, 230, 40);
                case ListItem::enrg_bot:
                    return MakeEnergyFoot(e);
                case ListItem::leftside:
                    // The ends get the x they are drawn at in the preview, 1 and 915. The middle
                    // piece is one picture repeated every 10 pixels from there, so a single x has
                    // to serve for all its places.
                    return MakeRoof(e, 1, -1);
                case ListItem::center:
                    return MakeRoof(e, 16, 0);
                case ListItem::rightside:
                    return MakeRoof(e, 915, 1);
                case ListItem::framein:
                    return MakeLevelFrame(e, false);
                case ListItem::frameact:
                    return MakeLevelFrame(e, true);
                case ListItem::energy_s:
                case ListItem::energy_m:
                case ListItem::energy_l:
                    // The level comes from the distance to the small item: energy_s gives 1, the
                    // next index 2, the one after 3. This holds only while the three indices stay
                    // consecutive and in this order; time and weapon below rely on the same.
                    return MakeEnergyLevel(e, e.Index - ListItem::energy_s + 1, language);
                case ListItem::time_s:
                case ListItem::time_m:
                case ListItem::time_l:
                    return MakeTimeLevel(e, e.Index - ListItem::time_s + 1, language);
                case ListItem::weapon_s:
                case ListItem::weapon_m:
                case ListItem::weapon_l:
                    return MakeWeaponLevel(e, e.Index - ListItem::weapon_s + 1, language);
                case ListItem::black:
                    return MakeSmallSquare(e);
                case ListItem::posv:
                    return MakeDedication(e, language);
                case ListItem::ok:
                    return MakeMark(e, true);
                case ListItem::no:
                    return MakeMark(e, false);
                case ListItem::egg:
                    return MakeIcon(2, false);
                case ListItem::tomato1:
                    return MakeIcon(3, false);
                case ListItem::i1:
                    return MakeIcon(4, false);
                case ListItem::banan:
                    return MakeIcon(1, false);
            }
            break;
        case TImageListId::DXDigit:
            // Anything in this list other than the score frame is taken for a digit.
            return e.Index == DigitItem::score ? MakeScoreFrame(e, language) : MakeScoreDigit(e);
        case TImageListId::DXWeapon:
            if (e.Index == WeaponItem::weap_act) return MakeSlot(e, true);
            if (e.Index == WeaponItem::weap_inact) return MakeSlot(e, false);
            if (e.Index == WeaponItem::weap_head)
                return MakeHeader(e, words.Weapon, 200, 20, 20, 255, 90, 60);
            // The named items are tested first, then the icon, grey icon and box of the four
            // weapons; whatever is left counts as an ammo digit. A new item in this list therefore
            // needs its test above the last return, or it is drawn as a digit without any message.
            for (int kind = 1; kind <= 4; ++kind) {
                const TWeaponAssets& a = WeaponAssetsOf(kind);
                if (e.Index == a.Icon || e.Index == a.GreyIcon) return MakeIcon(kind, e.Index == a.GreyIcon);
                if (e.Index == a.Box) return MakeCrate(e, kind);
            }
            return MakeAmmoDigit(e);
        case TImageListId::DXFace:
            return MakeBuiltInFace(e);
        case TImageListId::DXHelp:
            return e.Index == HelpItem::help0000 ? MakeHelpGoal(e.Depth, language)
                                                 : MakeHelpWeapons(e.Depth, language);
    }
    // Reached by a DXList index without a case above, or by a list the switch does not name.
    std::fprintf(stderr, "assetgen: nothing draws %s\n", name.c_str());
    std::abort();
}

}  // namespace zorvane::gen
