#include "app/qt/QtSoundPlayer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace ordelin {

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::Play(const QString& path) {
    if (!QFileInfo(path).isFile()) return;  // a missing file is silent
    auto& effect = effects_[path];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
    }
    // A sound still playing starts again from the beginning. Without an
    // audio device QSoundEffect reports an error status and stays silent.
    effect->stop();
    effect->play();
}

const QSoundEffect* QtSoundPlayer::Loaded(const QString& path) const {
    const auto it = effects_.find(path);
    return it == effects_.end() ? nullptr : it->second.get();
}

}  // namespace ordelin

// The entry point of the sound module (see LazySoundPlayer).
extern "C" Q_DECL_EXPORT ordelin::SoundPlayer* ordelin_create_sound_player() { return new ordelin::QtSoundPlayer(); }
