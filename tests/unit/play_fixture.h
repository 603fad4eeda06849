// A game ready to play on the headless backends, and a check that a picture really is on the back surface.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random.h"

#include "app/form_main.h"
#include "app/play_state.h"
#include "app/settings.h"
#include "screens/dispatch.h"
#include "screens/screen_state.h"
#include "tests/unit/test_fixture.h"

namespace zorvane::test {

// Stands in for the game's random source for as long as it lives and writes down every call in order:
// "R" for a reseed, the range n for a draw 0..n-1. The values still come from the given source.
class TRandomCallLog : public TRandomSource {
  public:
    explicit TRandomCallLog(TRandomSource& values) : Values_(values), Saved_(Rng) { Rng = this; }
    ~TRandomCallLog() override { Rng = Saved_; }
    int Random(int n) override {
        Calls.push_back(std::to_string(n));
        return Values_.Random(n);
    }
    void Randomize() override { Calls.push_back("R"); }
    std::vector<std::string> Calls;

  private:
    TRandomSource& Values_;
    TRandomSource* Saved_;
};

class TPlayFixture : public TGameFixture {
  protected:
    // Starts the program and a game at the given levels, as the name-entry screen does, and forgets the
    // presents and sounds of the set-up.
    void StartGame(int timeLevel = 2, int weaponLevel = 2, int energyLevel = 2) {
        Start();
        Form->DXTimerPosv.SetEnabled(false);
        TimeLevel = static_cast<std::uint8_t>(timeLevel);
        WeaponLevel = static_cast<std::uint8_t>(weaponLevel);
        EnergyLevel = static_cast<std::uint8_t>(energyLevel);
        Screen = 3;
        DrawScreen(3);
        Sounds();
        PresentsBefore = Presents();
    }
    long NewPresents() {
        const long n = Presents() - PresentsBefore;
        PresentsBefore = Presents();
        return n;
    }
    // Whether item i of the list, drawn at (x, y), is what the back surface shows there: every pixel the
    // item paints (its colour-key pixels are found by drawing it over two different grounds) must match.
    // Only the pixels inside clip are compared, for a picture that later drawing partly covers.
    bool Shows(TDXImageList& list, int i, int x, int y, TRect clip = {0, 0, 1024, 768}) {
        const int w = list.Width(i), h = list.Height(i);
        TSurface onBlack(w, h), onWhite(w, h);
        onBlack.Fill(clBlack);
        onWhite.Fill(clWhite);
        list.Draw(onBlack, 0, 0, i);
        list.Draw(onWhite, 0, 0, i);
        const TSurface& s = Form->DXDraw.Surface;
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                if (onBlack.Get(px, py) != onWhite.Get(px, py)) continue;  // transparent here
                if (!s.Contains(x + px, y + py)) continue;
                if (x + px < clip.Left || x + px >= clip.Right || y + py < clip.Top || y + py >= clip.Bottom)
                    continue;
                if (s.Get(x + px, y + py) != onBlack.Get(px, py)) return false;
            }
        return true;
    }
    bool Is(int x, int y, TColor c) const { return Form->DXDraw.Surface.Get(x, y) == ToRgb565(c); }

    long PresentsBefore = 0;
};

}  // namespace zorvane::test
