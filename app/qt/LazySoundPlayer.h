#pragma once

#include <memory>

#include <QLibrary>
#include <QString>

#include "app/qt/SoundPlayer.h"

namespace ordelin {

// The sound player of the program: Qt Multimedia and the many libraries it
// pulls in live in a module of their own beside the program, which is loaded
// on the first sound rather than at start-up. A module that cannot be loaded
// leaves the program silent.
class LazySoundPlayer : public SoundPlayer {
public:
    explicit LazySoundPlayer(const QString& modulePath);
    ~LazySoundPlayer() override;
    void Play(const QString& path) override;

    // Whether the module has been loaded.
    bool Loaded() const { return player_ != nullptr; }

private:
    QLibrary module_;
    bool tried_ = false;
    std::unique_ptr<SoundPlayer> player_;
};

// The module's one entry point: a new player owned by the caller.
extern "C" using CreateSoundPlayerFunction = SoundPlayer*();
inline constexpr const char* kCreateSoundPlayerSymbol = "ordelin_create_sound_player";
// Where the module lies in the program folder.
inline constexpr const char* kSoundModuleFile = "modules/ordelin-sound.so";

}  // namespace ordelin
