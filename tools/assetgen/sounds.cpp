// The asset generator's sounds: clicks, whooshes, splats, a jingle, yelps and breaking glass, synthesised to
// the exact rate and length of each catalogue item and written as 8-bit mono PCM.
#include "tools/assetgen/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/formats/le_bytes.h"
#include "tools/assetgen/art.h"

namespace zorvane::gen {

namespace {

using TSamples = std::vector<double>;

// One-pole and resonant filters, enough for every effect here.
struct TOnePole {
    // A is the share of the previous output kept at each step and Z is that output. Since Z
    // carries over, a filter belongs to one signal, fed in order.
    double A, Z = 0;
    // A lower cutoff brings A closer to 1 and smooths more: 2400 Hz at a rate of 22050 gives about
    // 0.5.
    TOnePole(double cutoff, double rate) : A(std::exp(-2 * M_PI * cutoff / rate)) {}
    double Low(double x) { return Z = (1 - A) * x + A * Z; }
    // High steps the filter through Low, so calling both for the same sample would advance Z
    // twice.
    double High(double x) { return x - Low(x); }
};

// A two-pole filter that rings at a chosen frequency. Set changes only the coefficients and leaves
// the past outputs Y1 and Y2 alone, so the sweeping sounds can retune it on every sample without
// breaking the ring.
struct TResonator {
    double B0 = 0, A1 = 0, A2 = 0, Y1 = 0, Y2 = 0;
    void Set(double freq, double bandwidth, double rate) {
        // r is how much of the ring survives one sample; a positive bandwidth keeps it below 1, so
        // the ring dies away. A bandwidth of 300 at 22050 Hz gives about 0.96, and a narrower one
        // rings longer.
        const double r = std::exp(-M_PI * bandwidth / rate);
        A1 = 2 * r * std::cos(2 * M_PI * freq / rate);
        A2 = -r * r;
        B0 = 1 - r;
    }
    double Run(double x) {
        const double y = B0 * x + A1 * Y1 + A2 * Y2;
        // Y2 must take the old Y1 before Y1 is overwritten.
        Y2 = Y1;
        Y1 = y;
        return y;
    }
};

// Rises in a straight line from 0 to 1 over attack seconds, then decays, reaching about 0.37 after
// a further decay seconds. Negative time gives 0, which lets callers delay a part of a sound by
// passing t minus its start.
double Env(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// The phase of Square and Saw counts whole cycles, not radians, and should not be negative,
// because fmod keeps the sign and the wave would lose its shape.
double Square(double phase) { return std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0; }
double Saw(double phase) { return 2 * std::fmod(phase, 1.0) - 1; }

// Scales the loudest sample to the given peak; a sound never clips.
void Normalise(TSamples& s, double peak = 0.92) {
    // Quiet sounds are raised as well as loud ones lowered: a loudest sample of 2.3 with a peak of
    // 0.92 gives a factor of 0.4. A silent buffer is left as it is, which avoids dividing by zero.
    double m = 0;
    for (double v : s) m = std::max(m, std::abs(v));
    if (m > 0)
        for (double& v : s) v *= peak / m;
}

// Fades the last few milliseconds so a cut never clicks.
void FadeOut(TSamples& s, int rate, double seconds) {
    // Limited to the buffer's size, so a fade longer than the sound covers all of it and does not
    // run off its start.
    const int n = std::min<int>(int(s.size()), int(seconds * rate));
    // Walks backwards from the end: the last sample is multiplied by 0, and the factor grows
    // towards 1 further in. With n at 0 the loop does not run, so nothing is divided by it.
    for (int i = 0; i < n; ++i) s[s.size() - 1 - i] *= double(i) / n;
}

// ---- Interface -----------------------------------------------------------------------------------------

TSamples Tick(int rate, int n) {
    // Hover: a short wooden tick with a faint high ring.
    TSamples s(n);
    // Each maker that needs noise has its own generator with a fixed starting number, so
    // reordering the sounds does not change what they draw from it.
    TRng rng(11);
    TResonator ring;
    ring.Set(2400, 300, rate);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // The noise lasts only 4 ms, falling to 0. It also feeds the resonator, which goes on
        // ringing after its input has stopped.
        const double click = (t < 0.004 ? rng.Range(-1, 1) * (1 - t / 0.004) : 0);
        s[i] =
            0.5 * click + 7 * ring.Run(click) + 0.35 * std::sin(2 * M_PI * 1800 * t) * Env(t, 0.001, 0.018);
        // A second, higher tone that enters 6 ms late; before that Env returns 0.
        s[i] += 0.12 * std::sin(2 * M_PI * 3100 * t) * Env(t - 0.006, 0.002, 0.03);
    }
    Normalise(s, 0.8);
    FadeOut(s, rate, 0.02);
    return s;
}

TSamples Click(int rate, int n) {
    // Press: a firm click with a low knock under it.
    TSamples s(n);
    TRng rng(12);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // Three layers start together and die at different speeds: the noise in about 3 ms, the
        // 1400 Hz tone in 6 and the 520 Hz knock in 12, so the low part is heard last.
        s[i] = rng.Range(-1, 1) * Env(t, 0.0003, 0.003) +
               0.8 * std::sin(2 * M_PI * 520 * t) * Env(t, 0.0008, 0.012) +
               0.4 * std::sin(2 * M_PI * 1400 * t) * Env(t, 0.0005, 0.006);
    }
    Normalise(s);
    FadeOut(s, rate, 0.008);
    return s;
}

TSamples KeyBlip(int rate, int n) {
    // A typed letter: a short bright blip.
    TSamples s(n);
    double ph = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // The pitch falls, from 1320 Hz at the start to 1300 after 10 ms, so the phase is summed
        // sample by sample. Multiplying the changing frequency by t would make it fall twice as
        // fast.
        ph += (1320 - 2000 * t) / rate;
        s[i] = (0.6 * Square(ph) + 0.4 * std::sin(2 * M_PI * ph)) * Env(t, 0.002, 0.016);
    }
    // Softens the hard edges of the square wave. It comes before Normalise because filtering
    // changes the level.
    TOnePole lp(2600, rate);
    for (double& v : s) v = lp.Low(v);
    Normalise(s, 0.75);
    FadeOut(s, rate, 0.006);
    return s;
}

