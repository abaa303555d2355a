// The sound player: the program loads its Qt Multimedia module only for a
// sound it can play; in the module each file is loaded on its first play and
// kept, a missing file loads nothing, and a file that is not a whole WAV file
// never becomes ready to sound. Play returns at once in every case, on this
// machine without sound output as on any other.

#include <gtest/gtest.h>

#include <QSoundEffect>
#include <QTest>
#include <QUrl>

#include "AppTestSupport.h"
#include "app/qt/LazySoundPlayer.h"
#include "app/qt/QtSoundPlayer.h"

namespace ordelin::test {
namespace {

// A whole WAV file: `samples` of silence, 16-bit mono at 8000 Hz.
std::string WavFile(std::uint32_t samples) {
    auto le = [](std::uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
        return s;
    };
    const std::uint32_t data = samples * 2;
    return "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) +
           le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

TEST(QtSoundPlayer, MissingFileLoadsNothing) {
    ProgramFolder folder;
    QtSoundPlayer player;
    const QString missing = folder.Path() + "miss.wav";
    player.Play(missing);
    player.Play(missing);
    EXPECT_EQ(player.Loaded(missing), nullptr);
}

TEST(QtSoundPlayer, EachFileIsLoadedOnceOnItsFirstPlay) {
    ProgramFolder folder;
    folder.Add("seikai.wav", WavFile(4000));
    const QString path = folder.Path() + "seikai.wav";
    QtSoundPlayer player;
    EXPECT_EQ(player.Loaded(path), nullptr);
    player.Play(path);
    const QSoundEffect* effect = player.Loaded(path);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->source(), QUrl::fromLocalFile(path));
    QTRY_COMPARE_WITH_TIMEOUT(effect->status(), QSoundEffect::Ready, 5000);
    player.Play(path);  // again: the same sound, from its beginning
    EXPECT_EQ(player.Loaded(path), effect);
}

TEST(QtSoundPlayer, FileCutShortNeverBecomesReadyToSound) {
    ProgramFolder folder;
    folder.Add("miss.wav", "RIFF");  // a WAV file cut short
    const QString cut = folder.Path() + "miss.wav";
    QtSoundPlayer player;
    player.Play(cut);
    player.Play(cut);  // again, while the first may still load
    const QSoundEffect* effect = player.Loaded(cut);
    ASSERT_NE(effect, nullptr);
    QTest::qWait(300);  // long enough for a whole file to become ready (see the test above)
    EXPECT_NE(effect->status(), QSoundEffect::Ready);
}

TEST(LazySoundPlayer, MissingFileAndMissingAudioDeviceAreSilent) {
    ProgramFolder folder;
    LazySoundPlayer player(ORDELIN_SOUND_MODULE);
    player.Play(folder.Path() + "miss.wav");  // not there
    EXPECT_FALSE(player.Loaded()) << "no module is loaded for a missing file";
    folder.Add("seikai.wav", "RIFF");         // a WAV file cut short
    player.Play(folder.Path() + "seikai.wav");
    EXPECT_TRUE(player.Loaded());
    player.Play(folder.Path() + "seikai.wav");  // again, while the first may still load
}

TEST(LazySoundPlayer, MissingModuleIsSilent) {
    ProgramFolder folder;
    folder.Add("seikai.wav", "RIFF");
    LazySoundPlayer player(folder.Path() + kSoundModuleFile);
    player.Play(folder.Path() + "seikai.wav");
    player.Play(folder.Path() + "seikai.wav");
    EXPECT_FALSE(player.Loaded());
}

}  // namespace
}  // namespace ordelin::test
