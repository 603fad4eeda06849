// The start-up flow, the dispatch rules and the window events of the main window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/settings.h"
#include "platform/headless/backends.h"
#include "platform/music.h"
#include "screens/dispatch.h"
#include "screens/screen_state.h"
#include "tests/unit/test_fixture.h"

namespace zorvane::test {
namespace {

// Drives the form through its start-up, input and window events with no real display, checking the
// global Screen (-1 is the dedication, 0 the intro), the count of presents, the sounds, the saved
// store and the calls that reach the music backend. RunUntil takes a point in time and RunFor a
// span, so a test that needs the intro runs to 5000 first. Tests of saved results destroy the
// form, reset the module state and start again with Start(false), in that order. The last part
// leaves the form out and drives a TMediaPlayer directly, one command letter at a time.
class SpineTest : public TGameFixture {};

TEST_F(SpineTest, DedicationThenIntroAfterFiveSeconds) {
    Start();
    EXPECT_EQ(Screen, -1);
    EXPECT_EQ(Presents(), 1) << "the dedication is presented once";
    EXPECT_TRUE(Form->DXTimerPosv.Enabled());
    // One millisecond short of the limit must still show the dedication. The pair 4999 and 5000
    // catches a timer that fires early as well as one that fires late.
    RunUntil(4999);
    EXPECT_EQ(Screen, -1);
    RunUntil(5000);
    EXPECT_EQ(Screen, 0);
    EXPECT_FALSE(Form->DXTimerPosv.Enabled());
}

TEST_F(SpineTest, InputDuringTheDedicationDoesNothing) {
    Start();
    // The result is dropped on purpose: it takes away the sounds made so far, so the empty check
    // below covers only the input that follows.
    Sounds();
    const long before = Presents();
    Move(500, 400);
    Press(500, 400);
    Type('a');
    Type(13);
    EXPECT_EQ(Screen, -1);
    EXPECT_EQ(Presents(), before);
    EXPECT_TRUE(Sounds().empty());
    RunUntil(5000);
    EXPECT_EQ(Screen, 0) << "the intro still comes 5000 ms after the dedication";
}

TEST_F(SpineTest, DrawScreenOutsideTheTableOnlyResetsHoverItem) {
    Start();
    for (int n : {-1, 8, 19, 100, -5}) {
        // Set again on each pass, so the 0 expected below has to come from this DrawScreen call
        // and not from the previous number.
        HoverItem = 7;
        const long before = Presents();
        Screen = n;
        DrawScreen(n);
        EXPECT_EQ(HoverItem, 0) << n;
        EXPECT_EQ(Presents(), before) << n;
    }
}

TEST_F(SpineTest, KeysOutsideNameEntryAndGameDoNothing) {
    Start();
    // The list leaves out 2 and 3, the name entry and the game, where keys do act, and 8, which
    // has no screen in the table.
    for (int n : {0, 1, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}) {
        // Assigned without DrawScreen, so the test covers the choice made by screen number alone
        // and starts no screen's timer.
        Screen = n;
        const long before = Presents();
        Type(' ');
        EXPECT_EQ(Screen, n);
        EXPECT_EQ(Presents(), before) << n;
    }
}

TEST_F(SpineTest, RightAndMiddlePressesDoNothing) {
    Start();
    RunUntil(5000);
    ASSERT_EQ(Screen, 0);
    // The third argument is the button, 3 for right and 2 for middle. The intro waits for a press,
    // so a wrongly accepted button would show as a change of Screen.
    Press(500, 400, 3);
    Press(500, 400, 2);
    EXPECT_EQ(Screen, 0);
}

TEST_F(SpineTest, ResizeBeforeTheIntroIsIgnored) {
    Start();
    Send({TEventKind::Resize});
    EXPECT_FALSE(App.Terminated());
    EXPECT_FALSE(std::filesystem::exists(Home.SettingsFile()));
}

TEST_F(SpineTest, ResizeOnceTheIntroShowsEndsTheProgramAndKeepsResults) {
    Start();
    RunUntil(5000);
    // A marker changed after the start, so that reading it back proves the resize saved the
    // current value.
    TimeLevel = 3;
    Send({TEventKind::Resize});
    EXPECT_TRUE(App.Terminated());
    ASSERT_TRUE(std::filesystem::exists(Home.SettingsFile())) << "the store is saved before the program ends";
    // The old form goes first, then the state in memory, so that the 3 checked after the second
    // start has to come from the store.
    Form.reset();
    ResetModuleState();
    Start(false);
    EXPECT_EQ(TimeLevel, 3);
}

TEST_F(SpineTest, SystemCloseSavesTheStore) {
    Start();
    WeaponLevel = 1;
    Send({TEventKind::Close});
    EXPECT_TRUE(App.Terminated());
    Form.reset();
    ResetModuleState();
    Start(false);
    EXPECT_EQ(WeaponLevel, 1);
}

TEST_F(SpineTest, TheStoreIsTheOneThePlatformNamesNeverTheEnvironments) {
    Start();
    EnergyLevel = 3;
    Send({TEventKind::Close});
    // The file must exist under the platform's path first; without that, a save that did not
    // happen would also satisfy the check on the environment's folder.
    EXPECT_TRUE(std::filesystem::exists(Home.SettingsFile()));
    EXPECT_FALSE(std::filesystem::exists(Home.EnvConfig() / "zorvane")) << "XDG_CONFIG_HOME was read";
}

TEST_F(SpineTest, TheFormTakesItsRandomAndCursorSourcesWithItAndTheResetToo) {
    Start();
    EXPECT_EQ(Rng, &Random);
    EXPECT_EQ(Mouse.Source, &Events);
    Form.reset();
    EXPECT_EQ(Rng, nullptr) << "a draw after the run would use a dead source";
    EXPECT_EQ(Mouse.Source, nullptr);
    // Destroying the form has already cleared both pointers, so they are set again by hand to show
    // that ResetModuleState clears them by itself.
    Rng = &Random;
    Mouse.Source = &Events;
    ResetModuleState();
    EXPECT_EQ(Rng, nullptr);
    EXPECT_EQ(Mouse.Source, nullptr);
}

TEST_F(SpineTest, RepaintPresentsTheSurfaceAgain) {
    Start();
    const long before = Presents();
    Send({TEventKind::Repaint});
    EXPECT_EQ(Presents(), before + 1);
}

TEST_F(SpineTest, RestoredSurfacesShowTheDedicationAndTheIntroAgain) {
    Start();
    RunUntil(5000);
    Screen = 5;
    Send({TEventKind::SurfaceLost});
    // The clock already stands at 5000 here, so the dedication's second five seconds are counted
    // from now: the intro is due at 10000.
    RunUntil(Clock.Now + 5000);
    EXPECT_EQ(Screen, 0);
}

TEST_F(SpineTest, AGameOrCreditsCutShortByRestoredSurfacesRunTheirTimerNextTime) {
    Start();
    RunUntil(5000);
    for (const int n : {3, 4}) {
        // Screen 3 runs the game's timer and screen 4 the credits' timer. Each must become the
        // running timer again after the lost surfaces cut it short.
        TDXTimer& timer = n == 3 ? Form->DXTimerGame : Form->DXTimerAbout;
        Screen = n;
        DrawScreen(n);
        ASSERT_EQ(App.RunningTimer, &timer) << n;
        Send({TEventKind::SurfaceLost});
        RunFor(5000);
        ASSERT_EQ(Screen, 0) << n;
        Screen = n;
        DrawScreen(n);
        EXPECT_EQ(App.RunningTimer, &timer) << "screen " << n << " runs its timer again";
        // Puts the intro back and stops this timer, so that the pass for screen 4 does not begin
        // with the game's timer still running.
        Screen = 0;
        timer.SetEnabled(false);
    }
}

// Nothing of the tune before the first picture; then it loads while the intro waits for its press, so the
// main menu's first draw, which starts the music, does not wait for the synthesiser. With music off it waits.
TEST_F(SpineTest, TheTuneLoadsWhileTheIntroWaitsWithMusicOn) {
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before Start looks for it.
    std::ofstream(Home.Dir() / "music.mid") << test::TinyMidi();
    Start();
    EXPECT_TRUE(Music.Calls.empty());
    RunUntil(5000);
    ASSERT_EQ(Screen, 0);
    EXPECT_EQ(Music.Calls, std::vector<std::string>{"open"});
    EXPECT_EQ(Form->MediaPlayer.Mode(), TMPModes::mpStopped);
}

TEST_F(SpineTest, TheTuneWaitsForTheToggleWithMusicOff) {
    std::ofstream(Home.Dir() / "music.mid") << test::TinyMidi();
    Start();
    // Switched off before the intro appears, since that is the moment the tune would otherwise be
    // handed to the backend.
    MusicOn = false;
    RunUntil(5000);
    ASSERT_EQ(Screen, 0);
    EXPECT_TRUE(Music.Calls.empty());
}

TEST_F(SpineTest, MusicLoopRestartsAStoppedPlayerOnly) {
    std::ofstream(Home.Dir() / "music.mid") << test::TinyMidi();  // the scripted player opens any file
    Start();
    ASSERT_EQ(Form->MediaPlayer.Mode(), TMPModes::mpStopped);
    EXPECT_TRUE(Form->MediaPlayer.Notify);
    Form->MediaPlayer.Play();
    // Forgets the first open and play, so that the list below shows the restart alone: a single
    // play, with no second open.
    Music.Calls.clear();
    Send({TEventKind::MusicFinished});
    EXPECT_EQ(Form->MediaPlayer.Mode(), TMPModes::mpPlaying) << "the piece starts over";
    EXPECT_EQ(Music.Calls, std::vector<std::string>{"play"});
    // A report uses Notify up, so the handler has to set it again; otherwise the piece would start
    // over once and then stay silent.
    EXPECT_TRUE(Form->MediaPlayer.Notify);
    Form->MediaPlayer.Pause();
    Music.Calls.clear();
    // An end of play that arrives while the player is paused must not wake it: the mode stays
    // paused and the backend gets no call.
    Send({TEventKind::MusicFinished});
    EXPECT_EQ(Form->MediaPlayer.Mode(), TMPModes::mpPaused);
    EXPECT_TRUE(Music.Calls.empty());
}

// The media player's modes over the scripted backend: each case a string of commands (o open, p play,
// u pause, r rewind, f the backend's end of play, e an end the synthesiser refused), the mode after it and
// the backend calls after the open.
struct TPlayerCase {
    const char* Commands;
    TMPModes Mode;
    std::vector<std::string> Calls;
    int Reports;
};

class MediaPlayerModes : public ::testing::TestWithParam<TPlayerCase> {};

TEST_P(MediaPlayerModes, FollowTheCommands) {
    TScriptedMusic music;
    TMediaPlayer player(&music);
    // Each case its own file: ctest runs the cases side by side.
    player.FileName = ::testing::TempDir() + "zorvane_modes_" + std::to_string(::getpid()) + ".mid";
    // Written for every case, even the one with no o in its string: there the commands are refused
    // because Open was not called, not because the file is absent.
    std::ofstream(player.FileName) << test::TinyMidi();
    int reports = 0;
    player.OnNotify = [&] { ++reports; };
    // Set once and not renewed by the callback, so a case can count one report at most, however
    // many ends of play it sends.
    player.Notify = true;
    for (const char* c = GetParam().Commands; *c != 0; ++c) {
        switch (*c) {
            case 'o':
                player.Open();
                music.Calls.clear();
                break;
            case 'p':
                player.Play();
                break;
            case 'u':
                player.Pause();
                break;
            case 'r':
                player.Rewind();
                break;
            case 'f':
                player.Finished();
                break;
            case 'e':
                // The refusal is in place before Finished, which is how the player can tell this
                // end from a normal one. It is not cleared, so the p, u and r after it in "opepur"
                // run with it still set.
                music.Refusal = "Unrecognized MIDI event";
                player.Finished();
                break;
            default:
                // FAIL returns from the test at once, so a mistyped letter cannot pass as a
                // command that did nothing.
                FAIL() << *c;
        }
    }
    EXPECT_EQ(player.Mode(), GetParam().Mode);
    EXPECT_EQ(music.Calls, GetParam().Calls);
    EXPECT_EQ(reports, GetParam().Reports);
    std::filesystem::remove(player.FileName);
}

using S = std::vector<std::string>;
// Traced for "opurp": o leaves the player stopped with no call listed, p sends open and play, u
// sends pause, r sends halt and stops, and the last p sends play alone because the backend already
// has the tune. In "orp" the rewind comes before the first play, so halt stands ahead of open. A
// second u, as in "opuu", resumes.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaPlayerModes,
    ::testing::Values(
        TPlayerCase{"purf",
                    TMPModes::mpNotReady,
                    {},
                    0},  // no file: every command refused
                         // The tune goes to the backend with the first play, not with the open.
        TPlayerCase{"o", TMPModes::mpStopped, {}, 0},
        TPlayerCase{"op", TMPModes::mpPlaying, S{"open", "play"}, 0},
        TPlayerCase{"opp", TMPModes::mpPlaying, S{"open", "play"}, 0},
        TPlayerCase{"opu", TMPModes::mpPaused, S{"open", "play", "pause"}, 0},
        TPlayerCase{"opuu", TMPModes::mpPlaying, S{"open", "play", "pause", "resume"}, 0},
        TPlayerCase{"opup", TMPModes::mpPlaying, S{"open", "play", "pause", "resume"}, 0},
        TPlayerCase{"opr", TMPModes::mpStopped, S{"open", "play", "halt"}, 0},
        TPlayerCase{"opurp", TMPModes::mpPlaying, S{"open", "play", "pause", "halt", "play"}, 0},
        TPlayerCase{"ou", TMPModes::mpStopped, {}, 0},
        TPlayerCase{"orp", TMPModes::mpPlaying, S{"halt", "open", "play"}, 0},
        TPlayerCase{"opf", TMPModes::mpStopped, S{"open", "play"}, 1},
        // Notify is spent until it is set again.
        TPlayerCase{"opff", TMPModes::mpStopped, S{"open", "play"}, 1},
        TPlayerCase{"opuf", TMPModes::mpPaused, S{"open", "play", "pause"}, 0},
        TPlayerCase{"oprf", TMPModes::mpStopped, S{"open", "play", "halt"}, 0},
        // A play the synthesiser refused closes the player, unreported, and nothing restarts it.
        TPlayerCase{"ope", TMPModes::mpNotReady, S{"open", "play", "halt"}, 0},
        TPlayerCase{"opepur", TMPModes::mpNotReady, S{"open", "play", "halt"}, 0}));

}  // namespace
}  // namespace zorvane::test