TSamples Whoosh(int rate, int n) {
    // Weapon change: air swept through a band that rises and falls, ending in a latch clack.
    TSamples s(n);
    TRng rng(13);
    TResonator band;
    const double len = double(n) / rate;
    for (int i = 0; i < n; ++i) {
        // u reaches 1 at 78% of the length and the clack starts at 80%, so the sweep is over
        // before it.
        const double t = double(i) / rate, u = t / (len * 0.78);
        // Climbs from 350 Hz to 2650 at u = 0.5 and back. Holding u at 1 keeps the sine from
        // turning negative afterwards.
        const double f = 350 + 2300 * std::sin(M_PI * std::min(u, 1.0));
        band.Set(f, 260 + 300 * u, rate);
        // The test is needed as well as the silence it gives: past u = 1 the sine is negative, and
        // pow of a negative number to 1.6 is not a number.
        const double amp = u < 1 ? std::pow(std::sin(M_PI * u), 1.6) : 0;
        s[i] = 9 * band.Run(rng.Range(-1, 1)) * amp;
        const double tc = t - len * 0.8;
        if (tc >= 0)
            s[i] += 0.9 * (rng.Range(-1, 1) * Env(tc, 0.0005, 0.004) +
                           std::sin(2 * M_PI * 900 * tc) * Env(tc, 0.001, 0.02));
    }
    Normalise(s);
    FadeOut(s, rate, 0.03);
    return s;
}

