#include "app/qt/LazySoundPlayer.h"

#include <QFileInfo>

namespace ordelin {

LazySoundPlayer::LazySoundPlayer(const QString& modulePath) : module_(modulePath) {}

// The player goes before its module's code; the module stays loaded, as Qt
// Multimedia may still hold threads of its own.
LazySoundPlayer::~LazySoundPlayer() { player_.reset(); }

void LazySoundPlayer::Play(const QString& path) {
    if (!QFileInfo(path).isFile()) return;  // a missing file is silent, and loads nothing
    if (!tried_) {
        tried_ = true;
        if (auto* create = reinterpret_cast<CreateSoundPlayerFunction*>(module_.resolve(kCreateSoundPlayerSymbol)))
            player_.reset(create());
    }
    if (player_) player_->Play(path);
}

}  // namespace ordelin
