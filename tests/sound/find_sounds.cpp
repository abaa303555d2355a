// Looks for sound files in a recording: for each sound, the place in the
// recording where it fits best and how well it fits there, as the normalised
// cross-correlation of the sound's samples with the recording's (1 for the
// same samples at any volume, near 0 for silence or unrelated sound).
//
//   find_sounds RECORDING.raw SOUND.wav...
//
// The recording is raw signed 16-bit little-endian mono at the sounds' rate;
// the sounds are 16-bit PCM mono WAV files. Prints the recording's peak, then
// one line per sound: "NAME CORRELATION SECONDS".

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Samples = std::vector<double>;

std::vector<char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Samples FromPcm16(const char* bytes, std::size_t size) {
    Samples out(size / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto lo = std::uint8_t(bytes[2 * i]), hi = std::uint8_t(bytes[2 * i + 1]);
        out[i] = double(std::int16_t(std::uint16_t(lo | (hi << 8))));
    }
    return out;
}

std::uint32_t Le32(const char* p) {
    return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8 |
           std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
}

struct Sound {
    Samples samples;
    std::uint32_t rate = 0;
};

// The samples of the "data" chunk of a 16-bit mono PCM WAV file.
Sound ReadWav(const std::string& path) {
    const std::vector<char> bytes = ReadFile(path);
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 4) != "WAVE")
        throw std::runtime_error(path + ": not a WAV file");
    std::uint32_t rate = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        const std::size_t size = Le32(bytes.data() + at + 4);
        if (id == "fmt ") {
            if (size < 16 || bytes[at + 8] != 1 || bytes[at + 10] != 1 || bytes[at + 22] != 16)
                throw std::runtime_error(path + ": not 16-bit mono PCM");
            rate = Le32(bytes.data() + at + 12);
        }
        if (id == "data" && rate != 0)
            return {FromPcm16(bytes.data() + at + 8, std::min(size, bytes.size() - at - 8)), rate};
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error(path + ": no data chunk");
}

// In-place radix-2 FFT; `inverse` leaves out the 1/n scaling.
void Fft(std::vector<std::complex<double>>& a, bool inverse) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * std::numbers::pi / double(len) * (inverse ? 1 : -1);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

struct Match {
    double correlation = 0;
    std::size_t offset = 0;
};

// The offset where `sound` correlates best with `recording`.
Match BestMatch(const Samples& recording, const Samples& sound) {
    if (sound.empty() || recording.size() < sound.size()) return {};
    std::size_t n = 1;
    while (n < recording.size() + sound.size()) n <<= 1;
    std::vector<std::complex<double>> r(n), s(n);
    std::copy(recording.begin(), recording.end(), r.begin());
    std::copy(sound.begin(), sound.end(), s.begin());
    Fft(r, false);
    Fft(s, false);
    for (std::size_t i = 0; i < n; ++i) r[i] *= std::conj(s[i]);
    Fft(r, true);  // r[k] * n = sum of recording[k + i] * sound[i]

    double soundEnergy = 0;
    for (double v : sound) soundEnergy += v * v;
    std::vector<double> prefix(recording.size() + 1);  // running sum of squares
    for (std::size_t i = 0; i < recording.size(); ++i) prefix[i + 1] = prefix[i] + recording[i] * recording[i];
    Match best;
    for (std::size_t k = 0; k + sound.size() <= recording.size(); ++k) {
        const double windowEnergy = prefix[k + sound.size()] - prefix[k];
        if (windowEnergy <= 0 || soundEnergy <= 0) continue;
        const double c = r[k].real() / double(n) / std::sqrt(windowEnergy * soundEnergy);
        if (c > best.correlation) best = {c, k};
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: find_sounds RECORDING.raw SOUND.wav...\n");
        return 2;
    }
    try {
        const std::vector<char> raw = ReadFile(argv[1]);
        const Samples recording = FromPcm16(raw.data(), raw.size());
        double peak = 0;
        for (double v : recording) peak = std::max(peak, std::abs(v));
        std::printf("peak %.0f of %zu samples\n", peak, recording.size());
        for (int i = 2; i < argc; ++i) {
            const std::string path = argv[i];
            const Sound sound = ReadWav(path);
            const Match m = BestMatch(recording, sound.samples);
            std::printf("%s %.4f %.3f\n", path.substr(path.find_last_of('/') + 1).c_str(), m.correlation,
                        double(m.offset) / sound.rate);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "find_sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