TSamples Pickup(int rate, int n) {
    // A box collected: a quick rising arpeggio, C E G C.
    TSamples s(n);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    // The first three notes get one step each and the last the remaining 1.6: in a sound of 0.46
    // s, 0.1 s each and then 0.16.
    const double step = double(n) / rate / 4.6;
    double ph = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // Without the limit, the time after the fourth step would index past the end of notes.
        const int k = std::min(3, int(t / step));
        const double tn = t - k * step;
        // The phase is not reset between notes, so the wave changes pitch without a jump.
        ph += notes[k] / rate;
        const double decay = k == 3 ? 0.12 : 0.05;
        s[i] = (0.55 * Square(ph) + 0.45 * std::sin(2 * M_PI * ph * 2)) * Env(tn, 0.003, decay);
    }
    TOnePole lp(2400, rate);
    for (double& v : s) v = lp.Low(v);
    Normalise(s, 0.85);
    FadeOut(s, rate, 0.03);
    return s;
}

// ---- Throws --------------------------------------------------------------------------------------------

TSamples Slip(int rate, int n) {
    // Banana peel: a cartoon slide whistle swooping up and down, over a rubbery squeak.
    TSamples s(n);
    const double len = double(n) / rate;
    double ph = 0;
    TRng rng(21);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate, u = t / len;
        // Rises from 500 to 2000 Hz over the first 35%, then drops to 300 at the end. Both
        // branches give 2000 where they meet, so the glide has no step.
        const double f = u < 0.35 ? 500 + 1500 * (u / 0.35) : 2000 - 1700 * std::pow((u - 0.35) / 0.65, 0.7);
        ph += f * (1 + 0.02 * std::sin(2 * M_PI * 14 * t)) / rate;
        // Swells over 30 ms, holds until 80% of the length and falls to 0 at the end.
        const double amp = std::min(1.0, t / 0.03) * (u < 0.8 ? 1 : (1 - u) / 0.2);
        s[i] = amp * (0.8 * std::sin(2 * M_PI * ph) + 0.15 * std::sin(4 * M_PI * ph)) +
               0.05 * rng.Range(-1, 1) * amp;
    }
    Normalise(s, 0.85);
    FadeOut(s, rate, 0.03);
    return s;
}

TSamples Crack(int rate, int n) {
    // Rotten egg: the shell cracks (a few sharp snaps), then a wet slop.
    TSamples s(n);
    TRng rng(22);
    TOnePole hp(1500, rate), lp(900, rate);
    const double snaps[] = {0.0, 0.012, 0.021, 0.034};
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        double v = 0;
        // A noise value is drawn for each snap on every sample, even before that snap begins, so
        // adding a snap also changes all the noise that follows.
        for (double at : snaps) v += rng.Range(-1, 1) * Env(t - at, 0.0003, 0.004);
        v = hp.High(v) * 1.4;
        const double wet = lp.Low(rng.Range(-1, 1)) * Env(t - 0.04, 0.01, 0.07) * 2.5;
        const double glop =
            std::sin(2 * M_PI * (220 - 300 * (t - 0.05)) * t) * Env(t - 0.05, 0.005, 0.05) * 0.4;
        s[i] = v + wet + glop;
    }
    Normalise(s);
    FadeOut(s, rate, 0.03);
    return s;
}

TSamples Squelch(int rate, int n) {
    // Tomato: a soft burst through a resonance that wobbles down, the sound of pulp.
    TSamples s(n);
    TRng rng(23);
    TResonator res;
    TOnePole lp(1600, rate);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // Starts at 900 + 180 = 1080 Hz and settles towards 180 as both exponentials die. The
        // wobble is at most 120, so the frequency stays above 60.
        const double f =
            900 * std::exp(-t * 3.5) + 180 + 120 * std::sin(2 * M_PI * 11 * t) * std::exp(-t * 2);
        res.Set(f, 120, rate);
        const double src = lp.Low(rng.Range(-1, 1));
        // A second, weaker burst follows at 0.22 s with 0.3 of the first one's strength.
        const double amp = Env(t, 0.004, 0.16) + 0.3 * Env(t - 0.22, 0.01, 0.08);
        s[i] = 6 * res.Run(src) * amp + 0.5 * src * Env(t, 0.002, 0.02);
    }
    Normalise(s);
    FadeOut(s, rate, 0.05);
    return s;
}

