// The sound player returns at once, whatever the machine has.

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/QtSoundPlayer.h"

namespace ordelin::test {
namespace {

TEST(QtSoundPlayer, MissingFileAndMissingAudioDeviceAreSilent) {
    ProgramFolder folder;
    folder.Add("seikai.wav", "RIFF");  // a WAV file cut short
    QtSoundPlayer player;
    player.Play(folder.Path() + "miss.wav");    // not there
    player.Play(folder.Path() + "seikai.wav");  // not a whole WAV file
    player.Play(folder.Path() + "seikai.wav");  // again, while the first may still load
    SUCCEED();
}

}  // namespace
}  // namespace ordelin::test
