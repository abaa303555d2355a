// The sound player returns at once, whatever the machine has, and loads the
// sound module only for a sound it can play.

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/LazySoundPlayer.h"

namespace ordelin::test {
namespace {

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