TSamples Splat(int rate, int n) {
    // Cake: a big thump and splat, cream spattering, then drips that slow and die away over three seconds.
    TSamples s(n);
    TRng rng(24);
    // Splat and spatter filter separate noise with separate state; sharing one filter would mix
    // the two.
    TOnePole lp(700, rate), lp2(1200, rate);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double boom = std::sin(2 * M_PI * (90 - 40 * t) * t) * Env(t, 0.003, 0.12);
        const double splat = lp.Low(rng.Range(-1, 1)) * Env(t, 0.002, 0.18) * 3.0;
        // Enters 50 ms late and flutters 23 times a second between 0.2 and 1 of its level.
        const double spatter = lp2.Low(rng.Range(-1, 1)) * Env(t - 0.05, 0.02, 0.35) *
                               (0.6 + 0.4 * std::sin(2 * M_PI * 23 * t)) * 1.6;
        s[i] = boom + splat + spatter;
    }
    // Drips: short falling blips, further and further apart.
    double at = 0.55;
    int k = 0;
    // A drip lasts 90 ms, so starting none in the last 0.15 s lets each one finish. A sound
    // shorter than 0.7 s gets no drips.
    while (at < double(n) / rate - 0.15) {
        const double f0 = 700 + 500 * rng.Uniform(), amp = 0.35 * std::exp(-at / 1.6);
        for (int i = int(at * rate); i < n && i < int((at + 0.09) * rate); ++i) {
            const double t = double(i) / rate - at;
            s[i] += amp * std::sin(2 * M_PI * (f0 + 2500 * t) * t) * Env(t, 0.002, 0.025);
        }
        // The gap widens by 0.07 s with each drip, plus up to 0.05 at random: at least 0.16 s
        // after the first and 0.30 after the third.
        at += 0.16 + 0.07 * k++ + 0.05 * rng.Uniform();
    }
    Normalise(s);
    FadeOut(s, rate, 0.2);
    return s;
}

// ---- Game over, warning, glass -------------------------------------------------------------------------

TSamples Jingle(int rate, int n) {
    // The sad trombone: three falling notes and a long wobbling last one.
    TSamples s(n);
    const double len = double(n) / rate;
    struct TNote {
        // At and Len are in seconds from the start of the sound, Freq in hertz.
        double At, Len, Freq;
    };
    // Neighbouring notes are 20 ms apart. The last takes what remains and stops 20 ms before the
    // end, so the sound has to be longer than 0.86 s for it to be heard.
    const TNote notes[] = {
        {0.0, 0.26, 392.0}, {0.28, 0.26, 369.99}, {0.56, 0.26, 349.23}, {0.84, len - 0.86, 329.63}};
    double ph = 0;
    TOnePole lp(1500, rate);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        double v = 0;
        for (const TNote& nt : notes) {
            const double tn = t - nt.At;
            if (tn < 0 || tn > nt.Len) continue;
            // Recognises the last note by its address, which works because the loop takes notes by
            // reference. The 3 must follow if a note is added or removed.
            const bool last = &nt == &notes[3];
            // The vibrato of the last note grows over its first 0.2 s; the short notes have none.
            const double vib = last ? 1 + 0.025 * std::sin(2 * M_PI * 6 * tn) * std::min(1.0, tn / 0.2) : 1;
            // The last note sags by 6% over its length, the others by 1.5%.
            const double bend = last ? 1 - 0.06 * tn / nt.Len : 1 - 0.015 * tn / nt.Len;
            ph += nt.Freq * vib * bend / rate;
            const double amp = std::min(1.0, tn / 0.03) * std::min(1.0, (nt.Len - tn) / 0.05);
            // Half the phase puts the square wave an octave below the saw.
            v += amp * (0.7 * Saw(ph) + 0.3 * Square(ph * 0.5));
        }
        s[i] = lp.Low(v);
    }
    Normalise(s, 0.85);
    FadeOut(s, rate, 0.05);
    return s;
}

TSamples Warning(int rate, int n) {
    // Low value: two sharp alarm beeps.
    TSamples s(n);
    // The beeps start at 0 and at half the length and last 36% of it, which leaves 14% of silence
    // after each.
    const double len = double(n) / rate, beep = len * 0.36;
    double ph = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const bool second = t >= len * 0.5;
        // Time since the current beep began, so both beeps share one envelope.
        const double tb = second ? t - len * 0.5 : t;
        ph += (second ? 988 : 880) / double(rate);
        const double amp = tb < beep ? std::min(1.0, tb / 0.004) * std::min(1.0, (beep - tb) / 0.004) : 0;
        s[i] = amp * (0.7 * Square(ph) + 0.3 * std::sin(2 * M_PI * ph));
    }
    TOnePole lp(2200, rate);
    for (double& v : s) v = lp.Low(v);
    // No FadeOut is needed after this: the second beep ends at 86% of the length, and the buffer
    // has died down by its end.
    Normalise(s, 0.8);
    return s;
}

TSamples Glass(int rate, int n) {
    // Heavy glass breaking: a crash of bright noise and a shower of ringing shards.
    TSamples s(n);
    TRng rng(31);
    TOnePole hp(1800, rate);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // Two bursts of the same noise: the crash itself, and a weaker, longer one 50 ms later.
        s[i] = hp.High(rng.Range(-1, 1)) * (Env(t, 0.001, 0.06) * 1.2 + Env(t - 0.05, 0.01, 0.2) * 0.4);
        s[i] += std::sin(2 * M_PI * 140 * t) * Env(t, 0.001, 0.03) * 0.6;
    }
    const double len = double(n) / rate;
    for (int k = 0; k < 70; ++k) {
        // The power crowds the shards towards the start: a draw of 0.5 becomes about 0.29. The
        // last can start 0.1 s before the end, so the sound must be longer than that.
        const double at = std::pow(rng.Uniform(), 1.8) * (len - 0.1);
        // Runs from 1800 Hz up to 500 below half the rate, for instance 10525 at 22050, because a
        // tone above half the rate would fold back to a lower pitch.
        const double f = 1800 + rng.Uniform() * (rate / 2.0 - 2300),
                     amp = (0.15 + 0.25 * rng.Uniform()) * std::exp(-at * 2.5);
        const double decay = 0.02 + 0.06 * rng.Uniform();
        for (int i = int(at * rate); i < n; ++i) {
            const double t = double(i) / rate - at;
            // After eight decay times only about 0.0003 of the shard is left, so the rest of the
            // buffer is not worth computing.
            if (t > decay * 8) break;
            s[i] += amp * std::sin(2 * M_PI * f * t) * Env(t, 0.0005, decay);
        }
    }
    Normalise(s);
    FadeOut(s, rate, 0.05);
    return s;
}

// ---- Yelps ---------------------------------------------------------------------------------------------

// Speech from espeak-ng at 22050 Hz, 16-bit; empty when it is not installed.
TSamples Speak(const std::string& text, int pitch, int speed) {
    // The text stands between double quotes in a shell command, so it must not contain quotes,
    // dollar signs, backticks or backslashes.
    const std::string cmd = "espeak-ng -v ru -p " + std::to_string(pitch) + " -s " + std::to_string(speed) +
                            " -a 200 --stdout \"" + text + "\" 2>/dev/null";
    TSamples out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::vector<unsigned char> bytes;
    unsigned char buf[4096];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, p)) > 0) bytes.insert(bytes.end(), buf, buf + got);
    pclose(p);
    // Skips the 44 bytes of WAV header, then joins pairs of bytes, low byte first, into signed
    // samples from -1 to just under 1. With no program to run, nothing arrives, the loop does not
    // start and the result is empty.
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        out.push_back(std::int16_t(bytes[i] | (bytes[i + 1] << 8)) / 32768.0);
    // Trim the silence around the word.
    auto loud = [](double v) { return std::abs(v) > 0.02; };
    auto b = std::find_if(out.begin(), out.end(), loud);
    // base() of the reverse search points just past the last loud sample, so b and e enclose the
    // word. If no sample is loud, b is the end and e the beginning, and the test below returns an
    // empty result.
    auto e = std::find_if(out.rbegin(), out.rend(), loud).base();
    if (b < e) return TSamples(b, e);
    return {};
}

// A glottal buzz through vowel formants: the fallback voice, and the body under the spoken word.
TSamples Voice(int rate, int n, double f0, double rise, const double (&formants)[3], double seed) {
    TSamples s(n);
    TResonator r[3];
    double ph = 0;
    TRng rng(unsigned(seed * 100));
    const double len = double(n) / rate;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate, u = t / len;
        // The pitch rises to 1 + rise over the first 20% of the length, then falls to 0.65 of f0
        // at the end, whatever the rise.
        const double contour = u < 0.2 ? 1 + rise * u / 0.2 : 1 + rise - (rise + 0.35) * (u - 0.2) / 0.8;
        ph += f0 * contour * (1 + 0.03 * std::sin(2 * M_PI * 7 * t)) / rate;
        const double pulse = Saw(ph) + 0.15 * rng.Range(-1, 1);
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            // The resonators work side by side on the same buzz, one per formant. The limit keeps
            // a formant under half the rate: at 8000 Hz none goes above 3600.
            r[k].Set(std::min(formants[k], rate * 0.45), 90 + 40 * k, rate);
            v += r[k].Run(pulse) * (k == 0 ? 1.0 : k == 1 ? 0.7 : 0.35);
        }
        s[i] = v * std::min(1.0, t / 0.02) * std::min(1.0, (len - t) / 0.15);
    }
    Normalise(s);
    return s;
}

// Uses the spoken word if Speak returns one and the synthetic voice otherwise, so the result
// depends on whether espeak-ng is present. The vowel and f0 matter only to the synthetic voice,
// text, pitch and speed only to the spoken one; bend shapes both.
TSamples Yelp(int rate, int n, const std::string& text, int pitch, int speed, double bend,
              const double (&vowel)[3], double f0) {
    TSamples speech = Speak(text, pitch, speed);
    TSamples s(n, 0.0);
    if (speech.empty()) {
        // The base pitch is passed a second time as the seed, so cries of different pitch also get
        // different noise.
        s = Voice(rate, n, f0, bend, vowel, f0);
    } else {
        // Play the word back with a pained pitch contour: up sharply, then sagging, stretched to fill the
        // length.
        const double fill = 0.92;
        // Source samples to advance per output sample for the word to fill 92% of the sound: 11040
        // samples of speech into n = 12000 gives 1. The difference between the two rates is
        // absorbed here, so the word's pitch shifts with the stretch.
        const double base = double(speech.size()) / (n * fill);
        double pos = 0;
        // Stops one sample short of the end of the speech because the interpolation reads speech[k
        // + 1]. Output not reached stays 0.
        for (int i = 0; i < n && pos < speech.size() - 1; ++i) {
            const double u = double(i) / (n * fill);
            // Reading speed, and with it pitch: up to 1 + bend at a quarter of the word, down to 1
            // - 0.3 * bend at its end. A bend of 0.35 gives 1.35 and then 0.895.
            const double c = u < 0.25 ? 1 + bend * u / 0.25 : 1 + bend - bend * 1.3 * (u - 0.25) / 0.75;
            const std::size_t k = std::size_t(pos);
            const double fr = pos - k;
            s[i] = speech[k] * (1 - fr) + speech[k + 1] * fr;
            // The divisor is close to the contour's average, 1 + 0.39 * bend, so the bend changes
            // the pitch along the way but hardly the total length.
            pos += base * c / (1 + bend * 0.35);
        }
    }
    TOnePole lp(rate * 0.42, rate);
    for (double& v : s) v = lp.Low(v);
    Normalise(s, 0.9);
    FadeOut(s, rate, 0.04);
    return s;
}

}  // namespace

// Picks the maker by the entry's index and passes on its rate and length. Every maker returns
// exactly n samples, which the generator checks before it writes the file.
std::vector<double> MakeSound(const TWaveEntry& e) {
    // Formant frequencies in hertz for the synthetic voice; each cry uses the set matching its
    // word.
    static const double A[3] = {800, 1250, 2600}, O[3] = {480, 850, 2500}, U[3] = {330, 750, 2400};
    const int r = e.Rate, n = e.Samples;
    switch (e.Index) {
        case Wave::CROSS1:
            return Tick(r, n);
        case Wave::DIAL1:
            return Click(r, n);
        case Wave::start1:
            return KeyBlip(r, n);
        case Wave::Wpnsel21:
            return Whoosh(r, n);
        case Wave::Switch:
            return Pickup(r, n);
        case Wave::banana:
            return Slip(r, n);
        case Wave::egg:
            return Crack(r, n);
        case Wave::tomato:
            return Squelch(r, n);
        case Wave::i1:
            return Splat(r, n);
        case Wave::GAMEOVR:
            return Jingle(r, n);
        case Wave::Dscrem15:
            // After the word come the speech pitch and speed, the bend, the formants and the
            // synthetic voice's base pitch in hertz.
            return Yelp(r, n, "Ай-ай-ай!", 95, 170, 0.35, A, 420);
        case Wave::Dscrem16:
            return Yelp(r, n, "Ой!", 99, 90, 0.45, O, 480);
        case Wave::Dscrem17:
            return Yelp(r, n, "Уй!", 90, 180, 0.5, U, 520);
        case Wave::Dscrem18:
            return Yelp(r, n, "А-а-а-а!", 85, 110, 0.3, A, 380);
        case Wave::Glashevy:
            return Glass(r, n);
        // An index without a case of its own gets this sound too.
        default:  // Lsrbmbwn
            return Warning(r, n);
    }
}

std::vector<std::uint8_t> WaveFile(const std::vector<double>& samples, int rate) {
    std::vector<std::uint8_t> out;
    // Byte by byte: GCC 12 misreads a vector insert of a braced list here as an overflow.
    auto tag = [&](std::string_view t) {
        for (const char c : t) out.push_back(std::uint8_t(c));
    };
    const std::uint32_t n = std::uint32_t(samples.size());
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36; the
    // padding byte is included. For n = 1001 this is 36 + 1001 + 1 = 1038.
    PutLe32(out, 36 + n + (n & 1));
    tag("WAVEfmt ");
    PutLe32(out, 16);
    PutLe16(out, 1);  // PCM
    PutLe16(out, 1);  // mono
    PutLe32(out, std::uint32_t(rate));
    // Equal to the rate because a mono 8-bit sample is one byte; more channels or bits would
    // change this and the block align.
    PutLe32(out, std::uint32_t(rate));  // bytes per second
    PutLe16(out, 1);                    // block align
    PutLe16(out, 8);                    // bits per sample
    tag("data");
    // The true sample count, without the padding byte, so a player does not play the padding.
    PutLe32(out, n);
    // 8-bit WAV samples are unsigned with silence at 128: 1.0 becomes 255, -1.0 becomes 1 and 0.92
    // becomes 245. The clamp comes before the narrowing, so a value out of range stops at the
    // limit and does not wrap round.
    for (double v : samples) out.push_back(std::uint8_t(std::clamp(128 + int(std::lround(v * 127)), 1, 255)));
    if (n & 1) out.push_back(128);  // RIFF chunks are padded to even length
    return out;
}

}  // namespace zorvane::gen
